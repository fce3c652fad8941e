/*
 * Works on a dialog's own template pagelet. It is created from the host's ProgID string, fills the
 * three parallel lists through EnumTemplates, and removes entries from all three together so their
 * indices stay aligned. New templates go to the server folder when s_folderWritable allows it,
 * else to the user's folder.
 */
#include "host/client/templatelist.h"

#include "platform/base/files.h"
#include "resources/host/hostresources.h"

bool CTemplateList::Create(std::string* whyNot)
{
    return m_pagelet.CreateFromProgID(LoadHostString(IDS_PAGELET_PROGID), whyNot);
}

void CTemplateList::Enumerate()
{
    m_pagelet.EnumTemplates(m_aTitles, m_aDescriptions, m_aPaths);
}

void CTemplateList::Remove(size_t index)
{
    // An index past the lists is ignored, so no list is touched.
    if (index >= m_aPaths.size())
        return;
    m_aTitles.erase(m_aTitles.begin() + long(index));
    m_aDescriptions.erase(m_aDescriptions.begin() + long(index));
    m_aPaths.erase(m_aPaths.begin() + long(index));
}

namespace {

std::string TemplatePathIn(const std::string& folder, const std::string& name, const std::string& progId)
{
    if (name.empty())
        return folder + "/";
    return folder + "/" + name + "_" + progId + "." + LoadHostString(IDS_WIDGET_EXTENSION);
}

bool Taken(const std::string& path)
{
    // A folder under the name blocks it just as a file does.
    return FileExists(path) || FolderExists(path);
}

} // namespace

std::function<bool(const std::string&)> CTemplateList::s_folderWritable = FolderTakesProgramFiles;

std::string CTemplateList::PathFor(const std::string& name) const
{
    const std::string& server = m_pagelet.m_strServerFolder;
    const std::string folder = s_folderWritable(server) ? server : UserTemplateFolder();
    return TemplatePathIn(folder, name, m_pagelet.m_strProgID);
}

bool CTemplateList::NameTaken(const std::string& name) const
{
    // Both folders are checked, whichever one PathFor would pick, so a name is refused if either
    // folder holds it.
    return Taken(TemplatePathIn(m_pagelet.m_strServerFolder, name, m_pagelet.m_strProgID)) ||
           Taken(TemplatePathIn(UserTemplateFolder(), name, m_pagelet.m_strProgID));
}

bool CTemplateList::CanChange(size_t index) const
{
    return index < m_aPaths.size() && s_folderWritable(PathFolder(m_aPaths[index]));
}
