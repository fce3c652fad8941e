/*
 * Keeps the process's class state behind one recursive mutex: the server libraries opened so far
 * and the class objects registered in-process. CoGetClassObject looks in three places in turn:
 * in-process registrations, then the built-in category manager, then the registry's InprocServer32
 * path. The path is loaded once with dlopen and its DllGetClassObject is cached.
 * CoFreeUnusedLibraries later closes servers whose DllCanUnloadNow agrees. The string helpers
 * convert between the system code page and task-memory wide strings. CallServerEntry opens a
 * library on its own for one registration call and does not add it to the state.
 */
#include "platform/automation/classregistry.h"

#include "platform/automation/comptr.h"
#include "platform/automation/componentcategories.h"
#include "platform/base/codepage.h"
#include "platform/registry/registry.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

struct CLoadedServer {
    std::string path;
    void* handle = nullptr;
    PFN_DllGetClassObject getClassObject = nullptr;
    PFN_DllCanUnloadNow canUnloadNow = nullptr;
};

struct CRegisteredClass {
    DWORD cookie = 0;
    CLSID clsid;
    IUnknown* factory = nullptr;
};

struct CClassState {
    // Recursive, so a call that comes back into these functions on the same thread while the lock
    // is held does not block.
    std::recursive_mutex mutex;
    std::vector<CLoadedServer> servers;
    std::vector<CRegisteredClass> classes;
    // Cookies start at 1 and only grow, so 0 is never handed out.
    DWORD nextCookie = 1;
    int initCount = 0;
};

CClassState& State()
{
    static CClassState* state = new CClassState;  // outlives every static destructor
    return *state;
}

OLECHAR* TaskString(const std::string& text)
{
    const std::u16string wide = MultiByteToWide(text);
    // The caller owns the result and frees it with CoTaskMemFree; the result is null when the
    // allocation fails.
    auto* out = static_cast<OLECHAR*>(CoTaskMemAlloc((wide.size() + 1) * sizeof(OLECHAR)));
    if (!out)
        return nullptr;
    std::memcpy(out, wide.data(), wide.size() * sizeof(OLECHAR));
    out[wide.size()] = 0;
    return out;
}

std::string FromWide(const OLECHAR* text)
{
    // A null pointer gives an empty string; otherwise units are counted up to the terminator.
    if (!text)
        return {};
    size_t n = 0;
    while (text[n])
        ++n;
    return WideToMultiByte(std::u16string_view(text, n));
}

// Per thread, and set only when a load fails, so it keeps the latest failure until another one
// replaces it.
thread_local std::string t_serverLoadError;

// Why the loader refused the library, right after it did: the system's
// reason when the file itself cannot be opened (the loader wraps that in
// words of its own), else the loader's message without the path it starts
// with.
std::string LoadFailureText(const std::string& path)
{
    // dlerror is read first, before open and close run.
    const char* said = ::dlerror();
    std::string text = said ? said : "unknown error";
    // A bare name is searched for by the loader, so opening it relative to the current folder
    // would test the wrong file. Only paths with a slash are checked. O_NONBLOCK keeps the check
    // from waiting on a FIFO.
    if (path.find('/') != std::string::npos) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return std::strerror(errno);
        ::close(fd);
    }
    // For example, "/x/lib.so: wrong ELF class" becomes "wrong ELF class".
    if (text.rfind(path + ": ", 0) == 0)
        text.erase(0, path.size() + 2);
    return text;
}

