// The platform's file writer and copier against what a user's disk may hold
// in the place of a file: pipes, devices, sockets, folders and links; writers
// that are killed half-way; and the order in which a durable save reaches the
// disk.
#include "platform/base/files.h"
#include "tests/platform/boundedchild.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Every entry of a folder, dotted ones and links included, sorted.
std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

unsigned TypeOf(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & S_IFMT) : 0u;
}

std::string LinkText(const std::string& path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// ---------------------------------------------------------------------------
// Targets that are not regular files.

enum class ENode { Folder, Pipe, Device, Socket, LinkToPipe };

struct CNodeCase {
    ENode node;
    const char* name;
    unsigned typeSeen;  // what the writer finds there, links followed
};

void PrintTo(const CNodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class NonRegularTarget : public ::testing::TestWithParam<CNodeCase> {
protected:
    // Puts the node at dir/target; "" when made, else why not.
    std::string Make(ENode node)
    {
        const std::string target = dir / "target";
        switch (node) {
        case ENode::Folder:
            return CreateFolder(target) ? "" : "mkdir failed";
        case ENode::Pipe:
            return ::mkfifo(target.c_str(), 0600) == 0 ? "" : "mkfifo failed";
        case ENode::LinkToPipe:
            return ::mkfifo((dir / "pipe").c_str(), 0600) == 0 && ::symlink("pipe", target.c_str()) == 0
                       ? ""
                       : "mkfifo or symlink failed";
        case ENode::Device:
            // The null device's numbers, made in the test's own folder: the
            // system's /dev/null is never the target.
            if (::mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                return std::string("mknod is refused here: ") + std::strerror(errno);
            return "";
        case ENode::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (fd < 0 || target.size() >= sizeof address.sun_path)
                return "no socket";
            std::strcpy(address.sun_path, target.c_str());
            const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            return bound ? "" : "bind failed";
        }
        }
        return "unknown node";
    }

    CTempDir dir;
};

TEST_P(NonRegularTarget, IsRefusedWithTheReasonAndLeftAlone)
{
    const CNodeCase& c = GetParam();
    if (const std::string whyNot = Make(c.node); !whyNot.empty()) {
        if (c.node == ENode::Device)
            GTEST_SKIP() << whyNot;
        FAIL() << whyNot;
    }
    const std::string target = dir / "target";
    const unsigned before = TypeOf(target);
    const std::vector<std::string> entries = EntriesOf(dir.Path());
    ASSERT_TRUE(WriteText(dir / "source", "copied text"));

    ClearLastFileError();
    EXPECT_FALSE(WriteFileAtomically(target, "written text"));
    const CFileError error = LastFileError();
    EXPECT_EQ(error.reason, EFileError::NotRegularFile);
    EXPECT_EQ(error.fileType, c.typeSeen);
    EXPECT_NE(DescribeFileError(error).find("not a regular file"), std::string::npos) << DescribeFileError(error);

    // A copy replaces a link rather than go through it (it must stay in its
    // folder); anything else is refused like a write.
    const bool link = c.node == ENode::LinkToPipe;
    if (!link) {
        ClearLastFileError();
        EXPECT_FALSE(CopyFileReplacing(dir / "source", target));
        EXPECT_EQ(LastFileError().reason, EFileError::NotRegularFile);
    }

    CAtomicFile file;
    EXPECT_FALSE(file.Open(target));
    EXPECT_EQ(file.Error().reason, EFileError::NotRegularFile);
    EXPECT_FALSE(file.Write("x"));
    EXPECT_FALSE(file.Commit());

    // The node is still what it was, and nothing was left beside it.
    EXPECT_EQ(TypeOf(target), before);
    if (c.node == ENode::LinkToPipe) {
        EXPECT_EQ(LinkText(target), "pipe");
        EXPECT_EQ(TypeOf(dir / "pipe"), unsigned(S_IFIFO));
    }
    std::vector<std::string> expected = entries;
    expected.push_back("source");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntriesOf(dir.Path()), expected);
    if (link) {
        EXPECT_TRUE(CopyFileReplacing(dir / "source", target));
        EXPECT_EQ(TypeOf(target), unsigned(S_IFREG));
        EXPECT_EQ(ReadText(target), "copied text");
        EXPECT_EQ(TypeOf(dir / "pipe"), unsigned(S_IFIFO));
    }
}

INSTANTIATE_TEST_SUITE_P(Nodes, NonRegularTarget,
                         ::testing::Values(CNodeCase{ENode::Folder, "Folder", S_IFDIR},
                                           CNodeCase{ENode::Pipe, "Pipe", S_IFIFO},
                                           CNodeCase{ENode::Device, "Device", S_IFCHR},
                                           CNodeCase{ENode::Socket, "Socket", S_IFSOCK},
                                           CNodeCase{ENode::LinkToPipe, "LinkToPipe", S_IFIFO}),
                         [](const ::testing::TestParamInfo<CNodeCase>& info) { return info.param.name; });

// A pipe as the source, or as a file to read, is refused at once: opening it
// for reading would wait for a writer that never comes.
TEST(RegularFilesOnly, PipesAreNeitherReadNorCopied)
{
    CTempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string copy = dir / "copy";
    const CChildOutcome outcome = RunInChildWithin(std::chrono::seconds(10), [&] {
        std::string text = "stale";
        ClearLastFileError();
        if (ReadWholeFile(pipe, text) || !text.empty())
            return 1;
        if (LastFileError().reason != EFileError::NotRegularFile)
            return 2;
        ClearLastFileError();
        if (CopyFileReplacing(pipe, copy) || LastFileError().reason != EFileError::NotRegularFile)
            return 3;
        return 0;
    });
    ASSERT_TRUE(outcome.finished) << "reading or copying a pipe waited for a writer";
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"pipe"});
    EXPECT_EQ(TypeOf(pipe), unsigned(S_IFIFO));
}

