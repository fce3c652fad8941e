#pragma once
// The resource files that New Page and Insert have the pagelet write beside
// a page (<page>.respgt, <page>-2.respgt, ...) live only for a moment: they
// make the pagelet copy the support files there and are deleted again. A
// program killed in that moment leaves one behind, and the next run would
// take it for the user's own file of that name and never remove it.
//
// So each claim is written down first, in a journal of the user's: which
// process claimed which path, and which file it then was. A later run
// removes the files of claims whose process has ended, but only a file that
// is still the one the claim wrote: a file the user has put there since,
// or had there before, is never touched.

#include <string>

class CPagelet;

// The journal file: $XDG_STATE_HOME/PallimaGlintra/resource-files (or
// ~/.local/state/...).
std::string ResourceFileJournalPath();

// One claimed resource file, from the claim to its removal. While it lives,
// the path is recorded under this process; when it goes, the file is
// deleted and so is the record.
class CResourceFileClaim {
public:
    // Removes what ended processes left, then claims the first free
    // resource file name for the page (FreeResourceConfigPath, and not one a
    // running program has claimed).
    CResourceFileClaim(const CPagelet& pagelet, const std::string& pagePath);
    ~CResourceFileClaim();
    CResourceFileClaim(const CResourceFileClaim&) = delete;
    CResourceFileClaim& operator=(const CResourceFileClaim&) = delete;

    const std::string& Path() const { return m_path; }
    // After the pagelet has written the file: which file it is, so that
    // only that file is ever removed for this claim.
    void Written();

private:
    std::string m_path;
};

// Removes the resource files (and their writers' temporaries) that ended
// processes left behind, and their records. Every claim does it first; the
// desktop program does it when it starts.
void RemoveAbandonedResourceFiles();
