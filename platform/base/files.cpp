#include "platform/base/files.h"

#include "platform/base/asciicase.h"
#include "platform/base/names.h"
#include "platform/base/numbers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <filesystem>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CFileDescriptor::~CFileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string PathFileName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string PathFolder(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string PathFolderPrefix(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool FileExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathIsTaken(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

bool FolderExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

thread_local CFileError t_lastError;

bool FailWith(const CFileError& error)
{
    t_lastError = error;
    return false;
}

bool FailWithErrno()
{
    return FailWith({EFileError::System, errno, 0});
}

bool FailNotRegular(unsigned fileType)
{
    return FailWith({EFileError::NotRegularFile, 0, fileType});
}

// Opens a regular file for reading. O_NONBLOCK keeps the open itself from
// waiting for a writer when the path is a pipe; what is there is looked at
// before anything is read. No descriptor (and the reason set) for anything
// else.
CFileDescriptor OpenRegularForReading(const std::string& path)
{
    CFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        FailWithErrno();
        return fd;
    }
    struct stat st{};
    if (::fstat(fd.Get(), &st) != 0) {
        FailWithErrno();
        return CFileDescriptor();
    }
    if (!S_ISREG(st.st_mode)) {
        FailNotRegular(st.st_mode & S_IFMT);
        return CFileDescriptor();
    }
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

CUniqueFile OpenRegularFile(const std::string& path)
{
    CFileDescriptor fd = OpenRegularForReading(path);
    if (!fd.Valid())
        return nullptr;
    CUniqueFile file(::fdopen(fd.Get(), "rb"));
    if (file)
        fd.Release();  // the stream closes it now
    else
        FailWithErrno();
    return file;
}


std::string DescribeFileError(const CFileError& error)
{
    switch (error.reason) {
    case EFileError::None:
        return {};
    case EFileError::System:
        return std::strerror(error.code);
    case EFileError::NotRegularFile:
        break;
    case EFileError::OutsideFolder:
        return "it is a link that leads out of its folder";
    }
    const char* what = "something";
    switch (error.fileType) {
    case S_IFDIR: what = "a folder"; break;
    case S_IFIFO: what = "a named pipe"; break;
    case S_IFCHR: what = "a character device"; break;
    case S_IFBLK: what = "a block device"; break;
    case S_IFSOCK: what = "a socket"; break;
    case S_IFLNK: what = "a symbolic link"; break;
    default: break;
    }
    return std::string("it is ") + what + ", not a regular file";
}

std::string LastFileErrorText()
{
    const CFileError error = LastFileError();
    std::string text = DescribeFileError(error);
    if (error.reason == EFileError::NotRegularFile)
        text += " (left as it was)";
    return text;
}

std::string WithLastFileErrorText(const std::string& message)
{
    const std::string reason = LastFileErrorText();
    return reason.empty() ? message : message + "\n" + reason;
}

CFileError LastFileError()
{
    return t_lastError;
}

void ClearLastFileError()
{
    t_lastError = {};
}

namespace {

// The folder a file is looked for in: the text before its last '/', "/" for
// a file at the root, the current folder for a bare name.
std::string FolderLookedIn(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file's real path, when it lies in its folder; "" otherwise (and the
// reason set).
std::string RealPathInsideItsFolder(const std::string& path)
{
    const auto real = [](const std::string& p) {
        std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(p.c_str(), nullptr), &std::free);
        return resolved ? std::string(resolved.get()) : std::string();
    };
    const std::string file = real(path);
    if (file.empty()) {
        FailWithErrno();
        return {};
    }
    std::string folder = real(FolderLookedIn(path));
    if (folder.empty()) {
        FailWithErrno();
        return {};
    }
    if (folder.back() != '/')
        folder += '/';
    if (file.compare(0, folder.size(), folder) != 0) {
        FailWith({EFileError::OutsideFolder, 0, 0});
        return {};
    }
    return file;
}

} // namespace

