// glintra on what an attacker or bad luck hands it: widgets naming files
// outside their folder, outputs that are no plain files, pipes where files
// should be, a lock another program keeps, a disk that fills up.
#include "tests/cli/glintrafiles.h"

#include "platform/base/codepage.h"
#include "platform/base/processes.h"


#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {

// Each command runs under a watchdog: one that blocks is killed (exit 124)
// and the test says so instead of hanging.
class GlintraHostile : public GlintraFiles {
protected:
    // "$0" is the glintra path and "$@" the test's arguments, which are appended after it. exec
    // puts glintra in the shell's place, so the timeout and the file-size limit apply to glintra
    // itself.
    CProcessResult Run(std::vector<std::string> args, const std::string& limit = "")
    {
        std::vector<std::string> command = {"timeout", "60", "sh", "-c",
                                            // A file-size limit stands for a full disk: the write fails
                                            // with EFBIG, as it would with ENOSPC, instead of a signal.
                                            "trap '' XFSZ; " + (limit.empty() ? "" : "ulimit -f " + limit + "; ") +
                                                "exec \"$0\" \"$@\"",
                                            server.Glintra()};
        command.insert(command.end(), args.begin(), args.end());
        return RunProcess(command, scratch);
    }
    // lstat does not follow links, so a link reports as S_IFLNK; a path that does not exist gives
    // 0.
    static unsigned TypeOf(const std::string& path)
    {
        struct stat st{};
        return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }
};

TEST_F(GlintraHostile, StoredImageNamesNeverLeaveTheWidgetsFolder)
{
    // work/secret/secret.txt is what must not be published; the widget lies
    // in work/widget.
    ASSERT_TRUE(CreateFolder(work / "secret") && CreateFolder(work / "widget"));
    ASSERT_TRUE(WriteText(work / "secret/secret.txt", "private"));
    // Relative escapes, a backslash form, an absolute path and a route out through the temp
    // folder's own parent, plus bare dot names. Each is stored under both picture keys.
    const std::vector<std::string> values = {
        "../secret/secret.txt", "..\\secret\\secret.txt", work / "secret/secret.txt", "../../" + PathFileName(work.Path()) + "/secret/secret.txt",
        "..", ".", "../", "secret/..",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        for (const char* key : {"m_PgBKImg-0", "m_appBKImagePath"}) {
            SCOPED_TRACE(key);
            const std::string in =
                HandMade(work / "widget/in.pgt", std::string("m_PgBKType-0 = 0\r\n") + key + " = " + value + "\r\n");
            CTempDir site;
            const CProcessResult page = Run({"new-page", in, site / "page.htm"});
            ASSERT_EQ(page.exitCode, 0) << page.err;
            const CProcessResult save = Run({"save", in, site / "out.pgt"});
            ASSERT_EQ(save.exitCode, 0) << save.err;
            // No command may copy the secret out or write its name into the page or the saved
            // widget.
            EXPECT_FALSE(PathIsTaken(site / "secret.txt"));
            for (const std::string& written : {site / "page.htm", site / "out.pgt"})
                EXPECT_EQ(ReadText(written).find("secret"), std::string::npos) << written;
        }
    }
    // The file name alone counts: a picture of that name beside the widget
    // is the one that is published.
    ASSERT_TRUE(WriteText(work / "widget/secret.txt", "beside"));
    // The same escaping value now meets a secret.txt that lies beside the widget. Only the last
    // path part is used, so that file is published under its bare name.
    const std::string in = HandMade(work / "widget/in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = ../secret/secret.txt\r\n");
    CTempDir site;
    ASSERT_EQ(Run({"new-page", in, site / "page.htm"}).exitCode, 0);
    EXPECT_EQ(ReadText(site / "secret.txt"), "beside");
    EXPECT_NE(ReadText(site / "page.htm").find("\"PgBKStyle-0\" value=\"0,000000,secret.txt,0\""), std::string::npos);
}

