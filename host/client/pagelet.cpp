#include "host/client/pagelet.h"

#include "interface/pageletinterface.h"
#include "platform/base/files.h"
#include "platform/base/names.h"
#include "platform/registry/registry.h"
#include "platform/resources/moduleresources.h"
#include "platform/base/usernotice.h"
#include "resources/host/hostresources.h"

#include <climits>
#include <vector>

namespace {

// Big enough for any path the file system takes.
constexpr LONG kServerPathBuffer = PATH_MAX;

bool AsBool(const CVariant& v)
{
    bool value = false;
    return v.ToBool(value) && value;
}

LONG AsLong(const CVariant& v)
{
    LONG value = 0;
    return v.ToLong(value) ? value : 0;
}

SHORT AsShort(const CVariant& v)
{
    SHORT value = 0;
    return v.ToShort(value) ? value : 0;
}

} // namespace

CPagelet::~CPagelet()
{
    const bool hadObject = m_dispatch.IsAttached();
    m_dispatch.ReleaseDispatch();
    // The server library may go once no object of it is left.
    if (hadObject)
        CoFreeUnusedLibraries();
}

BOOL CPagelet::CreateFromProgID(const std::string& progId)
{
    CLSID clsid;
    if (FAILED(ClassIdFromProgId(progId, clsid)))
        return FALSE;
    return Create(clsid);
}

BOOL CPagelet::Create(REFCLSID clsid)
{
    std::string progId;
    if (FAILED(ProgIdFromClassId(clsid, progId)))
        return FALSE;
    m_strProgID = progId;

    HKEY classKey = nullptr;
    const std::string keyName = "CLSID\\" + GuidToString(clsid);
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyName.c_str(), &classKey) != ERROR_SUCCESS)
        return FALSE;
    std::vector<char> buffer(kServerPathBuffer);
    LONG size = kServerPathBuffer;
    std::string serverPath;
    if (RegQueryValue(classKey, "InprocServer32", buffer.data(), &size) == ERROR_SUCCESS)
        serverPath.assign(buffer.data());
    RegCloseKey(classKey);

    m_strServerFolder = PathFolder(serverPath);
    m_strSamplePage.clear();
    if (FileExists(serverPath)) {
        m_strSamplePage = m_strServerFolder + "/Sample/sample.htm";
        if (!FileExists(m_strSamplePage))
            m_strSamplePage.clear();
    }

    CComPtr<IDispatch> object;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.OutVoid()))) {
        TellUser("Create Dispatch of the " + m_strProgID + " Error!");
        return FALSE;
    }
    m_dispatch.AttachDispatch(object.Get());

    m_strPageletName = LoadModuleString(static_cast<HMODULE32>(GetResourceInstance()),
                                        static_cast<UINT>(GetPageletNameID()));
    SetTitle("Normal");
    SetDescription("");
    return TRUE;
}

std::string CPagelet::StringResult(const CVariant& v) const
{
    std::string text;
    v.ToString(text);
    return text;
}

std::string CPagelet::GetProgID() const { return StringResult(m_dispatch.GetProperty(DISPID_ProgID)); }
void CPagelet::SetProgID(const std::string& value) { m_dispatch.SetProperty(DISPID_ProgID, value); }
std::string CPagelet::GetTitle() const { return StringResult(m_dispatch.GetProperty(DISPID_Title)); }
void CPagelet::SetTitle(const std::string& value) { m_dispatch.SetProperty(DISPID_Title, value); }
std::string CPagelet::GetDescription() const { return StringResult(m_dispatch.GetProperty(DISPID_Description)); }
void CPagelet::SetDescription(const std::string& value) { m_dispatch.SetProperty(DISPID_Description, value); }
void CPagelet::SetPreviewPath(const std::string& value) { m_dispatch.SetProperty(DISPID_PreviewPath, value); }
void CPagelet::SetLastUpdateTime(double date) { m_dispatch.SetProperty(DISPID_LastUpdateTime, CVariant::Date(date)); }

BOOL CPagelet::ReadConfigFile(const std::string& path)
{
    return AsBool(m_dispatch.Call(DISPID_ReadConfigFile, {path}));
}

BOOL CPagelet::WriteConfigFile(const std::string& path)
{
    return AsBool(m_dispatch.Call(DISPID_WriteConfigFile, {path}));
}

BOOL CPagelet::Config()
{
    return AsBool(m_dispatch.Call(DISPID_Config));
}

LONG CPagelet::GetPageletNameID() const { return AsLong(m_dispatch.Call(DISPID_GetPageletNameID)); }
LONG CPagelet::GetIconID(SHORT size) const { return AsLong(m_dispatch.Call(DISPID_GetIconID, {size})); }
SHORT CPagelet::GetHTMLSegmentNumber() const { return AsShort(m_dispatch.Call(DISPID_GetHTMLSegmentNumber)); }

std::string CPagelet::GetHTMLPosition(SHORT segment) const
{
    return StringResult(m_dispatch.Call(DISPID_GetHTMLPosition, {segment}));
}

std::string CPagelet::GetHTMLBody(SHORT segment, SHORT outputMode) const
{
    return StringResult(m_dispatch.Call(DISPID_GetHTMLBody, {segment, outputMode}));
}

LONG CPagelet::GetResourceInstance() const { return AsLong(m_dispatch.Call(DISPID_GetResourceInstance)); }
SHORT CPagelet::GetResourceNumber() const { return AsShort(m_dispatch.Call(DISPID_GetResourceNumber)); }

std::string CPagelet::GetResourceName(SHORT index) const
{
    return StringResult(m_dispatch.Call(DISPID_GetResourceName, {index}));
}

std::string CPagelet::GetResourceLocalPath(SHORT index) const
{
    return StringResult(m_dispatch.Call(DISPID_GetResourceLocalPath, {index}));
}

std::string CPagelet::GetResourceWebPath(SHORT index) const
{
    return StringResult(m_dispatch.Call(DISPID_GetResourceWebPath, {index}));
}

BOOL CPagelet::WriteConfigFileEx(const std::string& path, SHORT overwrite)
{
    return AsBool(m_dispatch.Call(DISPID_WriteConfigFileEx, {path, overwrite}));
}

void CPagelet::EnumTemplates(std::vector<std::string>& titles, std::vector<std::string>& descriptions,
                             std::vector<std::string>& paths)
{
    titles.clear();
    descriptions.clear();
    paths.clear();
    const std::string pattern = "*." + LoadHostString(IDS_WIDGET_EXTENSION);
    std::vector<std::string> folders = {m_strServerFolder};
    if (const std::string user = UserTemplateFolder(); user != m_strServerFolder)
        folders.push_back(user);
    for (const std::string& folder : folders) {
        for (const std::string& name : FindFiles(folder, pattern)) {
            const std::string path = folder + "/" + name;
            // Reading adds to what the object holds; a file without these
            // keys must not show up under the previous template's identity.
            SetProgID("");
            SetTitle("");
            SetDescription("");
            if (!ReadConfigFile(path) || GetProgID() != m_strProgID)
                continue;  // unreadable, or another pagelet's
            titles.push_back(GetTitle());
            descriptions.push_back(GetDescription());
            paths.push_back(path);
        }
    }
}

std::string UserTemplateFolder()
{
    return UserBaseFolder("XDG_DATA_HOME", ".local/share") + "/" + kUserFolderName + "/Templates";
}
