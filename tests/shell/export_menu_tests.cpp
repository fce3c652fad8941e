// File > Export from the main window's menu: where it stands, and a GIF
// written through it with its progress owned by the window.
#include "shellfixture.h"

#include "host/document/exportdlg.h"
#include "host/document/exportrun.h"
#include "platform/ui/dialogresource.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>

namespace {

class FileExport : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Start has to succeed before anything else can run; on failure the transcript of scripted
        // UI exchanges is printed. Clear then drops what startup recorded, so later counts such as
        // RecordsOf and Messages see only the test's own exchanges.
        ASSERT_TRUE(Start()) << ui.Transcript();
        ui.Clear();
    }
};

TEST_F(FileExport, StandsAfterSaveAsTemplateAndWritesAGif)
{
    // The File menu is taken as the first entry of the menu bar.
    QMenu* file = Frame().menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(Frame().MenuAction(ID_FILE_EXPORT));
    // Export must not be the first item; otherwise items[at - 1] would read out of range.
    ASSERT_GT(at, 0);
    EXPECT_EQ(items[at - 1], Frame().MenuAction(ID_FILE_SAVE_AS_TEMPLATE));
    Frame().UpdateCommands();
    // UpdateCommands has to run first, because the enabled state is read straight after it; Export
    // is expected to be enabled even for a widget that was never saved.
    ASSERT_TRUE(Frame().MenuAction(ID_FILE_EXPORT)->isEnabled()) << "the unsaved startup widget";

    // The dialog script is queued before the menu item fires. One second at 12 frames a second
    // gives the 12 frames that the progress checks below expect.
    ui.QueueDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Export");
        auto* format = CScriptedUiServices::Control<QComboBox>(d, CExportDlg::IDC_FORMAT);
        ASSERT_NE(format, nullptr);
        format->setCurrentIndex(format->findText("Animated GIF"));
        CScriptedUiServices::Control<QRadioButton>(d, CExportDlg::IDC_SOME_SECONDS)->click();
        CScriptedUiServices::Control<QDoubleSpinBox>(d, CExportDlg::IDC_SECONDS)->setValue(1.0);
        CScriptedUiServices::Control<QSpinBox>(d, CExportDlg::IDC_FPS)->setValue(12);
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    const std::string gif = work / "Normal.gif";
    ui.QueueSaveFile(gif);
    QWidget* owner = nullptr;
    int lastDone = 0, lastTotal = 0;
    // This hook sees every progress step the export reports. It keeps the dialog's parent and the
    // last done/total pair.
    Document().m_exportProgressWatch = [&](QProgressDialog& progress, int done, int total) {
        owner = progress.parentWidget();
        lastDone = done;
        lastTotal = total;
    };
    // trigger runs the whole export before it returns: the dialog, the save picker, the writing
    // and the closing message.
    Frame().MenuAction(ID_FILE_EXPORT)->trigger();

    const auto asked = ui.RecordsOf(EUiExchange::SaveFile);
    ASSERT_EQ(asked.size(), 1u) << ui.Transcript();
    EXPECT_EQ(asked[0].fileOptions.initialPath, appFolder.Path() + "/My Widget/Normal.gif")
        << "named after the widget, in the folder the file dialogs start in";
    QFile written(QString::fromStdString(gif));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << ui.Transcript();
    EXPECT_EQ(written.read(6), "GIF89a");
    const auto bytes = std::filesystem::file_size(gif);
    // Both endings of the message are built here, so the check holds for whichever side of
    // kAdImageLimitBytes the written size falls on.
    EXPECT_EQ(ui.LastMessage(), gif + " was written: " + ExportSizeText(bytes) + ".\n" +
                                    (bytes <= kAdImageLimitBytes ? "It fits" : "It is over") +
                                    " the 150 KB that ad networks allow for an image ad.");
    EXPECT_EQ(owner, &Frame()) << "the progress stands over the main window";
    // 1.0 second × 12 fps = 12 frames in total.
    EXPECT_EQ(lastTotal, 12);
    EXPECT_EQ(lastDone, 12) << "the count reaches the last frame";
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

} // namespace
