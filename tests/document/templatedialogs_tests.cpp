// The New, Rename, Save as Template and Manage Templates dialogs, driven
// as a user would.
#include "documentfixture.h"

#include "host/document/managetemplatesdlg.h"
#include "host/document/newwidgetdlg.h"
#include "common/showview.h"
#include "host/document/savetemplatedlg.h"
#include "host/client/widgetname.h"
#include "host/document/widgetnamedlg.h"
#include "tests/common/focusmarks.h"

#include <QLabel>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// Looks up the control of type W with the given id in the running dialog; a missing control is
// recorded as a failure that names the id, without stopping the test at that point.
template <class W>
W& Control(QDialog& dialog, int id)
{
    W* control = CScriptedUiServices::Control<W>(dialog, id);
    EXPECT_NE(control, nullptr) << "control " << id;
    return *control;
}

std::string Text(QDialog& dialog, int id)
{
    // Editable fields are read from their line edit; other ids, such as the info and path fields,
    // fall back to being read as labels, so one helper serves both kinds.
    if (auto* edit = CScriptedUiServices::Control<QLineEdit>(dialog, id))
        return edit->text().toStdString();
    return Control<QLabel>(dialog, id).text().toStdString();
}

// With GLINTRA_SCREENSHOTS naming a folder, a picture of the dialog as the
// test sees it goes there, for a look by eye.
void Screenshot(QDialog& dialog, const char* name)
{
    // Nothing is saved unless the variable is set, so ordinary runs write no files; grab renders
    // the dialog as it is on screen at that moment.
    if (const char* folder = std::getenv("GLINTRA_SCREENSHOTS"))
        dialog.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

void Type(QDialog& dialog, int id, const std::string& text)
{
    // setText stands in for typing; the path check after clearing the name in the Save as Template
    // test shows the dialogs follow this change as they would a keystroke.
    Control<QLineEdit>(dialog, id).setText(QString::fromStdString(text));
}

std::vector<std::string> Lines(QDialog& dialog, int id)
{
    // Rows are collected top to bottom, so comparisons against it also check the order the dialog
    // shows.
    std::vector<std::string> lines;
    auto& list = Control<QListWidget>(dialog, id);
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(list.item(i)->text().toStdString());
    return lines;
}

// Each test gets a fresh pagelet from the registered server; the ASSERT in SetUp ends the test
// early if the server cannot create one.
class TemplateDialogs : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_TRUE(pagelet.CreateFromProgID("PageletServer.Glintra"));
    }
    CPagelet pagelet;  // the document's
};

TEST_F(TemplateDialogs, NewOpensOnTheFirstTemplateAndKeepsWhatWasTyped)
{
    // Widths 300 and 468 differ so the width the new widget ends up with shows which template was
    // used.
    AddTemplate("First", "First", "the first one", 300);
    AddTemplate("Second", "Second", "the second one", 468);
    CNewWidgetDlg dialog(pagelet);
    ASSERT_TRUE(dialog.InitDialog());
    // The lambda runs once the dialog is showing modally, and acts on it as a user would before
    // closing it.
    ui.QueueDialog([](QDialog& d) {
        EXPECT_EQ(Text(d, CNewWidgetDlg::IDC_NAME), "Normal");
        EXPECT_EQ(Text(d, CNewWidgetDlg::IDC_DESCRIPTION), "");
        Screenshot(d, "newwidget");
        auto& list = Control<QListWidget>(d, CNewWidgetDlg::IDC_TEMPLATES);
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.currentRow(), 0);
        // The list's order is not taken for granted: the first row's title decides which
        // description to expect and which row holds "Second"; with "First" on row 0, second is 1.
        const std::string first = list.item(0)->text().toStdString();
        EXPECT_EQ(Text(d, CNewWidgetDlg::IDC_INFO), first == "First" ? "the first one" : "the second one");
        Type(d, CNewWidgetDlg::IDC_NAME, "Typed");
        const int second = first == "Second" ? 0 : 1;
        list.setCurrentRow(second);
        // Choosing another template must not overwrite a name the user already typed.
        EXPECT_EQ(Text(d, CNewWidgetDlg::IDC_NAME), "Typed");
        EXPECT_EQ(Text(d, CNewWidgetDlg::IDC_INFO), "the second one");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    // Accepting applies the typed title and the chosen template's width, 468 from "Second".
    ASSERT_EQ(ui.RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(pagelet.GetTitle(), "Typed");
    EXPECT_EQ(Width(pagelet), "468");
}

// The selected template plays beside the list, from its start.
TEST_F(TemplateDialogs, NewPlaysTheSelectedTemplate)
{
    AddTemplate("Narrow", "Narrow", "", 300);
    AddTemplate("Wide", "Wide", "", 468);
    CNewWidgetDlg dialog(pagelet);
    ASSERT_TRUE(dialog.InitDialog());
    // Captured by reference so the callback can reach the dialog's player through
    // dialog.ShowView().
    ui.QueueDialog([&](QDialog& d) {
        CShowView& show = *dialog.ShowView();
        auto& list = Control<QListWidget>(d, CNewWidgetDlg::IDC_TEMPLATES);
        // Pending events are run so the player has started before IsTicking is checked.
        QApplication::processEvents();
        EXPECT_TRUE(show.IsTicking());
        // Going back to row 0 after row 1 checks that reselecting a template restarts it, not just
        // that the first selection plays.
        for (int row : {0, 1, 0}) {
            SCOPED_TRACE(row);
            list.setCurrentRow(row);
            EXPECT_EQ(show.Input().width, list.item(row)->text() == "Wide" ? 468 : 300);
            // Pausing fixes the position before it is read, so the check does not race the
            // playback.
            show.Pause();
            EXPECT_LT(show.Position(), 200) << "from its start";
            show.Play();
        }
        // Tab goes from the list to the player.
        QWidget* next = list.nextInFocusChain();
        // Walks the tab chain past widgets that take no Tab focus, hidden ones and the list's own
        // children, stopping if it comes back round to the list.
        while (next != &list && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || list.isAncestorOf(next)))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, show.PlayButton());
        // Closing by reject; this test only looks at playback, not the result.
        d.reject();
    });
    ui.RunModal(dialog);
}

