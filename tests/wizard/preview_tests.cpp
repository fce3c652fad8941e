// The wizard's Preview: its browser menu, the page it writes beside copies
// of the support files, and the browser it starts, through the UI seam.
#include "wizardfixture.h"

#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "wizard/wizardtempfolder.h"

#include <QMenu>

#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {

// Fixture giving each test a temporary home: its bin folder holds two stub browsers, and the XDG
// data variables point inside that home at folders that are never filled here, so the menu is
// expected to list only Chromium and Falkon from the stubs.
class Preview : public WizardFixture {
protected:
    // The stubs are written and made executable before the server folder is filled; the design's
    // class path gets a trailing slash so it names the server folder as a folder.
    void SetUp() override
    {
        // This machine's browsers come from folders of the test's own.
        CreateFolderPath(bin);
        for (const char* program : {"chromium", "falkon"}) {
            const std::string path = bin + "/" + program;
            // A stub is only a shebang line, and chmod 0755 makes it executable, so a PATH search
            // for the name finds it.
            ASSERT_TRUE(WriteText(path, "#!/bin/sh\n"));
            ::chmod(path.c_str(), 0755);
        }
        // The server folder holds the class file and the player, as the app
        // folder does.
        design.m_strClassLocalPath = WithTrailingSlash(server.Path());
        // These two files are copied beside the preview page; the start test checks that they are
        // there.
        ASSERT_TRUE(WriteText(server / "glntfx.class", "class"));
        ASSERT_TRUE(WriteText(server / "glntfx.js", "player"));
    }
    // Flattens a menu into text and command pairs, each separator becoming "-" with 0, so a whole
    // menu can be compared in one EXPECT_EQ.
    static std::vector<std::pair<std::string, unsigned>> Entries(QMenu* menu)
    {
        std::vector<std::pair<std::string, unsigned>> entries;
        for (QAction* action : menu->actions())
            entries.emplace_back(action->isSeparator() ? "-" : action->text().toStdString(),
                                 action->isSeparator() ? 0u : action->data().toUInt());
        return entries;
    }
    void AddUserBrowser(const std::string& name, const std::string& path)
    {
        // Goes through the fixture's settings, so the next BuildBrowserMenu lists the added
        // browser.
        CBrowserList(settings).AddUserBrowser(name, path);
    }

    CTempDir home;
    // Members are set up in declaration order, so home exists before bin is derived from it.
    std::string bin = home / "bin";
    // PATH holds only bin, which is where the stubs are found.
    CScopedEnv dataHome{"XDG_DATA_HOME", home / "share"}, dataDirs{"XDG_DATA_DIRS", home / "none"},
        path{"PATH", bin};
};

// The default entry comes first, then a separator and this machine's browsers; user browsers
// follow after a second separator, numbered from 32809.
TEST_F(Preview, TheMenuListsTheBrowsersWithTheirCommands)
{
    Run([&](CGlintraPrpSheet& sheet) {
        // The caller owns the returned menu, so each one is deleted; the menu is rebuilt each time
        // and picks up the added browsers.
        QMenu* menu = sheet.BuildBrowserMenu();
        EXPECT_EQ(Entries(menu), (std::vector<std::pair<std::string, unsigned>>{
                                     {"Use Default", 32781}, {"-", 0}, {"Chromium", 32806}, {"Falkon", 32807}}));
        delete menu;
        AddUserBrowser("Mine", "/opt/mine");
        AddUserBrowser("Other", "/opt/other");
        menu = sheet.BuildBrowserMenu();
        // Gives the unshown menu its size before the shot.
        menu->adjustSize();
        SaveShot(*menu, "wizard-preview-menu");
        SaveShot(sheet, "wizard-with-preview");
        EXPECT_EQ(Entries(menu), (std::vector<std::pair<std::string, unsigned>>{{"Use Default", 32781},
                                                                                {"-", 0},
                                                                                {"Chromium", 32806},
                                                                                {"Falkon", 32807},
                                                                                {"-", 0},
                                                                                {"Mine", 32809},
                                                                                {"Other", 32810}}));
        delete menu;
        Cancel(sheet);
    });
}

