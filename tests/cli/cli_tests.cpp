// glintra, run as a separate program on a registry of the test's own.
#include "platform/registry/registry.h"
#include "tests/cli/glintrafiles.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <sstream>

namespace {

// Path of the program under test, built from a compile-time folder macro; each Run call puts it
// first on the child's command line.
const std::string kGlintra = GLINTRA_APP_DIR "/glintra";

// Each test gets a fresh temporary registry and scratch folder as members, and the program always
// runs as a separate child process rather than being called in-process.
class GlintraProgram : public ::testing::Test {
protected:
    // The program path is prepended as argv[0] and the child runs with the scratch folder as its
    // working place, giving back exit code, stdout and stderr. args is taken by value, so the
    // caller's vector is left unchanged.
    CProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), kGlintra);
        return RunProcess(args, scratch);
    }
    // "key: value" lines of the output.
    static std::map<std::string, std::string> Fields(const std::string& text)
    {
        std::map<std::string, std::string> fields;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // The line is split at the first ": " only, so a value may contain ": " itself;
            // "server: /a: b" gives key "server" and value "/a: b". A line ending in a bare colon,
            // like "description:", records an empty value. Other lines are skipped, and a repeated
            // key keeps its last value.
            const size_t colon = line.find(": ");
            if (colon != std::string::npos)
                fields[line.substr(0, colon)] = line.substr(colon + 2);
            else if (!line.empty() && line.back() == ':')
                fields[line.substr(0, line.size() - 1)] = "";
        }
        return fields;
    }
    static bool OneLine(const std::string& text)
    {
        // True only when the text's first newline is its last character: "x\n" passes, while "x",
        // "" and "a\nb\n" fail.
        return !text.empty() && text.find('\n') == text.size() - 1;
    }

    CTempRegistry registry;  // the child inherits GLINTRA_REGISTRY_DIR
    // Working folder for every child started through Run, so files the program drops land here.
    CTempDir scratch;
};

