// The class registry, in-process creation and the categories manager, on a
// registry of the test's own.
#include "platform/automation/classregistry.h"
#include "platform/automation/componentcategories.h"
#include "platform/automation/comptr.h"
#include "platform/registry/registry.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Every test writes and looks up keys through GuidToString of these two values, so registration
// and lookup meet on the same key names.
const CLSID kClass{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
const CATID kCategory{0xAAAAAAAA, 0xBBBB, 0xCCCC, {0xDD, 0xDD, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};

class ClassRegistryTest : public ::testing::Test {
protected:
    // Writes the three default values that tie the ProgID and the class to each other and name the
    // server library; calling it again overwrites InProcServer32, which is how later tests swap
    // the server path for one class.
    void RegisterClass(const std::string& progId, const std::string& server)
    {
        const std::string classKey = "CLSID\\" + GuidToString(kClass);
        ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, progId + "\\CLSID", "", GuidToString(kClass)));
        ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, classKey + "\\ProgID", "", progId));
        ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, classKey + "\\InProcServer32", "", server));
    }
    // A fresh registry for each test, made before the body and dropped after it; Dir() is a folder
    // for the files the cases create.
    CTempRegistry registry;
};

TEST_F(ClassRegistryTest, ProgIdAndClassIdBothWays)
{
    RegisterClass("Sample.Thing", "/nowhere/libThing.so");
    CLSID clsid;
    ASSERT_EQ(ClassIdFromProgId("Sample.Thing", clsid), S_OK);
    EXPECT_EQ(clsid, kClass);
    std::string progId;
    ASSERT_EQ(ProgIdFromClassId(kClass, progId), S_OK);
    EXPECT_EQ(progId, "Sample.Thing");
    // The client reads the key under another spelling than registration wrote.
    EXPECT_EQ(InprocServerPath(kClass), "/nowhere/libThing.so");

    // The wide ProgID is handed to the caller, who frees it with CoTaskMemFree once it has been
    // compared.
    OLECHAR* wide = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(kClass, &wide), S_OK);
    EXPECT_EQ(std::u16string(wide), u"Sample.Thing");
    CoTaskMemFree(wide);
    ASSERT_EQ(CLSIDFromProgID(u"Sample.Thing", &clsid), S_OK);
    EXPECT_EQ(clsid, kClass);
}

TEST_F(ClassRegistryTest, UnknownNamesAndClasses)
{
    CLSID clsid;
    EXPECT_EQ(ClassIdFromProgId("Not.There", clsid), CO_E_CLASSSTRING);
    // An empty name fails the same way as an unknown one rather than matching some default key.
    EXPECT_EQ(ClassIdFromProgId("", clsid), CO_E_CLASSSTRING);
    std::string progId;
    EXPECT_EQ(ProgIdFromClassId(kClass, progId), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(InprocServerPath(kClass), "");
    // A ProgID whose CLSID value does not parse as a GUID is reported like a missing ProgID.
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Broken.Thing\\CLSID", "", "{not a guid}"));
    EXPECT_EQ(ClassIdFromProgId("Broken.Thing", clsid), CO_E_CLASSSTRING);

    // With no class key at all, creation fails as not registered before any library is looked for.
    CComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()),
              REGDB_E_CLASSNOTREG);
}

TEST_F(ClassRegistryTest, ServerLibrariesThatCannotServe)
{
    CComPtr<IUnknown> object;
    // Registered, but its file is missing: not found. A library that loads but lacks the entry
    // point: error in library. The two codes keep these cases apart.
    RegisterClass("Sample.Thing", registry.Dir() / "missing.so");
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()),
              CO_E_DLLNOTFOUND);
    // A real library without the entry point.
    RegisterClass("Sample.Thing", GLINTRA_APP_DIR "/libGlintraPlatform.so");
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()),
              CO_E_ERRORINDLL);
}