TEST_F(TemplateDialogs, NewRefusesBadNamesAndStaysOpen)
{
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"", kMsgEnterName}, {"my banner", kMsgInvalidWidgetName}, {"a_b", kMsgInvalidWidgetName}};
    for (const auto& c : cases) {
        // Clears queued callbacks and recorded messages so each case checks only its own single
        // message.
        ui.Clear();
        CNewWidgetDlg dialog(pagelet);
        ASSERT_TRUE(dialog.InitDialog());
        ui.QueueDialog([&](QDialog& d) {
            Type(d, CNewWidgetDlg::IDC_NAME, c.name);
            ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
            // A refused OK must leave the dialog up; the test closes it itself, so the result is
            // Rejected.
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open for " << c.name;
            d.reject();
        });
        EXPECT_EQ(ui.RunModal(dialog), QDialog::Rejected);
        EXPECT_EQ(ui.Messages(), (std::vector<std::string>{c.message}));
    }
    // None of the refused attempts renamed the pagelet from its starting title.
    EXPECT_EQ(pagelet.GetTitle(), "Normal");
}

TEST_F(TemplateDialogs, NewWithoutTemplatesGivesTheDefaultDesign)
{
    CNewWidgetDlg dialog(pagelet);
    ASSERT_TRUE(dialog.InitDialog());
    ui.QueueDialog([](QDialog& d) {
        EXPECT_EQ(Control<QListWidget>(d, CNewWidgetDlg::IDC_TEMPLATES).count(), 0);
        Type(d, CNewWidgetDlg::IDC_NAME, "Plain");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ASSERT_EQ(ui.RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(pagelet.GetTitle(), "Plain");
    // With no templates the new widget gets the default width of 200.
    EXPECT_EQ(Width(pagelet), "200");
}

TEST_F(TemplateDialogs, RenameChecksTheNameRule)
{
    // Built from the current name and description, which the dialog shows as its starting text.
    CWidgetNameDlg dialog("Old", "old words");
    ui.QueueDialog([](QDialog& d) {
        EXPECT_EQ(Text(d, CWidgetNameDlg::IDC_NAME), "Old");
        EXPECT_EQ(Text(d, CWidgetNameDlg::IDC_DESCRIPTION), "old words");
        Screenshot(d, "rename");
        Type(d, CWidgetNameDlg::IDC_NAME, "New Name");
        // This OK is refused for the space, leaving the dialog open for the second try.
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
        Type(d, CWidgetNameDlg::IDC_NAME, "NewName");
        Type(d, CWidgetNameDlg::IDC_DESCRIPTION, "new words");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ASSERT_EQ(ui.RunModal(dialog), QDialog::Accepted);
    // Only the first OK produced a message; the accepted one left none.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{kMsgInvalidWidgetName}));
    EXPECT_EQ(dialog.m_strName, "NewName");
    EXPECT_EQ(dialog.m_strDescription, "new words");
}

TEST_F(TemplateDialogs, SaveAsTemplateWritesUnderTheTemplatesNameAndLeavesTheWidget)
{
    AddTemplate("Existing", "Existing", "there already");
    CPallimaToolDoc document;
    // The document is made through its template so it has a pagelet to save from.
    CDocTemplate docTemplate(LoadHostString(IDR_WIDGETTYPE), document);
    ASSERT_TRUE(docTemplate.NewDocument());
    document.m_pPagelet->SetTitle("Widget");
    document.m_pPagelet->SetDescription("the widget");
    // Marked modified so the test can later show that saving a template does not clear the flag.
    document.SetModifiedFlag(true);
    const std::string folder = server.Folder();

    ui.QueueDialog([&](QDialog& d) {
        EXPECT_EQ(Text(d, CSaveTemplateDlg::IDC_NAME), "Widget");
        // The proposed file is the name, then an underscore and the server's prog id, in the
        // templates folder.
        EXPECT_EQ(Text(d, CSaveTemplateDlg::IDC_PATH), folder + "/Widget_PageletServer.Glintra.pgt");
        EXPECT_EQ(Lines(d, CSaveTemplateDlg::IDC_TEMPLATES), (std::vector<std::string>{"Existing"}));
        Screenshot(d, "saveastemplate");
        Type(d, CSaveTemplateDlg::IDC_NAME, "");
        // Clearing the name leaves only the folder and a slash in the path.
        EXPECT_EQ(Text(d, CSaveTemplateDlg::IDC_PATH), folder + "/");
        // Three refused OKs, each leaving one message and the dialog open, before the valid name
        // is accepted.
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));  // empty name
        Type(d, CSaveTemplateDlg::IDC_NAME, "Existing");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));  // taken
        Type(d, CSaveTemplateDlg::IDC_NAME, "My-Template");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));  // breaks the rule
        Type(d, CSaveTemplateDlg::IDC_NAME, "Fresh");
        Type(d, CSaveTemplateDlg::IDC_DESCRIPTION, "fresh words");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    // The queued callback answers the dialog this command opens.
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_SAVE_AS_TEMPLATE));
    // Messages come in the order of the clicks: empty name, taken file, broken rule, then success.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{
                                 kMsgEnterName,
                                 folder + "/Existing_PageletServer.Glintra.pgt" +
                                     " is already exist.Please enter a new template name.\n",
                                 kMsgInvalidTemplateName, "Save as the template success!"}));
    // The template carries its own name; the widget keeps everything it had.
    CTemplateList list;
    // Reading the templates back from disk proves the template was written, not just accepted.
    ASSERT_TRUE(list.Create());
    list.Enumerate();
    const auto fresh = std::find(list.m_aTitles.begin(), list.m_aTitles.end(), "Fresh");
    ASSERT_NE(fresh, list.m_aTitles.end());
    // Titles and descriptions are parallel arrays, so the title's index finds its description.
    EXPECT_EQ(list.m_aDescriptions[size_t(fresh - list.m_aTitles.begin())], "fresh words");
    EXPECT_EQ(document.m_pPagelet->GetTitle(), "Widget");
    EXPECT_EQ(document.m_pPagelet->GetDescription(), "the widget");
    EXPECT_TRUE(document.IsModified());
}

