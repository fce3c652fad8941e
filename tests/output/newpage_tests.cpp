// Copy Code and New Page: the segments, the clipboard, the code dialog,
// the resource file and the page skeleton.
#include "outputfixture.h"

#include "common/colorlabel.h"
#include "host/output/copycodedlg.h"

#include <QPlainTextEdit>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using NewPage = OutputFixture;
using CopyCode = OutputFixture;

// Each case hands the fake pagelet segments by position, runs New Page into index.htm and compares
// the whole file. Style and then script always go inside HEAD, whatever order the segments come
// in. The cursor text goes inside BODY. Each sits on its own CRLF line, and an absent segment
// leaves an empty line.
TEST_F(NewPage, SkeletonForEachMixOfSegments)
{
    using S = CFakePagelet::CSegment;
    // One scenario: a label for SCOPED_TRACE, the segments the fake reports, and the exact page
    // text expected.
    struct Case {
        const char* what;
        std::vector<S> segments;
        const char* page;
    };
    // The title is the pagelet name that UseFake sets. When two segments share a position, the
    // later text is expected. Positions compare case-sensitively, so "Cursor" and "head" add
    // nothing.
    const Case cases[] = {
        {"one cursor segment",
         {{"cursor", "<p>banner</p>"}},
         "<HTML>\r\n<HEAD>\r\n<TITLE>Test Pagelet 1.0</TITLE>\r\n\r\n\r\n</HEAD>\r\n<BODY>\r\n<p>banner</p>\r\n</BODY>\r\n"
         "</HTML>"},
        {"style, script and cursor",
         {{"cursor", "<p>c</p>"}, {"script", "<script>s()</script>"}, {"style", "<style>b{}</style>"}},
         "<HTML>\r\n<HEAD>\r\n<TITLE>Test Pagelet 1.0</TITLE>\r\n<style>b{}</style>\r\n<script>s()</script>\r\n"
         "</HEAD>\r\n<BODY>\r\n<p>c</p>\r\n</BODY>\r\n</HTML>"},
        {"two cursor segments: the later one",
         {{"cursor", "first"}, {"cursor", "second"}},
         "<HTML>\r\n<HEAD>\r\n<TITLE>Test Pagelet 1.0</TITLE>\r\n\r\n\r\n</HEAD>\r\n<BODY>\r\nsecond\r\n</BODY>\r\n</HTML>"},
        {"other positions and case are not ours",
         {{"Cursor", "no"}, {"head", "no"}, {"cursor", "yes"}},
         "<HTML>\r\n<HEAD>\r\n<TITLE>Test Pagelet 1.0</TITLE>\r\n\r\n\r\n</HEAD>\r\n<BODY>\r\nyes\r\n</BODY>\r\n</HTML>"},
        {"no segment at all", {},
         "<HTML>\r\n<HEAD>\r\n<TITLE>Test Pagelet 1.0</TITLE>\r\n\r\n\r\n</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFakePagelet& pagelet = UseFake(c.segments);
        // UseFake returns the same fake pagelet on every pass, so its body-call counts would add
        // up across cases without this clear.
        pagelet.bodyCalls.clear();
        // Clearing the scripted services drops the previous pass's message, so the check below
        // sees exactly one.
        ui.Clear();
        const std::string page = site / "index.htm";
        ui.QueueSaveFile(page);
        // OnNewPage consumes the path queued above as the save dialog's answer.
        OnNewPage(document, nullptr);
        EXPECT_EQ(Read(page), c.page);
        EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"You have saved Glintra into " + page + " successfully!"}));
        // A segment at style, script or cursor is expected to have its body fetched exactly once.
        // This includes a cursor segment that a later one overrides. Any other position, including
        // a differently cased one, is expected never to be fetched.
        for (size_t i = 0; i < c.segments.size(); ++i) {
            const std::string& position = c.segments[i].position;
            const bool known = position == "style" || position == "script" || position == "cursor";
            EXPECT_EQ(pagelet.bodyCalls[i], known ? 1 : 0) << "segment " << i;
        }
    }
}

