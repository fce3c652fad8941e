// The Copy Resources and Browse Files dialogs, driven as a user would through
// the scripted services.
#include "tests/support/scripteduiservices.h"
#include "tests/support/testsupport.h"
#include "wizard/browsefilesdlg.h"
#include "wizard/copyresourcesdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

namespace {

// Drives the Copy Resources and Browse Files dialogs through scripted UI services. Each test
// queues a callback that receives the dialog once it runs modally, acts on controls found by their
// ids, and closes the dialog. The test then checks the files in the destination and the path
// strings the dialog rewrote in place. SetUp writes two pictures into one folder and older files
// of the same names into the destination, so a copy shows in the file's content. Three path fields
// name two source files, so the list merges the shared file into one line.
QTreeWidget& FileList(QDialog& dialog)
{
    return *CScriptedUiServices::Control<QTreeWidget>(dialog, CCopyResourcesDlg::IDC_FILE_LIST);
}

// Ends a label edit as the list's editor does: the item's text changes.
void EditName(QDialog& dialog, int line, const QString& name)
{
    // Setting column 0's text is what the dialog sees as a finished edit; line is the item's index
    // among the top-level items.
    FileList(dialog).topLevelItem(line)->setText(0, name);
}

class CopyResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The destination ends in '/', the form the heading and Browse's Folder() use.
        destination = site.Path() + "/";
        ASSERT_TRUE(WriteText(pictures / "sky.gif", "new sky"));
        ASSERT_TRUE(WriteText(pictures / "sea.gif", "new sea"));
        ASSERT_TRUE(WriteText(site / "sky.gif", "old sky"));
        ASSERT_TRUE(WriteText(site / "sea.gif", "old sea"));
        // border and banner1 name the same file, which the dialog must show as one line serving
        // both fields.
        border = pictures / "sky.gif";
        banner1 = pictures / "sky.gif";
        banner2 = pictures / "sea.gif";
    }
    // The dialog for the design's three fields; two of them name the same file.
    void Fill(CCopyResourcesDlg& dialog)
    {
        // AddFile keeps each string's address and rewrites the string on OK, so these members must
        // outlive the dialog's Run.
        dialog.AddFile(&border);
        dialog.AddFile(&banner1);
        dialog.AddFile(&banner2);
    }

    CTempDir pictures, site;
    std::string destination, border, banner1, banner2;
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
};

TEST_F(CopyResources, OpensWithOneLinePerSourceFile)
{
    CCopyResourcesDlg dialog(destination);
    Fill(dialog);
    // The reference count counts fields, 3, while the list below counts distinct files, 2.
    EXPECT_EQ(dialog.GetReferenceCount(), 3);
    ui.QueueDialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Copy Resources");
        EXPECT_EQ(CScriptedUiServices::Control<QLabel>(d, CCopyResourcesDlg::IDC_HEADING)->text().toStdString(),
                  "Destination Directory: " + destination);
        QTreeWidget& list = FileList(d);
        EXPECT_EQ(list.headerItem()->text(0), "Destination File Name");
        EXPECT_EQ(list.headerItem()->text(1), "Resource File");
        EXPECT_GT(list.columnWidth(1), 140) << "room for the full source path";
        // A screenshot is saved only when this environment variable names a folder.
        if (const char* shot = std::getenv("GLINTRA_SCREENSHOTS"))
            d.grab().save(QString::fromLocal8Bit(shot) + "/copyresources.png");
        // Rejecting closes without copying; the lines are read after Run returns.
        d.reject();
    });
    dialog.Run();
    const auto lines = dialog.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Compared as a set, because the test does not fix the order of the lines.
    std::set<std::pair<std::string, std::string>> set(lines.begin(), lines.end());
    EXPECT_EQ(set, (std::set<std::pair<std::string, std::string>>{{"sea.gif", pictures / "sea.gif"},
                                                                   {"sky.gif", pictures / "sky.gif"}}));
}

TEST_F(CopyResources, OkCopiesAndPointsEveryFieldAtTheCopies)
{
    CCopyResourcesDlg dialog(destination);
    Fill(dialog);
    // A failed ASSERT here returns only from the callback, and the dialog would then stay open.
    ui.QueueDialog([](QDialog& d) { ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK)); });
    dialog.Run();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK overwrites the older files already in the destination.
    EXPECT_EQ(ReadText(site / "sky.gif"), "new sky");
    EXPECT_EQ(ReadText(site / "sea.gif"), "new sea");
    // Both fields of the shared line now point at the one copy.
    EXPECT_EQ(border, site / "sky.gif");
    EXPECT_EQ(banner1, site / "sky.gif");
    EXPECT_EQ(banner2, site / "sea.gif");
}