TEST_F(GlintraHostile, APictureIsOnlyReadFromInsideItsFolder)
{
    // The widget in work/widget names sky.jpg; what sky.jpg leads to decides.
    ASSERT_TRUE(CreateFolder(work / "widget") && CreateFolder(work / "widget/pics"));
    ASSERT_TRUE(WriteText(work / "secret.txt", "private"));
    ASSERT_TRUE(WriteText(work / "widget/pics/real.jpg", "inside"));
    const struct {
        const char* what;
        std::string linkText;
        bool published;
    } cases[] = {
        {"a link out of the folder", "../secret.txt", false},
        {"an absolute link out of it", work / "secret.txt", false},
        {"a link that leaves and comes back", "../widget/pics/real.jpg", true},
        {"a link to a folder inside", "pics/real.jpg", true},
    };
    const std::string in = HandMade(work / "widget/in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.jpg\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink((work / "widget/sky.jpg").c_str());
        ASSERT_EQ(::symlink(c.linkText.c_str(), (work / "widget/sky.jpg").c_str()), 0);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"new-page", in, "page.htm"}, {"save", in, "out.pgt"},
              {"save", in, "out.pgt", "--overwrite", "1"}}) {
            SCOPED_TRACE(command[0] + " " + std::to_string(command.size()));
            CTempDir site;
            std::vector<std::string> args = command;
            // Output names are relative in the command table and are put inside a fresh site
            // folder here.
            args[2] = site / args[2];
            const CProcessResult r = Run(args);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            // Where the link leads decides: after resolving, only a target inside the widget's
            // folder is published. A refused picture is neither copied nor named in the output.
            EXPECT_EQ(ReadText(site / "sky.jpg"), c.published ? "inside" : "");
            EXPECT_EQ(PathIsTaken(site / "sky.jpg"), c.published);
            EXPECT_EQ(ReadText(args[2]).find("sky.jpg") != std::string::npos, c.published);
        }
    }
}

TEST_F(GlintraHostile, CopiesBesideAPageNeverWriteOutsideItsFolder)
{
    ASSERT_TRUE(WriteText(work / "sky.gif", "sky"));
    const std::string in = HandMade(work / "in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"new-page", in, "page.htm", "--player"}, {"save", in, "out.pgt", "--overwrite", "1"}}) {
        SCOPED_TRACE(command[0]);
        // Every support file's name in the target folder is a link to a file
        // elsewhere that must stay as it is.
        CTempDir site, elsewhere;
        const std::vector<std::string> names = {"glntfx.class", "glntfx.js", "sky.gif"};
        for (const std::string& name : names) {
            ASSERT_TRUE(WriteText(elsewhere / name, "precious " + name));
            ASSERT_EQ(::symlink((elsewhere / name).c_str(), (site / name).c_str()), 0);
        }
        std::vector<std::string> args = command;
        args[2] = site / args[2];
        const CProcessResult r = Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // What is copied replaces the link; New Page asks before it replaces
        // a picture, and nobody answers here, so that link stays as it was.
        const bool newPage = command[0] == "new-page";
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(ReadText(elsewhere / name), "precious " + name);
            // For example, glntfx.js becomes a real file only for new-page with --player, and
            // sky.gif only for save. glntfx.class is copied by both commands.
            const bool copied = name == "glntfx.class" || (name == "glntfx.js" ? newPage : !newPage);
            EXPECT_EQ(TypeOf(site / name), copied ? unsigned(S_IFREG) : unsigned(S_IFLNK));
        }
        // The link's place now holds the server's class file itself, not a write through the link.
        EXPECT_EQ(ReadText(site / "glntfx.class"), ReadText(server.ClassFile()));
        if (!newPage) {
            EXPECT_EQ(ReadText(site / "sky.gif"), "sky");
        }
    }
}

TEST_F(GlintraHostile, APageNamedLikeASupportFileIsRefused)
{
    ASSERT_TRUE(WriteText(work / "sky.gif", "sky"));
    const std::string in = HandMade(work / "in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n");
    const struct {
        const char* page;
        const char* player;
        bool refused;
    } cases[] = {
        {"glntfx.js", "--player", true},     {"glntfx.class", "--player", true}, {"glntfx.class", "--no-player", true},
        {"sky.gif", "--no-player", true},    {"glntfx.js", "--no-player", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.player);
        CTempDir site;
        ASSERT_TRUE(WriteText(site / c.page, "the user's page"));
        const CProcessResult r = Run({"new-page", in, site / c.page, c.player});
        if (c.refused) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("same name"), std::string::npos) << r.err;
            EXPECT_EQ(ReadText(site / c.page), "the user's page");
            // A refusal writes nothing beside the page, so the site still holds only the user's
            // file.
            EXPECT_EQ(FindFiles(site.Path(), "*").size(), 1u) << "nothing else is written";
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(ReadText(site / c.page).rfind("<HTML>", 0), 0u);
        }
    }
}