bool FileLiesInItsFolder(const std::string& path)
{
    const std::string real = path.empty() ? std::string() : RealPathInsideItsFolder(path);
    return !real.empty() && FileExists(real);
}

bool CopyFileReplacing(const std::string& from, const std::string& to)
{
    const std::string source = from.empty() ? std::string() : RealPathInsideItsFolder(from);
    if (source.empty())
        return from.empty() ? FailWith({EFileError::System, ENOENT, 0}) : false;
    const CUniqueFile file = OpenRegularFile(source);
    std::FILE* in = file.get();
    if (!in)
        return false;
    CAtomicFile out;
    bool ok = out.Open(to, false, CAtomicFile::ELinks::Replace);
    char buffer[1 << 16];
    while (ok) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > 0)
            ok = out.Write(std::string_view(buffer, n));
        if (n < sizeof buffer) {
            if (ok && std::ferror(in))
                ok = FailWithErrno();
            break;
        }
    }
    return ok && out.Commit();
}

bool DeleteFileAt(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

bool CreateFolder(const std::string& path)
{
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

bool CreateFolderPath(const std::string& path)
{
    if (path.empty())
        return FailWith({EFileError::System, ENOENT, 0});
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (FolderExists(path))
        return true;
    // The reason is the one the folder's making gave: looking for the folder
    // afterwards says only that it is not there.
    return FailWith({EFileError::System, error ? error.value() : ENOTDIR, 0});
}

bool RemoveFolder(const std::string& path)
{
    return !path.empty() && ::rmdir(path.c_str()) == 0;
}

bool RemoveFolderTree(const std::string& path)
{
    // Links inside are removed, never followed.
    if (path.empty() || !PathIsTaken(path))
        return false;
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return !error && !PathIsTaken(path);
}

namespace {

bool MatchFrom(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one point of back-tracking per '*'.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchFilePattern(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    return MatchFrom(name, pattern);
}

std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.empty() ? "/" : folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code kind;
        if (MatchFilePattern(name, pattern) && it->is_regular_file(kind))  // links followed
            names.push_back(std::move(name));
    }
    return names;
}

bool ReadWholeStream(std::FILE* in, std::string& contents)
{
    contents.clear();
    // A file's size is known: it is read into place at once, without the
    // text growing (and being copied) on the way.
    struct stat st{};
    if (::fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        contents.resize(size_t(st.st_size));
        contents.resize(std::fread(contents.data(), 1, contents.size(), in));
        if (std::ferror(in))
            return false;
    }
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        contents.append(buffer, n);
    return !std::ferror(in);
}

bool ReadWholeFile(const std::string& path, std::string& contents)
{
    contents.clear();
    const CUniqueFile in = OpenRegularFile(path);
    return in && (ReadWholeStream(in.get(), contents) || FailWithErrno());
}

bool WriteFileAtomically(const std::string& path, std::string_view contents)
{
    CAtomicFile file;
    return file.Open(path) && file.Write(contents) && file.Commit();
}

namespace {

constexpr std::string_view kTempMarker = ".glintra-tmp-";

// The part of a target's name that its temporary files carry: the whole name
// unless that would make them longer than a name may be.
std::string TempStem(const std::string& name)
{
    return "." + name.substr(0, std::min<size_t>(name.size(), 200)) + std::string(kTempMarker);
}


const char* FolderToOpen(const std::string& prefix)
{
    return prefix.empty() ? "." : prefix.c_str();
}

// Follows a chain of symbolic links to the path that a write should replace.
// The result is either missing (a new file is made there) or a regular file;
// anything else is refused.
bool ResolveTarget(const std::string& path, std::string& resolved, struct stat& st, bool& exists)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return FailWithErrno();
            exists = false;
            resolved = current;
            return true;
        }
        if (S_ISREG(st.st_mode)) {
            exists = true;
            resolved = current;
            return true;
        }
        if (!S_ISLNK(st.st_mode))
            return FailNotRegular(st.st_mode & S_IFMT);
        std::vector<char> buffer(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return FailWithErrno();
        if (size_t(n) >= buffer.size())
            return FailWith({EFileError::System, ENAMETOOLONG, 0});  // the link grew while read
        const std::string link(buffer.data(), size_t(n));
        if (link.empty())
            return FailWith({EFileError::System, ENOENT, 0});
        // A relative link is relative to the folder that holds it.
        current = link[0] == '/' ? link : PathFolderPrefix(current) + link;
    }
    return FailWith({EFileError::System, ELOOP, 0});
}

// Removes the temporary files that writers of this target left when they were
// killed. A file is left alone while its process runs (or while a process of
// that number runs: numbers are reused, and leaving a file is the safe side),
// and while anyone holds the lock its writer takes, which also keeps writers
// on another machine sharing the folder safe from our process numbers.
void RemoveAbandonedTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(FolderToOpen(folder));
    if (!dir)
        return;
    const std::string stem = TempStem(name);
    const pid_t self = ::getpid();
    while (dirent* entry = ::readdir(dir)) {
        const std::string_view candidate = entry->d_name;
        if (candidate.substr(0, stem.size()) != stem)
            continue;
        // <pid>-<six characters of mkstemp>, nothing else.
        const std::string_view rest = candidate.substr(stem.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() != dash + 7 ||
            rest.substr(0, dash).find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        long long pid = 0;
        for (char c : rest.substr(0, dash))
            pid = pid * 10 + (c - '0');
        if (pid <= 0 || pid == self || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const CFileDescriptor fd(::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!fd.Valid())
            continue;
        struct stat st{};
        if (::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Makes a folder's entries (a rename in it) reach the disk.
bool SyncFolder(const std::string& folder)
{
    const CFileDescriptor fd(::open(FolderToOpen(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid())
        return FailWithErrno();
    // Some file systems cannot sync a folder and say EINVAL: there is nothing
    // more to wait for there.
    return ::fsync(fd.Get()) == 0 || errno == EINVAL || FailWithErrno();
}

} // namespace

CAtomicFile::~CAtomicFile()
{
    Abandon();
}

bool CAtomicFile::Fail(const CFileError& error)
{
    m_failed = true;
    m_error = error;
    return FailWith(error);
}

void RemoveAbandonedTemporariesOf(const std::string& target)
{
    RemoveAbandonedTemporaries(PathFolderPrefix(target), PathFileName(target));
}

bool CAtomicFile::Open(const std::string& path, bool durable, ELinks links)
{
    Abandon();
    m_error = {};
    m_failed = false;
    if (path.empty())
        return Fail({EFileError::System, ENOENT, 0});
    if (path.back() == '/')
        return Fail({EFileError::NotRegularFile, 0, S_IFDIR});
    std::string target;
    struct stat st{};
    bool exists = false;
    if (links == ELinks::Replace && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The link itself is what the new file replaces.
        target = path;
    } else if (!ResolveTarget(path, target, st, exists)) {
        return Fail(t_lastError);
    }
    const std::string folder = PathFolderPrefix(target);
    const std::string name = PathFileName(target);
    RemoveAbandonedTemporaries(folder, name);

    std::string pattern = folder + TempStem(name) + FormatInt(::getpid()) + "-XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail({EFileError::System, errno, 0});
    // Held until the file is closed: while it is, no other program takes the
    // temporary for an abandoned one.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // Keep the permissions of the file we replace; a new one gets the usual
    // mode under the user's umask instead of mkstemp's 0600.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.data());
        return Fail({EFileError::System, error, 0});
    }
    m_temp = temp.data();
    m_target = target;
    m_durable = durable;
    m_links = links;
    return true;
}

bool CAtomicFile::Write(std::string_view data)
{
    if (!m_file || m_failed)
        return m_failed ? FailWith(m_error) : Fail({EFileError::System, EBADF, 0});
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), m_file) != data.size())
        return Fail({EFileError::System, errno ? errno : EIO, 0});
    return true;
}

bool CAtomicFile::Commit()
{
    if (!m_file)
        return m_failed ? FailWith(m_error) : Fail({EFileError::System, EBADF, 0});
    bool ok = !m_failed;
    CFileError error = m_error;
    const auto check = [&](bool step) {
        if (ok && !step) {
            ok = false;
            error = {EFileError::System, errno ? errno : EIO, 0};
        }
    };
    errno = 0;
    check(std::fflush(m_file) == 0 && !std::ferror(m_file));
    if (m_durable)
        check(::fsync(fileno(m_file)) == 0);
    errno = 0;
    check(std::fclose(m_file) == 0);
    m_file = nullptr;
    if (ok) {
        // Something else may have been put in the file's place since Open.
        struct stat st{};
        if (::lstat(m_target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
            !(m_links == ELinks::Replace && S_ISLNK(st.st_mode))) {
            ok = false;
            error = {EFileError::NotRegularFile, 0, unsigned(st.st_mode & S_IFMT)};
        }
    }
    if (ok)
        check(::rename(m_temp.c_str(), m_target.c_str()) == 0);
    if (!ok) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return Fail(error);
    }
    m_temp.clear();
    // The rename is what makes the new file the file: it must reach the disk
    // too, or a power cut could bring back the old name with nothing in it.
    if (m_durable && !SyncFolder(PathFolderPrefix(m_target)))
        return Fail(t_lastError);
    return true;
}

void CAtomicFile::Abandon()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        ::unlink(m_temp.c_str());
    }
    m_temp.clear();
}