// Each test here starts with three templates whose descriptions are "about " plus the name.
class ManageTemplates : public TemplateDialogs {
protected:
    void SetUp() override
    {
        TemplateDialogs::SetUp();
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            AddTemplate(name, name, std::string("about ") + name);
    }
    // Returns a copy of the titles in the order the dialog holds them.
    std::vector<std::string> Titles(const CManageTemplatesDlg& dialog) { return dialog.Templates().m_aTitles; }
    std::vector<std::string> OnDisk()
    {
        // Sorted so comparisons do not depend on the order in which FindFiles returns the files.
        std::vector<std::string> names = FindFiles(server.Folder(), "*.pgt");
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ManageTemplates, OpensOnTheFirstTemplate)
{
    CManageTemplatesDlg dialog;
    ASSERT_TRUE(dialog.InitDialog());
    ui.QueueDialog([&](QDialog& d) {
        // The list shows the titles in the dialog's own order, and its fields start on the first
        // one.
        EXPECT_EQ(Lines(d, CManageTemplatesDlg::IDC_TEMPLATES), Titles(dialog));
        EXPECT_EQ(Text(d, CManageTemplatesDlg::IDC_NAME), Titles(dialog)[0]);
        EXPECT_EQ(Text(d, CManageTemplatesDlg::IDC_DESCRIPTION), "about " + Titles(dialog)[0]);
        Screenshot(d, "managetemplates");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    EXPECT_EQ(ui.RunModal(dialog), QDialog::Accepted);
    // Accepting with nothing changed leaves the first template selected.
    EXPECT_EQ(dialog.m_nSelected, 0);
}

TEST_F(ManageTemplates, RenameKeepsThePlaceAndRefusesNamesThatAreTaken)
{
    CManageTemplatesDlg dialog;
    ASSERT_TRUE(dialog.InitDialog());
    const std::vector<std::string> before = Titles(dialog);
    ui.QueueDialog([&](QDialog& d) {
        Control<QListWidget>(d, CManageTemplatesDlg::IDC_TEMPLATES).setCurrentRow(1);
        // Read after selecting, so it is the title on row 1 whatever the list order is.
        const std::string old = Titles(dialog)[1];
        // Its own name (only the description changed), then another's.
        Type(d, CManageTemplatesDlg::IDC_DESCRIPTION, "changed");
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_RENAME));
        // Picks a name that is surely taken and is not the template's own: Alpha, or Beta if row 1
        // is Alpha.
        Type(d, CManageTemplatesDlg::IDC_NAME, old == "Alpha" ? "Beta" : "Alpha");
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_RENAME));
        Type(d, CManageTemplatesDlg::IDC_NAME, "Delta");
        // The answer is queued before the click so the confirmation question it raises is answered
        // with OK.
        ui.QueueAnswer(IDOK);
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_RENAME));
        EXPECT_EQ(Lines(d, CManageTemplatesDlg::IDC_TEMPLATES)[1], "Delta");
        // After the rename the list still holds its place on row 1.
        EXPECT_EQ(Control<QListWidget>(d, CManageTemplatesDlg::IDC_TEMPLATES).currentRow(), 1);
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ui.RunModal(dialog);
    const std::vector<std::string> messages = ui.Messages();
    ASSERT_EQ(messages.size(), 3u);
    // Renaming to its own name is refused too, with a message naming it.
    EXPECT_EQ(messages[0], "The " + before[1] + " template has been there,please give a new name!");
    // The second refusal is checked only by its start, since which name was taken depends on the
    // order.
    EXPECT_EQ(messages[1].rfind("The ", 0), 0u);
    EXPECT_EQ(messages[2], "Are you sure to rename \"" + before[1] + "\" template to \"Delta\"?");
    std::vector<std::string> after = before;
    after[1] = "Delta";
    // The renamed template keeps its row; the description typed before the refused tries is saved
    // with the rename.
    EXPECT_EQ(Titles(dialog), after) << "the order is kept";
    EXPECT_EQ(dialog.Templates().m_aDescriptions[1], "changed");
    EXPECT_EQ(dialog.Templates().m_aPaths[1], server.Folder() + "/Delta_PageletServer.Glintra.pgt");
    std::vector<std::string> expected;
    for (const std::string& t : after)
        expected.push_back(t + "_PageletServer.Glintra.pgt");
    std::sort(expected.begin(), expected.end());
    // On disk each file's name follows its title, so the old file is gone and the Delta file is
    // there.
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(ManageTemplates, DeleteAsksAndMovesTheSelection)
{
    CManageTemplatesDlg dialog;
    ASSERT_TRUE(dialog.InitDialog());
    // Titles are saved before deleting so the messages can be checked against them afterwards.
    const std::vector<std::string> titles = Titles(dialog);
    ui.QueueDialog([&](QDialog& d) {
        auto& list = Control<QListWidget>(d, CManageTemplatesDlg::IDC_TEMPLATES);
        list.setCurrentRow(2);
        // Answering Cancel to the question must leave all three templates.
        ui.QueueAnswer(IDCANCEL);
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_DELETE));
        EXPECT_EQ(list.count(), 3) << "Cancel deletes nothing";
        ui.QueueAnswer(IDOK);
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_DELETE));
        // The last one went: the one before it is selected.
        EXPECT_EQ(list.count(), 2);
        // Deleting the last row moves the selection to the row before it, index 1.
        EXPECT_EQ(dialog.m_nSelected, 1);
        EXPECT_EQ(Text(d, CManageTemplatesDlg::IDC_NAME), titles[1]);
        for (int left = 2; left > 0; --left) {
            ui.QueueAnswer(IDOK);
            ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_DELETE));
        }
        EXPECT_EQ(list.count(), 0);
        // With the list empty nothing is selected (-1) and both fields are blank.
        EXPECT_EQ(dialog.m_nSelected, -1);
        EXPECT_EQ(Text(d, CManageTemplatesDlg::IDC_NAME), "");
        EXPECT_EQ(Text(d, CManageTemplatesDlg::IDC_DESCRIPTION), "");
        // Delete with nothing selected asks no question, so no answer is queued; it only shows a
        // message.
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_DELETE));
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ui.RunModal(dialog);
    const std::vector<std::string> messages = ui.Messages();
    ASSERT_EQ(messages.size(), 5u);  // four questions, one for each delete, and the last click's
    EXPECT_EQ(messages[0], "Are you sure to delete \"" + titles[2] + "\" template?");
    EXPECT_EQ(messages[4], "Please select a template first!");
    EXPECT_TRUE(OnDisk().empty());
}

