// The Support Files dialog: one row per distinct file, every row selected,
// and Copy to... with its messages.
#include "outputfixture.h"

#include "host/output/supportfilesdlg.h"

#include <QTreeWidget>

namespace {

class SupportFiles : public OutputFixture {
protected:
    // Files on disk in two folders of the test.
    void SetUp() override
    {
        // SetUp runs the base fixture first, then creates both folders before any file is written
        // into them.
        OutputFixture::SetUp();
        CreateFolder(images);
        CreateFolder(other);
        // Each file holds "from " plus its own full path, so the two sky.gif files differ in
        // content and a copied file shows which folder it came from.
        for (const std::string& path : {images + "/sky.gif", images + "/glntfx.class", other + "/sky.gif"})
            WriteFileAtomically(path, "from " + path);
        UseFake();
    }
    // The rows the dialog shows, and whether each is selected.
    std::vector<std::string> Rows(CSupportFilesDlg& dialog)
    {
        std::vector<std::string> rows;
        // Rows are read in top-level order, so the expected vectors also check order; each row
        // joins columns 0 to 2 with "|" and gets " (not selected)" only when unselected.
        for (int i = 0; i < dialog.m_pFiles->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = dialog.m_pFiles->topLevelItem(i);
            rows.push_back(item->text(0).toStdString() + "|" + item->text(1).toStdString() + "|" +
                           item->text(2).toStdString() + (item->isSelected() ? "" : " (not selected)"));
        }
        return rows;
    }

    const std::string images = site / "images";
    const std::string other = site / "other";
};

TEST_F(SupportFiles, OneRowPerDistinctFileAllSelected)
{
    // Six resources give five rows: "SKY.GIF" in images/ with img/ matches the earlier sky.gif row
    // and is dropped, while the last entry stays though it repeats the third row, because it
    // differs from the first sky.gif row.
    fake.pagelet.resources = {
        {"glntfx.class", images + "/", ""},
        {"sky.gif", images + "/", "img/"},
        {"SKY.GIF", images + "/", "img/"},   // the same file by the name test
        {"sky.gif", other + "/", "img/"},    // another file of that name
        {"sky.gif", images + "/", "pics/"},  // the same file under another web path
        {"sky.gif", other + "/", "img/"},    // compared with the first row of the name only
    };
    CSupportFilesDlg dialog(*document.m_pPagelet);
    dialog.InitDialog();
    // No expected string ends in " (not selected)", so this also checks that every row starts
    // selected.
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{
                                "glntfx.class|" + images + "/|",
                                "sky.gif|" + images + "/|img/",
                                "sky.gif|" + other + "/|img/",
                                "sky.gif|" + images + "/|pics/",
                                "sky.gif|" + other + "/|img/",
                            }));
    EXPECT_EQ(dialog.m_pFiles->headerItem()->text(1).toStdString(), "Source File Path");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Support Files");
    Screenshot(dialog, "supportfiles");
}

TEST_F(SupportFiles, CopyToAndItsMessages)
{
    fake.pagelet.resources = {{"glntfx.class", images + "/", ""}, {"sky.gif", other + "/", "img/"}};
    CSupportFilesDlg dialog(*document.m_pPagelet);
    dialog.InitDialog();
    const std::string target = site / "target";
    CreateFolder(target);
    // The target already holds an old sky.gif, so the copy case must overwrite an existing file.
    WriteFileAtomically(target + "/sky.gif", "old");

    struct Case {
        const char* what;
        std::optional<std::string> folder;
        bool selectNone;
        std::vector<std::string> messages;
    };
    // The cases share one dialog and target and run in order; only the last copies anything, so
    // the checks after the loop see its result, while a cancelled browser or a path that is not a
    // folder ends with no message.
    const Case cases[] = {
        {"browser cancelled", std::nullopt, false, {}},
        {"not a folder", site / "nowhere", false, {}},
        {"nothing selected", target, true, {"Please select files to copy."}},
        {"copied, replacing", target, false, {"Copy support files to " + target + " success!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        if (c.selectNone)
            dialog.m_pFiles->clearSelection();
        else
            dialog.m_pFiles->selectAll();
        // One folder answer is queued per case, and the browser is expected even when nothing is
        // selected, so OnCopyTo asks for the folder before it looks at the selection.
        ui.QueueFolder(c.folder);
        dialog.OnCopyTo();
        ASSERT_EQ(ui.RecordsOf(EUiExchange::BrowseFolder).size(), 1u) << "the browser comes first";
        EXPECT_EQ(ui.RecordsOf(EUiExchange::BrowseFolder)[0].text, "Choose a directory");
        EXPECT_EQ(ui.Messages(), c.messages);
    }
    // The text now names the other/ folder's file instead of "old", so the file was replaced and
    // the right sky.gif was copied.
    EXPECT_EQ(Read(target + "/sky.gif"), "from " + other + "/sky.gif");
    EXPECT_EQ(Read(target + "/glntfx.class"), "from " + images + "/glntfx.class");

    // A file that has gone: the others are copied, no success is claimed.
    DeleteFileAt(images + "/glntfx.class");
    // Deleting the target's sky.gif lets the FileExists check prove that this run copied it again.
    DeleteFileAt(target + "/sky.gif");
    ui.Clear();
    ui.QueueFolder(target);
    dialog.OnCopyTo();
    // Exactly one message means the failure report stands alone, with no success message beside
    // it.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage(), "These support files could not be copied to " + target + ":\n" + images + "/glntfx.class");
    EXPECT_TRUE(FileExists(target + "/sky.gif"));
}

TEST_F(SupportFiles, OpenedFromTheDocumentWhenThereAreFiles)
{
    int shown = 0;
    // The replaced hook counts how often the command opens the dialog and still shows it through
    // ShowSupportFiles.
    document.m_showSupportFiles = [&](CPagelet& pagelet) {
        ++shown;
        ShowSupportFiles(pagelet, nullptr);
    };
    // The queued accept closes the modal dialog so that OnCommand can return.
    ui.QueueDialogAccept();
    fake.pagelet.resources = {{"glntfx.class", images + "/", ""}};
    document.Commands().OnCommand(ID_FILE_SUPPORT_FILES);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"Support Files"}));
    // With no resources the update handler must disable the command.
    fake.pagelet.resources.clear();
    CCommandState state;
    document.Commands().OnUpdateCommand(ID_FILE_SUPPORT_FILES, state);
    EXPECT_FALSE(state.enabled);
}

} // namespace