TEST_F(CopyResources, ANameThatIsNotUtf8IsCopiedUnderItsOwnBytes)
{
    // An older picture named in Latin-1: "caf\xe9.gif".
    const std::string latin = pictures / "caf\xe9.gif";
    ASSERT_TRUE(WriteText(latin, "latin"));
    std::string field = latin;
    CCopyResourcesDlg dialog(destination);
    dialog.AddFile(&field);
    ui.QueueDialog([](QDialog& d) { ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK)); });
    dialog.Run();
    // The destination name keeps the source's bytes, including the 0xE9 that is not valid UTF-8 on
    // its own.
    EXPECT_EQ(ReadText(site / "caf\xe9.gif"), "latin");
    EXPECT_EQ(field, site / "caf\xe9.gif");
}

TEST_F(CopyResources, ARenamedLineIsCopiedUnderItsNewNameForAllItsFields)
{
    CCopyResourcesDlg dialog(destination);
    Fill(dialog);
    ui.QueueDialog([](QDialog& d) {
        QTreeWidget& list = FileList(d);
        // The order of the lines is not fixed, so the sky line is found by its text.
        int sky = list.topLevelItem(0)->text(0) == "sky.gif" ? 0 : 1;
        list.setCurrentItem(list.topLevelItem(sky));
        ASSERT_TRUE(CScriptedUiServices::Click(d, CCopyResourcesDlg::IDC_RENAME));
        // Rename must open an inline QLineEdit editor inside the list.
        EXPECT_NE(list.findChild<QLineEdit*>(), nullptr) << "Rename opens the line's editor";
        EditName(d, sky, "sky2.gif");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    dialog.Run();
    EXPECT_EQ(ReadText(site / "sky2.gif"), "new sky");
    // The renamed copy goes under sky2.gif, so the older sky.gif in the destination keeps its
    // content.
    EXPECT_EQ(ReadText(site / "sky.gif"), "old sky") << "the file already there is kept";
    EXPECT_EQ(border, site / "sky2.gif");
    EXPECT_EQ(banner1, site / "sky2.gif");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CopyResources, NamesThatWouldLeaveTheFolderAreRefused)
{
    const struct {
        const char* name;
        bool message;
    } cases[] = {{"../escape.gif", true}, {"sub/dir.gif", true}, {"..", true}, {".", true}, {"", false}};
    for (const auto& c : cases) {
        ui.Clear();
        std::string field = pictures / "sky.gif";
        CCopyResourcesDlg dialog(destination);
        dialog.AddFile(&field);
        ui.QueueDialog([&](QDialog& d) {
            EditName(d, 0, c.name);
            // The refusal puts the previous name back at once, before OK is clicked.
            EXPECT_EQ(FileList(d).topLevelItem(0)->text(0), "sky.gif") << "the previous name stays: " << c.name;
            ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
        });
        dialog.Run();
        // On OK the line is still copied, under its original name.
        EXPECT_EQ(field, site / "sky.gif") << c.name;
        EXPECT_EQ(ui.Messages().size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(ui.RecordsOf(EUiExchange::MessageBox).at(0).Icon(), MB_ICONEXCLAMATION);
        }
    }
    // The "../" case must not have written a file beside the source folder.
    EXPECT_FALSE(FileExists(pictures.Path() + "/../escape.gif"));
}

TEST_F(CopyResources, RenameWithoutALineAsksForOne)
{
    CCopyResourcesDlg dialog(destination);
    Fill(dialog);
    ui.QueueDialog([](QDialog& d) {
        // With no current line, Rename shows a message instead of opening an editor.
        FileList(d).setCurrentItem(nullptr);
        ASSERT_TRUE(CScriptedUiServices::Click(d, CCopyResourcesDlg::IDC_RENAME));
        d.reject();
    });
    dialog.Run();
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Please select a file to rename first!"}));
}

TEST_F(CopyResources, EscapeChangesNothing)
{
    CCopyResourcesDlg dialog(destination);
    Fill(dialog);
    ui.QueueDialog([](QDialog& d) {
        EditName(d, 0, "renamed.gif");
        d.reject();  // the close box or Escape: there is no Cancel button
    });
    dialog.Run();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // After a reject no field is rewritten, no file is copied, and a rename never reaches the
    // disk.
    EXPECT_EQ(border, pictures / "sky.gif");
    EXPECT_EQ(banner2, pictures / "sea.gif");
    EXPECT_EQ(ReadText(site / "sky.gif"), "old sky");
    EXPECT_FALSE(FileExists(site / "renamed.gif"));
}

TEST_F(CopyResources, ALineWhoseCopyFailsKeepsItsFieldsAtTheSource)
{
    CCopyResourcesDlg dialog(destination);
    Fill(dialog);
    ui.QueueDialog([&](QDialog& d) {
        // The source is deleted after the dialog is filled but before OK, so that line's copy
        // fails when OK is clicked.
        ASSERT_TRUE(DeleteFileAt(pictures / "sea.gif"));
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    dialog.Run();
    EXPECT_EQ(banner2, pictures / "sea.gif");
    EXPECT_EQ(ReadText(site / "sea.gif"), "old sea");
    // One line's failure does not stop the other line from being copied and its fields from being
    // rewritten.
    EXPECT_EQ(border, site / "sky.gif") << "the other line was copied";
}

TEST_F(CopyResources, ThePromptShowsTheDialogOnlyWhenThereIsAClash)
{
    // The prompt with no files shows nothing, and no exchange at all is recorded.
    CCopyResourcesPrompt empty(destination);
    empty.Run();
    EXPECT_TRUE(ui.Records().empty());

    CCopyResourcesPrompt prompt(destination);
    // The destination already holds sky.gif from SetUp, so this field's file clashes.
    prompt.AddFile(&border);
    EXPECT_EQ(prompt.GetReferenceCount(), 1);
    // The next dialog is answered by rejecting it.
    ui.QueueDialogReject();
    prompt.Run();
    const auto dialogs = ui.RecordsOf(EUiExchange::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "4003");
    // The rejected prompt leaves the field on the source path.
    EXPECT_EQ(border, pictures / "sky.gif");
}

TEST_F(CopyResources, BrowseShowsThePicturesOfTheDestination)
{
    // Differing case, both jpeg spellings, a text file and a folder named like a picture test what
    // the browser lists.
    ASSERT_TRUE(WriteText(site / "LOGO.GIF", "x"));
    ASSERT_TRUE(WriteText(site / "photo.jpeg", "x"));
    ASSERT_TRUE(WriteText(site / "a.jpg", "x"));
    ASSERT_TRUE(WriteText(site / "notes.txt", "x"));
    ASSERT_TRUE(CreateFolder(site / "folder.gif"));
    CCopyResourcesDlg dialog(destination);
    Fill(dialog);
    std::vector<std::string> listed;
    // Queued callbacks are taken in the order the dialogs open: this one for Copy Resources, the
    // next for Browse Files opened from it.
    ui.QueueDialog([](QDialog& d) {
        ASSERT_TRUE(CScriptedUiServices::Click(d, CCopyResourcesDlg::IDC_BROWSE));
        d.reject();
    });
    ui.QueueDialog([&](QDialog& browse) {
        EXPECT_EQ(browse.windowTitle(), "Browse Files");
        if (const char* shot = std::getenv("GLINTRA_SCREENSHOTS"))
            browse.grab().save(QString::fromLocal8Bit(shot) + "/browsefiles.png");
        auto* list = CScriptedUiServices::Control<QListWidget>(browse, CBrowseFilesDlg::IDC_FILE_LIST);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) {
            listed.push_back(list->item(i)->text().toStdString());
            EXPECT_FALSE(list->item(i)->icon().isNull());
        }
        browse.reject();
    });
    dialog.Run();
    // The extensions are matched without regard to case, and the names are sorted without regard
    // to case: "LOGO.GIF" falls between "a.jpg" and "photo.jpeg". The text file and the folder are
    // left out.
    EXPECT_EQ(listed, (std::vector<std::string>{"a.jpg", "LOGO.GIF", "photo.jpeg", "sea.gif", "sky.gif"}));
    EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"Copy Resources", "Browse Files"}));
}

// No fixture is used here; the test installs its own services and folder.
TEST(BrowseFiles, RefusesABlankOrMissingFolder)
{
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
    CTempDir dir;
    const struct {
        std::string folder, types, message;
    } cases[] = {
        {"", "*.gif;", "The directory and file type can not be blank!"},
        {dir.Path(), "", "The directory and file type can not be blank!"},
        {dir / "missing", "*.gif", "Directory " + dir / "missing/" + " does not exist!"},
    };
    for (const auto& c : cases) {
        ui.Clear();
        CBrowseFilesDlg browse(c.folder, c.types);
        // InitDialog refuses by returning false after showing one warning.
        EXPECT_FALSE(browse.InitDialog()) << c.folder;
        ASSERT_EQ(ui.Messages(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(ui.RecordsOf(EUiExchange::MessageBox).at(0).Icon(), MB_ICONEXCLAMATION);
    }
    CBrowseFilesDlg fine(dir.Path(), "*.gif");
    EXPECT_TRUE(fine.InitDialog());
    // An accepted folder gains a trailing '/', and the file types gain a trailing ';'.
    EXPECT_EQ(fine.Folder(), dir.Path() + "/");
    EXPECT_EQ(fine.FileTypes(), "*.gif;");
}

} // namespace