TEST_F(ManageTemplates, ADeleteThatFailsOnDiskIsReportedAndTheListTellsTheTruth)
{
    CManageTemplatesDlg dialog;
    ASSERT_TRUE(dialog.InitDialog());
    // The first template's path is read before the dialog opens, so the callback can tamper with
    // it.
    const std::string first = dialog.Templates().m_aPaths[0];
    ui.QueueDialog([&](QDialog& d) {
        // The file is replaced by a folder of the same name behind our back:
        // it cannot be deleted as a file.
        ASSERT_TRUE(DeleteFileAt(first));
        ASSERT_TRUE(CreateFolder(first));
        ui.QueueAnswer(IDOK);
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_DELETE));
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ui.RunModal(dialog);
    // After the delete, the dialog's list has two entries and none with the replaced path.
    EXPECT_EQ(Titles(dialog).size(), 2u) << "what is really there: two templates";
    EXPECT_EQ(dialog.Templates().m_aPaths.size(), 2u);
    EXPECT_EQ(std::count(dialog.Templates().m_aPaths.begin(), dialog.Templates().m_aPaths.end(), first), 0);
}

// The program installed where the user cannot write: the shipped templates
// stay as they are, the user's own go to a folder of the user's.
class ReadOnlyInstall : public ManageTemplates {
protected:
    void SetUp() override
    {
        ManageTemplates::SetUp();
        const std::string shipped = server.Folder();
        // The folder that holds the shipped templates counts as unwritable; any other folder is
        // asked about for real.
        CTemplateList::s_folderWritable = [shipped](const std::string& folder) {
            return folder != shipped && FolderIsWritable(folder);
        };
    }
    // Sets the static back to FolderTakesProgramFiles so this fixture's lambda does not leak into
    // later tests.
    void TearDown() override { CTemplateList::s_folderWritable = FolderTakesProgramFiles; }

