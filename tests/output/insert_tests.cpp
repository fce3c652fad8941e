// Insert into an existing page: the editor hand-off, the insert dialog
// with Insert, Undo and the copy box, and writing the page back.
#include "outputfixture.h"

#include "tests/support/commandrecorder.h"

#include "host/output/editorchoicedlg.h"
#include "host/output/insertpagedlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QApplication>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// The block an insert puts into the page for the fake's widget text "<p>widget</p>": an opening
// marker comment, the text and a closing marker, each ending in CR LF. The expected pages below
// are built from it.
constexpr const char* kBlock = "<!--Insert By Norvane Glintra-->\r\n<p>widget</p>\r\n<!--End of Glintra-->\r\n";

// Each test writes a page into the fixture's site folder, queues scripted answers on ui and calls
// OnInsertInto. It then checks the page's bytes and the messages and dialogs that ui recorded.
class InsertInto : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // Gives the fake the widget text that kBlock wraps; a test that needs other text calls
        // UseFake again before Run.
        UseFake({{"cursor", "<p>widget</p>"}});
    }
    // Picks the page, declines the editor, and works the insert dialog.
    void Run(const std::string& page, std::function<void(QDialog&)> work, const CPublishOptions& publish = {})
    {
        // The queued answers are consumed in the order the flow asks for them: first the file to
        // open, then the editor-choice dialog, then the insert dialog that work drives.
        ui.QueueOpenFile(page);
        ui.QueueDialog([](QDialog& d) {
            Screenshot(d, "editorchoice");
            // With the editor box unchecked the flow shows its own insert dialog instead of
            // starting the external editor. EditorHandOff covers the box left checked.
            CScriptedUiServices::Control<QCheckBox>(d, CEditorChoiceDlg::IDC_USE_EDITOR)->setChecked(false);
            CScriptedUiServices::Click(d, IDOK);
        });
        ui.QueueDialog(std::move(work));
        // The publish options are passed through so a test can switch on the player setting, as
        // the support-file test does with CPublishOptions{true}.
        OnInsertInto(document, nullptr, publish);
    }
    static QPlainTextEdit* Page(QDialog& d) { return CScriptedUiServices::Control<QPlainTextEdit>(d, CInsertPageDlg::IDC_PAGE); }
    // Selects from anchor to position; the default anchor of -1 means the anchor is the position
    // itself, which only places the caret. For example, PlaceCaret(d, body + 5, body) selects the
    // five characters of HELLO.
    static void PlaceCaret(QDialog& d, int position, int anchor = -1)
    {
        QTextCursor cursor = Page(d)->textCursor();
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        Page(d)->setTextCursor(cursor);
    }
    // Undo keeps one level, so whether the button is enabled tells whether an insert has been made
    // and not yet undone.
    static bool UndoEnabled(QDialog& d) { return CScriptedUiServices::Control<QPushButton>(d, CInsertPageDlg::IDC_UNDO)->isEnabled(); }
};