// The resource file takes the page name with its last extension replaced by .respgt, or with
// .respgt appended when there is none. For example, "a.b.htm" gives "a.b.respgt" and "page" gives
// "page.respgt".
TEST_F(NewPage, ResourceFileIsNamedAfterThePageAndGoesAgain)
{
    struct Case {
        const char* page;
        const char* resources;
    };
    const Case cases[] = {{"index.htm", "index.respgt"}, {"a.b.htm", "a.b.respgt"}, {"page", "page.respgt"}};
    CFakePagelet& pagelet = UseFake({{"cursor", "x"}});
    for (const Case& c : cases) {
        // writes records each config write the fake was asked for; it is cleared so the size check
        // counts only this pass.
        pagelet.writes.clear();
        ui.QueueSaveFile(site / c.page);
        OnNewPage(document, nullptr);
        ASSERT_EQ(pagelet.writes.size(), 1u) << c.page;
        EXPECT_EQ(pagelet.writes[0].path, site / c.resources);
        EXPECT_EQ(pagelet.writes[0].overwrite, 0) << "WriteConfigFile: only what is missing";
        // The resource file is recorded as written yet is expected to be absent once New Page
        // returns, while the page stays.
        EXPECT_FALSE(FileExists(site / c.resources)) << c.resources;
        EXPECT_TRUE(FileExists(site / c.page));
    }
    // None of the three saves marks the widget document modified.
    EXPECT_FALSE(document.IsModified());
}

// The user's index.respgt and index-2.respgt must keep their content. The chosen resource name
// must also avoid the support file's index-3.respgt, so index-4.respgt is expected.
TEST_F(NewPage, TheUsersOwnResourceFilesAreLeftAlone)
{
    CFakePagelet& pagelet = UseFake({{"cursor", "x"}});
    CTempDir pictures;
    ASSERT_TRUE(WriteFileAtomically(pictures / "index-3.respgt", "a support file of that name"));
    // The name after the user's two; not the support file's, which the
    // pagelet would copy beside the page and the host then delete.
    pagelet.resources = {{"index-3.respgt", pictures.Path() + "/", ""}};
    ASSERT_TRUE(WriteFileAtomically(site / "index.respgt", "mine"));
    ASSERT_TRUE(WriteFileAtomically(site / "index-2.respgt", "mine too"));
    ui.QueueSaveFile(site / "index.htm");
    OnNewPage(document, nullptr);
    ASSERT_EQ(pagelet.writes.size(), 1u);
    EXPECT_EQ(pagelet.writes[0].path, site / "index-4.respgt");
    // Nothing is left at the chosen resource path after New Page.
    EXPECT_FALSE(PathIsTaken(site / "index-4.respgt"));
    EXPECT_EQ(Read(site / "index.respgt"), "mine");
    EXPECT_EQ(Read(site / "index-2.respgt"), "mine too");
    EXPECT_TRUE(FileExists(site / "index.htm"));
}

// A support file with the page's own name is expected to stop New Page before anything is written.
// There is no config write and one message naming both files.
TEST_F(NewPage, ASupportFileNamedLikeThePageIsRefused)
{
    CFakePagelet& pagelet = UseFake({{"cursor", "x"}});
    CTempDir pictures;
    ASSERT_TRUE(WriteFileAtomically(pictures / "index.htm", "the picture"));
    pagelet.resources = {{"index.htm", pictures.Path() + "/", ""}};
    // The site folder persists across both passes. The first pass starts empty; the second places
    // an old index.htm there to show that the refusal leaves an existing page untouched.
    for (const bool oldPage : {false, true}) {
        SCOPED_TRACE(oldPage ? "over an old page" : "a new page");
        ui.Clear();
        pagelet.writes.clear();
        if (oldPage) {
            ASSERT_TRUE(WriteFileAtomically(site / "index.htm", "old page"));
        }
        ui.QueueSaveFile(site / "index.htm");
        OnNewPage(document, nullptr);
        EXPECT_TRUE(pagelet.writes.empty());
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_NE(ui.LastMessage().find("index.htm is not written"), std::string::npos) << ui.LastMessage();
        EXPECT_NE(ui.LastMessage().find("support file index.htm has the same name"), std::string::npos);
        // FindFiles lists the site. Zero files after the first pass means nothing was created; one
        // file after the second means only the old page remains.
        EXPECT_EQ(FindFiles(site.Path(), "*").size(), oldPage ? 1u : 0u);
        if (oldPage) {
            EXPECT_EQ(Read(site / "index.htm"), "old page");
        }
    }
}

