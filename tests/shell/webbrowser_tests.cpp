// The Web Browser dialog: both lists, Add, Delete and "...", with their
// messages, and the Option menu that opens it.
#include "shellfixture.h"

#include "host/shell/webbrowserdlg.h"
#include "platform/registry/profile.h"
#include "tests/common/focusmarks.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Each test gets its own temporary registry, scratch folder, profile and scripted UI services.
// Members are built in declaration order and destroyed in reverse, so ui exists before installUi
// takes its address and outlives it.
class WebBrowser : public ::testing::Test {
protected:
    // Builds the search from three paths inside the scratch folder that no test creates; with it
    // the installed list in AddDeleteAndTheirMessages holds just the registry's Opera entry.
    CDesktopSearch Nowhere() { return {scratch / "h", scratch / "d", scratch / "p"}; }
    // Reads every row of the list control of that id, top to bottom, so the vector's order is the
    // order the dialog shows; an empty list gives an empty vector.
    static std::vector<std::string> Lines(QDialog& d, int id)
    {
        std::vector<std::string> lines;
        auto* list = CScriptedUiServices::Control<QListWidget>(d, id);
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    // Writes a picture only when GLINTRA_SCREENSHOTS names a folder, as <folder>/<name>.png;
    // without it the call does nothing, so the tests run the same either way.
    static void SaveShotOf(QWidget& widget, const std::string& name)
    {
        if (const char* folder = std::getenv("GLINTRA_SCREENSHOTS"))
            widget.grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
    }
    // Sets the text at once with setText, not key by key, so the field holds exactly the given
    // text.
    static void Type(QDialog& d, int id, const char* text)
    {
        CScriptedUiServices::Control<QLineEdit>(d, id)->setText(text);
    }

    CTempRegistry registry;
    CTempDir scratch;
    CProfile settings{"Norvane", "Pallima Glintra"};
    CScriptedUiServices ui;
    CScopedUiServices installUi{&ui};
};

TEST_F(WebBrowser, AddDeleteAndTheirMessages)
{
    RegSetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\windows\\CurrentVersion\\App Paths\\Opera.EXE", "", "C:\\o.exe");
    CWebBrowserDlg dialog(settings, nullptr, Nowhere());
    EXPECT_EQ(Lines(dialog, CWebBrowserDlg::IDC_INSTALLED), std::vector<std::string>{"Opera"});
    EXPECT_TRUE(Lines(dialog, CWebBrowserDlg::IDC_SPECIFIED).empty());

    // One click on the shared dialog: the name and path typed first, the button clicked, the
    // message expected, and the whole specified list expected afterwards.
    struct Step {
        const char* name;
        const char* path;
        int button;
        const char* message;  // "" when none
        std::vector<std::string> specified;
    };
    // The steps run in order on one dialog, so the list grows from step to step. Delete with no
    // selection and Add with either field empty are refused. "Opera" is accepted although it is an
    // installed name and its path does not exist. A second "A" is refused and leaves the list
    // unchanged.
    const Step steps[] = {
        {"", "", CWebBrowserDlg::IDC_DELETE, "Please select a browser to delete!", {}},
        {"", "/usr/bin/x", CWebBrowserDlg::IDC_ADD,
         "You must input the name and execute file's path for the specified web browser.", {}},
        {"Mine", "", CWebBrowserDlg::IDC_ADD,
         "You must input the name and execute file's path for the specified web browser.", {}},
        {"Opera", "/no/such/opera", CWebBrowserDlg::IDC_ADD, "", {"Opera"}},  // known names are no clash; no file test
        {"A", "/a", CWebBrowserDlg::IDC_ADD, "", {"Opera", "A"}},
        {"B", "/b", CWebBrowserDlg::IDC_ADD, "", {"Opera", "A", "B"}},
        {"A", "/again", CWebBrowserDlg::IDC_ADD, "Please give a new name to this browser!", {"Opera", "A", "B"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.button));
        // Clearing first makes LastMessage report only this click, so "" means the click raised no
        // message.
        ui.Clear();
        Type(dialog, CWebBrowserDlg::IDC_NAME, s.name);
        Type(dialog, CWebBrowserDlg::IDC_FILE_PATH, s.path);
        CScriptedUiServices::Click(dialog, s.button);
        EXPECT_EQ(ui.LastMessage(), s.message);
        EXPECT_EQ(Lines(dialog, CWebBrowserDlg::IDC_SPECIFIED), s.specified);
    }
    // Deleting the first frees slot 1; the next one goes there, but this
    // dialog shows it at the end until it is opened again.
    auto* specified = CScriptedUiServices::Control<QListWidget>(dialog, CWebBrowserDlg::IDC_SPECIFIED);
    // Row 0 is "Opera", the first browser added, so deleting it leaves A and B.
    specified->setCurrentRow(0);
    CScriptedUiServices::Click(dialog, CWebBrowserDlg::IDC_DELETE);
    EXPECT_EQ(Lines(dialog, CWebBrowserDlg::IDC_SPECIFIED), (std::vector<std::string>{"A", "B"}));
    Type(dialog, CWebBrowserDlg::IDC_NAME, "C");
    Type(dialog, CWebBrowserDlg::IDC_FILE_PATH, "/c");
    CScriptedUiServices::Click(dialog, CWebBrowserDlg::IDC_ADD);
    EXPECT_EQ(Lines(dialog, CWebBrowserDlg::IDC_SPECIFIED), (std::vector<std::string>{"A", "B", "C"}));
    // A second dialog on the same profile reads back what the first one stored, so its order and
    // contents check what Add and Delete wrote.
    CWebBrowserDlg reopened(settings, nullptr, Nowhere());
    if (const char* folder = std::getenv("GLINTRA_SCREENSHOTS")) {
        // The dialog is shown before grab so the saved picture has its laid-out size.
        reopened.show();
        reopened.grab().save(QString::fromLocal8Bit(folder) + "/webbrowser.png");
    }
    EXPECT_EQ(Lines(reopened, CWebBrowserDlg::IDC_SPECIFIED), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(Lines(reopened, CWebBrowserDlg::IDC_INSTALLED), std::vector<std::string>{"Opera"});
}

TEST_F(WebBrowser, TheProgramPickerFillsThePathOnly)
{
    CWebBrowserDlg dialog(settings, nullptr, Nowhere());
    Type(dialog, CWebBrowserDlg::IDC_NAME, "Typed");
    ui.QueueOpenFile("/opt/browsers/mybrowser");
    CScriptedUiServices::Click(dialog, CWebBrowserDlg::IDC_BROWSE);
    EXPECT_EQ(CScriptedUiServices::Control<QLineEdit>(dialog, CWebBrowserDlg::IDC_FILE_PATH)->text(),
              "/opt/browsers/mybrowser");
    EXPECT_EQ(CScriptedUiServices::Control<QLineEdit>(dialog, CWebBrowserDlg::IDC_NAME)->text(), "Typed");
    ui.QueueOpenFile(std::nullopt);
    CScriptedUiServices::Click(dialog, CWebBrowserDlg::IDC_BROWSE);
    EXPECT_EQ(CScriptedUiServices::Control<QLineEdit>(dialog, CWebBrowserDlg::IDC_FILE_PATH)->text(),
              "/opt/browsers/mybrowser") << "Cancel keeps it";
}

// With the keyboard alone: Tab into the list of named browsers makes a line
// current, and that line is the selected one, shows the focus, and is the
// one Delete deletes; after a delete the line that takes its place is.
TEST_F(WebBrowser, TheLineThatLooksCurrentIsTheOneDeleteDeletes)
{
    const std::pair<const char*, const char*> named[] = {{"BrowserNum", "2"}, {"Name1", "A"}, {"Path1", "/a"},
                                                         {"Name2", "B"}, {"Path2", "/b"}};
    for (const auto& [entry, value] : named)
        ASSERT_TRUE(settings.WriteProfileString("Specify Browser", entry, value));
    CWebBrowserDlg dialog(settings, nullptr, Nowhere());
    dialog.show();
    dialog.activateWindow();
    // Key clicks go to QApplication::focusWidget, which needs the dialog to be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* list = CScriptedUiServices::Control<QListWidget>(dialog, CWebBrowserDlg::IDC_SPECIFIED);
    auto* remove = CScriptedUiServices::Control<QPushButton>(dialog, CWebBrowserDlg::IDC_DELETE);
    // Sends a key to whatever has the focus. A failed ASSERT inside this lambda ends only the
    // lambda, not the test.
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    };

    // From the name field back over Delete into the list.
    CScriptedUiServices::Control<QWidget>(dialog, CWebBrowserDlg::IDC_NAME)->setFocus(Qt::MouseFocusReason);
    // Shift+Tab from the name field reaches Delete and then the list, so the tab order runs list,
    // Delete, name.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), remove);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), list);

    for (const char* expected : {"A", "B"}) {
        SCOPED_TRACE(expected);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text().toStdString(), expected);
        // The selection must be exactly the current line: no line is selected without being
        // current, and none besides it.
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->currentItem()});
        const QImage focused = Picture(*list);
        // visualItemRect is in viewport coordinates; adding the viewport's position puts the line
        // in the list's own coordinates, which the list's pictures use.
        const QRect line = list->visualItemRect(list->currentItem()).translated(list->viewport()->pos());
        SaveShotOf(dialog, std::string("webbrowser-focus-") + expected);
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), remove);
        // Taken after Tab has moved the focus to Delete, so the Framed checks compare the list
        // without the focus against the picture taken with it, over the whole list and over the
        // current line.
        const QImage elsewhere = Picture(*list);
        EXPECT_TRUE(Framed(elsewhere, focused, list->rect())) << "the list";
        EXPECT_TRUE(Framed(elsewhere, focused, line)) << "its current line";

        ui.Clear();
        // Space clicks the focused Delete button. The message was cleared just before, so an empty
        // message means a line was selected.
        press(Qt::Key_Space);
        EXPECT_EQ(ui.LastMessage(), "") << "no \"Please select\"";
        ASSERT_EQ(list->findItems(expected, Qt::MatchExactly).size(), 0) << "deleted";
        // After a delete, Shift+Tab puts the focus back in the list for the next round; after the
        // last delete there is no line left to return to.
        if (list->count() > 0)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(list->count(), 0);
    CWebBrowserDlg reopened(settings, nullptr, Nowhere());
    EXPECT_TRUE(Lines(reopened, CWebBrowserDlg::IDC_SPECIFIED).empty()) << "both gone from the settings";
}

using WebBrowserMenu = ShellFixture;

TEST_F(WebBrowserMenu, TheOptionMenuOpensTheDialog)
{
    ASSERT_TRUE(Start());
    QAction* item = Frame().MenuAction(ID_OPTION_WEB_BROWSER);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    std::string title;
    // The queued callback runs when the dialog opens. It records the title and rejects, so trigger
    // returns without a dialog left open.
    ui.QueueDialog([&](QDialog& d) {
        title = d.windowTitle().toStdString();
        d.reject();  // Escape or the close box
    });
    item->trigger();
    EXPECT_EQ(title, "Web Browser");
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

} // namespace