// Every case rewrites the same page and clears ui first, so each written result and transcript
// comes from that case's dialog work alone.
TEST_F(InsertInto, InsertTwiceOverASelectionAndUndo)
{
    struct Case {
        const char* what;
        std::function<void(QDialog&)> work;
        std::string written;
    };
    const std::string page = "<html>\r\n<body>\r\nHELLO\r\n</body>\r\n</html>\r\n";
    // Offsets count one character per line end because the dialog shows CR LF as a single "\n".
    // "<html>\n<body>\n" is 6 + 1 + 6 + 1 = 14, the offset where HELLO starts.
    const int body = int(std::string("<html>\n<body>\n").size());
    const Case cases[] = {
        {"twice at the caret",
         [&](QDialog& d) {
             PlaceCaret(d, body);
             CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
             Screenshot(d, "insertpage");
             // Two inserts at the caret give two copies of the block one after the other, both
             // ahead of HELLO.
             CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
             CScriptedUiServices::Click(d, IDOK);
         },
         "<html>\r\n<body>\r\n" + std::string(kBlock) + kBlock + "HELLO\r\n</body>\r\n</html>\r\n"},
        {"over a selection",
         [&](QDialog& d) {
             // An insert replaces the selection: HELLO is gone, and the block stands before the
             // line end that followed it.
             PlaceCaret(d, body + 5, body);  // HELLO
             CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
             CScriptedUiServices::Click(d, IDOK);
         },
         "<html>\r\n<body>\r\n" + std::string(kBlock) + "\r\n</body>\r\n</html>\r\n"},
        {"undone",
         [&](QDialog& d) {
             EXPECT_FALSE(UndoEnabled(d)) << "nothing to undo yet";
             PlaceCaret(d, body);
             CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
             EXPECT_TRUE(UndoEnabled(d));
             CScriptedUiServices::Click(d, CInsertPageDlg::IDC_UNDO);
             // After one Undo the button is disabled again and a further click reports false, so
             // the page is written back exactly as it was read.
             EXPECT_FALSE(UndoEnabled(d)) << "one level";
             EXPECT_FALSE(CScriptedUiServices::Click(d, CInsertPageDlg::IDC_UNDO));
             CScriptedUiServices::Click(d, IDOK);
         },
         page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = site / "page.htm";
        ASSERT_TRUE(WriteFileAtomically(path, page));
        ui.Clear();
        Run(path, c.work);
        EXPECT_EQ(Read(path), c.written);
        EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
        // The first dialog is the editor choice; the second is the insert dialog, titled with the
        // page's path.
        EXPECT_EQ(ui.Dialogs(), (std::vector<std::string>{"Insert Glintra into Page", "Insert into " + path}));
    }
}

TEST_F(InsertInto, LfPagesComeBackWithCrLfAndTheCopyBox)
{
    const std::string path = site / "lf.htm";
    // The page uses bare LF and has no final line end; after OK it is written as "<p>\r\nend\r\n",
    // CR LF throughout and ending with a line end.
    ASSERT_TRUE(WriteFileAtomically(path, "<p>\nend"));
    bool copyChecked = false;
    Run(path, [&](QDialog& d) {
        copyChecked = CScriptedUiServices::Control<QCheckBox>(d, CInsertPageDlg::IDC_COPY_FILES)->isChecked();
        CScriptedUiServices::Click(d, IDOK);
    });
    EXPECT_EQ(Read(path), "<p>\r\nend\r\n");
    EXPECT_TRUE(copyChecked) << "checked after a good read";
    // With the copy box checked, one support-file write goes through the fake pagelet. It is named
    // after the page with the .respgt extension and has overwrite set, and no file of that name
    // appears on disk.
    ASSERT_EQ(fake.pagelet.writes.size(), 1u);
    EXPECT_EQ(fake.pagelet.writes[0].path, site / "lf.respgt");
    EXPECT_EQ(fake.pagelet.writes[0].overwrite, 1);
    EXPECT_FALSE(FileExists(site / "lf.respgt"));

    fake.pagelet.writes.clear();
    // A second run on the same page with the copy box cleared records no support write, and the
    // design document is still unmodified.
    Run(path, [&](QDialog& d) {
        CScriptedUiServices::Control<QCheckBox>(d, CInsertPageDlg::IDC_COPY_FILES)->setChecked(false);
        CScriptedUiServices::Click(d, IDOK);
    });
    EXPECT_TRUE(fake.pagelet.writes.empty()) << "the copy box off: no support files";
    EXPECT_FALSE(document.IsModified());
}

// A page that was not read whole is shown empty, with no title and with the copy box cleared. OK
// writes only the page that did not exist yet; every other case keeps the dialog open and ends
// with Cancel.
TEST_F(InsertInto, PagesThatWereNotReadWholeAreNeverWrittenBack)
{
    struct Case {
        const char* what;
        std::function<std::string()> make;  // the path
        const char* message;                // the reading's message, before the path
        bool writable;
    };
    const Case cases[] = {
        {"no such page yet", [&] { return site / "new.htm"; }, "Open ", true},
        {"a folder", [&] { CreateFolder(site / "dir.htm"); return site / "dir.htm"; }, "Open ", false},
        {"UTF-8 by its mark, but broken",
         [&] {
             WriteFileAtomically(site / "broken.htm", "\xef\xbb\xbf" "caf\xe9\n");
             return site / "broken.htm";
         },
         "Can't read content from ", false},
        {"a lone carriage return the control would turn into a line",
         [&] {
             WriteFileAtomically(site / "cr.htm", "a\rb\n");
             return site / "cr.htm";
         },
         "Can't read content from ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        const std::string path = c.make();
        std::string before;
        // Captures the bytes before the run so that a refused page can be checked afterwards as
        // untouched.
        ReadWholeFile(path, before);
        bool stayedOpen = false;
        Run(path, [&](QDialog& d) {
            EXPECT_TRUE(Page(d)->toPlainText().isEmpty());
            EXPECT_TRUE(d.windowTitle().isEmpty());
            EXPECT_FALSE(CScriptedUiServices::Control<QCheckBox>(d, CInsertPageDlg::IDC_COPY_FILES)->isChecked());
            CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
            CScriptedUiServices::Click(d, IDOK);
            // OK closes the dialog only when the page may be written. A dialog still visible after
            // OK is closed with Cancel so the flow can end.
            stayedOpen = d.isVisible();
            if (stayedOpen)
                CScriptedUiServices::Click(d, IDCANCEL);
        });
        const std::vector<std::string> messages = ui.Messages();
        ASSERT_GE(messages.size(), 1u);
        // The first line; a reason may follow on lines of its own.
        EXPECT_EQ(messages[0].substr(0, messages[0].find('\n')),
                  c.message + path + (std::string(c.message) == "Open " ? " Failure!" : ""));
        EXPECT_EQ(stayedOpen, !c.writable);
        if (c.writable) {
            EXPECT_EQ(Read(path), kBlock) << "created with what the dialog showed";
        } else {
            // A refused page produces exactly two messages: first the reading failure, then one
            // saying the page is not written back.
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_NE(messages[1].find("not written back"), std::string::npos) << messages[1];
            std::string after;
            ReadWholeFile(path, after);
            EXPECT_EQ(after, before) << "untouched";
        }
    }
}

// The 64-byte file-size limit is set only after five inserts, when the page has already been read.
// The page with five blocks is larger than that, so writing it fails with EFBIG.
TEST_F(InsertInto, AFailedWriteLeavesTheOldPage)
{
    // The disk fills up while the page is written: a file-size limit of
    // the process makes the write fail, root or not.
    const std::string path = site / "page.htm";
    ASSERT_TRUE(WriteFileAtomically(path, "old\r\n"));
    std::optional<CFileSizeLimit> full;
    Run(path, [&](QDialog& d) {
        for (int i = 0; i < 5; ++i)
            CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
        full.emplace(64);
        CScriptedUiServices::Click(d, IDOK);
    });
    // Lifts the limit before the checks, so nothing after the run is held to it.
    full.reset();
    // The message is "Write <path> Failure!" with the system text for EFBIG on its own line. The
    // old page stays, no support files are written, and the site holds a single file, so no
    // temporary file was left beside the page.
    EXPECT_EQ(ui.LastMessage(), "Write " + path + " Failure!\n" + std::strerror(EFBIG));
    EXPECT_EQ(Read(path), "old\r\n");
    EXPECT_TRUE(fake.pagelet.writes.empty()) << "no support files after a failed write";
    EXPECT_TRUE(FindFiles(site.Path(), "*").size() == 1u) << "no temporary file left";
}

// After an insert at offset 0, the written page must be the case's mark, then kBlock, then the
// remaining bytes exactly as they were, in the page's own encoding. The dialog shows each CR LF as
// "\n".
TEST_F(InsertInto, PagesAreReadAndWrittenBackInTheirOwnEncoding)
{
    struct Case {
        const char* what;
        std::string bytes;   // the page before
        QString shown;       // what the dialog shows of it
        std::string before;  // the bytes the block goes in front of
        std::string mark;    // the bytes before the block
    };
    const std::string declared = "<meta charset=\"windows-1252\">\r\n";
    // The byte-order mark is not shown, so offset 0 falls after it and the block goes in after the
    // mark's bytes. Without a mark the block comes first.
    const Case cases[] = {
        {"Latin-1 without a word about it", "caf\xe9\r\n", QString::fromUtf8("caf\xc3\xa9\n"), "caf\xe9\r\n", ""},
        {"declared Windows-1252", declared + "\x80 \x93q\x94\r\n",
         QString::fromUtf8(("<meta charset=\"windows-1252\">\n\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d\n")),
         declared + "\x80 \x93q\x94\r\n", ""},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbfGr\xc3\xbc\xc3\x9f" "e\r\n", QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e\n"),
         "Gr\xc3\xbc\xc3\x9f" "e\r\n", "\xef\xbb\xbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        const std::string path = site / "page.htm";
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes));
        QString shown;
        Run(path, [&](QDialog& d) {
            shown = Page(d)->toPlainText();
            PlaceCaret(d, 0);
            CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
            CScriptedUiServices::Click(d, IDOK);
        });
        EXPECT_TRUE(ui.Messages().empty()) << ui.LastMessage();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Read(path), c.mark + kBlock + c.before) << "every byte outside the block as it was";
    }
}