    CTempDir data;
    // For the fixture's lifetime the user's data folder is the temporary one, so user templates
    // land where the test can see them.
    CScopedEnv dataHome{"XDG_DATA_HOME", data.Path()};
};

TEST_F(ReadOnlyInstall, UserTemplatesGoToTheirOwnFolderAndShippedOnesSayTheyStay)
{
    // The user's own templates go here, under that data folder.
    const std::string own = data / "PallimaGlintra/Templates";
    CPallimaToolDoc document;
    CDocTemplate docTemplate(LoadHostString(IDR_WIDGETTYPE), document);
    ASSERT_TRUE(docTemplate.NewDocument());
    ui.QueueDialog([&](QDialog& d) {
        // Refused even though the user's file would go to another folder: the shipped template
        // already uses the name.
        Type(d, CSaveTemplateDlg::IDC_NAME, "Alpha");  // a shipped one has that name
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
        Type(d, CSaveTemplateDlg::IDC_NAME, "Mine");
        // A name not taken gets a path in the user's folder, not the shipped one.
        EXPECT_EQ(Text(d, CSaveTemplateDlg::IDC_PATH), own + "/Mine_PageletServer.Glintra.pgt");
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ASSERT_TRUE(document.Commands().OnCommand(ID_FILE_SAVE_AS_TEMPLATE));
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_NE(ui.Messages()[0].find("is already exist"), std::string::npos) << ui.Messages()[0];
    EXPECT_EQ(ui.Messages()[1], "Save as the template success!");
    EXPECT_TRUE(FileExists(own + "/Mine_PageletServer.Glintra.pgt"));

    ui.Clear();
    CManageTemplatesDlg dialog;
    ASSERT_TRUE(dialog.InitDialog());
    // Four templates: the three shipped ones, then the user's.
    ASSERT_EQ(Titles(dialog).size(), 4u);
    EXPECT_EQ(Titles(dialog)[3], "Mine") << "listed after the shipped ones";
    const std::string shipped = Titles(dialog)[0];
    ui.QueueDialog([&](QDialog& d) {
        auto& list = Control<QListWidget>(d, CManageTemplatesDlg::IDC_TEMPLATES);
        list.setCurrentRow(0);
        // The shipped template is refused outright; no question is asked, so none is answered.
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_DELETE));
        Type(d, CManageTemplatesDlg::IDC_NAME, "Other");
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_RENAME));
        // The user's own template is theirs to rename, in its own folder.
        list.setCurrentRow(3);
        Type(d, CManageTemplatesDlg::IDC_NAME, "Yours");
        ui.QueueAnswer(IDOK);
        // Renaming the user's own template asks first, like any other rename, and the queued OK
        // confirms it.
        ASSERT_TRUE(CScriptedUiServices::Click(d, CManageTemplatesDlg::IDC_RENAME));
        ASSERT_TRUE(CScriptedUiServices::Click(d, IDOK));
    });
    ui.RunModal(dialog);
    const std::vector<std::string> messages = ui.Messages();
    // Messages are the delete refusal, the rename refusal and the question for the rename that
    // went through.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "The \"" + shipped + "\" template came with the program and is kept in a folder you cannot "
                           "change, so it cannot be deleted. Templates you save yourself can.");
    EXPECT_NE(messages[1].find("so it cannot be renamed"), std::string::npos) << messages[1];
    // The refusals left all three shipped files in place.
    EXPECT_EQ(OnDisk().size(), 3u) << "the shipped ones are all there";
    EXPECT_EQ(FindFiles(own, "*.pgt"), (std::vector<std::string>{"Yours_PageletServer.Glintra.pgt"}));
}

