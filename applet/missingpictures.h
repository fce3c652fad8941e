#pragma once
// The design's pictures whose files are not there, as one look at the disk
// found them. A picture counts as there only when it can be read from the
// folder it is looked for in (FileLiesInItsFolder). The block and the list
// of support files leave such pictures out; the pagelet has the design
// forget them when its file members need that.

#include "model/glintraappletparams.h"

#include <string>
#include <unordered_set>

class CMissingPictures {
public:
    bool Contains(const std::string& path) const { return m_paths.count(path) != 0; }
    bool Empty() const { return m_paths.empty(); }
    void Add(const std::string& path) { m_paths.insert(path); }

private:
    std::unordered_set<std::string> m_paths;
};

// Asks the disk once per picture, however many banners share it.
CMissingPictures FindMissingPictures(const CGlintraAppletParams& design);

// Clears the design's paths to the missing pictures: the stored parameters
// then leave them out too.
void DropMissingPictures(CGlintraAppletParams& design, const CMissingPictures& missing);
