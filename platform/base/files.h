#pragma once
// Paths and file services. Paths are native: the separator is '/'.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An open stream, closed when it goes.
struct CFileCloser {
    void operator()(std::FILE* file) const
    {
        if (file)
            std::fclose(file);
    }
};
using CUniqueFile = std::unique_ptr<std::FILE, CFileCloser>;

// An open descriptor, closed when it goes (for a lock file, that is what
// lets the lock go).
class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd = -1) : m_fd(fd) {}
    ~CFileDescriptor();
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    CFileDescriptor(CFileDescriptor&& other) noexcept : m_fd(other.Release()) {}
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // The descriptor is the caller's from now on.
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// The text after the last '/', or the whole path when it has none.
std::string PathFileName(std::string_view path);
// The text before the last '/', or "" when the path has none.
std::string PathFolder(std::string_view path);
// The folder with a '/' at its end (an empty folder stays empty).
std::string WithTrailingSlash(std::string folder);
// The path up to and with its last '/' ("/" for a file in the root folder),
// or "" for a bare name: the folder a file name is joined to, so that
// folder + name gives the path again.
std::string PathFolderPrefix(std::string_view path);

bool FileExists(const std::string& path);    // a regular file, links followed
bool FolderExists(const std::string& path);
// Whether anything at all is at the path: a file of any kind, a folder, or
// a symbolic link (even one that leads nowhere).
bool PathIsTaken(const std::string& path);

// Why a call below failed. Only regular files are read, written or replaced:
// a pipe would keep the program waiting for ever, and a device, a socket or a
// folder in the place of a file must never be swapped for one.
enum class EFileError {
    None,
    NotRegularFile,  // something else is there (fileType says what); left alone
    System,          // the system refused; code is the errno value
    OutsideFolder,   // a link that leads out of the folder the file is looked for in
};

struct CFileError {
    EFileError reason = EFileError::None;
    int code = 0;           // for System
    unsigned fileType = 0;  // for NotRegularFile: st_mode & S_IFMT of what is there
    explicit operator bool() const { return reason != EFileError::None; }
};

// In words, for a message after the path: "it is a named pipe, not a regular
// file", "Permission denied".
std::string DescribeFileError(const CFileError& error);

// The reason for this thread's latest failure of the calls below that read,
// write or copy files (what GetLastError is to the system's calls). It is set
// only on failure, so a caller clears it before the work it wants to explain.
CFileError LastFileError();
void ClearLastFileError();
// LastFileError in words, "" when there is none. A target that was refused
// for not being a regular file is said to be left as it was.
std::string LastFileErrorText();
// A message of the program with that reason on a line of its own after it
// (the message alone when there is none).
std::string WithLastFileErrorText(const std::string& message);

// Whether path is a regular file that lies in its own folder (or a folder
// inside it) once links are resolved. Files that travel with a widget or a
// page (pictures, the applet class file, the player) are only ever read from
// where they are looked for: a link of a stranger's widget that leads to
// ../secret.txt counts as no file at all.
bool FileLiesInItsFolder(const std::string& path);

// Copies a file that lies in its own folder (FileLiesInItsFolder) into
// another place, replacing a file of that name. The target appears whole or
// not at all: the copy is written beside it and renamed into place. A
// symbolic link at the target is replaced by the copy, never written
// through, so a copy into a folder never changes a file outside it. It does
// not wait for the disk: a copy can always be made again from its source.
bool CopyFileReplacing(const std::string& from, const std::string& to);
bool DeleteFileAt(const std::string& path);
bool CreateFolder(const std::string& path);       // one level; FALSE when it already exists
bool CreateFolderPath(const std::string& path);   // with every missing parent; TRUE when it is there
bool RemoveFolder(const std::string& path);       // must be empty
bool RemoveFolderTree(const std::string& path);   // with everything inside