// ---------------------------------------------------------------------------
// Symbolic links are written through.

TEST(AtomicFileLinks, TheFileALinkLeadsToIsReplacedAndTheLinkStays)
{
    struct CLinkCase {
        const char* name;
        const char* link;  // in links/, leading to real/...
        const char* hop;   // a second link in links/ the first one names, or null
        const char* file;  // the file in real/ that the write lands in
        bool exists;
    };
    CTempDir scratch;
    const std::string absolute = scratch / "absolute/real/w.pgt";
    const CLinkCase cases[] = {
        {"relative", "../real/w.pgt", nullptr, "w.pgt", true},
        {"absolute", nullptr, nullptr, "w.pgt", true},
        {"chain of two", "hop", "../real/w.pgt", "w.pgt", true},
        {"dangling", "../real/new.pgt", nullptr, "new.pgt", false},
    };
    for (const CLinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = scratch / c.name;
        const std::string real = base + "/real", links = base + "/links";
        ASSERT_TRUE(CreateFolderPath(real) && CreateFolderPath(links));
        if (c.exists) {
            ASSERT_TRUE(WriteText(real + "/" + c.file, "old"));
            ASSERT_EQ(::chmod((real + "/" + c.file).c_str(), 0640), 0);
        }
        const std::string link = links + "/w.pgt";
        const std::string linkText = c.link ? c.link : absolute;
        ASSERT_EQ(::symlink(linkText.c_str(), link.c_str()), 0);
        if (c.hop) {
            ASSERT_EQ(::symlink(c.hop, (links + "/hop").c_str()), 0);
        }
        const std::vector<std::string> linkEntries = EntriesOf(links);

        {
            // The temporary is made in the folder of the file it replaces, so
            // that the rename stays inside one folder and one file system.
            CAtomicFile open;
            ASSERT_TRUE(open.Open(link));
            const std::vector<std::string> realEntries = EntriesOf(real);
            ASSERT_EQ(realEntries.size(), c.exists ? 2u : 1u);
            EXPECT_EQ(realEntries[0].rfind(std::string(".") + c.file + ".glintra-tmp-", 0), 0u) << realEntries[0];
            EXPECT_EQ(EntriesOf(links), linkEntries);
        }

        ASSERT_TRUE(WriteFileAtomically(link, "new")) << DescribeFileError(LastFileError());
        EXPECT_EQ(TypeOf(link), unsigned(S_IFLNK));
        EXPECT_EQ(LinkText(link), linkText);
        EXPECT_EQ(ReadText(real + "/" + c.file), "new");
        EXPECT_EQ(EntriesOf(real), std::vector<std::string>{c.file});
        EXPECT_EQ(EntriesOf(links), linkEntries);
        if (c.exists) {
            struct stat st{};
            ASSERT_EQ(::stat((real + "/" + c.file).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0640u);
        }
        // A copy into the links' folder stays in it: the link is replaced by
        // the copy and the file it led to keeps what it had.
        ASSERT_TRUE(WriteText(base + "/source", "copied"));
        ASSERT_TRUE(CopyFileReplacing(base + "/source", link));
        EXPECT_EQ(TypeOf(link), unsigned(S_IFREG));
        EXPECT_EQ(ReadText(link), "copied");
        EXPECT_EQ(ReadText(real + "/" + c.file), "new");
    }
}

// ---------------------------------------------------------------------------
// Temporaries of writers that were killed.

// The temporaries in the folder that belong to the target, by the process
// number in their names.
std::vector<std::string> TemporariesOf(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    for (const std::string& entry : EntriesOf(folder)) {
        if (entry != name && entry.rfind("." + name + ".", 0) == 0)
            found.push_back(entry);
    }
    return found;
}

// A child that starts saving each target, writes part of it and then stops
// for good without committing: killed, or waiting to be killed.
pid_t StartWriter(const std::vector<std::string>& targets, bool stayAlive)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        std::vector<CAtomicFile> files(targets.size());
        for (size_t i = 0; i < targets.size(); ++i) {
            if (!files[i].Open(targets[i]) || !files[i].Write("half of the new text") ||
                std::fflush(files[i].Stream()) != 0)
                ::_exit(1);
        }
        if (::write(ready[1], "r", 1) != 1)
            ::_exit(2);
        if (!stayAlive)
            ::raise(SIGKILL);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

// Kills and reaps a child when the test leaves, by failure or not: a
// writer left waiting would keep the test's output open for ever.
class CChildGuard {
public:
    explicit CChildGuard(pid_t pid) : m_pid(pid) {}
    ~CChildGuard() { Kill(); }
    void Kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid;
};

TEST(AtomicFileTemporaries, AKilledSaveLeavesOneThatTheNextSaveOfThatFileRemoves)
{
    CTempDir dir;
    const std::string target = dir / "w.pgt", other = dir / "other.pgt";
    ASSERT_TRUE(WriteText(target, "old"));
    ASSERT_TRUE(WriteText(other, "other"));

    const pid_t killed = StartWriter({target, other}, false);
    ASSERT_GT(killed, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const auto named = [](const std::vector<std::string>& names, pid_t pid) {
        const std::string prefix = ".w.pgt.glintra-tmp-" + std::to_string(pid) + "-";
        return names.size() == 1 && names[0].rfind(prefix, 0) == 0;
    };
    // Named as ours and by their process.
    EXPECT_TRUE(named(TemporariesOf(dir.Path(), "w.pgt"), killed));
    EXPECT_EQ(TemporariesOf(dir.Path(), "other.pgt").size(), 1u);
    EXPECT_EQ(ReadText(target), "old");

    // The next save of that file, even one that is itself cut short, takes
    // the killed writer's temporary away, and only that: the other file's
    // stays until that file is saved.
    CChildGuard running(StartWriter({target}, true));
    const std::vector<std::string> whileRunning = TemporariesOf(dir.Path(), "w.pgt");
    ASSERT_EQ(whileRunning.size(), 1u);
    EXPECT_EQ(whileRunning[0].find(".w.pgt.glintra-tmp-" + std::to_string(killed) + "-"), std::string::npos);
    EXPECT_EQ(TemporariesOf(dir.Path(), "other.pgt").size(), 1u);

    // A writer that is still running keeps its temporary.
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(TemporariesOf(dir.Path(), "w.pgt"), whileRunning);

    // Once that writer has ended too, its temporary goes with the next save.
    running.Kill();
    ASSERT_TRUE(WriteFileAtomically(target, "newer"));
    EXPECT_TRUE(TemporariesOf(dir.Path(), "w.pgt").empty());
    ASSERT_TRUE(CopyFileReplacing(target, other));
    EXPECT_TRUE(TemporariesOf(dir.Path(), "other.pgt").empty());
    EXPECT_EQ(EntriesOf(dir.Path()), (std::vector<std::string>{"other.pgt", "w.pgt"}));
}

// ---------------------------------------------------------------------------
// What a durable save asks of the disk, and in which order. This program puts
// its own fsync, fdatasync and rename in front of the C library's (the
// platform library finds them here first) and notes each call while asked to.

struct CDiskEvent {
    std::string call;  // "sync" or "rename"
    std::string path;  // what was synced; where a rename went
    std::string from;  // where a rename came from
    bool operator==(const CDiskEvent&) const = default;
};

bool g_bRecording = false;
std::vector<CDiskEvent> g_events;

std::string OpenPath(int fd)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    if (g_bRecording)
        g_events.push_back({"sync", OpenPath(fd), {}});
    static const auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    if (g_bRecording)
        g_events.push_back({"sync", OpenPath(fd), {}});
    static const auto real = Next<int (*)(int)>("fdatasync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (g_bRecording)
        g_events.push_back({"rename", to, from});
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

namespace {

class DiskOrder : public ::testing::Test {
protected:
    void TearDown() override { g_bRecording = false; }
    std::vector<CDiskEvent> Record(const std::function<bool()>& work)
    {
        g_events.clear();
        g_bRecording = true;
        const bool ok = work();
        g_bRecording = false;
        EXPECT_TRUE(ok) << DescribeFileError(LastFileError());
        return g_events;
    }
    std::string Real(const std::string& path)
    {
        char buffer[PATH_MAX];
        return ::realpath(path.c_str(), buffer) ? buffer : path;
    }
    CTempDir dir;
};

TEST_F(DiskOrder, ADurableSaveSyncsTheFileThenRenamesThenSyncsTheFolder)
{
    const std::string folder = Real(dir.Path());
    ASSERT_TRUE(CreateFolder(dir / "real"));
    ASSERT_TRUE(WriteText(dir / "real/w.pgt", "old"));
    ASSERT_EQ(::symlink("real/w.pgt", (dir / "link.pgt").c_str()), 0);
    struct CCase {
        const char* name;
        std::string path;    // what the save is given
        std::string target;  // the file it replaces
    };
    const CCase cases[] = {
        {"new file", dir / "new.pgt", folder + "/new.pgt"},
        {"through a link", dir / "link.pgt", folder + "/real/w.pgt"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CDiskEvent> events = Record([&] { return WriteFileAtomically(c.path, "new"); });
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].call, "sync");
        EXPECT_EQ(events[1].call, "rename");
        EXPECT_EQ(PathFileName(events[1].from), PathFileName(events[0].path)) << "the synced file is the one renamed";
        EXPECT_EQ(Real(events[1].path), c.target);
        EXPECT_EQ(events[2], (CDiskEvent{"sync", PathFolder(c.target), {}}));
    }
}

TEST_F(DiskOrder, ACopyDoesNotWaitForTheDisk)
{
    ASSERT_TRUE(WriteText(dir / "source", "bytes"));
    const std::vector<CDiskEvent> events = Record([&] { return CopyFileReplacing(dir / "source", dir / "copy"); });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].call, "rename");
    EXPECT_EQ(ReadText(dir / "copy"), "bytes");
}

} // namespace