TEST_F(GlintraHostile, AWidgetCannotPutItsOwnScriptOnThePage)
{
    ASSERT_TRUE(WriteText(work / "sky.gif", "sky"));
    const std::string hostile =
        HandMade(work / "hostile.pgt", "m_ClassWebPath = data:text/javascript,alert(document.cookie)//\r\n"
                                       "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n"
                                       "m_PgBKImgWebPath-0 = java&#115;cript:alert(1)//\r\n");
    const std::string ordinary = HandMade(work / "ordinary.pgt", "m_ClassWebPath = https://example.com/a/\r\n");
    CTempDir site;
    const std::vector<std::vector<std::string>> commands = {
        {"new-page", hostile, site / "page.htm", "--player"}, {"html", hostile}, {"code", hostile, "--player"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        const CProcessResult r = Run(command);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string html = command[0] == "new-page" ? ReadText(site / "page.htm") : r.out;
        EXPECT_EQ(html.find("data:"), std::string::npos);
        // Searching for "cript:" rather than the whole scheme also catches the value with its
        // character reference left in.
        EXPECT_EQ(html.find("cript:"), std::string::npos);
        EXPECT_NE(html.find("value=\"0,000000,sky.gif,0\""), std::string::npos);
        if (command[0] != "html") {
            EXPECT_NE(html.find("<script src=\"glntfx.js\" defer></script>"), std::string::npos);
        }
        // Each command must still succeed and say on standard error which values it refused,
        // quoting them.
        EXPECT_NE(r.err.find("neither paths on the site nor http: or https: addresses"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("data:text/javascript"), std::string::npos) << r.err;
    }
    // An ordinary widget says nothing and keeps its address.
    const CProcessResult r = Run({"code", ordinary, "--player"});
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("codebase=\"https://example.com/a/\""), std::string::npos);
}

// A process that has ended: its number and when it started (read while it
// is still there to be read, so that another process given the number later
// is told apart from it).
std::pair<long, unsigned long long> EndedProcess()
{
    // The child leaves at once. waitid with WNOWAIT waits for it but leaves it unreaped, so its
    // start time can still be read.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitid(P_PID, id_t(child), nullptr, WEXITED | WNOWAIT);
    const unsigned long long started = ProcessStartTime(long(child));
    ::waitpid(child, nullptr, 0);
    return {long(child), started};
}

// Two lowercase hex digits per byte, high half first: "a/" gives "612f". The journal lines below
// use it to hold paths.
std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (unsigned char c : bytes)
        hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    return hex;
}

