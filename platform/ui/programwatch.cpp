#include "platform/ui/programwatch.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Often enough that a failure is said at once; seldom enough to cost
// nothing. Once its first seconds are over a program is only looked at to
// be reaped.
constexpr std::chrono::milliseconds kPollInWindow{100};
constexpr std::chrono::milliseconds kPollAfterWindow{1000};

// What a program may write to its standard error: a browser that logs for
// hours would otherwise fill the memory with it. Only the start is read.
constexpr off_t kErrorFileSize = 1 << 20;
constexpr size_t kErrorReadSize = 64 * 1024;

void CloseFile(int& file)
{
    if (file >= 0)
        ::close(file);
    file = -1;
}

// A file with no name, for the program's standard error. In memory, sized
// once and sealed so that it cannot grow; the file system's temporary
// folder where memory files are not to be had; else nothing is kept.
int OpenErrorFile()
{
    int file = ::memfd_create("glintra-program-stderr", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file >= 0) {
        if (::ftruncate(file, kErrorFileSize) == 0)
            ::fcntl(file, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
        return file;
    }
    file = ::open(QDir::tempPath().toLocal8Bit().constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file >= 0)
        return file;
    return ::open("/dev/null", O_RDWR | O_CLOEXEC);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The first line of what the program wrote that is not blank, without the
// blanks around it.
std::string FirstErrorLine(int file)
{
    std::string head(kErrorReadSize, '\0');
    const ssize_t read = file >= 0 ? ::pread(file, head.data(), head.size(), 0) : -1;
    if (read <= 0)
        return {};
    head.resize(size_t(read));
    // The memory file was sized beforehand: what was never written reads
    // as NULs.
    head.resize(std::min(head.find('\0'), head.size()));
    std::string_view rest(head);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        if (!line.empty())
            return std::string(line);
    }
    return {};
}

} // namespace

CProgramWatch::CProgramWatch()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
}

CProgramWatch::~CProgramWatch()
{
    m_timer.stop();
    for (CChild& child : m_children)
        CloseFile(child.errorFile);
}

bool CProgramWatch::Start(const std::string& program, const std::vector<std::string>& arguments,
                          ProgramFailureReport report)
{
    if (program.empty()) {
        errno = ENOENT;
        return false;
    }
    int errorFile = OpenErrorFile();

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (errorFile >= 0)
        ::posix_spawn_file_actions_adddup2(&actions, errorFile, STDERR_FILENO);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    // Its own session, so that it outlives us and our terminal; signals as
    // a fresh program has them, whatever this one blocks or ignores.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        CloseFile(errorFile);
        errno = failed;
        return false;
    }
    m_children.push_back({pid, errorFile, std::chrono::steady_clock::now() + m_window, std::move(report)});
    Schedule();
    return true;
}

void CProgramWatch::Schedule()
{
    if (m_children.empty()) {
        m_timer.stop();
        return;
    }
    const bool watching = std::any_of(m_children.begin(), m_children.end(),
                                      [](const CChild& child) { return bool(child.report); });
    const int interval = int((watching ? kPollInWindow : kPollAfterWindow).count());
    if (!m_timer.isActive() || m_timer.interval() != interval)
        m_timer.start(interval);
}

void CProgramWatch::Poll()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<ProgramFailureReport, CProgramFailure>> due;
    for (auto it = m_children.begin(); it != m_children.end();) {
        int status = 0;
        const pid_t ended = ::waitpid(it->pid, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR)) {
            // Still running after its first seconds: it started well. What
            // it says from now on is its own business.
            if (it->report && now >= it->deadline) {
                it->report = nullptr;
                CloseFile(it->errorFile);
            }
            ++it;
            continue;
        }
        // Ended (or reaped by someone else, when children are not ours to
        // wait for): it is done with either way.
        if (ended == it->pid && it->report &&
            (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0))) {
            CProgramFailure failure;
            failure.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
            failure.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            failure.firstErrorLine = FirstErrorLine(it->errorFile);
            due.emplace_back(std::move(it->report), std::move(failure));
        }
        CloseFile(it->errorFile);
        it = m_children.erase(it);
    }
    Schedule();
    // Last: a report shows a message box, whose event loop polls again.
    for (auto& [report, failure] : due)
        report(failure);
}
