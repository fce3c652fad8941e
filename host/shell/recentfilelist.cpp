/*
 * Keeps a bounded list of recently used file paths, most recent first, and stores it in one
 * profile section under numbered entry names. Add and Remove change only the memory list. ReadList
 * and WriteList move the list to and from the profile, and MenuText formats an entry for the File
 * menu.
 */
#include "host/shell/recentfilelist.h"

#include "platform/base/files.h"

#include "platform/registry/profile.h"

#include <algorithm>

CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, size_t size)
    : m_strSection(std::move(section)), m_strEntryFormat(std::move(entryFormat)), m_nSize(size)
{
}

// Replaces the first "%d" with the 1-based index: "File%d" with index 0 gives "File1". A format
// without "%d" gives the same name for every index.
std::string CRecentFileList::EntryName(size_t index) const
{
    std::string name = m_strEntryFormat;
    const size_t at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(index + 1));
    return name;
}

// Empty paths are ignored, and so is every path when the size is zero.
void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_nSize == 0)
        return;
    // An existing copy is removed first, so [a,b,c,d] plus c gives [c,a,b,d], and plus e gives
    // [e,c,a,b].
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > m_nSize)
        m_files.resize(m_nSize);
}

// An index past the end is ignored.
void CRecentFileList::Remove(size_t index)
{
    if (index < m_files.size())
        m_files.erase(m_files.begin() + std::ptrdiff_t(index));
}

// Empty and repeated entries are skipped, so the list can come out shorter than the size.
void CRecentFileList::ReadList(const CProfile& profile)
{
    m_files.clear();
    for (size_t i = 0; i < m_nSize; ++i) {
        const std::string path = profile.GetProfileString(m_strSection, EntryName(i));
        if (!path.empty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end())
            m_files.push_back(path);
    }
}

void CRecentFileList::WriteList(CProfile& profile) const
{
    // Reading is cheap, and a change locks, reads and replaces the registry
    // file: an entry that already holds its path, or is already gone, is
    // left as it is.
    for (size_t i = 0; i < m_nSize; ++i) {
        const std::string entry = EntryName(i);
        if (i < m_files.size()) {
            const std::string missing(1, '\n');  // no path is a line break
            if (profile.GetProfileString(m_strSection, entry, missing) != m_files[i])
                profile.WriteProfileString(m_strSection, entry, m_files[i]);
        } else if (profile.HasProfileEntry(m_strSection, entry)) {
            // Entries past the list are deleted only if they exist, so no needless write follows.
            profile.DeleteProfileEntry(m_strSection, entry);
        }
    }
}

// A path lying directly in the current folder is shown by its name alone. With the folder prefix
// "/w/", "/w/a&b.wdg" as entry 0 becomes "&1 a&&b.wdg", while "/w/sub/x" keeps its full path.
std::string CRecentFileList::MenuText(size_t index, const std::string& currentFolder) const
{
    if (index >= m_files.size())
        return {};
    std::string shown = m_files[index];
    const std::string folder = WithTrailingSlash(currentFolder);
    if (!folder.empty() && shown.size() > folder.size() && shown.compare(0, folder.size(), folder) == 0 &&
        shown.find('/', folder.size()) == std::string::npos)
        shown = shown.substr(folder.size());
    // A '&' in a file name is shown, not taken as the mnemonic.
    std::string escaped;
    for (char c : shown) {
        if (c == '&')
            escaped += '&';
        escaped += c;
    }
    // The leading '&' makes the 1-based number the item's mnemonic.
    return "&" + std::to_string(index + 1) + " " + escaped;
}