// Callers hold the state mutex. The same path string returns the cached entry, so each path is
// opened once.
HRESULT LoadServer(const std::string& path, CLoadedServer*& server)
{
    CClassState& state = State();
    for (CLoadedServer& s : state.servers) {
        if (s.path == path) {
            server = &s;
            return S_OK;
        }
    }
    // RTLD_NOW makes unresolved symbols fail at load rather than during a later call. RTLD_LOCAL
    // keeps the server's symbols out of lookups made for other libraries.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        t_serverLoadError = LoadFailureText(path);
        return CO_E_DLLNOTFOUND;
    }
    CLoadedServer s;
    s.path = path;
    s.handle = handle;
    s.getClassObject = reinterpret_cast<PFN_DllGetClassObject>(::dlsym(handle, "DllGetClassObject"));
    // This entry is optional; a server without it is never unloaded by CoFreeUnusedLibraries.
    s.canUnloadNow = reinterpret_cast<PFN_DllCanUnloadNow>(::dlsym(handle, "DllCanUnloadNow"));
    if (!s.getClassObject) {
        ::dlclose(handle);
        return CO_E_ERRORINDLL;
    }
    state.servers.push_back(s);
    server = &state.servers.back();
    return S_OK;
}

} // namespace

HRESULT CoInitialize(void*)
{
    CClassState& state = State();
    std::lock_guard lock(state.mutex);
    // Nested calls are counted. Only the first returns S_OK and later ones return S_FALSE.
    return state.initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    CClassState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // A call made when the count is already 0 is ignored. Unused libraries are freed only when
        // the last nested call ends.
        if (state.initCount == 0 || --state.initCount > 0)
            return;
    }
    CoFreeUnusedLibraries();
}

HRESULT ClassIdFromProgId(const std::string& progId, CLSID& clsid)
{
    std::string text;
    // An empty ProgID, a missing key and a value that is not a GUID all give CO_E_CLASSSTRING.
    if (progId.empty() || !RegGetString(HKEY_CLASSES_ROOT, progId + "\\CLSID", "", text))
        return CO_E_CLASSSTRING;
    return GuidFromString(text, clsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT ProgIdFromClassId(REFCLSID clsid, std::string& progId)
{
    const std::string key = "CLSID\\" + GuidToString(clsid);
    HKEY classKey = nullptr;
    // The class key must exist. A missing or empty ProgID value under it counts as not registered
    // too.
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), &classKey) != ERROR_SUCCESS)
        return REGDB_E_CLASSNOTREG;
    RegCloseKey(classKey);
    std::string text;
    if (!RegGetString(HKEY_CLASSES_ROOT, key + "\\ProgID", "", text) || text.empty())
        return REGDB_E_CLASSNOTREG;
    progId = text;
    return S_OK;
}

std::string InprocServerPath(REFCLSID clsid)
{
    std::string path;
    // The lookup result is ignored, so a missing key leaves the path empty.
    RegGetString(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(clsid) + "\\InprocServer32", "", path);
    return path;
}

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid)
{
    if (!progId || !clsid)
        return E_INVALIDARG;
    return ClassIdFromProgId(FromWide(progId), *clsid);
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, OLECHAR** progId)
{
    if (!progId)
        return E_INVALIDARG;
    *progId = nullptr;
    std::string text;
    const HRESULT hr = ProgIdFromClassId(clsid, text);
    if (FAILED(hr))
        return hr;
    *progId = TaskString(text);
    return *progId ? S_OK : E_OUTOFMEMORY;
}

HRESULT StringFromCLSID(REFCLSID clsid, OLECHAR** text)
{
    if (!text)
        return E_INVALIDARG;
    *text = TaskString(GuidToString(clsid));
    return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid)
{
    if (!text || !clsid)
        return E_INVALIDARG;
    const std::string s = FromWide(text);
    if (GuidFromString(s, *clsid))
        return S_OK;
    return ClassIdFromProgId(s, *clsid);  // a ProgID is accepted in its place
}