// Why a server library could not be loaded, for a creation and for a call
// of its registration entry alike: the system's reason for a file that
// cannot be opened, else the loader's words, without the path that the
// message naming the library shows anyway.
TEST_F(ClassRegistryTest, ALibraryThatCannotBeLoadedLeavesTheReason)
{
    // 4096 bytes of text make a file that opens but is no library; it also serves as the file that
    // the below-a-file case puts a path under.
    ASSERT_TRUE(WriteText(registry.Dir() / "text.so", std::string(4096, '#')));
    ASSERT_TRUE(CreateFolder(registry.Dir() / "folder.so"));
    const struct {
        const char* what;
        std::string path;
        // For whole cases the reason must equal strerror exactly; otherwise the loader adds its
        // own words, so the reason must be longer and end with this text. With an empty text only
        // the longer-than-empty check bites.
        std::string reason;  // the whole reason, or how it ends
        bool whole;
    } cases[] = {
        {"missing", registry.Dir() / "missing.so", std::strerror(ENOENT), true},
        {"below a file", registry.Dir() / "text.so/lib.so", std::strerror(ENOTDIR), true},
        {"a folder", registry.Dir() / "folder.so", std::strerror(EISDIR), false},
        {"no library", registry.Dir() / "text.so", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the server path of the same class, so cases do not depend on one
        // another.
        RegisterClass("Sample.Thing", c.path);
        CComPtr<IUnknown> object;
        ASSERT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()),
                  CO_E_DLLNOTFOUND);
        std::string entryReason;
        ASSERT_EQ(CallServerEntry(c.path, "DllRegisterServer", &entryReason), CO_E_DLLNOTFOUND);
        // The reason left after a creation and the one from the registration entry are held to the
        // same rules, and neither may repeat the library's path.
        for (const std::string& reason : {CoLastServerLoadError(), entryReason}) {
            if (c.whole) {
                EXPECT_EQ(reason, c.reason);
            } else {
                EXPECT_GT(reason.size(), c.reason.size()) << "the loader's words: " << reason;
                EXPECT_TRUE(reason.ends_with(c.reason)) << reason;
            }
            EXPECT_EQ(reason.find(c.path), std::string::npos) << reason;
        }
    }
}

// A factory of the process, counting what it makes.
class CCountingFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        // made counts every call, including the ones that then fail with failWith.
        ++made;
        return failWith != S_OK ? failWith : QueryInterface(riid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
    ULONG refs = 1;
    int made = 0;
    HRESULT failWith = S_OK;
};

TEST_F(ClassRegistryTest, ClassObjectsOfTheProcessComeFirst)
{
    RegisterClass("Sample.Thing", registry.Dir() / "missing.so");
    CCountingFactory factory;
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kClass, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    {
        CComPtr<IUnknown> object;
        EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()), S_OK);
        EXPECT_EQ(factory.made, 1);
    }
    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
    // Back at 1 means the references taken by the registration and by the created object have all
    // been returned.
    EXPECT_EQ(factory.refs, 1u) << "revoking gives the factory back";
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
    // With the process's factory gone, creation falls back to the registry, whose library is
    // missing.
    CComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()),
              CO_E_DLLNOTFOUND);
}

TEST_F(ClassRegistryTest, CategoryManagerFilesClassesUnderCategories)
{
    CComPtr<ICatRegister> manager;
    ASSERT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                               manager.OutVoid()),
              S_OK);
    CATEGORYINFO info{};
    info.catid = kCategory;
    // 1033 is 0x409, which is why the description is read back from the value named "409".
    info.lcid = 1033;
    const std::u16string longText(200, u'x');
    // info{} zeroes szDescription first, so the 127 copied characters are followed by zeros; the
    // test expects exactly 127 x's back.
    std::copy_n(longText.begin(), 127, info.szDescription);
    ASSERT_EQ(manager->RegisterCategories(1, &info), S_OK);
    std::string description;
    ASSERT_TRUE(RegGetString(HKEY_CLASSES_ROOT, "Component Categories\\" + GuidToString(kCategory), "409",
                             description));
    EXPECT_EQ(description, std::string(127, 'x'));

    CATID catid = kCategory;
    ASSERT_EQ(manager->RegisterClassImplCategories(kClass, 1, &catid), S_OK);
    const std::string implemented =
        "CLSID\\" + GuidToString(kClass) + "\\Implemented Categories\\" + GuidToString(kCategory);
    HKEY key = nullptr;
    // Opening the key is enough to prove the category was filed under the class; the handle is
    // closed straight away.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, implemented.c_str(), &key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(manager->UnRegisterClassImplCategories(kClass, 1, &catid), S_OK);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, implemented.c_str(), &key), ERROR_FILE_NOT_FOUND);
    // Removing what is not there is no failure.
    EXPECT_EQ(manager->UnRegisterClassImplCategories(kClass, 1, &catid), S_OK);
}

TEST_F(ClassRegistryTest, AnotherManagerCanStandIn)
{
    // What a process registers for the manager's class wins, which is how a
    // missing manager is shown.
    CCountingFactory failing;
    failing.failWith = REGDB_E_CLASSNOTREG;
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_StdComponentCategoriesMgr, &failing, CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    CComPtr<ICatRegister> manager;
    EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                               manager.OutVoid()),
              REGDB_E_CLASSNOTREG);
    CoRevokeClassObject(cookie);
    EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                               manager.OutVoid()),
              S_OK);
}

} // namespace