// The names of the regular files directly in a folder whose names match the
// pattern, in the order the directory gives them. "*.*" and "*" match every
// file, dotted or not; otherwise '*' and '?' are wildcards and letters match
// without regard to case, so "*.gif" finds "LOGO.GIF" too.
std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern);
bool MatchFilePattern(std::string_view name, std::string_view pattern);

// A regular file opened for reading (links followed), without waiting on a
// pipe or a device in its place; nullptr (and LastFileError) otherwise.
CUniqueFile OpenRegularFile(const std::string& path);
// A regular file only (links followed).
bool ReadWholeFile(const std::string& path, std::string& contents);
// The rest of an open stream; FALSE when reading it failed part way.
bool ReadWholeStream(std::FILE* in, std::string& contents);
// Replaces the file as a whole (see CAtomicFile).
bool WriteFileAtomically(const std::string& path, std::string_view contents);

// A file that is written to a temporary file beside its target and renamed
// over the target only on Commit, so the old file stays whole if anything
// fails or the program stops half-way. Without Commit the temporary is removed.
//
// Only a regular file is replaced; anything else already at the path (a
// folder, pipe, device or socket) is refused and left alone. A symbolic link
// is written through: the file it leads to is replaced, in that file's folder,
// and the link stays.
//
// Temporary files are named ".<name>.glintra-tmp-<pid>-<random>" beside the
// file they replace. A program that is killed before it commits cannot remove
// its own, so Open removes those of the same target whose process has ended.
class CAtomicFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // durable: the data reaches the disk before the rename, and the rename
    // itself before Commit returns, so even a power cut leaves the old file or
    // the whole new one. Copies that can be made again from their source may
    // skip that wait.
    enum class ELinks { WriteThrough, Replace };
    // links: a symbolic link at the path is written through (the file a user
    // chose, reached by a link of theirs), or replaced by the new file (a
    // copy that must stay in its folder).
    bool Open(const std::string& path, bool durable = true, ELinks links = ELinks::WriteThrough);
    bool Write(std::string_view data);
    bool Commit();
    void Abandon();
    std::FILE* Stream() { return m_file; }
    // Why Open, Write or Commit failed.
    const CFileError& Error() const { return m_error; }

private:
    bool Fail(const CFileError& error);

    std::string m_target;  // the file that is replaced: links resolved
    std::string m_temp;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
    bool m_durable = true;
    ELinks m_links = ELinks::WriteThrough;
    CFileError m_error;
};

// Removes the temporaries that writers of this target (CAtomicFile) left
// when they were killed; those of running writers stay.
void RemoveAbandonedTemporariesOf(const std::string& target);

// A per-user base folder of the desktop: the environment variable (for
// example XDG_CACHE_HOME) when it holds an absolute path, else the folder
// under the home folder (".cache"). No trailing '/'.
std::string UserBaseFolder(const char* variable, const char* underHome);

// Whether this process may make files in the folder.
bool FolderIsWritable(const std::string& path);

// Makes the folder and those missing around it as the user's own: each one
// made here is 0700 (the mode the desktop asks for its per-user folders);
// folders already there keep theirs.
bool CreatePrivateFolderPath(const std::string& path);

// Whether the programs may keep their own files in the folder (a program
// folder, or a folder of templates): one this process can write that is
// not an installed program folder (one holding kInstalledMarkerName).
bool FolderTakesProgramFiles(const std::string& path);

// Where the programs keep files for themselves for a while: the "tmp"
// folder in the app folder when that takes the programs' files (a build),
// else the user's cache folder for the program
// ($XDG_CACHE_HOME/PallimaGlintra), as when the program is installed under
// /usr. No trailing '/'.
std::string ProgramTempFolderFor(const std::string& appFolder, bool appFolderWritable, const std::string& cacheFolder);
std::string ProgramTempFolder(const std::string& appFolder);

std::string GetCurrentFolder();
bool SetCurrentFolder(const std::string& path);

// The full path of the shared library or program that holds the address.
std::string ModuleFilePath(const void* addressInModule);
std::string ExecutablePath();
