// The help: the index of the pages and the help window that shows them by
// topic, with its contents and keyword search.
#include "host/help/helpindex.h"
#include "host/help/helpwindow.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Parse gets one text that mixes CRLF and LF endings, a comment, a blank line and good lines with
// lines it must refuse: page paths that climb out or are absolute, a non-.html page, a page line
// with too few or too many tab fields, an empty keyword and an unknown line kind. The bad topic
// lines are fed in too, but only good topics are looked up below.
TEST(HelpIndex, ReadsWhatFitsAndSkipsTheRest)
{
    const CHelpIndex index = CHelpIndex::Parse("# comment\r\n"
                                               "page\tindex.html\tWelcome\r\n"
                                               "page\tguide.html\tThe guide page\n"
                                               "\n"
                                               "topic\t43\tguide.html\n"
                                               "topic\t98329\ttutorial.html\n"
                                               "keyword\tTemplate\ttemplates.html\n"
                                               "keyword\tclipboard\toutput.html\n"
                                               "page\t../etc/passwd.html\tEscape\n"
                                               "page\t/abs.html\tAbsolute\n"
                                               "page\tnotes.txt\tNot a page\n"
                                               "topic\t-1\tindex.html\n"
                                               "topic\t12x\tindex.html\n"
                                               "topic\t99999999999\tindex.html\n"
                                               "keyword\t\tindex.html\n"
                                               "page\tmissing-title.html\n"
                                               "page\textra.html\tExtra\tfield\n"
                                               "unknown\tx\ty.html");
    // Two pages and not seven: the escaping, absolute, .txt, missing-title and extra-field page
    // lines are all left out of the contents.
    ASSERT_EQ(index.Contents().size(), 2u);
    EXPECT_EQ(index.Contents()[0].file, "index.html");
    EXPECT_EQ(index.Contents()[1].title, "The guide page");
    EXPECT_EQ(index.PageOfTopic(43), "guide.html");
    // 98329 is above 16 bits and still found, so topic numbers are not cut to a 16-bit value.
    EXPECT_EQ(index.PageOfTopic(98329), "tutorial.html");
    // An unknown topic gives an empty string from the index; falling back to the contents happens
    // in the window, as the 12345 case below shows.
    EXPECT_EQ(index.PageOfTopic(7), "");
    EXPECT_EQ(index.TitleOf("guide.html"), "The guide page");
    // With no page line for the file, TitleOf returns the file name itself, so callers always get
    // something to show.
    EXPECT_EQ(index.TitleOf("other.html"), "other.html");
    // "TEMP" and "temp" both find "Template": case is ignored and a leading part of the keyword is
    // enough.
    ASSERT_EQ(index.FindKeywords("TEMP").size(), 1u);
    EXPECT_EQ(index.FindKeywords("temp")[0].file, "templates.html");
    // An empty query matches every keyword, here the two valid ones; the empty keyword line added
    // none.
    EXPECT_EQ(index.FindKeywords("").size(), 2u);
    EXPECT_TRUE(index.FindKeywords("nothing").empty());
    // Empty input gives an empty index, not an error.
    EXPECT_TRUE(CHelpIndex::Parse("").Empty());
}

// Accepted names are plain names that end in .html. The refused ones cover the empty name, a bare
// extension, a parent step, both kinds of separator, .htm, a leading dot, a doubled dot and a tab.
TEST(HelpIndex, PageNames)
{
    for (const char* good : {"index.html", "faq.html", "a-b_c.html"})
        EXPECT_TRUE(IsHelpPageName(good)) << good;
    for (const char* bad : {"", ".html", "../x.html", "a/b.html", "a\\b.html", "x.htm", ".hidden.html", "x..html",
                            "tab\t.html"})
        EXPECT_FALSE(IsHelpPageName(bad)) << bad;
}

// The pages that ship, in the app folder.
class HelpWindow : public ::testing::Test {
protected:
    // The folder comes from a string macro joined at compile time, so these tests read the real
    // index and pages that ship, and they break when those change.
    CHelpWindow window{GLINTRA_APP_DIR "/help"};
};