TEST_F(Preview, ABrowserIsStartedOnThePageBesideItsFiles)
{
    CTempDir pictures;
    ASSERT_TRUE(WriteText(pictures / "sky.jpg", "picture"));
    // A type 0 background whose picture lies in a folder of its own, so the page has to name it
    // bare and copy it beside itself.
    design.m_aBackgrounds[0].m_PgBKType = 0;
    design.m_aBackgrounds[0].m_PgBKImg = pictures / "sky.jpg";
    // Set so the test can check afterwards that a preview leaves it as it was.
    config.SetDescription("PreviewPath", "kept/");
    // The first user browser, 32809, points at the falkon stub, so that stub's path is the
    // expected program.
    AddUserBrowser("Mine", bin + "/falkon");
    // The page's folder is worked out before the wizard starts; it must be gone once the wizard is
    // cancelled.
    const std::string tmp = WizardTempFolder(server.Path());
    Run([&](CGlintraPrpSheet& sheet) {
        Next(sheet);
        struct Case {
            unsigned command;
            std::string program;  // empty: the default handler
        };
        // One command from this machine's browsers, one from the user's and the default; an empty
        // program stands for xdg-open.
        for (const Case& c : {Case{32806, bin + "/chromium"}, Case{32809, bin + "/falkon"}, Case{32781, ""}}) {
            SCOPED_TRACE(c.command);
            // Cleared per case, so each count covers just that command's start.
            ui.Clear();
            sheet.OnPreviewCommand(c.command);
            const std::string page = tmp + "/preview.htm";
            // The default is the desktop's opener, started as a browser is.
            ASSERT_EQ(ui.RecordsOf(EUiExchange::StartProgram).size(), 1u) << ui.Transcript();
            EXPECT_EQ(ui.RecordsOf(EUiExchange::StartProgram)[0].text, c.program.empty() ? "xdg-open" : c.program);
            // The browser gets the page path as its only argument.
            EXPECT_EQ(ui.RecordsOf(EUiExchange::StartProgram)[0].arguments, std::vector<std::string>{page});
            // Each start is watched; the early-exit test relies on this to report a browser that
            // ends at once.
            EXPECT_TRUE(ui.RecordsOf(EUiExchange::StartProgram)[0].watched);
            EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
        }
        // The page as written: the block names every file bare, and they
        // lie beside it; the design keeps its own paths.
        std::string text;
        // The page is rewritten on every preview, so this reads what the last case wrote.
        ASSERT_TRUE(ReadWholeFile(tmp + "/preview.htm", text));
        // rfind from position 0 only matches at the start, so this is a prefix check.
        EXPECT_EQ(text.rfind("<HTML>\r\n<HEAD>\r\n<TITLE>Preview</TITLE>\r\n<BODY>\r\n<p align=\"Center\">\r\n<applet  code=", 0),
                  0u) << text;
        EXPECT_NE(text.find("value=\"0,000000,sky.jpg,0\""), std::string::npos);
        EXPECT_NE(text.find("</P>\r\n<script src=\"glntfx.js\" defer></script>\r\n\r\n</BODY>\r\n</HTML>"), std::string::npos);
        for (const char* file : {"glntfx.class", "glntfx.js", "sky.jpg"})
            EXPECT_TRUE(FileExists(tmp + "/" + file)) << file;
        // The bare name lives only in the page; the design keeps the picture's full path.
        EXPECT_EQ(design.m_aBackgrounds[0].m_PgBKImg, pictures / "sky.jpg");
        EXPECT_EQ(config.GetDescription("PreviewPath"), "kept/") << "PreviewPath as it was";
        Cancel(sheet);
    });
    EXPECT_FALSE(FolderExists(tmp)) << "the preview goes with the wizard";
}

TEST_F(Preview, TheCurrentPageIsStoredFirst)
{
    Run([&](CGlintraPrpSheet& sheet) {
        // General: the size warning, then the browser all the same.
        TypeInto(Ctl<QLineEdit>(General(sheet), CGeneralPage::IDC_WIDTH), "4");
        TypeInto(Ctl<QLineEdit>(General(sheet), CGeneralPage::IDC_MARGIN_WIDTH), "2");
        sheet.OnPreviewCommand(32806);
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The applet width is too small,Please enlarge it!"});
        EXPECT_EQ(ui.RecordsOf(EUiExchange::StartProgram).size(), 1u);
        EXPECT_EQ(design.m_appWidth, 4);
        // Text: the banner, but not the check marks, which wait for the page
        // to be left.
        ui.Clear();
        // Two steps reach the Text page; the second Clear drops what the moves recorded.
        Next(sheet);
        Next(sheet);
        ui.Clear();
        // Unchecking the first line is not stored by a preview; only leaving the page stores it.
        Lines(Text(sheet)).setData(Lines(Text(sheet)).index(0), Qt::Unchecked, Qt::CheckStateRole);
        Ctl<QPlainTextEdit>(Text(sheet), CTextPage::IDC_TEXT)->setPlainText("Previewed");
        sheet.OnPreviewCommand(32781);
        EXPECT_EQ(design.m_aTexts[0].m_ShowText, "Previewed");
        EXPECT_TRUE(design.m_aTexts[0].m_bTextEnable) << "the mark waits for the page to be left";
        Cancel(sheet);
    });
}

