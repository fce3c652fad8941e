/*
 * Serves the component-category manager that CoGetClassObject hands out for
 * CLSID_StdComponentCategoriesMgr, writing straight into the classes root of the registry. Each
 * category gets a key under "Component Categories", with one value per locale holding its
 * description. A class lists a category by having an empty subkey named by the category under its
 * Implemented or Required Categories key. The factory is a single static object. Each manager it
 * creates is reference counted and deletes itself on its last Release.
 */
#include "platform/automation/componentcategories.h"

#include "platform/base/numbers.h"
#include "platform/automation/comptr.h"
#include "platform/base/codepage.h"
#include "platform/registry/registry.h"

#include <atomic>

const IID IID_ICatRegister{0x0002E012, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_StdComponentCategoriesMgr{0x0002E005, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

HRESULT FromRegistry(LONG result)
{
    // Every registry error becomes E_FAIL, and its code is not kept.
    return result == ERROR_SUCCESS ? S_OK : E_FAIL;
}

std::string LocaleName(LCID lcid)
{
    // The locale number, in hex, becomes the value name under the category key, so each locale
    // keeps its own description.
    return FormatHex(lcid);
}

class CCategoryManager final : public ICatRegister {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_ICatRegister) {
            *object = static_cast<ICatRegister*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    // The destructor is private, so only the last Release can delete a manager.
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT RegisterCategories(ULONG count, CATEGORYINFO* infos) override
    {
        if (count && !infos)
            return E_INVALIDARG;
        for (ULONG i = 0; i < count; ++i) {
            // The view runs to the terminator, and then at most 127 units are kept.
            std::u16string_view text(infos[i].szDescription);
            if (text.size() > 127)
                text = text.substr(0, 127);
            const std::string key = "Component Categories\\" + GuidToString(infos[i].catid);
            if (!RegSetString(HKEY_CLASSES_ROOT, key, LocaleName(infos[i].lcid), WideToMultiByte(text)))
                return E_FAIL;
        }
        return S_OK;
    }
    HRESULT UnRegisterCategories(ULONG count, CATID* catids) override
    {
        // The whole category key is deleted, with the descriptions for every locale.
        return DeleteEach(count, catids, [](const CATID& catid) {
            return "Component Categories\\" + GuidToString(catid);
        });
    }
    HRESULT RegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* catids) override
    {
        return CreateEach(clsid, "Implemented Categories", count, catids);
    }
    HRESULT UnRegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* catids) override
    {
        return DeleteEach(count, catids, [&](const CATID& catid) {
            return ClassKey(clsid, "Implemented Categories", catid);
        });
    }
    HRESULT RegisterClassReqCategories(REFCLSID clsid, ULONG count, CATID* catids) override
    {
        return CreateEach(clsid, "Required Categories", count, catids);
    }
    HRESULT UnRegisterClassReqCategories(REFCLSID clsid, ULONG count, CATID* catids) override
    {
        return DeleteEach(count, catids, [&](const CATID& catid) {
            return ClassKey(clsid, "Required Categories", catid);
        });
    }

private:
    ~CCategoryManager() = default;

    static std::string ClassKey(REFCLSID clsid, const char* list, const CATID& catid)
    {
        return "CLSID\\" + GuidToString(clsid) + "\\" + list + "\\" + GuidToString(catid);
    }

    static HRESULT CreateEach(REFCLSID clsid, const char* list, ULONG count, CATID* catids)
    {
        if (count && !catids)
            return E_INVALIDARG;
        for (ULONG i = 0; i < count; ++i) {
            HKEY key = nullptr;
            // For example, this creates CLSID\{class}\Implemented Categories\{category}. The key
            // is closed at once, because its existence is the whole entry.
            const HRESULT hr = FromRegistry(RegCreateKeyEx(HKEY_CLASSES_ROOT, ClassKey(clsid, list, catids[i]).c_str(), &key));
            if (FAILED(hr))
                return hr;
            RegCloseKey(key);
        }
        return S_OK;
    }

    template <class F>
    static HRESULT DeleteEach(ULONG count, CATID* catids, F keyOf)
    {
        if (count && !catids)
            return E_INVALIDARG;
        for (ULONG i = 0; i < count; ++i) {
            const LONG result = RegDeleteTree(HKEY_CLASSES_ROOT, keyOf(catids[i]).c_str());
            // A missing key counts as success, so unregistering twice succeeds. Any other failure
            // stops the loop.
            if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
                return E_FAIL;
        }
        return S_OK;
    }

    std::atomic<ULONG> m_refs{1};
};

class CCategoryManagerFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // No reference is added, which matches the fixed counts below.
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // One static object for the life of the process.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // A new manager starts at 1 reference. A successful QueryInterface raises it to 2, and
        // Release drops it back to 1, which is the caller's. When QueryInterface fails, the same
        // Release takes it to 0 and deletes it.
        auto* manager = new CCategoryManager;
        const HRESULT hr = manager->QueryInterface(riid, object);
        manager->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

} // namespace

HRESULT GetComponentCategoriesClassObject(REFIID riid, void** object)
{
    // A function-local static, made on the first request and kept for the life of the process.
    static CCategoryManagerFactory factory;
    return factory.QueryInterface(riid, object);
}