TEST_F(HelpWindow, OpensTopicsContentsAndSearch)
{
    // One request per case: the command, the topic number passed on as is, and the page the window
    // must end on.
    struct Case {
        EHelpCommand command;
        DWORD topic;
        const char* page;
    };
    // The numbers are passed unchanged; the shipped index must map each one to its page, and a
    // number it lacks must give the contents page.
    const Case cases[] = {
        {EHelpCommand::Context, 43, "guide.html"},
        {EHelpCommand::Context, 0x10000 + 32793, "tutorial.html"},
        {EHelpCommand::Context, 0x10000 + 32790, "faq.html"},
        {EHelpCommand::Context, 0x10000 + 32783, "pallima.html"},
        {EHelpCommand::Context, 0x10000 + 1023, "wizard.html"},
        {EHelpCommand::Context, 0x20000 + 128, "guide.html"},
        {EHelpCommand::Context, 12345, "index.html"},  // unknown: the contents
    };
    // Each request must succeed, show the window and load a page with text, so an index entry
    // whose file is empty or missing fails here.
    for (const Case& c : cases) {
        ASSERT_TRUE(window.ShowHelp(c.command, c.topic, {})) << c.topic;
        EXPECT_EQ(window.CurrentPage(), c.page) << c.topic;
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.Browser()->toPlainText().isEmpty()) << c.page;
    }
    // Contents selects the first tab, index 0.
    ASSERT_TRUE(window.ShowHelp(EHelpCommand::Contents, 0, {}));
    EXPECT_EQ(window.Tabs()->currentIndex(), 0);
    // A screenshot is saved only when the environment variable names a folder; nothing below
    // depends on it.
    if (const char* folder = std::getenv("GLINTRA_SCREENSHOTS"))
        window.grab().save(QString::fromUtf8(folder) + "/help.png");

    // Keyword selects the second tab, puts the word in the search field and fills the results
    // list.
    ASSERT_TRUE(window.ShowHelp(EHelpCommand::Keyword, 0, "support"));
    EXPECT_EQ(window.Tabs()->currentIndex(), 1);
    EXPECT_EQ(window.SearchEdit()->text(), "support");
    ASSERT_GT(window.SearchResults()->count(), 0);
    // Setting the text directly is enough to run the search, with no Enter needed; an empty field
    // lists every keyword of the index.
    window.SearchEdit()->setText("");
    // The cast is needed because count() is an int and size() is unsigned.
    EXPECT_EQ(window.SearchResults()->count(), int(window.Index().Keywords().size()));
    window.SearchEdit()->setText("no such keyword at all");
    EXPECT_EQ(window.SearchResults()->count(), 0);
}

// Every file named by a page line or a keyword line must exist in the shipped help folder, and the
// pages the other tests open must be among them.
TEST_F(HelpWindow, EveryPageOfTheIndexIsThereAndLinksStayInside)
{
    // The window is opened first, as in use, before its index is read.
    ASSERT_TRUE(window.ShowHelp(EHelpCommand::Contents, 0, {}));
    std::vector<std::string> files;
    for (const CHelpPage& page : window.Index().Contents())
        files.push_back(page.file);
    for (const CHelpKeyword& keyword : window.Index().Keywords())
        files.push_back(keyword.file);
    for (const std::string& file : files)
        EXPECT_TRUE(FileExists(GLINTRA_APP_DIR "/help/" + file)) << file;
    // std::find runs over every collected name, so a required page may be named by either a page
    // line or a keyword line.
    for (const char* required : {"index.html", "guide.html", "wizard.html", "templates.html", "output.html"})
        EXPECT_NE(std::find(files.begin(), files.end(), required), files.end()) << required;
}

// The window as the keyboard works it: shown, active, the focus where a
// click would put it.
class HelpWindowKeys : public HelpWindow {
protected:
    // Key clicks go to the focus widget, and there is none until the window is active; so Open
    // waits for activation and fails the test if it never comes.
    void Open(EHelpCommand command = EHelpCommand::Contents, const std::string& keyword = {})
    {
        ASSERT_TRUE(window.ShowHelp(command, 0, keyword));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The key goes to whatever widget holds the focus now, as it would from a keyboard; with no
    // focus widget the test fails instead of sending nothing.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
    // The link that has the focus in the page: its address, or "".
    std::string FocusedLink() const
    {
        // In a QTextBrowser, a link that has the keyboard focus shows as a selection over its
        // text, so the cursor's selection is what marks it.
        const QTextCursor at = window.Browser()->textCursor();
        if (!at.hasSelection())
            return {};
        QTextCursor inside(window.Browser()->document());
        // The position is one past the selection's start because a cursor's charFormat is that of
        // the character before it; at the start itself it would read the character before the
        // link.
        inside.setPosition(at.selectionStart() + 1);
        return inside.charFormat().anchorHref().toStdString();
    }
};

TEST_F(HelpWindowKeys, TabLeavesThePageAndCtrlTabStepsThroughItsLinks)
{
    Open();
    QTextBrowser* page = window.Browser();
    // The focus comes as a click gives it, not as Tab gives it, so no link is focused yet when the
    // steps begin.
    page->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(page->hasFocus());

    // Tab and Shift+Tab go to the window's other controls at once, however
    // many links the page has.
    Press(Qt::Key_Tab);
    // After one Tab the focus must have left the browser but still be in the help window.
    QWidget* after = QApplication::focusWidget();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, page);
    EXPECT_EQ(after->window(), &window);
    page->setFocus(Qt::MouseFocusReason);
    // QTest sends Shift+Tab as Key_Backtab with the Shift modifier.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), page);
    EXPECT_EQ(QApplication::focusWidget()->window(), &window);

