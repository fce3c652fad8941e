#include "platform/registry/registrystore.h"

#include "platform/base/files.h"
#include "platform/base/names.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads what is left of an open file.
bool ReadAll(int fd, std::string& text)
{
    text.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, size_t(n));
        else if (n == 0)
            return true;
        else if (errno != EINTR)
            return false;
    }
}

// The data file is opened without waiting: a pipe in its place would keep
// the open waiting for a writer. Whoever opens it refuses anything but a
// regular file before a byte is read.
int OpenData(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

constexpr std::chrono::milliseconds kDefaultLockWait{5000};

thread_local CRegistryWriteError t_lastWriteError;

LONG Failed(LONG code, const std::string& file, std::string reason)
{
    t_lastWriteError = {code, file, std::move(reason)};
    return code;
}

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

// Where a link leads in the end, for a message: the file's real path, or the
// link's own text when that cannot be had.
std::string LinkTarget(const std::string& path)
{
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string target = real;
        std::free(real);
        return target;
    }
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : path;
}

bool IsLink(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

CRegistryWriteError CRegistryStore::LastWriteError()
{
    return t_lastWriteError;
}

void CRegistryStore::ClearLastWriteError()
{
    t_lastWriteError = {};
}

void CRegistryStore::SetLockWait(std::optional<std::chrono::milliseconds> wait)
{
    std::lock_guard lock(m_mutex);
    m_lockWait = wait;
}

std::chrono::milliseconds CRegistryStore::LockWait() const
{
    if (m_lockWait)
        return *m_lockWait;
    if (const char* text = std::getenv("GLINTRA_REGISTRY_LOCK_WAIT_MS"); text && *text) {
        long long milliseconds = 0;
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, milliseconds);
        if (error == std::errc() && stop == end && milliseconds >= 0)
            return std::chrono::milliseconds(milliseconds);
    }
    return kDefaultLockWait;
}

CRegistryStore::ELock CRegistryStore::LockExclusive(int fd, const std::string& lockPath)
{
    using Clock = std::chrono::steady_clock;
    const auto wait = LockWait();
    const Clock::time_point start = Clock::now();
    // Right after a wait for this lock ran out, one try is all: the program
    // that holds it has not let go for a whole wait.
    const bool tryOnce = m_gaveUpOn == lockPath && start - m_gaveUpAt < wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_gaveUpOn.clear();
            return ELock::Taken;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return ELock::Failed;
        const Clock::time_point now = Clock::now();
        if (tryOnce || now - start >= wait) {
            m_gaveUpOn = lockPath;
            m_gaveUpAt = now;
            return ELock::Held;
        }
        // The lock is polled: a blocking wait cannot be given a time limit
        // without signals, which a library must not take from its program.
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, wait - (now - start)));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