TEST_F(InsertInto, NoBreakSpacesAndLineSeparatorsAreShownAndKept)
{
    struct Case {
        const char* what;
        std::string first;   // the page's first line, CR LF and all
        std::string rest;    // the lines the block goes in front of
        QString shownFirst;  // what the dialog shows of the first line
    };
    const Case cases[] = {
        {"UTF-8 no-break space", "<p>a\xc2\xa0" "b</p>\r\n", "<p>&nbsp;\xc2\xa0</p>\r\n",
         QString::fromUtf8("<p>a\xc2\xa0" "b</p>\n")},
        {"Windows-1252 no-break space", "<meta charset=\"windows-1252\"><p>\xa0\xe9\xa0</p>\r\n", "x\xa0\r\n",
         QString::fromUtf8("<meta charset=\"windows-1252\"><p>\xc2\xa0\xc3\xa9\xc2\xa0</p>\n")},
        {"Latin-1 without a word about it", "\xa0\r\n", "\xa0\xa0\r\n", QString::fromUtf8("\xc2\xa0\n")},
        {"line separator", "<p>one\xe2\x80\xa8two</p>\r\n", "\xe2\x80\xa8\r\n",
         QString::fromUtf8("<p>one\xe2\x80\xa8two</p>\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        const std::string path = site / "page.htm";
        ASSERT_TRUE(WriteFileAtomically(path, c.first + c.rest));
        QString shown;
        Run(path, [&](QDialog& d) {
            // toRawText keeps the control's paragraph separators, so each "\n" in the expected
            // first line is replaced with QChar::ParagraphSeparator before comparing.
            shown = Page(d)->document()->toRawText();
            // The caret goes just past the shown first line, its length counting the "\n", so the
            // block lands between the case's first bytes and the rest.
            PlaceCaret(d, int(c.shownFirst.size()));
            CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
            CScriptedUiServices::Click(d, IDOK);
        });
        EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
        EXPECT_TRUE(shown.startsWith(QString(c.shownFirst).replace(u'\n', QChar::ParagraphSeparator)))
            << shown.toStdString();
        EXPECT_EQ(Read(path), c.first + kBlock + c.rest) << "every byte outside the block as it was";
    }

    // What the user types is written as typed.
    const std::string path = site / "typed.htm";
    ASSERT_TRUE(WriteFileAtomically(path, "<p></p>\r\n"));
    // Text typed at offset 3, between "<p>" and "</p>", is written back with the same UTF-8 bytes
    // it was typed with, and the no-break space and line separator are kept.
    Run(path, [&](QDialog& d) {
        PlaceCaret(d, 3);
        Page(d)->insertPlainText(QString::fromUtf8("a\xc2\xa0" "b\xe2\x80\xa8" "c"));
        CScriptedUiServices::Click(d, IDOK);
    });
    EXPECT_EQ(Read(path), "<p>a\xc2\xa0" "b\xe2\x80\xa8" "c</p>\r\n");
}

TEST_F(InsertInto, WhatTheEditorCannotKeepIsNamedWithItsLine)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* detail;  // the message's second line
    };
    const Case cases[] = {
        {"paragraph separator", "<p>\r\nkeep\xc2\xa0\r\none\xe2\x80\xa9two\r\n",
         "Line 3 holds U+2029 (paragraph separator), which the editor would turn into a line break."},
        {"carriage return alone", "a\rb\r\n",
         "Line 1 holds U+000D (carriage return without a line feed), which the editor would turn into a line break."},
        {"noncharacter", "\r\n\r\n\xef\xb7\x90\r\n",
         "Line 3 holds U+FDD0, which the editor would turn into a line break."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        const std::string path = site / "page.htm";
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes));
        Run(path, [&](QDialog& d) {
            EXPECT_TRUE(Page(d)->toPlainText().isEmpty());
            CScriptedUiServices::Click(d, IDCANCEL);
        });
        ASSERT_FALSE(ui.Messages().empty()) << ui.Transcript();
        EXPECT_EQ(ui.Messages()[0], "Can't read content from " + path + "\n" + c.detail);
        EXPECT_EQ(Read(path), c.bytes);
    }
}