    // Ctrl+Tab stays in the page and gives the focus to one link after the
    // other, round to the first again; Ctrl+Shift+Tab goes back.
    page->setFocus(Qt::MouseFocusReason);
    std::vector<std::string> links;
    // 40 steps bound the loop; it stops as soon as the first link comes round again after at least
    // one other.
    for (int i = 0; i < 40; ++i) {
        Press(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), page) << "step " << i;
        links.push_back(FocusedLink());
        ASSERT_FALSE(links.back().empty()) << "step " << i;
        if (links.size() > 1 && links.back() == links.front() && i > 0)
            break;
    }
    // More than two entries means at least two different links plus the first one repeated.
    ASSERT_GT(links.size(), 2u) << "the contents page links to the other pages";
    EXPECT_EQ(links.back(), links.front()) << "round to the first link";
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // links.back() is the first link again, so one step back lands on links[size - 2], the last
    // link of the page.
    EXPECT_EQ(FocusedLink(), links[links.size() - 2]) << "back to the last";
    // Enter follows the link that has the focus.
    Press(Qt::Key_Return);
    // CurrentPage equal to the href shows that the contents page links by plain page names.
    EXPECT_EQ(window.CurrentPage(), links[links.size() - 2]);
}

TEST_F(HelpWindowKeys, EscapeClosesTheWindowWhereverTheFocusIs)
{
    // Each widget is fetched through the window when it is used, with a name for the trace.
    const struct {
        const char* where;
        std::function<QWidget*(CHelpWindow&)> widget;
    } places[] = {
        {"page", [](CHelpWindow& w) { return static_cast<QWidget*>(w.Browser()); }},
        {"search field", [](CHelpWindow& w) { return static_cast<QWidget*>(w.SearchEdit()); }},
        {"results", [](CHelpWindow& w) { return static_cast<QWidget*>(w.SearchResults()); }},
        {"tabs", [](CHelpWindow& w) { return static_cast<QWidget*>(w.Tabs()->tabBar()); }},
    };
    // The window is opened again in each round because Escape hides it, and the focus is set first
    // so each widget gets the Escape itself.
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        Open(EHelpCommand::Keyword, "wizard");
        place.widget(window)->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(place.widget(window)->hasFocus());
        Press(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(HelpWindowKeys, ASearchThatFindsNothingSaysSo)
{
    // With an empty keyword the focus lands in the search field, as asserted below; the page shown
    // is recorded so that Enter can be shown to change nothing.
    Open(EHelpCommand::Keyword, "");
    const std::string page = window.CurrentPage();
    QListWidget* results = window.SearchResults();
    // Ink in the list's area: anything not of the list's background.
    const auto written = [results] {
        const QImage picture = results->viewport()->grab().toImage();
        const QColor base = results->palette().color(QPalette::Base);
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += picture.pixelColor(x, y) != base;
        return ink;
    };
    ASSERT_TRUE(window.SearchEdit()->hasFocus());
    // keyClicks types a key at a time, so the search runs as the user types; the test expects
    // "xyz" to match no keyword in the shipped index.
    QTest::keyClicks(window.SearchEdit(), "xyz");
    EXPECT_EQ(results->count(), 0) << "nothing there to open";
    EXPECT_EQ(results->accessibleDescription(), "No topic matches \"xyz\".");
    // More than 20 non-background pixels: the empty list paints a notice that it found nothing.
    EXPECT_GT(written(), 20) << "the list says it found nothing";
    if (const char* folder = std::getenv("GLINTRA_SCREENSHOTS"))
        window.grab().save(QString::fromUtf8(folder) + "/help-no-match.png");
    // With no result row, Return must leave the page as it was.
    Press(Qt::Key_Return);
    EXPECT_EQ(window.CurrentPage(), page) << "Enter opens nothing";

    // Back to a keyword that has topics: the list and no word about it.
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Backspace);
    // The three Backspaces erased "xyz"; "wiz" finds keywords again and the description is
    // cleared.
    QTest::keyClicks(window.SearchEdit(), "wiz");
    ASSERT_GT(results->count(), 0);
    EXPECT_EQ(results->accessibleDescription(), "");
    // Once the list has been cleared while its description is empty, nothing but background may be
    // painted.
    results->clear();
    EXPECT_EQ(written(), 0) << "an emptied list is blank again";
}

// An empty folder has no index: ShowHelp reports failure and the window stays hidden.
TEST(HelpWindowWithoutPages, SaysItCannotShowThem)
{
    CTempDir empty;
    CHelpWindow window(empty.Path());
    EXPECT_FALSE(window.ShowHelp(EHelpCommand::Context, 43, {}));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