std::string RegistryDirectory()
{
    std::string folder;
    if (const char* dir = std::getenv("GLINTRA_REGISTRY_DIR"); dir && *dir) {
        folder = dir;
    } else {
        folder = UserBaseFolder("XDG_CONFIG_HOME", ".config");
        folder += "/" + std::string(kUserFolderName) + "/registry";
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

CRegistryStore& CRegistryStore::Instance()
{
    static CRegistryStore store;
    return store;
}

const char* CRegistryStore::RootName(ERegistryRoot root)
{
    switch (root) {
    case ERegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case ERegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case ERegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    }
    return "";
}

const char* CRegistryStore::FileName(ERegistryRoot root)
{
    switch (root) {
    case ERegistryRoot::ClassesRoot:
        return "classes_root.reg";
    case ERegistryRoot::LocalMachine:
        return "local_machine.reg";
    case ERegistryRoot::CurrentUser:
        return "current_user.reg";
    }
    return "";
}

std::string CRegistryStore::FilePath(ERegistryRoot root)
{
    return WithTrailingSlash(RegistryDirectory()) + FileName(root);
}

bool CRegistryStore::IdentityOf(int fd, CFileIdentity& identity)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.modified = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    identity.statusChanged = (long long)st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return true;
}

void CRegistryStore::Remember(ERegistryRoot root, const std::string& path, std::shared_ptr<const CRegistryHive> hive)
{
    CCacheEntry& entry = m_cache[int(root)];
    entry = CCacheEntry{};
    CFileDescriptor fd(OpenData(path));
    if (fd.Valid() && IdentityOf(fd.Get(), entry.identity)) {
        entry.path = path;
        entry.hive = std::move(hive);
    }
}

std::shared_ptr<const CRegistryHive> CRegistryStore::Read(ERegistryRoot root)
{
    std::lock_guard lock(m_mutex);
    const std::string path = FilePath(root);
    CFileDescriptor fd(OpenData(path));
    CFileIdentity identity;
    if (!fd.Valid() || !IdentityOf(fd.Get(), identity))
        return std::make_shared<const CRegistryHive>();
    CCacheEntry& entry = m_cache[int(root)];
    if (entry.hive && entry.path == path && entry.identity == identity)
        return entry.hive;

    std::string text;
    if (!ReadAll(fd.Get(), text))
        return std::make_shared<const CRegistryHive>();
    auto hive = std::make_shared<CRegistryHive>();
    hive->Parse(text, RootName(root));
    entry.path = path;
    entry.identity = identity;
    entry.hive = hive;
    return hive;
}

LONG CRegistryStore::Modify(ERegistryRoot root, const Change& change)
{
    std::lock_guard lock(m_mutex);
    const std::string folder = RegistryDirectory();
    const std::string path = FilePath(root);
    if (!CreatePrivateFolderPath(folder))
        return Failed(ERROR_CANTWRITE, path, "its folder cannot be made: " + DescribeFileError(LastFileError()));
    const std::string lockPath = path + ".lock";
    CFileDescriptor lockFile(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!lockFile.Valid())
        return Failed(ERROR_CANTWRITE, path, "its lock file " + lockPath + " cannot be opened: " + ErrnoText(errno));
    switch (LockExclusive(lockFile.Get(), lockPath)) {
    case ELock::Taken:
        break;
    case ELock::Held:
        return Failed(ERROR_LOCK_VIOLATION, path, "another program holds its lock " + lockPath);
    case ELock::Failed:
        return Failed(ERROR_CANTWRITE, path, "its lock file " + lockPath + " cannot be locked: " + ErrnoText(errno));
    }

    // Always the file as it is now, never the cache: another process may have
    // replaced it with a version of the same size within the clock's grain.
    auto hive = std::make_shared<CRegistryHive>();
    // A link is written through, to the file it leads to; one that leads to
    // a file that is no registry (a user's document, a mistake) must never
    // have that file replaced by settings. A plain file of ours that lost its
    // header is still taken, so that a change repairs it.
    bool linkToOtherFile = false;
    {
        CFileDescriptor data(OpenData(path));
        if (data.Valid()) {
            std::string text;
            // A file that is there but cannot be read would be lost by
            // writing over it, and what is not a regular file is never
            // replaced by one.
            struct stat st{};
            if (::fstat(data.Get(), &st) != 0)
                return Failed(ERROR_CANTWRITE, path, ErrnoText(errno));
            if (!S_ISREG(st.st_mode))
                return Failed(ERROR_CANTWRITE, path,
                              DescribeFileError({EFileError::NotRegularFile, 0, unsigned(st.st_mode & S_IFMT)}));
            if (!ReadAll(data.Get(), text))
                return Failed(ERROR_CANTWRITE, path, "it cannot be read: " + ErrnoText(errno));
            hive->Parse(text, RootName(root));
            linkToOtherFile = !CRegistryHive::IsRegistryText(text) && IsLink(path);
        } else if (errno != ENOENT) {
            return Failed(ERROR_CANTWRITE, path, "it cannot be read: " + ErrnoText(errno));
        }
    }

    bool changed = false;
    const LONG result = change(*hive, changed);
    if (result != ERROR_SUCCESS || !changed)
        return result;
    if (linkToOtherFile)
        return Failed(ERROR_CANTWRITE, path,
                      "it is a link to " + LinkTarget(path) + ", which is not a settings file (left as it was)");
    if (!WriteFileAtomically(path, hive->ToText(RootName(root)))) {
        m_cache[int(root)] = CCacheEntry{};
        return Failed(ERROR_CANTWRITE, path, DescribeFileError(LastFileError()));
    }
    Remember(root, path, std::move(hive));
    return ERROR_SUCCESS;
}
