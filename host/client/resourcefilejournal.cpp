#include "host/client/resourcefilejournal.h"

#include "host/client/pageoutput.h"
#include "host/client/resourceclaims.h"
#include "platform/base/files.h"
#include "platform/base/names.h"
#include "platform/base/numbers.h"
#include "platform/base/processes.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

long long ModifiedNs(const struct stat& st)
{
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

constexpr std::string_view kDescriptionBegin = "========== Description Part Begin ==========";

// Whether the file at the claim's path is the one the claim wrote. With the
// file's identity known, only that file; a claim killed before it learnt it
// takes a file of the pagelet's own form that was made after the claim
// (the name was free then).
bool IsTheClaimedFile(const CResourceClaim& claim, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return false;
    if (claim.inode != 0)
        return (unsigned long long)st.st_dev == claim.device && (unsigned long long)st.st_ino == claim.inode &&
               ModifiedNs(st) == claim.modified && (long long)st.st_size == claim.size;
    if ((long long)st.st_mtim.tv_sec < claim.claimedAt)
        return false;
    const CUniqueFile file = OpenRegularFile(claim.path);
    char start[kDescriptionBegin.size()];
    return file && std::fread(start, 1, sizeof start, file.get()) == sizeof start &&
           std::string_view(start, sizeof start) == kDescriptionBegin;
}

void RemoveLeftovers(const CResourceClaim& claim)
{
    struct stat st{};
    if (::lstat(claim.path.c_str(), &st) == 0 && IsTheClaimedFile(claim, st))
        ::unlink(claim.path.c_str());
    RemoveAbandonedTemporariesOf(claim.path);
}

bool IsOwn(const CResourceClaim& claim, const std::string& path)
{
    return claim.processId == long(::getpid()) && claim.path == path;
}

// The journal, read and changed under its lock. Without a folder for it (a
// read-only home) nothing is recorded and the pages are still written.
class CJournal {
public:
    CJournal() : m_path(ResourceFileJournalPath()), m_lock(Lock(m_path))
    {
        if (!m_lock.Valid())
            return;
        std::string text;
        ReadWholeFile(m_path, text);
        m_claims = ParseResourceClaims(text);
    }
    bool Usable() const { return m_lock.Valid(); }
    std::vector<CResourceClaim>& Claims() { return m_claims; }
    void Save()
    {
        if (!Usable())
            return;
        if (m_claims.empty())
            DeleteFileAt(m_path);
        else
            WriteFileAtomically(m_path, FormatResourceClaims(m_claims));
    }
    // Removes the files of claims whose process has ended, and the claims.
    void RemoveAbandoned()
    {
        std::vector<CResourceClaim> kept;
        for (CResourceClaim& claim : m_claims) {
            if (ProcessIsRunning(claim.processId, claim.started))
                kept.push_back(std::move(claim));
            else
                RemoveLeftovers(claim);
        }
        m_claims = std::move(kept);
    }

private:
    // The journal's lock file, held while the journal is read and changed;
    // no descriptor when there is no folder for it.
    static CFileDescriptor Lock(const std::string& path)
    {
        if (!CreatePrivateFolderPath(PathFolder(path)))
            return CFileDescriptor();
        CFileDescriptor lock(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600));
        while (lock.Valid() && ::flock(lock.Get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                return CFileDescriptor();
        }
        return lock;
    }

    std::string m_path;
    CFileDescriptor m_lock;
    std::vector<CResourceClaim> m_claims;
};

} // namespace

std::string ResourceFileJournalPath()
{
    return UserBaseFolder("XDG_STATE_HOME", ".local/state") + "/" + kUserFolderName + "/resource-files";
}

void RemoveAbandonedResourceFiles()
{
    CJournal journal;
    if (!journal.Usable())
        return;
    const size_t before = journal.Claims().size();
    journal.RemoveAbandoned();
    if (journal.Claims().size() != before)
        journal.Save();
}

CResourceFileClaim::CResourceFileClaim(const CPagelet& pagelet, const std::string& pagePath)
{
    CJournal journal;
    journal.RemoveAbandoned();
    // A name another running program has claimed may not be written yet.
    m_path = FreeResourceConfigPath(pagelet, pagePath, [&](const std::string& path) {
        for (const CResourceClaim& claim : journal.Claims()) {
            if (claim.path == path)
                return true;
        }
        return false;
    });
    CResourceClaim claim;
    claim.processId = long(::getpid());
    claim.started = ProcessStartTime(claim.processId);
    claim.claimedAt = (long long)std::time(nullptr);
    claim.path = m_path;
    journal.Claims().push_back(std::move(claim));
    journal.Save();
}

void CResourceFileClaim::Written()
{
    struct stat st{};
    if (::lstat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    CJournal journal;
    for (CResourceClaim& claim : journal.Claims()) {
        if (IsOwn(claim, m_path)) {
            claim.device = (unsigned long long)st.st_dev;
            claim.inode = (unsigned long long)st.st_ino;
            claim.modified = ModifiedNs(st);
            claim.size = (long long)st.st_size;
        }
    }
    journal.Save();
}

CResourceFileClaim::~CResourceFileClaim()
{
    DeleteFileAt(m_path);
    CJournal journal;
    std::vector<CResourceClaim>& claims = journal.Claims();
    const size_t before = claims.size();
    std::erase_if(claims, [&](const CResourceClaim& claim) { return IsOwn(claim, m_path); });
    if (claims.size() != before)
        journal.Save();
}