// Widget text from the fake arrives as UTF-8 and must be converted to the page's encoding before
// it goes in; a page with no declaration is treated as Windows-1252.
TEST_F(InsertInto, WidgetTextIsWrittenInThePagesEncodingOrNotAtAll)
{
    const std::string path = site / "page.htm";
    // In Windows-1252 "Grüße" has its bytes.
    UseFake({{"cursor", "<p>Gr\xc3\xbc\xc3\x9f" "e</p>"}});
    ASSERT_TRUE(WriteFileAtomically(path, "caf\xe9\r\n"));
    Run(path, [&](QDialog& d) {
        PlaceCaret(d, 0);
        CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
        CScriptedUiServices::Click(d, IDOK);
    });
    EXPECT_EQ(Read(path), "<!--Insert By Norvane Glintra-->\r\n<p>Gr\xfc\xdf" "e</p>\r\n<!--End of Glintra-->\r\ncaf\xe9\r\n");

    // An omega has none: the user is told and nothing is inserted.
    UseFake({{"cursor", "<p>\xce\xa9</p>"}});
    ASSERT_TRUE(WriteFileAtomically(path, "caf\xe9\r\n"));
    ui.Clear();
    bool inserted = true;
    // When the page's encoding has no bytes for a character of the widget text, Insert adds
    // nothing, so Undo stays disabled. After Cancel the page is unchanged.
    Run(path, [&](QDialog& d) {
        CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
        inserted = UndoEnabled(d);
        CScriptedUiServices::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(inserted);
    EXPECT_EQ(ui.LastMessage(), "The widget's text cannot be written in the page's encoding (Windows-1252), so it is not inserted.");
    EXPECT_EQ(Read(path), "caf\xe9\r\n");

    // A charset this program cannot write back: the page is not taken.
    const std::string jis = "<meta charset=\"shift_jis\">\r\n\x82\xa0\r\n";
    ASSERT_TRUE(WriteFileAtomically(path, jis));
    ui.Clear();
    // A page that declares a charset the program cannot write back is not taken: the dialog is
    // empty, the first message names the charset, and the bytes are kept.
    Run(path, [&](QDialog& d) {
        EXPECT_TRUE(Page(d)->toPlainText().isEmpty());
        CScriptedUiServices::Click(d, IDCANCEL);
    });
    ASSERT_FALSE(ui.Messages().empty());
    EXPECT_NE(ui.Messages()[0].find("shift_jis"), std::string::npos) << ui.Messages()[0];
    EXPECT_EQ(Read(path), jis);
}

// A support file with the same name as the page would land on the page in the same folder. The
// insert is stopped with a "same name" message, the page keeps its old bytes, and no support
// writes are recorded.
TEST_F(InsertInto, ASupportFileNamedLikeThePageIsNeverCopiedOverIt)
{
    CTempDir pictures;
    ASSERT_TRUE(WriteFileAtomically(pictures / "page.htm", "the picture"));
    fake.pagelet.resources = {{"page.htm", pictures.Path() + "/", ""}};
    const std::string path = site / "page.htm";
    ASSERT_TRUE(WriteFileAtomically(path, "old\r\n"));
    Run(path, [&](QDialog& d) {
        CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
        CScriptedUiServices::Click(d, IDOK);
    });
    EXPECT_NE(ui.LastMessage().find("same name"), std::string::npos) << ui.LastMessage();
    EXPECT_EQ(Read(path), "old\r\n");
    EXPECT_TRUE(fake.pagelet.writes.empty());

    // The player's script goes beside the page with the player on: a page
    // of its name is never replaced by it.
    fake.pagelet.resources = {{"glntfx.class", server.Folder() + "/", ""}};
    const std::string script = site / "glntfx.js";
    ASSERT_TRUE(WriteFileAtomically(script, "old\r\n"));
    ui.Clear();
    // With CPublishOptions{true} the "glntfx.class" resource brings the player script glntfx.js
    // beside the page, so a page of that name meets the same refusal.
    Run(script, [&](QDialog& d) {
        CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
        CScriptedUiServices::Click(d, IDOK);
    }, CPublishOptions{true});
    EXPECT_NE(ui.LastMessage().find("support file glntfx.js has the same name"), std::string::npos) << ui.LastMessage();
    EXPECT_EQ(Read(script), "old\r\n");
    EXPECT_TRUE(fake.pagelet.writes.empty());
}

// The fake's widget text is in Windows-1252 bytes. A UTF-8 page receives it converted to UTF-8,
// while a Windows-1252 page receives the bytes unchanged, as the two expected insertions show.
TEST_F(InsertInto, TextOfOlderWidgetsIsReadAsWindows1252)
{
    // "Café", "€" and a quotation mark in the bytes of an older system.
    UseFake({{"cursor", "<p>Caf\xe9 \x80 \x93</p>"}});
    const struct {
        const char* page;
        const char* inserted;
    } cases[] = {
        {"<p>caf\xc3\xa9</p>\r\n", "<p>Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9c</p>"},  // a UTF-8 page
        {"<p>caf\xe9</p>\r\n", "<p>Caf\xe9 \x80 \x93</p>"},                             // a Windows-1252 one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string path = site / "page.htm";
        ASSERT_TRUE(WriteFileAtomically(path, c.page));
        ui.Clear();
        Run(path, [&](QDialog& d) {
            PlaceCaret(d, 0);
            CScriptedUiServices::Click(d, CInsertPageDlg::IDC_INSERT);
            CScriptedUiServices::Click(d, IDOK);
        });
        EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
        EXPECT_EQ(Read(path), std::string("<!--Insert By Norvane Glintra-->\r\n") + c.inserted +
                                  "\r\n<!--End of Glintra-->\r\n" + c.page);
    }
}

// The window is activated and the control focused first so that the key clicks reach the page
// control.
TEST_F(InsertInto, TabMovesTheFocusAndCtrlTabTypesATab)
{
    const std::string path = site / "page.htm";
    ASSERT_TRUE(WriteFileAtomically(path, "ab\r\n"));
    QString typed;
    bool focusLeft = false;
    Run(path, [&](QDialog& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        Page(d)->setFocus();
        PlaceCaret(d, 1);
        QTest::keyClick(Page(d), Qt::Key_Tab, Qt::ControlModifier);
        typed = Page(d)->toPlainText();
        QTest::keyClick(Page(d), Qt::Key_Tab);
        // focusLeft needs both lost focus and unchanged text, so a Tab that typed a character, or
        // one that kept the focus, fails the check.
        focusLeft = !Page(d)->hasFocus() && Page(d)->toPlainText() == typed;
        CScriptedUiServices::Click(d, IDCANCEL);
    });
    EXPECT_EQ(typed, "a\tb\n");
    EXPECT_TRUE(focusLeft) << "Tab moved on and typed nothing";
}

// With the editor box left checked, the flow hands the page to the external editor instead of its
// own dialog, and the page's bytes stay as written.
TEST_F(InsertInto, EditorHandOff)
{
    const std::string path = site / "My Page.htm";
    ASSERT_TRUE(WriteFileAtomically(path, "<p>\r\n"));
    // Records only the File Save command, so saves.sent shows whether the document was saved
    // before the editor was started.
    CCommandRecorder saves({57603});  // File Save
    struct Case {
        const char* what;
        bool modified;
        std::vector<int> answers;     // save question, download question
        bool started;                 // the editor could be started
        std::vector<UINT> saved;      // File Save sent
        size_t programStarts;
        std::vector<std::string> shellOpens;
        std::vector<std::string> dialogs;
    };
    const std::vector<std::string> choiceOnly{"Insert Glintra into Page"};
    // For a modified document, Cancel on the save question stops before any start, and OK saves
    // first. When the editor cannot start, OK to the download question opens the download page,
    // and Cancel falls back to the insert dialog.
    const Case cases[] = {
        {"modified, save answered Cancel", true, {IDCANCEL}, true, {}, 0, {}, choiceOnly},
        {"modified, saved first", true, {IDOK}, true, {57603}, 1, {}, choiceOnly},
        {"not modified, started", false, {}, true, {}, 1, {}, choiceOnly},
        {"no editor, download", false, {IDOK}, false, {}, 1, {kEditorDownloadPage}, choiceOnly},
        {"no editor, insert here", false, {IDCANCEL}, false, {}, 1, {}, {"Insert Glintra into Page", "Insert into " + path}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        saves.sent.clear();
        document.SetModifiedFlag(c.modified);
        for (int answer : c.answers)
            ui.QueueAnswer(answer);
        // A start result is queued only for cases that try the program once; a cancelled save
        // question never gets that far.
        if (c.programStarts)
            ui.QueueStartProgramResult(c.started);
        ui.QueueOpenFile(path);
        ui.QueueDialogAccept();  // the editor box stays checked
        // The fallback insert dialog is rejected, so that case ends without writing the page.
        if (c.dialogs.size() > 1)
            ui.QueueDialogReject();
        OnInsertInto(document, nullptr);
        EXPECT_EQ(saves.sent, c.saved);
        const auto starts = ui.RecordsOf(EUiExchange::StartProgram);
        ASSERT_EQ(starts.size(), c.programStarts);
        if (!starts.empty()) {
            EXPECT_EQ(starts[0].text, "Pallima.exe");
            EXPECT_EQ(starts[0].arguments, std::vector<std::string>{path}) << "the quoted path is one argument";
        }
        std::vector<std::string> opened;
        for (const auto& record : ui.RecordsOf(EUiExchange::ShellOpen))
            opened.push_back(record.text);
        EXPECT_EQ(opened, c.shellOpens);
        EXPECT_EQ(ui.Dialogs(), c.dialogs);
        EXPECT_EQ(Read(path), "<p>\r\n") << "the page is the editor's to change";
        EXPECT_FALSE(ui.HasPendingScript()) << ui.Transcript();
        std::vector<std::string> expected;
        if (c.modified)
            expected.push_back("You must save your Glintra before using Pallima,Save it?");
        // The download question appears only when a start was tried and failed, which a cancelled
        // save question rules out.
        if (!c.started && !(c.modified && c.answers[0] == IDCANCEL))
            expected.push_back("Can't find Pallima.exe, Download it?");
        EXPECT_EQ(ui.Messages(), expected);
    }
}

// Each name must reach the editor as its single argument exactly as given, including quotes,
// backslashes, a leading dash, blanks, a tab and a newline.
TEST_F(InsertInto, TheEditorGetsThePathAsOneArgumentWhateverItHolds)
{
    // Names a page can have on disk; none of it may reach the editor as an
    // option or as a second file.
    const std::string paths[] = {
        site / "a\" --evil-option \"b.htm",
        site / "\"\".htm",
        site / "back\\\" quote.htm",
        "--evil-option.htm",
        site / "My Page.htm",
        site / "tab\there.htm",
        site / "new\nline.htm",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ui.Clear();
        ui.QueueOpenFile(path);
        ui.QueueDialogAccept();  // the editor box stays checked
        OnInsertInto(document, nullptr);
        const auto starts = ui.RecordsOf(EUiExchange::StartProgram);
        ASSERT_EQ(starts.size(), 1u) << ui.Transcript();
        // After a start, no message may appear: a path holding such characters is neither refused
        // nor reported.
        EXPECT_EQ(starts[0].text, kEditorProgram);
        EXPECT_EQ(starts[0].arguments, std::vector<std::string>{path});
        EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
    }
}

} // namespace