TEST_F(Preview, FailuresAreSaid)
{
    // One user browser names a path that does not exist, the other a plain text file without the
    // execute bit.
    AddUserBrowser("Gone", home / "no-such-browser");
    AddUserBrowser("Text", home / "notes.txt");
    ASSERT_TRUE(WriteText(home / "notes.txt", "not a program"));
    Run([&](CGlintraPrpSheet& sheet) {
        // 32806, 32807 this machine's; 32809 and 32810 the user's.
        for (const unsigned command : {32809u, 32810u}) {
            ui.Clear();
            sheet.OnPreviewCommand(command);
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_NE(ui.LastMessage().find("could not be started."), std::string::npos) << ui.LastMessage();
            EXPECT_TRUE(ui.RecordsOf(EUiExchange::StartProgram).empty());
            EXPECT_TRUE(sheet.isVisible()) << "the wizard stays";
        }
        // Past the end of the commands nothing happens.
        ui.Clear();
        sheet.OnPreviewCommand(32901);
        // Not even a message is recorded for a command past the end.
        EXPECT_TRUE(ui.Records().empty());
        // A page that cannot be written: its folder is a file.
        ui.Clear();
        // With a file where the folder should be, the page cannot be written: the fixed message,
        // and no browser start.
        sheet.m_strTempFolder = home / "notes.txt";
        sheet.OnPreviewCommand(32781);
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Preview Failure!"});
        EXPECT_TRUE(ui.RecordsOf(EUiExchange::StartProgram).empty());
        Cancel(sheet);
    });
}

TEST_F(Preview, ABrowserThatEndsAtOnceWithAnErrorIsReported)
{
    const std::string tmp = WizardTempFolder(server.Path());
    const std::string chromium = bin + "/chromium";
    struct Case {
        const char* what;
        unsigned command;
        // Left empty, the browser runs on or hands the page on, and nothing is reported.
        std::optional<CProgramFailure> failure;
        std::string message;  // empty: none
    };
    // Each failure holds an exit status, a signal and what the browser said; a signal with no
    // output gives no "It said" line.
    const Case cases[] = {
        {"refuses to run as root", 32806,
         CProgramFailure{1, 0, "ERROR: Running as root without --no-sandbox is not supported"},
         "The browser Chromium (" + chromium + ") ended with exit status 1 right after it started, so it shows no "
         "preview.\nIt said: ERROR: Running as root without --no-sandbox is not supported"},
        {"ended by a signal, without a word", 32806, CProgramFailure{0, 11, ""},
         "The browser Chromium (" + chromium + ") was ended by signal 11 (" + ::strsignal(11) +
             ") right after it started, so it shows no preview."},
        {"what it said is shown as text", 32806, CProgramFailure{2, 0, "\x1b]0;owned\x07" + std::string(300, 'x')},
         "The browser Chromium (" + chromium + ") ended with exit status 2 right after it started, so it shows no "
         "preview.\nIt said: " + DisplayText("\x1b]0;owned\x07" + std::string(300, 'x'))},
        {"the default browser", 32781, CProgramFailure{3, 0, "xdg-open: no method available for opening 'x'"},
         "The desktop's default browser (xdg-open) ended with exit status 3 right after it started, so it shows no "
         "preview.\nIt said: xdg-open: no method available for opening 'x'"},
        {"runs on, or hands the page on", 32806, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        // Queued before the wizard runs, so the case's single start picks it up.
        ui.QueueProgramFailure(c.failure);
        Run([&](CGlintraPrpSheet& sheet) {
            sheet.OnPreviewCommand(c.command);
            ASSERT_EQ(ui.RecordsOf(EUiExchange::StartProgram).size(), 1u) << ui.Transcript();
            EXPECT_TRUE(ui.RecordsOf(EUiExchange::StartProgram)[0].watched);
            // The start returns before the browser ends, so no message may come yet.
            EXPECT_TRUE(ui.Messages().empty()) << "not before the browser has ended";
            Cancel(sheet);
        });
        // The report comes when the browser has ended, the wizard gone or not.
        EXPECT_EQ(ui.DeliverProgramFailures(), c.failure ? 1u : 0u);
        EXPECT_EQ(ui.Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        if (!c.message.empty()) {
            // The report is shown with the exclamation icon.
            EXPECT_EQ(ui.RecordsOf(EUiExchange::MessageBox)[0].Icon(), MB_ICONEXCLAMATION);
        }
        // Nothing is left queued for the next case.
        EXPECT_FALSE(ui.HasPendingScript()) << ui.Transcript();
    }
}

TEST_F(Preview, WithoutTheDesktopsOpenerTheToolkitOpensThePage)
{
    const std::string page = WizardTempFolder(server.Path()) + "/preview.htm";
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened);
        ui.Clear();
        // The desktop's opener cannot be started, so the toolkit is asked to open the page,
        // succeeding or failing as queued.
        ui.QueueStartProgramResult(false);
        ui.QueueShellOpenResult(opened);
        Run([&](CGlintraPrpSheet& sheet) {
            sheet.OnPreviewCommand(32781);
            Cancel(sheet);
        });
        ASSERT_EQ(ui.RecordsOf(EUiExchange::ShellOpen).size(), 1u) << ui.Transcript();
        EXPECT_EQ(ui.RecordsOf(EUiExchange::ShellOpen)[0].text, page);
        if (opened) {
            EXPECT_TRUE(ui.Messages().empty()) << ui.Transcript();
        } else {
            // When the toolkit cannot open it either, the message names the page and says that
            // xdg-open could not be started.
            EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The page " + page +
                                                              " could not be opened: the desktop has no program to "
                                                              "open web pages with (xdg-open could not be started)."});
        }
    }
}

} // namespace