// Three support files meet three outcomes: sky.gif exceeds the size limit, gone.gif does not
// exist, and small.gif fits. The page is still reported saved first. One second message then lists
// each failure with its strerror text, in resource order.
TEST_F(NewPage, SupportFilesThatAreNotBesideThePageAreNamed)
{
    CFakePagelet& pagelet = UseFake({{"cursor", "x"}});
    CTempDir pictures;
    ASSERT_TRUE(WriteFileAtomically(pictures / "sky.gif", std::string(256 * 1024, 'p')));
    ASSERT_TRUE(WriteFileAtomically(pictures / "small.gif", "s"));
    pagelet.resources = {{"sky.gif", pictures.Path() + "/", ""},
                         {"gone.gif", pictures.Path() + "/", ""},
                         {"small.gif", pictures.Path() + "/", ""}};
    // The disk is full for the big picture: a file-size limit of the
    // process makes its copy fail, root or not.
    {
        // The 64 KiB limit lies below sky.gif's 256 KiB and above small.gif's single byte. Ending
        // the block lifts the limit before the checks read files.
        const CFileSizeLimit full(64 * 1024);
        ui.QueueSaveFile(site / "index.htm");
        OnNewPage(document, nullptr);
    }

    const std::vector<std::string> messages = ui.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "You have saved Glintra into " + site / "index.htm" + " successfully!");
    EXPECT_EQ(messages[1], site / "index.htm" + " was written, but these support files could not be copied beside it: "
                               "sky.gif (" + std::strerror(EFBIG) + "), gone.gif (" + std::strerror(ENOENT) +
                               "). Without them the banners lose their pictures there.");
    EXPECT_TRUE(FileExists(site / "index.htm"));
    // Partial failure does not stop the remaining copies.
    EXPECT_EQ(Read(site / "small.gif"), "s") << "what could be copied is there";
}

// A web path that is neither a site path nor an http: or https: address is expected to be left out
// of the HTML and reported. The page is still reported saved first.
TEST_F(NewPage, WebPathsTheHtmlLeavesOutAreSaid)
{
    CFakePagelet& pagelet = UseFake({{"cursor", "x"}});
    CTempDir pictures;
    ASSERT_TRUE(WriteFileAtomically(pictures / "sky.gif", "s"));
    pagelet.resources = {{"sky.gif", pictures.Path() + "/", "data:text/javascript,alert(1)//"},
                         {"cloud.gif", pictures.Path() + "/", "images/"}};
    ui.QueueSaveFile(site / "index.htm");
    OnNewPage(document, nullptr);
    const std::vector<std::string> messages = ui.Messages();
    ASSERT_GE(messages.size(), 2u) << ui.Transcript();
    EXPECT_EQ(messages[0], "You have saved Glintra into " + site / "index.htm" + " successfully!");
    EXPECT_EQ(messages[1], "The widget's web path \"data:text/javascript,alert(1)//\" (for sky.gif) is neither a path "
                           "on the site nor an http: or https: address, so the HTML leaves it out and looks for the "
                           "files beside the page. Put the files there, or give a web path such as images/ or "
                           "https://example.com/images/ in the wizard.");

    // Copy Code says it too, before it shows the code.
    ui.Clear();
    OnCopyCode(document, nullptr);
    ASSERT_FALSE(ui.Messages().empty()) << ui.Transcript();
    // Copy Code's first message is expected to carry the same warning, found by the quoted path
    // and the file name.
    EXPECT_NE(ui.Messages()[0].find("\"data:text/javascript,alert(1)//\" (for sky.gif)"), std::string::npos);
}

TEST(NewPageText, TextBeyondAsciiIsDeclaredUtf8)
{
    // CHtmlSegmentTexts holds style, script and cursor in that order, as the expected placement
    // shows. Pure ASCII gets no charset line.
    const std::string ascii = ComposeNewPage("Glintra", {"", "", "<p>Hello</p>"});
    EXPECT_EQ(ascii, "<HTML>\r\n<HEAD>\r\n<TITLE>Glintra</TITLE>\r\n\r\n\r\n</HEAD>\r\n<BODY>\r\n<p>Hello</p>\r\n</BODY>\r\n</HTML>");
    // Any byte above 0x7F, in the body or in the style, is expected to add a utf-8 meta line right
    // after TITLE. The check rfind(..., 0) == 0 tests that the page starts with that prefix.
    for (const CHtmlSegmentTexts& segments : {CHtmlSegmentTexts{"", "", "<p>Gr\xc3\xbc\xc3\x9f" "e</p>"},
                                              CHtmlSegmentTexts{"<style>/* \xe2\x82\xac */</style>", "", ""}}) {
        const std::string page = ComposeNewPage("Glintra", segments);
        EXPECT_EQ(page.rfind("<HTML>\r\n<HEAD>\r\n<TITLE>Glintra</TITLE>\r\n<meta charset=\"utf-8\">\r\n", 0), 0u) << page;
    }
}