TEST_F(GlintraHostile, WhatAKilledNewPageLeftIsRemovedByTheNextRun)
{
    CTempDir state;
    // XDG_STATE_HOME points at a fresh folder, so the journal of resource files that the runs read
    // and write is the test's own.
    CScopedEnv stateHome("XDG_STATE_HOME", state.Path());
    const std::string in = HandMade(work / "in.pgt", "m_ShowText-0 = Hello\r\n");
    CTempDir site;
    // The user's own file of the first name stays whatever happens.
    ASSERT_TRUE(WriteText(site / "page.respgt", "the user's own"));
    for (int run = 0; run < 3; ++run) {
        // The library named by GLINTRA_KILL_BEFORE_DELETE is preloaded into each run, and a run
        // that still exits 0 fails the test.
        const CProcessResult killed =
            RunProcess({"env", std::string("LD_PRELOAD=") + GLINTRA_KILL_BEFORE_DELETE, server.Glintra(), "new-page", in,
                        site / "page.htm", "--no-player"},
                       scratch);
        ASSERT_NE(killed.exitCode, 0) << "the run was not killed";
    }
    ASSERT_FALSE(FindFiles(site.Path(), "page-*.respgt").empty()) << "the killed runs left their resource files";
    const CProcessResult r = Run({"new-page", in, site / "page.htm", "--no-player"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The next ordinary run removes every page-*.respgt the killed runs left, yet keeps the user's
    // page.respgt.
    EXPECT_EQ(FindFiles(site.Path(), "*.respgt"), std::vector<std::string>{"page.respgt"});
    EXPECT_EQ(ReadText(site / "page.respgt"), "the user's own");
    // No hidden file may be left in the site folder either.
    for (const std::string& name : FindFiles(site.Path(), ".*"))
        ADD_FAILURE() << "left behind: " << name;
}

TEST_F(GlintraHostile, OnlyTheFileAKilledRunWroteIsTakenForItsOwn)
{
    CTempDir state;
    CScopedEnv stateHome("XDG_STATE_HOME", state.Path());
    CTempDir site;
    const std::string pgt = "========== Description Part Begin ==========\r\nProgID = PageletServer.Glintra\r\n";
    // A file's identity is its device, inode, modification time in nanoseconds and size. A claim
    // that learnt its file records these four numbers, otherwise four zeros.
    const auto identity = [](const std::string& path) {
        struct stat st{};
        ::stat(path.c_str(), &st);
        return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
               std::to_string((long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec) + " " +
               std::to_string(st.st_size);
    };
    const auto [ended, endedStart] = EndedProcess();
    const long self = long(::getpid());
    const long long now = (long long)std::time(nullptr);
    struct Case {
        const char* name;
        std::string contents;
        long process;
        long long claimedAt;
        bool knownFile;  // the claim learnt which file it wrote
        bool removed;
    };
    // Only claims of a process that has ended are acted on, and then only for files that look like
    // the program's own. A claim made an hour from now is later than the file, so that file is
    // kept.
    const Case cases[] = {
        {"written.respgt", pgt, ended, now - 10, true, true},
        {"unrecorded.respgt", pgt, ended, now - 10, false, true},
        {"mine.respgt", "the user's own", ended, now - 10, false, false},
        {"older.respgt", pgt, ended, now + 3600, false, false},
        {"running.respgt", pgt, self, now - 10, true, false},
    };
    std::string journal;
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteText(site / c.name, c.contents));
        // Journal line: process, its start time, claim time, identity, hex path. Every process
        // here other than the test itself is the ended one.
        journal += std::to_string(c.process) + " " +
                   std::to_string(c.process == self ? ProcessStartTime(self) : endedStart) + " " +
                   std::to_string(c.claimedAt) + " " + (c.knownFile ? identity(site / c.name) : "0 0 0 0") + " " +
                   Hex(site / c.name) + "\n";
    }
    // The file a claim wrote, replaced since by the user's own of that name.
    const std::string userFile = site / "written-then-mine.respgt";
    ASSERT_TRUE(WriteText(userFile, pgt));
    journal += std::to_string(ended) + " " + std::to_string(endedStart) + " " + std::to_string(now - 10) + " " +
               identity(userFile) + " " + Hex(userFile) + "\n";
    // The user's file may well get the same inode number; it is made later.
    ASSERT_TRUE(::unlink(userFile.c_str()) == 0 && WriteText(userFile, pgt));
    // Setting the time 5 s ahead makes the new file's identity differ from the recorded one even
    // when the inode number comes back.
    const timespec later[2] = {{now + 5, 0}, {now + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, userFile.c_str(), later, 0), 0);
    // A line that cannot be read must not stop the cleanup of the others.
    journal += "a damaged line\n";
    ASSERT_TRUE(CreateFolderPath(state / "PallimaGlintra"));
    ASSERT_TRUE(WriteText(state / "PallimaGlintra/resource-files", journal));

    const std::string in = HandMade(work / "in.pgt", "");
    CTempDir other;
    // new-page writes into an unrelated folder; the cleanup works from the journal alone.
    ASSERT_EQ(Run({"new-page", in, other / "p.htm"}).exitCode, 0);
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(site / c.name), !c.removed) << c.name;
    EXPECT_TRUE(FileExists(userFile));
    // The running process's claim stays; the others went with their files.
    const std::string left = ReadText(state / "PallimaGlintra/resource-files");
    EXPECT_NE(left.find(Hex(site / "running.respgt")), std::string::npos) << left;
    EXPECT_EQ(left.find(Hex(site / "written.respgt")), std::string::npos) << left;
}