// Only the clsid's length is pinned, not its value. The server's folder and file name are checked
// separately, so no absolute path is fixed.
TEST_F(GlintraProgram, RegisterThenInfoDescribesThePagelet)
{
    const CProcessResult reg = Run({"register"});
    ASSERT_EQ(reg.exitCode, 0) << reg.err;
    const CProcessResult info = Run({"info"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    auto fields = Fields(info.out);
    EXPECT_EQ(fields["progid"], "PageletServer.Glintra");
    EXPECT_EQ(fields["pagelet-name"], "Pallima Glintra 1.5");
    EXPECT_EQ(fields["title"], "Normal");
    EXPECT_EQ(fields["description"], "");
    EXPECT_EQ(fields["segments"], "1");
    EXPECT_EQ(fields["position"], "cursor");
    EXPECT_EQ(fields["icon"], "4000");
    EXPECT_EQ(fields["icon-sizes"], "16x16 32x32");
    EXPECT_EQ(fields["clsid"].size(), 38u);
    EXPECT_EQ(fields["server-folder"], PathFolder(fields["server"]));
    EXPECT_EQ(PathFileName(fields["server"]), "libPageletGlintra.so");
    // The registry file now holds the class.
    const std::string classes = ReadText(registry.Folder() + "/classes_root.reg");
    // The registry file is read directly, so the test checks what the program wrote rather than
    // what it reports.
    EXPECT_NE(classes.find("[HKEY_CLASSES_ROOT\\PageletServer.Glintra]"), std::string::npos);
    EXPECT_NE(classes.find("[HKEY_CLASSES_ROOT\\Component Categories\\"), std::string::npos);
}

TEST_F(GlintraProgram, UnregisterRemovesTheClassAndInfoSaysSo)
{
    ASSERT_EQ(Run({"register"}).exitCode, 0);
    const CProcessResult unreg = Run({"unregister"});
    ASSERT_EQ(unreg.exitCode, 0) << unreg.err;
    const std::string classes = ReadText(registry.Folder() + "/classes_root.reg");
    // The class section must be gone while the Component Categories key is still present in the
    // file.
    EXPECT_EQ(classes.find("PageletServer.Glintra]"), std::string::npos);
    EXPECT_NE(classes.find("Component Categories"), std::string::npos);

    const CProcessResult info = Run({"info"});
    // Info on an unregistered server exits 1 with one stderr line saying "not registered" and
    // leaves stdout empty.
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_TRUE(OneLine(info.err)) << info.err;
    EXPECT_NE(info.err.find("not registered"), std::string::npos) << info.err;
    EXPECT_EQ(info.out, "");
}

// A user's first command finds the server registered, as the program's
// first start from its launcher does; after an unregister it stays away
// (the test above).
TEST_F(GlintraProgram, TheFirstCommandOfAUserRegistersTheServer)
{
    // Precondition: no classes file exists yet, so any registration found afterwards can only come
    // from the info command.
    ASSERT_FALSE(PathIsTaken(registry.Folder() + "/classes_root.reg"));
    const CProcessResult info = Run({"info"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    // The implicit registration is silent; a warning on stderr would fail here.
    EXPECT_EQ(info.err, "");
    EXPECT_NE(ReadText(registry.Folder() + "/classes_root.reg").find("PageletServer.Glintra]"), std::string::npos);
}

TEST_F(GlintraProgram, FailuresAreOneLineAndExitOne)
{
    // Each case fails for its own reason, given in its comment. The registry written below keeps
    // the first command from registering the server, which makes the "info" and "unregister" cases
    // fail.
    const std::vector<std::vector<std::string>> cases = {
        {"register", scratch / "missing.so"},
        {"register", GLINTRA_APP_DIR "/libGlintraPlatform.so"},  // loads, but is no server
        {"unregister"},                                         // nothing registered yet
        {"info"},                                               // a registry without the server
        {"config", scratch / "banner.pgt"},                     // no display to show the wizard on
    };
    // A registry the user has: the first command registers nothing into it.
    ASSERT_TRUE(CreateFolder(registry.Folder()) && WriteText(registry.Folder() + "/classes_root.reg", ""));
    // Empty display variables leave the config wizard nowhere to appear, so that case fails
    // instead of opening a window.
    CScopedEnv noDisplay("DISPLAY", ""), noWayland("WAYLAND_DISPLAY", "");
    for (const auto& args : cases) {
        const CProcessResult r = Run(args);
        // Runtime failures exit 1, which keeps them apart from the usage errors below, which exit
        // 2.
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_TRUE(OneLine(r.err)) << r.err;
    }
}

TEST_F(GlintraProgram, UsageErrorsExitTwo)
{
    // The cases are no arguments, an unknown command, an extra argument to info, and two arguments
    // to register; each is a usage error.
    const std::vector<std::vector<std::string>> cases = {{}, {"frobnicate"}, {"info", "extra"}, {"register", "a", "b"}};
    for (const auto& args : cases) {
        const CProcessResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(r.err.find("usage: glintra"), std::string::npos) << r.err;
    }
    // --help is not an error: it exits 0 and prints help on stdout, where each main command must
    // appear.
    const CProcessResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"register", "unregister", "info"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

// The registered server library is gone, or is no library: every command
// that makes the pagelet fails with one line that names the library and
// says why it could not be loaded.
TEST_F(GlintraFiles, AServerThatCannotBeLoadedIsNamedWithTheReason)
{
    // The widget is made while the server library can still be loaded, so later failures come only
    // from the damage below.
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"info"}, {"templates"}, {"new", work / "n.pgt"}, {"html", widget}, {"resources", widget},
        {"save", widget, work / "s.pgt"}, {"save-template", widget, "Mine"}, {"new-page", widget, work / "p.htm"},
        {"code", widget},
    };
    // Each case damages the server library one way. reason is the exact text expected after the
    // common prefix, or empty when the loader's own message is not pinned.
    const struct {
        const char* what;
        std::function<bool()> damage;
        std::string reason;  // "" for the loader's own words
    } cases[] = {
        {"deleted", [&] { return DeleteFileAt(server.Library()); }, std::strerror(ENOENT)},
        {"no library", [&] { return WriteText(server.Library(), std::string(4096, '#')); }, ""},
    };
    // Every failure line must start with this prefix; rfind(start, 0) returning 0 is the prefix
    // test.
    const std::string start =
        "glintra: the pagelet PageletServer.Glintra could not be created: its server " + server.Library() +
        " cannot be loaded: ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Damage is not undone between cases, so the second case writes 4096 '#' characters where
        // the first one deleted the library.
        ASSERT_TRUE(c.damage());
        for (const std::vector<std::string>& args : commands) {
            SCOPED_TRACE(args[0]);
            const CProcessResult r = Run(args);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            ASSERT_EQ(r.err.rfind(start, 0), 0u) << r.err;
            const std::string reason = r.err.substr(start.size());
            if (c.reason.empty()) {
                // Loader wording is not pinned. It must be more than the newline and must not
                // repeat the library path already given in the prefix.
                EXPECT_GT(reason.size(), 1u) << "the loader says why";
                EXPECT_EQ(reason.find(server.Library()), std::string::npos) << "the path once: " << r.err;
            } else {
                // For a deleted library, the reason is exactly strerror(ENOENT) followed by the
                // newline that ends the single line.
                EXPECT_EQ(reason, c.reason + "\n");
            }
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
        }
    }
    // Failing commands leave none of their output files behind.
    EXPECT_FALSE(PathIsTaken(work / "n.pgt") || PathIsTaken(work / "s.pgt") || PathIsTaken(work / "p.htm"));
}

TEST_F(GlintraFiles, NewThenHtmlPrintsTheBlock)
{
    const std::string widget = work / "w.pgt";
    ASSERT_EQ(Run({"new", widget}).exitCode, 0);
    const CProcessResult html = Run({"html", widget});
    ASSERT_EQ(html.exitCode, 0) << html.err;
    const std::vector<std::string> lines = SplitLines(html.out);
    // The block has exactly 22 lines, with spot checks on the paragraph, applet, notice, font
    // style and closing lines. --mode 0 must give the same text as no mode.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "<p align=\"Center\">");
    EXPECT_EQ(lines[1], "<applet  code=\"glntfx.class\" align=\"baseline\" width=\"200\" height=\"100\">");
    EXPECT_EQ(lines[9].rfind("\t<param name=\"Notice\" value=\"", 0), 0u);
    EXPECT_EQ(lines[16], "\t<param name=\"FontStyle-0\" value=\"18,t,ffffff,p,0,0,0,0,000000\">");
    EXPECT_EQ(lines[21], "</P>");
    EXPECT_EQ(Run({"html", widget, "--mode", "0"}).out, html.out);
    EXPECT_EQ(html.err, "");

    const CProcessResult resources = Run({"resources", widget});
    ASSERT_EQ(resources.exitCode, 0) << resources.err;
    // Resource lines have three tab-separated columns: the file name, its source folder with a
    // trailing slash, and a third column that is empty here.
    EXPECT_EQ(resources.out, "glntfx.class\t" + server.Folder() + "/\t\n");
    // After these commands, glntfx.class exists in the widget's folder.
    EXPECT_TRUE(FileExists(work / "glntfx.class"));
}

TEST_F(GlintraFiles, SaveCopiesTheSupportFilesBesideTheNewFile)
{
    ASSERT_TRUE(WriteText(work / "sky.gif", "sky"));
    // The hand-made widget gives background 0 a type of 0 and the image sky.gif, which lives
    // beside it in work.
    const std::string in = HandMade(work / "in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n");
    CTempDir site;
    const std::string out = site / "out.pgt";
    const CProcessResult save = Run({"save", in, out});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    // Saving to another folder copies both the background image and the applet class next to the
    // new file.
    EXPECT_EQ(ReadText(site / "sky.gif"), "sky");
    EXPECT_EQ(ReadText(site / "glntfx.class"), "stand-in applet class file");
    const CProcessResult html = Run({"html", out});
    ASSERT_EQ(html.exitCode, 0) << html.err;
    EXPECT_NE(html.out.find("\"PgBKStyle-0\" value=\"0,000000,sky.gif,0\""), std::string::npos) << html.out;
    const CProcessResult resources = Run({"resources", out});
    // After saving, resources names the site folder as the image's source.
    EXPECT_NE(resources.out.find("sky.gif\t" + site.Path() + "/\t\n"), std::string::npos) << resources.out;
}

TEST_F(GlintraFiles, AClashIsAnsweredCancelAndSaidOnStandardError)
{
    ASSERT_TRUE(WriteText(work / "sky.gif", "new sky"));
    const std::string in = HandMade(work / "in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n");
    CTempDir site;
    // A same-named file with different content already sits in the target folder, which creates
    // the clash.
    ASSERT_TRUE(WriteText(site / "sky.gif", "old sky"));
    const CProcessResult save = Run({"save", in, site / "out.pgt"});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    // Without an overwrite value, the clash question goes to stderr with Cancel as the answer. The
    // save still exits 0 and the existing file is kept.
    EXPECT_NE(save.err.find("Copy Resources"), std::string::npos) << save.err;
    EXPECT_NE(save.err.find("Cancel"), std::string::npos) << save.err;
    EXPECT_EQ(ReadText(site / "sky.gif"), "old sky");
    // With an overwrite value the file is replaced and nobody is asked.
    const CProcessResult replace = Run({"save", in, site / "out.pgt", "--overwrite", "1"});
    // --overwrite 1 replaces the file silently, with nothing on stderr.
    ASSERT_EQ(replace.exitCode, 0) << replace.err;
    EXPECT_EQ(replace.err, "");
    EXPECT_EQ(ReadText(site / "sky.gif"), "new sky");
}

TEST_F(GlintraFiles, WidgetsThatCannotBeUsed)
{
    // This widget carries another server's ProgID, so this server must refuse it.
    const std::string foreign = HandMade(work / "foreign.pgt", "", "PageletServer.Other");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"html", work / "missing.pgt"}, {"html", foreign}, {"resources", foreign},
             {"save", foreign, work / "x.pgt"}, {"new", work / "no-folder/w.pgt"}}) {
        const CProcessResult r = Run(args);
        // A missing file, the foreign widget in three commands, and new into a missing folder all
        // fail at run time: exit 1, one stderr line, empty stdout.
        EXPECT_EQ(r.exitCode, 1) << args[0] << " " << args[1];
        EXPECT_TRUE(!r.err.empty() && r.err.find('\n') == r.err.size() - 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"html"}, {"html", foreign, "--mode", "2"}, {"html", foreign, "--mode"}, {"save", foreign},
             {"save", foreign, foreign, "--overwrite", "x"}, {"new"}, {"templates", "x"}, {"html", foreign, "--frob", "1"}}) {
        // Exit 2 covers a missing argument, mode 2, an option without its value, an overwrite
        // value of "x", an unknown option and an argument to templates.
        EXPECT_EQ(Run(args).exitCode, 2) << args[0] << " " << args.size();
    }
}