TEST_F(NewPage, TheSaveDialogAndItsOutcomes)
{
    UseFake({{"cursor", "x"}});
    // A nullopt answer stands for Cancel. The test expects no message and no config write, yet the
    // dialog's options are still recorded.
    ui.QueueSaveFile(std::nullopt);
    OnNewPage(document, nullptr);
    const auto asked = ui.RecordsOf(EUiExchange::SaveFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileOptions.defaultExtension, "htm");
    EXPECT_TRUE(asked[0].fileOptions.promptOverwrite);
    ASSERT_EQ(asked[0].fileOptions.filters.size(), 2u);
    EXPECT_EQ(asked[0].fileOptions.filters[0].description, "HTML Files(*.htm;*.html) ");
    EXPECT_EQ(asked[0].fileOptions.filters[0].patterns, "*.htm;*.html");
    EXPECT_TRUE(ui.Messages().empty()) << "Cancel does nothing";
    EXPECT_TRUE(fake.pagelet.writes.empty());

    // An existing page is replaced whole.
    const std::string page = site / "old.htm";
    // The expected page text contains no lowercase 'o', so any byte left over from the 5000-byte
    // old file would show up in the check below.
    ASSERT_TRUE(WriteFileAtomically(page, std::string(5000, 'o')));
    ui.QueueSaveFile(page);
    OnNewPage(document, nullptr);
    EXPECT_EQ(Read(page).find('o'), std::string::npos);

    // A page that cannot be made.
    ui.Clear();
    // A missing folder yields the fixed title line followed by ENOENT's strerror text.
    ui.QueueSaveFile(site / "no-such-folder/index.htm");
    OnNewPage(document, nullptr);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Create HTML File Failure!\n" + std::string(std::strerror(ENOENT))}));

    // Something that is no file in the page's place is left as it was.
    ui.Clear();
    // mkfifo places a named pipe where the page would go. New Page is expected to refuse it with a
    // message, and lstat confirms it is still a FIFO afterwards.
    ASSERT_EQ(::mkfifo((site / "pipe.htm").c_str(), 0600), 0);
    ui.QueueSaveFile(site / "pipe.htm");
    OnNewPage(document, nullptr);
    EXPECT_EQ(ui.Messages(),
              (std::vector<std::string>{"Create HTML File Failure!\nit is a named pipe, not a regular file (left as it was)"}));
    struct stat st{};
    EXPECT_TRUE(::lstat((site / "pipe.htm").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// This test runs on the real Glintra pagelet, not UseFake. Its name becomes the title, its class
// file is copied beside the page, and no resource file remains.
TEST_F(NewPage, RealWidgetGetsItsClassFileBesideThePage)
{
    const std::string page = site / "index.htm";
    ui.QueueSaveFile(page);
    OnNewPage(document, nullptr);
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
    EXPECT_TRUE(FileExists(site / "glntfx.class"));
    EXPECT_FALSE(FileExists(site / "index.respgt"));
    const std::string text = Read(page);
    EXPECT_EQ(text.rfind("<HTML>\r\n<HEAD>\r\n<TITLE>Pallima Glintra 1.5</TITLE>\r\n\r\n\r\n</HEAD>\r\n<BODY>\r\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("code=\"glntfx.class\""), std::string::npos);
    // The last 18 characters are CRLF, "</BODY>", CRLF and "</HTML>": 2 + 7 + 2 + 7.
    EXPECT_EQ(text.substr(text.size() - 18), "\r\n</BODY>\r\n</HTML>");
}

// The dialog and the glintra command line are expected to write byte-identical pages from the same
// saved widget. "--no-player" matches OnNewPage called without options.
TEST_F(NewPage, TheCommandLineWritesTheSamePage)
{
    const std::string widget = site / "w.pgt";
    document.m_pPagelet->SetProgID("PageletServer.Glintra");
    ASSERT_TRUE(document.m_pPagelet->WriteConfigFile(widget));
    CTempDir viaDialog, viaCommand;
    ui.QueueSaveFile(viaDialog / "index.htm");
    CPagelet reader;
    ASSERT_TRUE(reader.CreateFromProgID("PageletServer.Glintra"));
    ASSERT_TRUE(reader.ReadConfigFile(widget));
    // The document's pagelet is rebuilt from w.pgt, so the dialog runs from the same file the
    // command line reads rather than from in-memory state.
    document.m_pPagelet = std::make_unique<CPagelet>();
    ASSERT_TRUE(document.m_pPagelet->CreateFromProgID("PageletServer.Glintra"));
    ASSERT_TRUE(document.m_pPagelet->ReadConfigFile(widget));
    OnNewPage(document, nullptr);

    CTempDir scratch;
    const CProcessResult run =
        RunProcess({server.Glintra(), "new-page", widget, viaCommand / "index.htm", "--no-player"}, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "wrote " + (viaCommand / "index.htm") + "\n");
    EXPECT_EQ(Read(viaCommand / "index.htm"), Read(viaDialog / "index.htm"));
    EXPECT_TRUE(FileExists(viaCommand / "glntfx.class"));
    EXPECT_FALSE(FileExists(viaCommand / "index.respgt"));

    const CProcessResult code = RunProcess({server.Glintra(), "code", "--no-player", widget}, scratch);
    ASSERT_EQ(code.exitCode, 0) << code.err;
    // The code command is expected to print exactly the cursor segment gathered from a pagelet
    // read from the same file.
    EXPECT_EQ(code.out, GatherSegments(reader).cursor);
}

TEST_F(CopyCode, CopiesTheCursorTextAndShowsIt)
{
    // Only the cursor segment is expected on the clipboard, with its CRLF kept. The text box is
    // expected to show it with LF line ends.
    UseFake({{"style", "s"}, {"cursor", "<p>one</p>\r\n<p>two</p>"}, {"script", "j"}});
    std::string shown;
    CColorLabel* note = nullptr;
    COLORREF back = 0, fore = 0;
    // The callback runs while the dialog is open, so it reads the controls before reject closes
    // it; the captured locals keep the values afterwards.
    ui.QueueDialog([&](QDialog& d) {
        shown = CScriptedUiServices::Control<QPlainTextEdit>(d, CCopyCodeDlg::IDC_CODE)->toPlainText().toStdString();
        note = CScriptedUiServices::Control<CColorLabel>(d, CCopyCodeDlg::IDC_NOTE);
        back = note->BackColor();
        fore = note->ForeColor();
        Screenshot(d, "copycode");
        d.reject();  // Esc or the close box
    });
    OnCopyCode(document, nullptr);
    EXPECT_EQ(ui.ClipboardText(), "<p>one</p>\r\n<p>two</p>") << "the cursor text only";
    EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"Glintra's HTML Code"}));
    EXPECT_EQ(shown, "<p>one</p>\n<p>two</p>");
    // The note is expected white text on RGB(13, 47, 109).
    EXPECT_EQ(back, RGB(13, 47, 109));
    EXPECT_EQ(fore, RGB(255, 255, 255));
    EXPECT_FALSE(document.IsModified());

    // Without a cursor segment the clipboard keeps what it had.
    UseFake({{"style", "s"}});
    ui.Clear();
    ui.QueueDialogReject();
    OnCopyCode(document, nullptr);
    EXPECT_TRUE(ui.RecordsOf(EUiExchange::SetClipboard).empty());
    EXPECT_EQ(ui.ClipboardText(), "<p>one</p>\r\n<p>two</p>");
}

// ToCrLfLines ends every line with CRLF. A bare LF becomes CRLF, an existing CRLF stays, and an
// unterminated last line gets one. Empty input stays empty, and a lone CR is kept as text:
// "a\rb\n" becomes "a\rb\r\n". InsertionBlock puts the text between two marker comments, each on
// its own CRLF line.
TEST(PageText, LinesComeBackWithCrLf)
{
    struct Case {
        const char* raw;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\r\n\r\n", "a\r\n\r\n"},
        {"a\rb\n", "a\rb\r\n"},
        {"\n", "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToCrLfLines(c.raw), c.text) << c.raw;
    EXPECT_EQ(InsertionBlock("<p>x</p>"), "<!--Insert By Norvane Glintra-->\r\n<p>x</p>\r\n<!--End of Glintra-->\r\n");
}

} // namespace
