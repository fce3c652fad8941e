/*
 * Binds the host to one pagelet object and wraps its dispatch members. Create resolves the class
 * to a ProgID and reads its in-process server path from HKEY_CLASSES_ROOT. From that path it takes
 * the server folder and an optional sample page, creates the object and attaches it to m_dispatch.
 * Only after that does it ask the object for its name resource and reset its title and
 * description. Each typed member is one GetProperty, SetProperty or Call on the driver, with the
 * variant result turned into a plain value. EnumTemplates reuses the same object to read each
 * template in turn.
 */
#include "host/client/pagelet.h"

#include "interface/pageletinterface.h"
#include "platform/base/displaytext.h"
#include "platform/base/files.h"
#include "platform/base/names.h"
#include "platform/base/numbers.h"
#include "platform/registry/registry.h"
#include "platform/resources/moduleresources.h"
#include "platform/base/usernotice.h"
#include "resources/host/hostresources.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Big enough for any path the file system takes.
constexpr LONG kServerPathBuffer = PATH_MAX;

// FALSE both when the result does not convert and when it converts to false.
bool AsBool(const CVariant& v)
{
    bool value = false;
    return v.ToBool(value) && value;
}

// A result that does not convert reads as 0. AsShort does the same.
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

// Returns FALSE, so a failing step can end with `return Refused(...)`. The reason is dropped when
// no string was passed.
BOOL Refused(std::string* whyNot, const std::string& reason)
{
    if (whyNot)
        *whyNot = reason;
    return FALSE;
}

// Why the server did not make the object. The path and the loader's words
// come from outside (the registry, the file system) and are shown escaped.
std::string ServerFailureText(HRESULT hr, const std::string& serverPath)
{
    // An empty path means the registry gave no InprocServer32 value: no library was ever tried.
    if (serverPath.empty())
        return "no server library is registered for it";
    const std::string server = "its server " + DisplayText(serverPath);
    if (hr == CO_E_DLLNOTFOUND)
        return server + " cannot be loaded: " + DisplayText(CoLastServerLoadError());
    if (hr == CO_E_ERRORINDLL)
        return server + " is no pagelet server (it has no DllGetClassObject)";
    // The HRESULT is printed as its unsigned 32-bit pattern in 8 hex digits, so a failure code
    // shows in its usual 0x8... form rather than as a negative number.
    return server + " did not make the object: " + HResultText(hr) + " (0x" +
           FormatHex(static_cast<std::uint32_t>(hr), 8, true) + ")";
}

} // namespace

CPagelet::~CPagelet()
{
    // Whether an object was held is read before the release, because after it the driver is no
    // longer attached.
    const bool hadObject = m_dispatch.IsAttached();
    m_dispatch.ReleaseDispatch();
    // The server library may go once no object of it is left.
    if (hadObject)
        CoFreeUnusedLibraries();
}

BOOL CPagelet::CreateFromProgID(const std::string& progId, std::string* whyNot)
{
    CLSID clsid;
    if (FAILED(ClassIdFromProgId(progId, clsid)))
        return Refused(whyNot, "it is not registered");
    return Create(clsid, whyNot);
}

BOOL CPagelet::Create(REFCLSID clsid, std::string* whyNot)
{
    const std::string classNotRegistered = "its class " + GuidToString(clsid) + " is not registered";
    std::string progId;
    if (FAILED(ProgIdFromClassId(clsid, progId)))
        return Refused(whyNot, classNotRegistered);
    // The ProgID is kept before the object is made. EnumTemplates compares against it, and the
    // failure message below names it.
    m_strProgID = progId;

    HKEY classKey = nullptr;
    const std::string keyName = "CLSID\\" + GuidToString(clsid);
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyName.c_str(), &classKey) != ERROR_SUCCESS)
        return Refused(whyNot, classNotRegistered);
    std::vector<char> buffer(kServerPathBuffer);
    // On input the size is the buffer's capacity. The call may change it.
    LONG size = kServerPathBuffer;
    std::string serverPath;
    // When the value cannot be read, serverPath stays empty. The folder is then derived from the
    // empty path and no sample page is set.
    if (RegQueryValue(classKey, "InprocServer32", buffer.data(), &size) == ERROR_SUCCESS)
        serverPath.assign(buffer.data());
    RegCloseKey(classKey);

    m_strServerFolder = PathFolder(serverPath);
    m_strSamplePage.clear();
    // The sample page is set only when both the server library and Sample/sample.htm beside it
    // exist as files. Otherwise it stays empty.
    if (FileExists(serverPath)) {
        m_strSamplePage = m_strServerFolder + "/Sample/sample.htm";
        if (!FileExists(m_strSamplePage))
            m_strSamplePage.clear();
    }

    CComPtr<IDispatch> object;
    if (const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.OutVoid());
        FAILED(hr)) {
        // With whyNot the reason is returned to the caller and nothing is shown. Without it, the
        // user sees a message box.
        if (whyNot) {
            *whyNot = ServerFailureText(hr, serverPath);
            return FALSE;
        }
        TellUser("Create Dispatch of the " + m_strProgID + " Error!");
        return FALSE;
    }
    m_dispatch.AttachDispatch(object.Get());

    // The name's string ID and the module it comes from are both asked of the object, so this
    // needs the object attached just above.
    m_strPageletName = LoadModuleString(static_cast<HMODULE32>(GetResourceInstance()),
                                        static_cast<UINT>(GetPageletNameID()));
    // A new object starts with the title "Normal" and an empty description.
    SetTitle("Normal");
    SetDescription("");
    return TRUE;
}

std::string CPagelet::StringResult(const CVariant& v) const
{
    // The text starts empty. Whether ToString succeeded is not looked at.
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
std::string CPagelet::GetPreviewPath() const { return StringResult(m_dispatch.GetProperty(DISPID_PreviewPath)); }
void CPagelet::SetPreviewPath(const std::string& value) { m_dispatch.SetProperty(DISPID_PreviewPath, value); }
// The date is passed as a date variant, not as a plain double.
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
    // The pattern is "*." followed by the widget extension from the host's string resources.
    const std::string pattern = "*." + LoadHostString(IDS_WIDGET_EXTENSION);
    std::vector<std::string> folders = {m_strServerFolder};
    // The user folder is added only when it differs from the server folder, so no template is
    // listed twice.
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
            // The match is on m_strProgID, set by Create, not on the object's current property.
            // After the loop the object holds whatever the last file read put into it.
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
    // The folder comes from the XDG_DATA_HOME variable, or from .local/share under the user's base
    // folder when that is not set, followed by the program's folder name and Templates.
    return UserBaseFolder("XDG_DATA_HOME", ".local/share") + "/" + kUserFolderName + "/Templates";
}