TEST_F(GlintraFiles, TemplatesAreListedWithTheirTitles)
{
    // With no template file in the server folder, the list is empty and nothing at all is printed.
    EXPECT_EQ(Run({"templates"}).out, "");
    // A template is found in the server folder by the name pattern
    // <name>_PageletServer.Glintra.pgt. A hand-made one shows the title "Hand made" and an empty
    // description.
    HandMade(server.Folder() + "/Ticker_PageletServer.Glintra.pgt", "");
    const CProcessResult list = Run({"templates"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, "Hand made\t\t" + server.Folder() + "/Ticker_PageletServer.Glintra.pgt\n");
}

// A template from anywhere gives one line of three columns: its title,
// description and file name are escaped as error lines escape outside text,
// and never cut.
TEST_F(GlintraFiles, TemplateFieldsAreEscapedIntoThreeColumns)
{
    // Each case gives the file-name part, title and description as written, then the text expected
    // in the listing.
    const struct {
        const char* what;
        std::string name, title, description;
        std::string shownName, shownTitle, shownDescription;
    } cases[] = {
        {"tabs", "Tab\tbed", "A\tB", "c\td", "Tab\\x09bed", "A\\x09B", "c\\x09d"},
        {"terminal sequences", "Esc\x1b[1m", "\x1b[31mred\x1b]0;owned\x07", "v\x0bv", "Esc\\x1b[1m",
         "\\x1b[31mred\\x1b]0;owned\\x07", "v\\x0bv"},
        {"line and direction marks", "Mark\xe2\x80\xae", "one\xe2\x80\xa8two", "\xc2\x85next", "Mark\\u202e",
         "one\\u2028two", "\\x85next"},
        {"a long title", "Long", std::string(300, 't'), "", "Long", std::string(300, 't'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = server.Folder() + "/" + c.name + "_PageletServer.Glintra.pgt";
        ASSERT_TRUE(WriteText(file, "========== Description Part Begin ==========\r\nProgID = PageletServer.Glintra\r\n"
                                    "Title = " + c.title + "\r\nDescription = " + c.description +
                                        "\r\n========== Description Part End ==========\r\n"));
        const CProcessResult list = Run({"templates"});
        ASSERT_EQ(list.exitCode, 0) << list.err;
        EXPECT_EQ(list.out, c.shownTitle + "\t" + c.shownDescription + "\t" + server.Folder() + "/" + c.shownName +
                                "_PageletServer.Glintra.pgt\n");
        // Each template is deleted before the next case, so the list always holds one line.
        ASSERT_TRUE(DeleteFileAt(file));
    }
}

TEST_F(GlintraFiles, ResourceFieldsAreEscapedIntoThreeColumns)
{
    ASSERT_TRUE(WriteText(work / "sky\tx.gif", "sky"));
    // The m_ClassWebPath value becomes the third column of the applet's line and is escaped like
    // the file name in the image's line.
    const std::string in = HandMade(work / "in.pgt", "m_ClassWebPath = a\tb\x1b[2J/\r\nm_PgBKType-0 = 0\r\n"
                                                     "m_PgBKImg-0 = sky\tx.gif\r\n");
    const CProcessResult r = Run({"resources", in});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "glntfx.class\t" + server.Folder() + "/\ta\\x09b\\x1b[2J/\n" + "sky\\x09x.gif\t" +
                         work.Path() + "/\t\n");
}

TEST_F(GlintraProgram, TheShippedTemplatesAreListedAndRender)
{
    ASSERT_EQ(Run({"register"}).exitCode, 0);
    const CProcessResult list = Run({"templates"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    std::istringstream lines(list.out);
    std::vector<std::string> titles;
    for (std::string line; std::getline(lines, line);) {
        // The title is the field before the first tab and the path the field after the last.
        // Escaping keeps tabs out of the fields, so the path arrives intact.
        const size_t tab = line.find('\t'), last = line.rfind('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        titles.push_back(line.substr(0, tab));
        // Manage Templates renames only names of letters and digits.
        EXPECT_TRUE(std::all_of(titles.back().begin(), titles.back().end(),
                                [](unsigned char c) { return std::isalnum(c) != 0; }))
            << titles.back();
        const std::string path = line.substr(last + 1);
        const CProcessResult html = Run({"html", path});
        EXPECT_EQ(html.exitCode, 0) << path << ": " << html.err;
        EXPECT_EQ(html.out.rfind("<p align=", 0), 0u) << path;
        EXPECT_EQ(html.err, "");
    }
    // Sorting makes the comparison independent of listing order; exactly these seven titles must
    // appear.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"DrunkWelcome", "EveningLink", "GradientSale", "NewsTicker",
                                                "Normal", "TextureShow", "TypingHeadline"}));
}

TEST_F(GlintraProgram, NeverLinksTheServer)
{
    // ldd must show the platform library but not the server library, so the server reaches the
    // program only through run-time loading, which the loader errors above show.
    const CProcessResult ldd = RunProcess({"ldd", kGlintra}, scratch);
    ASSERT_EQ(ldd.exitCode, 0) << ldd.err;
    EXPECT_NE(ldd.out.find("libGlintraPlatform.so"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libPageletGlintra"), std::string::npos) << ldd.out;
}

} // namespace