TEST_F(GlintraHostile, OutputsThatAreNoPlainFilesAreRefusedAndLeftAlone)
{
    const std::string in = HandMade(work / "in.pgt", "");
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        unsigned type;
    };
    std::vector<Case> cases = {
        {"a named pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, S_IFIFO},
        {"a folder", [](const std::string& p) { return CreateFolder(p); }, S_IFDIR},
        {"a socket",
         [](const std::string& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The address was zeroed, and strncpy copies at most one byte less than the field, so
             // sun_path stays terminated.
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             // A path too long for sun_path cannot be bound and counts as not made.
             const bool made = p.size() < sizeof address.sun_path &&
                               ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return made;
         },
         S_IFSOCK},
    };
    // A device of its own (the one /dev/null is) where the system lets us
    // make one; the other kinds show the rule everywhere.
    {
        CTempDir probe;
        // The device is made once in a throwaway folder to learn whether mknod is allowed here
        // before adding the case.
        if (::mknod((probe / "dev").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            cases.push_back({"a character device",
                             [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
                             S_IFCHR});
    }
    for (const Case& c : cases) {
        for (const char* command : {"save", "new-page", "new"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            CTempDir site;
            const std::string target = site / "t";
            ASSERT_TRUE(c.make(target));
            // new takes only the output; save and new-page take the widget first.
            const CProcessResult r = std::string(command) == "new" ? Run({command, target}) : Run({command, in, target});
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
            // The refused output must keep its kind; none is replaced by a regular file.
            EXPECT_EQ(TypeOf(target), c.type) << "left as it was";
        }
    }
}

TEST_F(GlintraHostile, ALinkAsOutputIsWrittenThrough)
{
    const std::string in = HandMade(work / "in.pgt", "");
    CTempDir site, real;
    ASSERT_TRUE(WriteText(real / "page.htm", "old page"));
    ASSERT_EQ(::symlink((real / "page.htm").c_str(), (site / "page.htm").c_str()), 0);
    const CProcessResult r = Run({"new-page", in, site / "page.htm"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Unlike the support files above, a link given as the output itself stays a link, and the file
    // it leads to receives the page.
    EXPECT_EQ(TypeOf(site / "page.htm"), unsigned(S_IFLNK)) << "the link stays";
    EXPECT_EQ(ReadText(real / "page.htm").rfind("<HTML>", 0), 0u) << "the file it leads to is the page";
}

TEST_F(GlintraHostile, ControlCharactersOfAFileAreEscapedAndCut)
{
    // Terminal escape sequences followed by 100000 letters are handed to HandMade as its third
    // argument.
    const std::string progId = "\x1b]0;owned\x07\x1b[2J" + std::string(100000, 'A');
    const std::string in = HandMade(work / "in.pgt", "", progId.c_str());
    const CProcessResult r = Run({"html", in});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.err.find('\x07'), std::string::npos);
    // ESC and BEL appear as literal \x1b and \x07 text, and the 100000 letters are cut, so the
    // line stays under 2100 bytes.
    EXPECT_NE(r.err.find("\\x1b]0;owned\\x07"), std::string::npos) << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 2100u);
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
}

TEST_F(GlintraHostile, PipesAreNeverWaitedOn)
{
    // A support file that is a pipe counts as missing.
    ASSERT_EQ(::mkfifo((work / "sky.gif").c_str(), 0600), 0);
    const std::string in = HandMade(work / "in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n");
    CTempDir site;
    const CProcessResult save = Run({"save", in, site / "out.pgt", "--overwrite", "1"});
    EXPECT_EQ(save.exitCode, 0) << save.err;
    EXPECT_FALSE(PathIsTaken(site / "sky.gif"));

    // A registry file that is a pipe is unreadable, and never replaced.
    CTempDir settings;
    CScopedEnv registryDir("GLINTRA_REGISTRY_DIR", settings.Path());
    // The registry folder comes from GLINTRA_REGISTRY_DIR. Its classes_root.reg here is a pipe:
    // info treats it as unreadable, and register must fail without replacing it.
    ASSERT_EQ(::mkfifo((settings / "classes_root.reg").c_str(), 0600), 0);
    const CProcessResult info = Run({"info"});
    EXPECT_EQ(info.exitCode, 1) << info.err;
    EXPECT_NE(info.err.find("not registered"), std::string::npos) << info.err;
    const CProcessResult reg = Run({"register"});
    EXPECT_EQ(reg.exitCode, 1) << reg.err;
    EXPECT_NE(reg.err.find("the settings cannot be written"), std::string::npos) << reg.err;
    EXPECT_EQ(TypeOf(settings / "classes_root.reg"), unsigned(S_IFIFO));
}

// A registry file that is a link to a file of the user's that is no
// registry: register says so and leaves the link and the file as they were.
TEST_F(GlintraHostile, ARegistryLinkToAnotherFileIsLeftAlone)
{
    CTempDir settings, home;
    CScopedEnv registryDir("GLINTRA_REGISTRY_DIR", settings.Path());
    const std::string document = home / "notes.txt";
    ASSERT_TRUE(WriteText(document, "my notes\n"));
    ASSERT_EQ(::symlink(document.c_str(), (settings / "classes_root.reg").c_str()), 0);
    const CProcessResult r = Run({"register"});
    EXPECT_EQ(r.exitCode, 1);
    // The whole message is checked, with the link's target in canonical form so that links in the
    // temp folder's own path compare equal.
    EXPECT_EQ(r.err, "glintra: the settings cannot be written: " + settings / "classes_root.reg" + ": it is a link to " +
                         std::filesystem::canonical(document).string() + ", which is not a settings file (left as it was)\n");
    EXPECT_EQ(TypeOf(settings / "classes_root.reg"), unsigned(S_IFLNK));
    EXPECT_EQ(ReadText(document), "my notes\n");
}

// The registry on a file system mounted read-only, in a mount namespace of
// glintra's own: the error line gives the file system's reason, whether the
// folder is still to be made there or is the mount itself.
TEST_F(GlintraHostile, ARegistryOnAReadOnlyFileSystemSaysSo)
{
    CTempDir mountPoint;
    const auto onReadOnly = [&](const std::vector<std::string>& args) {
        // unshare -rm gives the command a user and a mount namespace of its own. It mounts a
        // read-only tmpfs on the folder passed as $0, then execs the rest of the arguments.
        std::vector<std::string> command = {"timeout", "60", "unshare", "-rm", "sh", "-c",
                                            "mount -t tmpfs -o ro tmpfs \"$0\" && exec \"$@\"", mountPoint.Path()};
        command.insert(command.end(), args.begin(), args.end());
        return RunProcess(command, scratch);
    };
    // If even true cannot run that way, the system gives no namespace for this, and the test is
    // skipped.
    if (const CProcessResult probe = onReadOnly({"true"}); probe.exitCode != 0)
        GTEST_SKIP() << "no mount namespace of our own to mount a read-only file system in: " << probe.err;
    const struct {
        const char* what;
        std::string folder;
        std::string reason;
    } cases[] = {
        {"a folder to be made there", mountPoint / "settings/registry", "its folder cannot be made"},
        {"the mount itself", mountPoint.Path(), "its lock file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScopedEnv registryDir("GLINTRA_REGISTRY_DIR", c.folder);
        const CProcessResult r = onReadOnly({server.Glintra(), "register"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.err.rfind("glintra: the settings cannot be written: " + c.folder + "/classes_root.reg: " + c.reason, 0),
                  0u) << r.err;
        // The message ends with the EROFS text right before its newline.
        EXPECT_EQ(r.err.find(std::strerror(EROFS)), r.err.size() - std::strlen(std::strerror(EROFS)) - 1) << r.err;
    }
}

TEST_F(GlintraHostile, ALockKeptByAnotherProgramEndsTheWaitWithAMessage)
{
    // The wait for the lock is cut to 300 ms so the refused run ends quickly.
    CScopedEnv wait("GLINTRA_REGISTRY_LOCK_WAIT_MS", "300");
    const std::string lockFile = registry.Folder() + "/classes_root.reg.lock";
    // O_CLOEXEC keeps glintra from inheriting the descriptor, so the lock ends with close.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    // The test holds the exclusive flock on the registry's lock file while unregister runs.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const CProcessResult r = Run({"unregister"});
    ::close(fd);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("the settings are locked by another program"), std::string::npos) << r.err;
    // Let go, the same command works.
    EXPECT_EQ(Run({"unregister"}).exitCode, 0);
}

TEST_F(GlintraHostile, SupportFilesThatCouldNotBeCopiedAreNamedAndFail)
{
    // The picture is larger than the file-size limit, the widget and the
    // page are smaller: the disk is "full" for the picture alone.
    ASSERT_TRUE(WriteText(work / "sky.gif", std::string(256 * 1024, 'p')));
    const std::string in = HandMade(work / "in.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n");
    for (const char* command : {"save", "new-page"}) {
        SCOPED_TRACE(command);
        CTempDir site;
        const std::string out = site / (std::string(command) == "save" ? "out.pgt" : "page.htm");
        // A limit of 64 blocks is well below the 256 KiB picture, and the widget and the page fit
        // under it. Because XFSZ is ignored, the write fails with EFBIG instead of killing the
        // process.
        const CProcessResult r = Run({command, in, out}, "64");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.out, "wrote " + out + "\n") << "the widget or page itself is written";
        EXPECT_NE(r.err.find("sky.gif (" + std::string(std::strerror(EFBIG)) + ")"), std::string::npos) << r.err;
        EXPECT_TRUE(FileExists(out));
        EXPECT_FALSE(FileExists(site / "sky.gif"));
        // The partial copy is removed, and no hidden temporary file remains beside the output.
        EXPECT_TRUE(FindFiles(site.Path(), ".*").empty()) << "no temporary file is left";
    }
}

TEST_F(GlintraHostile, NewPageLeavesTheUsersFilesAlone)
{
    ASSERT_TRUE(WriteText(work / "page.htm", "the picture"));
    ASSERT_TRUE(WriteText(work / "sky.gif", "sky"));
    // A widget whose picture is named page.htm, the same name as the page it will be written to.
    const std::string clashing = HandMade(work / "clash.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = page.htm\r\n");
    const std::string plain = HandMade(work / "plain.pgt", "m_PgBKType-0 = 0\r\nm_PgBKImg-0 = sky.gif\r\n");

    // A picture named like the page: nothing is written, old page or not.
    for (const bool oldPage : {false, true}) {
        CTempDir site;
        if (oldPage) {
            ASSERT_TRUE(WriteText(site / "page.htm", "old page"));
        }
        const CProcessResult r = Run({"new-page", clashing, site / "page.htm"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("page.htm"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("same name"), std::string::npos) << r.err;
        // Nothing is written: the site holds only the old page when there was one, and is empty
        // otherwise.
        EXPECT_EQ(FindFiles(site.Path(), "*").size(), oldPage ? 1u : 0u);
        if (oldPage) {
            EXPECT_EQ(ReadText(site / "page.htm"), "old page");
        }
    }

    // The user's own page.respgt (and page-2.respgt) stay.
    CTempDir site;
    ASSERT_TRUE(WriteText(site / "page.respgt", "mine"));
    ASSERT_TRUE(WriteText(site / "page-2.respgt", "mine too"));
    const CProcessResult r = Run({"new-page", plain, site / "page.htm"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadText(site / "page.respgt"), "mine");
    EXPECT_EQ(ReadText(site / "page-2.respgt"), "mine too");
    // New Page picks a .respgt name that is not taken for its copy and removes it afterwards, so
    // only the user's two remain.
    EXPECT_EQ(FindFiles(site.Path(), "*.respgt").size(), 2u) << "the one used for the copy is gone again";
    EXPECT_EQ(ReadText(site / "sky.gif"), "sky");
}

TEST_F(GlintraHostile, APageWithTextBeyondAsciiDeclaresUtf8)
{
    const std::string ascii = HandMade(work / "ascii.pgt", "m_ShowText-0 = Hello\r\n");
    const std::string german = HandMade(work / "german.pgt", "m_ShowText-0 = Gr\xc3\xbc\xc3\x9f" "e\r\n");
    CTempDir site;
    ASSERT_EQ(Run({"new-page", ascii, site / "a.htm"}).exitCode, 0);
    ASSERT_EQ(Run({"new-page", german, site / "g.htm"}).exitCode, 0);
    const std::string a = ReadText(site / "a.htm"), g = ReadText(site / "g.htm");
    EXPECT_EQ(a.find("charset"), std::string::npos);
    EXPECT_NE(g.find("Gr\xc3\xbc\xc3\x9f" "e"), std::string::npos);
    // 10 is the length of "</TITLE>\r\n", so the charset declaration must come right after the
    // title line.
    EXPECT_EQ(g.find("<meta charset=\"utf-8\">"), g.find("</TITLE>\r\n") + 10) << g.substr(0, 120);
}

TEST_F(GlintraHostile, ALargeFileCostsInProportionToWhatItHolds)
{
    // The peak memory of a command, in kilobytes, as GNU time measures it
    // (the test's own memory must not count, so it is not measured from here).
    const auto peakOf = [&](std::vector<std::string> command) {
        // GNU time prints the peak resident size in kilobytes, as "peak N", on standard error. The
        // last such mark is parsed, and -1 is returned when it is missing.
        command.insert(command.begin(), {"/usr/bin/time", "-f", "peak %M"});
        const CProcessResult r = RunProcess(command, scratch);
        const size_t at = r.err.rfind("peak ");
        EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 300);
        return std::make_pair(at == std::string::npos ? -1L : std::stol(r.err.substr(at + 5)), r.out.size());
    };
    // What the program costs for a small widget is the yardstick.
    const std::string small = HandMade(work / "small.pgt", "m_ShowText-0 = Hello\r\n");
    // The small widget's peak is subtracted from each later peak, so only what the file's contents
    // cost is bounded.
    const long base = peakOf({server.Glintra(), "html", small}).first;
    ASSERT_GT(base, 0);
    // A widget padded with a million junk lines that declares two billion
    // banners, and one that names a banner by a single short key on each of
    // its lines.
    std::string junk = "m_ShowText-0 = Hello\r\nm_nTotalPages = 2147483647\r\n";
    std::string sparse = junk;
    for (int i = 0; i < 1000000; ++i)
        junk += "junk" + std::to_string(i) + " = x\r\n";
    for (int i = 0; i < 500000; ++i)
        sparse += "m_PgDelay-" + std::to_string(i) + " = 1\r\n";
    for (const auto& [name, parameters] : {std::pair{"junk.pgt", junk}, std::pair{"sparse.pgt", sparse}}) {
        SCOPED_TRACE(name);
        const std::string in = HandMade(work / name, parameters);
        const long long size = ReadText(in).size();
        CTempDir site;
        const std::vector<std::vector<std::string>> commands = {
            {server.Glintra(), "html", in}, {server.Glintra(), "new-page", in, site / "page.htm"}};
        for (const auto& command : commands) {
            SCOPED_TRACE(command[1]);
            const auto [peak, printed] = peakOf(command);
            ASSERT_GT(peak, 0);
            // The extra memory, in bytes, may be at most four times the file's size, and the
            // printed HTML at most twice it.
            EXPECT_LE((peak - base) * 1024, 4 * size) << "peak " << peak << " KB for a file of " << size << " bytes";
            EXPECT_LE((long long)printed, 2 * size) << "what html printed";
        }
        // site/page.htm is left by the last new-page run; the page is bounded by twice the
        // widget's size too.
        EXPECT_LE((long long)ReadText(site / "page.htm").size(), 2 * size);
    }
}

TEST_F(GlintraHostile, APageThatSaysUtf8IsUtf8)
{
    // Widgets made on older systems hold Windows-1252 text.
    const std::string in = HandMade(work / "old.pgt", "m_ShowText-0 = Caf\xe9 \x80 \x93 Gr\xc3\xbc\xc3\x9f" "e\r\n");
    CTempDir site;
    ASSERT_EQ(Run({"new-page", in, site / "page.htm"}).exitCode, 0);
    const std::string page = ReadText(site / "page.htm");
    EXPECT_TRUE(IsValidUtf8(page));
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    // Single bytes above ASCII are re-encoded, for example \xe9 to \xc3\xa9, while the UTF-8
    // sequence already in the text stays as it was.
    EXPECT_NE(page.find("Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9c Gr\xc3\xbc\xc3\x9f" "e"), std::string::npos);
    // Copy Code's text is the same; the block of the design itself keeps
    // the file's bytes.
    const CProcessResult code = Run({"code", in});
    EXPECT_TRUE(IsValidUtf8(code.out));
    EXPECT_NE(code.out.find("Caf\xc3\xa9 \xe2\x82\xac"), std::string::npos);
    // The html command's output keeps the file's original bytes, \xe9 and \x80 included.
    EXPECT_NE(Run({"html", in}).out.find("Caf\xe9 \x80 \x93 Gr\xc3\xbc"), std::string::npos);
}

} // namespace