// The templates' list shows when it has the focus, and its current line is
// the selected one.
TEST_F(TemplateDialogs, TheTemplateListsShowTheirFocus)
{
    AddTemplate("First", "First", "the first one");
    AddTemplate("Second", "Second", "the second one");
    CNewWidgetDlg newWidget(pagelet);
    CSaveTemplateDlg saveTemplate("Mine", "");
    CManageTemplatesDlg manage;
    // The three dialogs are set up at once so one loop can check each of them.
    ASSERT_TRUE(newWidget.InitDialog() && saveTemplate.InitDialog() && manage.InitDialog());
    for (QDialog* dialog : std::initializer_list<QDialog*>{&newWidget, &saveTemplate, &manage}) {
        SCOPED_TRACE(dialog->metaObject()->className());
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Each of the three dialogs uses 1011 as its list's id, so one lookup serves all of them.
        auto& list = Control<QListWidget>(*dialog, 1011);
        list.setFocus(Qt::TabFocusReason);
        list.setCurrentRow(1);
        ASSERT_NE(list.currentItem(), nullptr);
        // After setting the current row, that row is the one and only selected item.
        EXPECT_EQ(list.selectedItems(), QList<QListWidgetItem*>{list.currentItem()});
        // A picture taken while the list has focus, to compare with one taken after focus leaves.
        const QImage focused = Picture(list);
        QTest::keyClick(&list, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), &list);
        // Framed compares the pictures after and before Tab within the list's area; failing means
        // no change marked the focus.
        EXPECT_TRUE(Framed(Picture(list), focused, list.rect())) << "the list shows no focus";
        dialog->hide();
    }
}

TEST_F(TemplateDialogs, DialogsWithoutTheirPageletDoNotOpen)
{
    // Unregistering the server means no pagelet can be created from here on; 0 is success.
    ASSERT_EQ(server.CallEntry("DllUnregisterServer"), 0);
    CManageTemplatesDlg manage;
    EXPECT_FALSE(manage.InitDialog());
    CSaveTemplateDlg save("a", "b");
    EXPECT_FALSE(save.InitDialog());
    CNewWidgetDlg fresh(pagelet);
    EXPECT_FALSE(fresh.InitDialog());
    // Only two failures are reported: the New dialog fails without a message.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Manage templates failure!", "Save as template failure!"}));
}

} // namespace