int StringFromGUID2(REFGUID guid, OLECHAR* buffer, int size)
{
    const std::string text = GuidToString(guid);
    if (!buffer || size < int(text.size()) + 1)
        return 0;
    // Each byte is widened on its own, with no code-page conversion. The return value counts the
    // terminator, and it is 0 when the buffer is null or too small.
    for (size_t i = 0; i < text.size(); ++i)
        buffer[i] = OLECHAR(text[i]);
    buffer[text.size()] = 0;
    return int(text.size()) + 1;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie)
{
    if (!factory || !cookie)
        return E_INVALIDARG;
    CClassState& state = State();
    std::lock_guard lock(state.mutex);
    // The registry holds this reference until CoRevokeClassObject. The context and flags are not
    // looked at, and registering a class again adds a second entry.
    factory->AddRef();
    state.classes.push_back({state.nextCookie, clsid, factory});
    *cookie = state.nextCookie++;
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    IUnknown* factory = nullptr;
    {
        CClassState& state = State();
        std::lock_guard lock(state.mutex);
        for (auto it = state.classes.begin(); it != state.classes.end(); ++it) {
            if (it->cookie == cookie) {
                factory = it->factory;
                state.classes.erase(it);
                break;
            }
        }
    }
    if (!factory)
        return E_INVALIDARG;
    // Released after the mutex is let go, so whatever the last release runs does not happen under
    // the registry's lock.
    factory->Release();
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Any context without the in-process bit fails, whatever other bits it has.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;  // only in-process servers exist here

    CClassState& state = State();
    std::unique_lock lock(state.mutex);
    // The newest registration of this process wins, as a later one overrides.
    for (auto it = state.classes.rbegin(); it != state.classes.rend(); ++it) {
        if (it->clsid == clsid) {
            // The factory is copied into a CComPtr before unlocking, so the call goes through a
            // pointer held outside the list.
            CComPtr<IUnknown> factory(it->factory);
            lock.unlock();
            return factory->QueryInterface(riid, object);
        }
    }
    if (clsid == CLSID_StdComponentCategoriesMgr) {
        lock.unlock();
        return GetComponentCategoriesClassObject(riid, object);
    }

    const std::string path = InprocServerPath(clsid);
    if (path.empty())
        return REGDB_E_CLASSNOTREG;
    CLoadedServer* server = nullptr;
    HRESULT hr = LoadServer(path, server);
    if (FAILED(hr))
        return hr;
    // The entry point is copied out while locked, because server points into the servers list.
    PFN_DllGetClassObject getClassObject = server->getClassObject;
    lock.unlock();
    return getClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    CComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.OutVoid());
    if (FAILED(hr))
        return hr;
    // The outer object and riid are passed through unchanged; only IClassFactory is asked of the
    // class object.
    return factory->CreateInstance(outer, riid, object);
}

void CoFreeUnusedLibraries()
{
    CClassState& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.servers.begin(); it != state.servers.end();) {
        // Servers whose entry says S_FALSE, and those with no entry, stay loaded. erase returns
        // the next element, so none is skipped.
        if (it->canUnloadNow && it->canUnloadNow() == S_OK) {
            ::dlclose(it->handle);
            it = state.servers.erase(it);
        } else {
            ++it;
        }
    }
}

std::string CoLastServerLoadError()
{
    return t_serverLoadError;
}

bool CoIsServerLoaded(const std::string& path)
{
    CClassState& state = State();
    std::lock_guard lock(state.mutex);
    // The path is compared as a plain string.
    for (const CLoadedServer& s : state.servers)
        if (s.path == path)
            return true;
    return false;
}

HRESULT CallServerEntry(const std::string& library, const char* entry, std::string* loadError)
{
    // This handle is separate from the registry's list. If the registry already has the library
    // open, dlopen's reference count keeps it loaded after the dlclose below.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (loadError)
            *loadError = LoadFailureText(library);
        return CO_E_DLLNOTFOUND;
    }
    using Entry = HRESULT (*)();
    const auto function = reinterpret_cast<Entry>(::dlsym(handle, entry));
    // When the entry is missing, nothing is called and CO_E_ERRORINDLL is returned.
    const HRESULT hr = function ? function() : CO_E_ERRORINDLL;
    ::dlclose(handle);
    return hr;
}