std::string UserBaseFolder(const char* variable, const char* underHome)
{
    std::string folder;
    if (const char* set = std::getenv(variable); set && *set == '/') {
        folder = set;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = ::getpwuid(::getuid());
            // Never a folder that every user shares: the user's files are
            // then not made at all, which each writer reports.
            home = user && user->pw_dir ? user->pw_dir : "/nonexistent";
        }
        folder = std::string(home) + "/" + underHome;
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool FolderIsWritable(const std::string& path)
{
    return FolderExists(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool CreatePrivateFolderPath(const std::string& path)
{
    if (path.empty())
        return FailWith({EFileError::System, ENOENT, 0});
    // Outermost first: every folder this call makes is made 0700 by mkdir
    // itself, so no other user can ever look into it, not even for a moment.
    std::string made;
    size_t at = 0;
    while (at != std::string::npos) {
        at = path.find('/', at + 1);
        const std::string part = path.substr(0, at);
        if (part.empty() || part.back() == '/')
            continue;
        if (::mkdir(part.c_str(), 0700) != 0) {
            const int error = errno;
            if (!FolderExists(part))
                return FailWith({EFileError::System, error == EEXIST ? ENOTDIR : error, 0});
        }
    }
    if (FolderExists(path))
        return true;
    return FailWith({EFileError::System, ENOTDIR, 0});
}

bool FolderTakesProgramFiles(const std::string& path)
{
    return FolderIsWritable(path) && !FileExists(WithTrailingSlash(path) + kInstalledMarkerName);
}

std::string ProgramTempFolderFor(const std::string& appFolder, bool appFolderWritable, const std::string& cacheFolder)
{
    return appFolderWritable ? appFolder + "/tmp" : cacheFolder + "/" + kUserFolderName;
}

std::string ProgramTempFolder(const std::string& appFolder)
{
    return ProgramTempFolderFor(appFolder, FolderTakesProgramFiles(appFolder),
                                UserBaseFolder("XDG_CACHE_HOME", ".cache"));
}

std::string GetCurrentFolder()
{
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    return error ? std::string() : folder;
}

bool SetCurrentFolder(const std::string& path)
{
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

std::string ModuleFilePath(const void* addressInModule)
{
    Dl_info info{};
    if (!::dladdr(addressInModule, &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved))
        return resolved;
    return info.dli_fname;
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}
