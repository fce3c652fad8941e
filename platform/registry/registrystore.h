#pragma once
// The files that hold the three roots, and the only code that touches them.
//
// A reader gets the root's tree as the file is now. The file is only ever
// replaced by a rename, so a reader needs no lock: it sees one whole version.
// The parsed tree is kept while the file's identity (device, inode, size,
// times) stays the same, so repeated look-ups do not parse it again.
//
// A change takes an exclusive lock on a lock file beside the data file (the
// data file itself is replaced on every change, so it cannot carry a lock
// that other processes would see), reads the file afresh, applies the change
// and replaces the file atomically. Concurrent writers in other processes thus
// queue up and each builds on the other's result. A program that keeps the
// lock (hung, or stopped in a debugger) must not stop every other one for
// ever: a change waits a bounded time for it and then fails.

#include "platform/base/types.h"
#include "platform/registry/registryhive.h"
#include "platform/registry/registrytypes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

enum class ERegistryRoot { ClassesRoot = 0, LocalMachine = 1, CurrentUser = 2 };

class CRegistryStore {
public:
    static CRegistryStore& Instance();

    static const char* RootName(ERegistryRoot root);  // "HKEY_CLASSES_ROOT", ...
    static const char* FileName(ERegistryRoot root);  // "classes_root.reg", ...
    static std::string FilePath(ERegistryRoot root);  // in RegistryDirectory(), resolved now

    // The tree as the file holds it now; an empty tree when the file is
    // missing or cannot be read. The tree is shared and never changes.
    std::shared_ptr<const CRegistryHive> Read(ERegistryRoot root);

    // The change gets the current tree and says whether it changed anything;
    // only then is the file written. Its result is returned, or
    // ERROR_CANTWRITE when the change could not be stored, ERROR_LOCK_VIOLATION
    // when another program held the lock for the whole wait (the old file
    // stays). A file that is a symbolic link is written through when it
    // leads to a registry file (or an empty one); a link to any other file
    // is refused (ERROR_CANTWRITE), and the link and that file stay. Why is
    // kept for LastWriteError.
    using Change = std::function<LONG(CRegistryHive& hive, bool& changed)>;
    LONG Modify(ERegistryRoot root, const Change& change);

    // How long a change waits for another program's lock: the time set here,
    // else GLINTRA_REGISTRY_LOCK_WAIT_MS milliseconds from the environment,
    // else five seconds. After a wait has run out, changes within the next
    // such time try the lock once without waiting, so that a command of many
    // changes gives up in one wait rather than one per change.
    void SetLockWait(std::optional<std::chrono::milliseconds> wait);
    std::chrono::milliseconds LockWait() const;

    static CRegistryWriteError LastWriteError();
    static void ClearLastWriteError();

private:
    struct CFileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modified = 0;  // nanoseconds
        long long statusChanged = 0;
        bool operator==(const CFileIdentity&) const = default;
    };
    struct CCacheEntry {
        std::string path;
        CFileIdentity identity;
        std::shared_ptr<const CRegistryHive> hive;
    };

    static bool IdentityOf(int fd, CFileIdentity& identity);
    void Remember(ERegistryRoot root, const std::string& path, std::shared_ptr<const CRegistryHive> hive);

    enum class ELock { Taken, Held, Failed };
    ELock LockExclusive(int fd, const std::string& lockPath);

    std::mutex m_mutex;
    CCacheEntry m_cache[3];
    std::optional<std::chrono::milliseconds> m_lockWait;
    std::string m_gaveUpOn;  // the lock file whose wait ran out last
    std::chrono::steady_clock::time_point m_gaveUpAt;
};
