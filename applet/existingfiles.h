#pragma once
// Which files exist, asked once per path: designs use a few pictures many
// times, and one pass over a large design would otherwise ask the file
// system tens of thousands of times.

#include "platform/base/files.h"

#include <string>
#include <unordered_map>

class CExistingFiles {
public:
    // Whether a file of that name is there (where a copy would go).
    bool Exists(const std::string& path) { return Ask(m_known, path, FileExists); }
    // Whether a picture can be read from there: a file in its own folder,
    // not a link that leads out of it.
    bool IsPicture(const std::string& path) { return Ask(m_pictures, path, FileLiesInItsFolder); }
    // What this pass itself put there.
    void Made(const std::string& path)
    {
        m_known[path] = true;
        m_pictures[path] = true;
    }

private:
    static bool Ask(std::unordered_map<std::string, bool>& known, const std::string& path,
                    bool (*test)(const std::string&))
    {
        const auto [entry, added] = known.try_emplace(path, false);
        if (added)
            entry->second = test(path);
        return entry->second;
    }

    std::unordered_map<std::string, bool> m_known;
    std::unordered_map<std::string, bool> m_pictures;
};
