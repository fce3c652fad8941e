// The registry calls: names, handles, sizes, deletion, where the files live,
// and writers that run at the same time.
#include "platform/base/numbers.h"
#include "platform/registry/registry.h"
#include "platform/registry/registrystore.h"
#include "registrytestsupport.h"
#include "tests/platform/boundedchild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheFirstSpelling)
{
    // The name in braces is one key name; backslashes split the path into CLSID, this name and the
    // server key below it.
    const std::string classKey = "CLSID\\{11111111-2222-3333-4444-555555555555}";
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, classKey + "\\InProcServer32", "", "/opt/lib.so"));
    std::string path;
    // This path differs from the written one only in letter case ("clsid", "InprocServer32"), so
    // the read succeeds only if path lookup ignores case.
    ASSERT_TRUE(RegGetString(HKEY_CLASSES_ROOT, "clsid\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", "",
                             path));
    EXPECT_EQ(path, "/opt/lib.so");

    // Writing under another spelling reaches the same key and value.
    CKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, (classKey + "\\INPROCSERVER32").c_str(), key.Out()), ERROR_SUCCESS);
    ASSERT_EQ(SetBytes(key, "ThreadingModel", REG_SZ, Sz("Apartment")), ERROR_SUCCESS);
    // This names the same value as the line above in lower case, so it replaces the data of
    // "ThreadingModel" instead of adding a second value.
    ASSERT_EQ(SetBytes(key, "threadingmodel", REG_SZ, Sz("Both")), ERROR_SUCCESS);
    std::string name, data;
    // Index 0 holds the unnamed default value written first, so the value renamed only in case
    // must be at index 1. Its name keeps the first spelling while its data is the later one.
    ASSERT_EQ(RegEnumValue(key, 1, name, nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(name, "ThreadingModel");
    EXPECT_EQ(data, Sz("Both"));
    // Index 2 being past the end shows the key holds exactly two values after three writes.
    EXPECT_EQ(RegEnumValue(key, 2, name, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    CKey parent;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", parent.Out()), ERROR_SUCCESS);
    // Three spellings of the server key and two of the class name still give CLSID one sub-key,
    // listed under the spelling it was created with.
    ASSERT_EQ(RegEnumKeyEx(parent, 0, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(RegEnumKeyEx(parent, 1, name), ERROR_NO_MORE_ITEMS);

    // The saved text keeps only the first spelling. Neither later spelling of the key nor the
    // lower-case value name reaches the file.
    const std::string text = ReadText(FileOf(HKEY_CLASSES_ROOT));
    EXPECT_NE(text.find("\\InProcServer32]"), std::string::npos);
    EXPECT_EQ(text.find("\\InprocServer32]"), std::string::npos);
    EXPECT_EQ(text.find("INPROCSERVER32"), std::string::npos);
    EXPECT_EQ(text.find("threadingmodel"), std::string::npos);
}

TEST_F(RegistryTest, SubKeysListInTheOrderTheyWereMade)
{
    // Creation order here is neither case-sensitive nor case-insensitive sorted order (those give
    // "Mid, Zeta, alpha" and "alpha, Mid, Zeta"), so the listing cannot pass by sorting.
    for (const char* name : {"Zeta", "alpha", "Mid"}) {
        CKey key;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, (std::string("Software\\") + name).c_str(), key.Out()), ERROR_SUCCESS);
    }
    CKey software;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", software.Out()), ERROR_SUCCESS);
    std::vector<std::string> names;
    std::string name;
    // The loop ends at the first call that fails, normally with ERROR_NO_MORE_ITEMS once i passes
    // the last sub-key.
    for (DWORD i = 0; RegEnumKeyEx(software, i, name) == ERROR_SUCCESS; ++i)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
}

TEST_F(RegistryTest, NamesThatCannotBeWrittenAreRefused)
{
    CKey key;
    // Each name holds a control character. Every way a name can enter must refuse it: key
    // creation, a value write by path, and a value name.
    for (const char* bad : {"Bad\nKey", "Tab\tKey", "Nul\x01Key", "Del\x7FKey"}) {
        EXPECT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, bad, key.Out()), ERROR_INVALID_PARAMETER) << bad;
        // A refused create must not hand back a handle.
        EXPECT_EQ(key.Get(), nullptr);
        EXPECT_FALSE(RegSetString(HKEY_CLASSES_ROOT, bad, "", "x")) << bad;
        EXPECT_EQ(SetBytes(HKEY_CLASSES_ROOT, bad, REG_SZ, Sz("x")), ERROR_INVALID_PARAMETER) << bad;
        // Here the bad text is the value name, under an acceptable key path.
        EXPECT_FALSE(RegSetString(HKEY_CLASSES_ROOT, "Good", bad, "x")) << bad;
    }
    std::string deep;
    // Builds a path of 600 nested key names, 1200 characters in all, which must be refused rather
    // than created.
    for (int i = 0; i < 600; ++i)
        deep += "k\\";
    EXPECT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, deep.c_str(), key.Out()), ERROR_INVALID_PARAMETER);
    // Every attempt above was refused, so the root's file must not even have been created.
    EXPECT_FALSE(FileExists(FileOf(HKEY_CLASSES_ROOT))) << "nothing was written";

    // Empty names between separators are no names: "A\\\\B\\" is "A\B".
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "A\\\\B\\", key.Out()), ERROR_SUCCESS);
    // Opening the collapsed path proves the doubled and trailing separators made no empty-named
    // keys.
    CKey same;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "A\\B", same.Out()), ERROR_SUCCESS);
}

TEST_F(RegistryTest, QueryValueFollowsTheSizeProtocol)
{
    CKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Sizes", key.Out()), ERROR_SUCCESS);
    // The query below reports size 4 for this value, adding the terminator the stored bytes lack.
    ASSERT_EQ(SetBytes(key, "Text", REG_SZ, "abc"), ERROR_SUCCESS);  // stored without its terminator
    ASSERT_EQ(SetBytes(key, "Blob", REG_BINARY, std::string("\x01\x02\x03", 3)), ERROR_SUCCESS);

    // Each case gives the buffer size passed in, whether a data pointer is passed, and the
    // expected result, returned size and bytes.
    struct {
        const char* name;
        DWORD bufferSize;
        bool withBuffer;
        LONG result;
        DWORD size;
        std::string bytes;
    } const cases[] = {
        {"Text", 0, false, ERROR_SUCCESS, 4, ""},
        {"Text", 3, true, ERROR_MORE_DATA, 4, ""},
        {"Text", 4, true, ERROR_SUCCESS, 4, Sz("abc")},
        {"Text", 100, true, ERROR_SUCCESS, 4, Sz("abc")},
        {"Blob", 0, true, ERROR_MORE_DATA, 3, ""},
        {"Blob", 3, true, ERROR_SUCCESS, 3, "\x01\x02\x03"},
        {"Missing", 100, true, ERROR_FILE_NOT_FOUND, 100, ""},
    };
    // Traced: "Text" into 3 bytes needs 4 ("abc" plus terminator), so it gives ERROR_MORE_DATA
    // with size 4. With no buffer and size 0 it only reports the size, 4, with ERROR_SUCCESS.
    // "Blob" with a buffer of 0 bytes gives ERROR_MORE_DATA and size 3. "Missing" leaves size at
    // 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " into " + FormatInt(c.bufferSize));
        // The extra byte past the stated size shows whether anything is written beyond the buffer.
        std::string buffer(c.bufferSize + 1, '#');  // one guard byte
        // The size is in and out: capacity on entry, the needed or written count on return.
        DWORD size = c.bufferSize;
        // Starts type at a value that is neither REG_SZ nor REG_BINARY, so the type check below
        // passes only if the call set it.
        DWORD type = 99;
        EXPECT_EQ(RegQueryValueEx(key, c.name, &type, c.withBuffer ? reinterpret_cast<BYTE*>(buffer.data()) : nullptr,
                                  &size),
                  c.result);
        EXPECT_EQ(size, c.size);
        if (c.result == ERROR_SUCCESS && c.withBuffer) {
            // Only the bytes up to the returned size are compared. Sz("abc") is the 4 bytes
            // including the terminator.
            EXPECT_EQ(buffer.substr(0, size), c.bytes);
        }
        EXPECT_EQ(buffer.back(), '#') << "nothing written past the buffer";
        // The type is checked on ERROR_MORE_DATA too: it is reported even when the data does not
        // fit.
        if (c.result != ERROR_FILE_NOT_FOUND) {
            EXPECT_EQ(type, std::string(c.name) == "Text" ? REG_SZ : REG_BINARY);
        }
    }
    // Type only.
    DWORD type = 0;
    // With both data and size null, the call still succeeds and reports the type.
    EXPECT_EQ(RegQueryValueEx(key, "Blob", &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    BYTE byte = 0;
    // A data buffer without a size pointer is refused, since the call would not know how much it
    // may write.
    EXPECT_EQ(RegQueryValueEx(key, "Blob", &type, &byte, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, LegacyDefaultValueCalls)
{
    // Writes the default value of a three-level path, creating the keys on the way. With a length
    // of 0 the text is still stored whole, as the size of 15 below shows.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "CLSID\\{X}\\InprocServer32", REG_SZ, "/lib/server.so", 0), ERROR_SUCCESS);
    CKey classKey;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{X}", classKey.Out()), ERROR_SUCCESS);

    LONG size = 0;
    // 15 is the 14 characters of "/lib/server.so" plus the terminator. The sub-key is found under
    // a different spelling.
    EXPECT_EQ(RegQueryValue(classKey, "InProcServer32", nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 15);
    char small[8] = {};
    size = sizeof small;
    // 8 bytes cannot hold 15, so the call fails with ERROR_MORE_DATA and reports the 15 it needs.
    EXPECT_EQ(RegQueryValue(classKey, "InProcServer32", small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 15);
    char buffer[64];
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValue(classKey, "InProcServer32", buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 15);
    EXPECT_STREQ(buffer, "/lib/server.so");

    // A key without a default value has empty text; a missing one has none.
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "CLSID", buffer, &size), ERROR_SUCCESS);
    // Size 1 is the terminator alone.
    EXPECT_EQ(size, 1);
    EXPECT_STREQ(buffer, "");
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValue(classKey, "Missing", buffer, &size), ERROR_FILE_NOT_FOUND);
    // The legacy call takes only text, so a REG_DWORD type is refused.
    EXPECT_EQ(RegSetValue(classKey, "", REG_DWORD, "x", 1), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, DeletingKeysAndValues)
{
    // Builds Prog.Id with two sub-keys and a named value, plus a sibling "Other" that must survive
    // the tree deletion below.
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Prog.Id\\CLSID", "", "{X}"));
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Prog.Id\\CurVer", "", "Prog.Id.1"));
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Prog.Id", "Note", "kept until the tree goes"));
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Other", "", "stays"));

    // RegDeleteKey removes only keys without sub-keys. It refuses here with ERROR_ACCESS_DENIED
    // and deletes nothing.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Prog.Id"), ERROR_ACCESS_DENIED) << "it has sub-keys";
    // The lower-case path matches the key, so a second delete under the original spelling finds
    // nothing.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "prog.id\\curver"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Prog.Id\\CurVer"), ERROR_FILE_NOT_FOUND);
    // An empty sub-key on a root would name the root itself, which is refused.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED) << "a root stays";
    {
        CKey leaf;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Prog.Id\\Leaf", leaf.Out()), ERROR_SUCCESS);
        // The handle stays open after its own key is deleted, and later calls through it report
        // ERROR_KEY_DELETED.
        EXPECT_EQ(RegDeleteKey(leaf, ""), ERROR_SUCCESS) << "an empty sub-key is the open key itself";
        std::string name;
        EXPECT_EQ(RegEnumValue(leaf, 0, name, nullptr, nullptr), ERROR_KEY_DELETED);
    }

    // On a root, "Nothing" names a value, and the root has no value of that name.
    EXPECT_EQ(RegDeleteValue(HKEY_CLASSES_ROOT, "Nothing"), ERROR_FILE_NOT_FOUND);
    {
        CKey key;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Prog.Id", key.Out()), ERROR_SUCCESS);
        // Value names match regardless of case, so deleting "NOTE" removes "Note".
        EXPECT_EQ(RegDeleteValue(key, "NOTE"), ERROR_SUCCESS);
        EXPECT_EQ(RegDeleteValue(key, "Note"), ERROR_FILE_NOT_FOUND);
    }

    // RegDeleteTree removes the key with all its sub-keys and values; a second call finds no key.
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "Prog.Id"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "Prog.Id"), ERROR_FILE_NOT_FOUND);
    CKey key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Prog.Id", key.Out()), ERROR_FILE_NOT_FOUND);
    std::string value;
    // The sibling key "Other" is untouched by the tree deletion.
    EXPECT_TRUE(RegGetString(HKEY_CLASSES_ROOT, "Other", "", value));

    // An empty sub-key empties the open key and leaves the key itself.
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Other\\Below", "x", "1"));
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Other", key.Out()), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(key, ""), ERROR_SUCCESS);
    std::string name;
    // Both the sub-key "Below" and the values of "Other", its default "stays" included, are gone.
    EXPECT_EQ(RegEnumKeyEx(key, 0, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumValue(key, 0, name, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    CKey again;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Other", again.Out()), ERROR_SUCCESS);
    // The removed sub-key is also gone from the saved file, not only from the handle's view.
    EXPECT_EQ(ReadText(FileOf(HKEY_CLASSES_ROOT)).find("Below"), std::string::npos);
}

// Closes a handle the call opened, if it opened one, and passes the call's result through, so the
// table entries below leave no handle open between rounds.
LONG CloseAfter(LONG result, HKEY opened)
{
    if (opened)
        RegCloseKey(opened);
    return result;
}

TEST_F(RegistryTest, HandlesToDeletedKeys)
{
    // Each entry is a call through a handle to "Doomed" and its result while the key exists; once
    // the tree is deleted, every call must give ERROR_KEY_DELETED instead. For example, "enum
    // keys" succeeds at first because "Sub" exists, and "query" gives ERROR_FILE_NOT_FOUND because
    // "v" was never set.
    struct {
        const char* label;
        LONG whileThere;
        LONG (*call)(HKEY);
    } const calls[] = {
        {"query", ERROR_FILE_NOT_FOUND, [](HKEY k) { DWORD size = 0; return RegQueryValueEx(k, "v", nullptr, nullptr, &size); }},
        {"set", ERROR_SUCCESS, [](HKEY k) { return SetBytes(k, "v", REG_SZ, Sz("x")); }},
        {"delete value", ERROR_FILE_NOT_FOUND, [](HKEY k) { return RegDeleteValue(k, "v"); }},
        {"enum keys", ERROR_SUCCESS, [](HKEY k) { std::string n; return RegEnumKeyEx(k, 0, n); }},
        {"enum values", ERROR_NO_MORE_ITEMS, [](HKEY k) { std::string n; return RegEnumValue(k, 0, n, nullptr, nullptr); }},
        {"create below", ERROR_SUCCESS, [](HKEY k) { HKEY s = nullptr; return CloseAfter(RegCreateKeyEx(k, "New", &s), s); }},
        {"open below", ERROR_SUCCESS, [](HKEY k) { HKEY s = nullptr; return CloseAfter(RegOpenKeyEx(k, "Sub", &s), s); }},
        {"reopen itself", ERROR_SUCCESS, [](HKEY k) { HKEY s = nullptr; return CloseAfter(RegOpenKeyEx(k, "", &s), s); }},
        {"legacy set", ERROR_SUCCESS, [](HKEY k) { return RegSetValue(k, "Sub", REG_SZ, "x", 1); }},
        {"legacy query", ERROR_SUCCESS, [](HKEY k) { char b[8]; LONG n = sizeof b; return RegQueryValue(k, "", b, &n); }},
        {"delete sub-key", ERROR_SUCCESS, [](HKEY k) { return RegDeleteKey(k, "Sub"); }},
        {"delete tree", ERROR_SUCCESS, [](HKEY k) { return RegDeleteTree(k, ""); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.label);
        CKey key;
        // "Doomed\Sub" is created first so "Doomed" has a sub-key to open, list and delete. The
        // same CKey then receives the handle to "Doomed" itself.
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Doomed\\Sub", key.Out()), ERROR_SUCCESS);
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Doomed", key.Out()), ERROR_SUCCESS);
        EXPECT_EQ(c.call(key), c.whileThere);
        // Each round removes the whole tree, so the next round starts from a fresh "Doomed"
        // whatever the previous call changed.
        ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Doomed"), ERROR_SUCCESS);
        EXPECT_EQ(c.call(key), ERROR_KEY_DELETED);
        // Calls that write, such as "set" or "create below", must not recreate the deleted key in
        // the file.
        EXPECT_EQ(ReadText(FileOf(HKEY_CURRENT_USER)).find("Doomed"), std::string::npos)
            << "the deleted key was not brought back";
        // Release takes the handle out of the CKey, so the result of this close is checked here.
        EXPECT_EQ(RegCloseKey(key.Release()), ERROR_SUCCESS) << "a handle to a deleted key still closes";
    }
}

TEST_F(RegistryTest, KeyDeletedByAnotherProgramIsNoticed)
{
    CKey key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Gone", key.Out()), ERROR_SUCCESS);
    ASSERT_EQ(SetBytes(key, "v", REG_SZ, Sz("x")), ERROR_SUCCESS);
    // The other program replaces the file as a whole.
    ASSERT_TRUE(WriteText(FileOf(HKEY_LOCAL_MACHINE),
                          "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n"));
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(SetBytes(key, "v", REG_SZ, Sz("y")), ERROR_KEY_DELETED);
}

TEST_F(RegistryTest, BadHandlesAreRefused)
{
    // A handle that was once valid and has been closed.
    HKEY closed = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Key", &closed), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
    // Points at readable memory that is no handle, so a lookup that trusted
    // it would not even crash: only the set of live handles can tell.
    alignas(16) static char fake[64] = {};
    const HKEY madeUp = reinterpret_cast<HKEY>(fake);
    // Four kinds of bad handle: null, closed, a pointer to unrelated memory, and a raw integer
    // cast to a handle.
    for (HKEY bad : {HKEY(nullptr), closed, madeUp, reinterpret_cast<HKEY>(std::uintptr_t(0x80000003u))}) {
        std::string name;
        HKEY out = nullptr;
        DWORD size = 0;
        // Even closing a bad handle is refused with ERROR_INVALID_HANDLE.
        EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegOpenKeyEx(bad, "Key", &out), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCreateKeyEx(bad, "Key", &out), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryValueEx(bad, "", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
        EXPECT_EQ(SetBytes(bad, "", REG_SZ, Sz("x")), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegEnumKeyEx(bad, 0, name), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteTree(bad, "Key"), ERROR_INVALID_HANDLE);
        // The string helper reports the same refusal as false.
        EXPECT_FALSE(RegSetString(bad, "Key", "", "x"));
    }
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "closing a root is harmless";
    std::string value;
    // "Key" exists from the create above but has no default value, and none of the writes through
    // bad handles reached it.
    EXPECT_FALSE(RegGetString(HKEY_CLASSES_ROOT, "Key", "", value));
}

TEST_F(RegistryTest, FolderIsResolvedOnEveryCall)
{
    // A second folder under the test's temporary directory.
    const std::string other = m_registry.Dir() / "other";
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "Where", "", "first"));
    {
        // While the variable points elsewhere, file paths, reads and writes all use the other
        // folder, and the value written before is not seen there.
        CScopedEnv env("GLINTRA_REGISTRY_DIR", other);
        EXPECT_EQ(RegistryFilePath(HKEY_CURRENT_USER), other + "/current_user.reg");
        std::string value;
        EXPECT_FALSE(RegGetString(HKEY_CURRENT_USER, "Where", "", value));
        ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "Where", "", "second"));
        EXPECT_TRUE(FileExists(other + "/current_user.reg"));
    }
    // After the scoped variable is restored, the first folder is used again and still holds
    // "first".
    std::string value;
    ASSERT_TRUE(RegGetString(HKEY_CURRENT_USER, "Where", "", value));
    EXPECT_EQ(value, "first");
    EXPECT_EQ(RegistryFilePath(HKEY_CLASSES_ROOT), m_registry.Folder() + "/classes_root.reg");
    EXPECT_EQ(RegistryFilePath(HKEY_LOCAL_MACHINE), m_registry.Folder() + "/local_machine.reg");
    // A handle that is not a root has no file, so the path is empty.
    EXPECT_EQ(RegistryFilePath(reinterpret_cast<HKEY>(std::uintptr_t(0x1234))), "");
}

TEST(RegistryDirectory, FollowsTheEnvironment)
{
    // The cases show the order of choice: the registry-folder variable with any trailing slash
    // trimmed, else the config-home variable plus the program's sub-folder, else ".config" under
    // HOME. An empty variable counts as unset.
    struct {
        const char* registryDir;
        const char* configHome;
        const char* home;
        const char* expected;
    } const cases[] = {
        {"/tmp/reg", "/xdg", "/home/u", "/tmp/reg"},
        {"/tmp/reg/", nullptr, "/home/u", "/tmp/reg"},
        {"", "/xdg", "/home/u", "/xdg/PallimaGlintra/registry"},
        {nullptr, "/xdg", "/home/u", "/xdg/PallimaGlintra/registry"},
        {nullptr, "", "/home/u", "/home/u/.config/PallimaGlintra/registry"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/PallimaGlintra/registry"},
    };
    for (const auto& c : cases) {
        // The scoped objects restore all three variables after each round. The calls below then
        // set or unset them, so nullptr tests a missing variable while "" tests an empty one.
        CScopedEnv registryDir("GLINTRA_REGISTRY_DIR", "");
        CScopedEnv configHome("XDG_CONFIG_HOME", "");
        CScopedEnv home("HOME", c.home);
        if (c.registryDir)
            ::setenv("GLINTRA_REGISTRY_DIR", c.registryDir, 1);
        else
            ::unsetenv("GLINTRA_REGISTRY_DIR");
        if (c.configHome)
            ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(RegistryDirectory(), c.expected);
    }
}

// Each writer process adds its own values to the same key at the same time;
// a lost update would drop some of the other's.
TEST_F(RegistryTest, ConcurrentProcessesLoseNothing)
{
    // 2 writers with 250 values each must leave 500 distinct names.
    constexpr int kWriters = 2;
    constexpr int kValues = 250;
    pid_t children[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        // Each child writes its values and ends with _exit, which skips atexit handlers and static
        // destructors, so the test framework's teardown runs only in the parent.
        children[w] = ::fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            bool ok = true;
            for (int i = 0; i < kValues; ++i) {
                const std::string name = "w" + FormatInt(w) + "-" + FormatInt(i);
                // A failed write is recorded but the loop goes on, so every value is attempted.
                ok = RegSetString(HKEY_CURRENT_USER, "Software\\Race", name, name) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ReopenFromCopy();
    CKey key;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Race", key.Out()), ERROR_SUCCESS);
    std::set<std::string> names;
    std::string name, data;
    for (DWORD i = 0; RegEnumValue(key, i, name, nullptr, &data) == ERROR_SUCCESS; ++i) {
        // Each value's data is its own name, so a value that got another's data would show as well
        // as a lost one.
        EXPECT_EQ(data, Sz(name));
        names.insert(name);
    }
    // Any lost update leaves fewer than 500 names.
    EXPECT_EQ(names.size(), size_t(kWriters * kValues));
}

TEST_F(RegistryTest, ConcurrentThreadsLoseNothing)
{
    // Each thread writes to its own key, all in the same root file, and reads between writes, so
    // reads and writes from different threads interleave on that file.
    constexpr int kThreads = 4;
    constexpr int kValues = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kValues; ++i) {
                HKEY key = nullptr;
                const std::string sub = "T" + FormatInt(t);
                // A failed create skips that round; the final check then reports the missing
                // value.
                if (RegCreateKeyEx(HKEY_CLASSES_ROOT, sub.c_str(), &key) != ERROR_SUCCESS)
                    continue;
                SetBytes(key, FormatInt(i).c_str(), REG_SZ, Sz("v"));
                std::string value;
                // The read's result is not checked; it mixes reads in with the other threads'
                // writes.
                RegGetString(HKEY_CLASSES_ROOT, sub, FormatInt(i), value);
                RegCloseKey(key);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // All 4 × 40 = 160 values must be present after the threads join.
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kValues; ++i) {
            std::string value;
            EXPECT_TRUE(RegGetString(HKEY_CLASSES_ROOT, "T" + FormatInt(t), FormatInt(i), value)) << t << "/" << i;
        }
    }
}

// A root's lock held as another program holds it: flock locks belong to an
// open file, so this process's own changes wait for it as well.
class CHeldLock {
public:
    // Opens or creates the lock file beside the root's file and blocks until it holds an exclusive
    // flock. Held reports whether both steps worked.
    explicit CHeldLock(const std::string& rootFile)
        : m_fd(::open((rootFile + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        // The lock belongs to this descriptor's open file. A separate open of the same lock file,
        // in this process or in a forked child, must wait for it.
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0;
    }
    ~CHeldLock() { Release(); }
    CHeldLock(const CHeldLock&) = delete;
    CHeldLock& operator=(const CHeldLock&) = delete;
    bool Held() const { return m_held; }
    // Closing the descriptor drops the flock. m_fd becomes -1 so a later Release or the destructor
    // does not close it again.
    void Release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_held = false;
};

TEST_F(RegistryTest, AChangeGivesUpOnALockThatIsNotLetGo)
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Old", "", "value"));
    const std::string file = FileOf(HKEY_CLASSES_ROOT);
    const std::string before = ReadText(file);
    // The limit on waiting for the lock is 300 ms, taken from the environment; the timing checks
    // below rest on it.
    CScopedEnv wait("GLINTRA_REGISTRY_LOCK_WAIT_MS", "300");
    CHeldLock lock(file);
    ASSERT_TRUE(lock.Held());
    // In a child: a change that waits for ever must fail the test, not hang it.
    const CChildOutcome outcome = RunInChildWithin(20s, [] {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        // Clears the recorded error, so the code checked below comes from this change alone.
        RegClearLastWriteError();
        if (RegSetString(HKEY_CLASSES_ROOT, "New", "", "x"))
            return 1;
        const Clock::duration waited = Clock::now() - start;
        // RegSetString returns only a bool; the reason for the failure is read from the recorded
        // last write error.
        if (RegLastWriteError().code != ERROR_LOCK_VIOLATION)
            return 2;
        // The change must have waited at least the 300 ms limit. 4 s is a loose upper bound for a
        // slow machine.
        if (waited < 300ms || waited > 4s)
            return 3;
        // The next changes of the same command give up at once instead of
        // waiting again, each one.
        const Clock::time_point again = Clock::now();
        HKEY key = nullptr;
        // After one timed-out wait, later changes fail at once with ERROR_LOCK_VIOLATION. The 200
        // ms bound is below the 300 ms wait, so a second full wait would fail it.
        if (RegCreateKeyEx(HKEY_CLASSES_ROOT, "Other", &key) != ERROR_LOCK_VIOLATION)
            return 4;
        if (Clock::now() - again > 200ms)
            return 5;
        return 0;
    });
    // finished is false when the child did not end within 20 s.
    ASSERT_TRUE(outcome.finished) << "the change waited for the lock without end";
    EXPECT_EQ(outcome.exitCode, 0);
    // The changes that failed left the file exactly as it was.
    EXPECT_EQ(ReadText(file), before);
    lock.Release();
    // Once the lock is let go, a change in this process succeeds. The give-up state was only in
    // the child.
    EXPECT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "New", "", "x"));
}

TEST_F(RegistryTest, AChangeGoesThroughWhenTheLockIsLetGoWithinTheWait)
{
    using namespace std::chrono_literals;
    // The folder must exist before the lock file can be created in it.
    ASSERT_TRUE(CreateFolderPath(m_registry.Folder()));
    // A 10 s wait, set in code, leaves ample room for the release after 300 ms. It is cleared
    // again below so it does not reach later tests.
    CRegistryStore::Instance().SetLockWait(10s);
    CHeldLock lock(FileOf(HKEY_CLASSES_ROOT));
    ASSERT_TRUE(lock.Held());
    std::thread letGo([&lock] {
        std::this_thread::sleep_for(300ms);
        lock.Release();
    });
    // Blocks until the helper thread lets go of the lock, then writes.
    EXPECT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Key", "", "x"));
    letGo.join();
    CRegistryStore::Instance().SetLockWait(std::nullopt);
    std::string value;
    EXPECT_TRUE(RegGetString(HKEY_CLASSES_ROOT, "Key", "", value));
}

// A change that cannot be stored reports ERROR_CANTWRITE and leaves the old
// file exactly as it was, with no temporary file left behind.
enum class EBlock { ReadOnlyFolder, FileSizeLimit, FolderIsAFile };

// Lets the test framework print the parameter readably in failure messages.
inline void PrintTo(EBlock block, std::ostream* os)
{
    *os << (block == EBlock::ReadOnlyFolder ? "read-only folder" : block == EBlock::FileSizeLimit ? "file size limit" : "folder is a file");
}

class UnwritableRegistryTest : public RegistryTest, public ::testing::WithParamInterface<EBlock> {};

TEST_P(UnwritableRegistryTest, LeavesTheOldFileWhole)
{
    const EBlock block = GetParam();
    // Permissions do not stop the super-user: as root, the write is made by
    // a child that has given up its rights.
    const bool dropRights = block == EBlock::ReadOnlyFolder && ::geteuid() == 0;
    std::unique_ptr<CScopedEnv> elsewhere;
    if (block == EBlock::FolderIsAFile) {
        // A plain file where a folder is needed makes creating the registry folder fail.
        ASSERT_TRUE(WriteText(m_registry.Dir() / "plain-file", "x"));
        elsewhere = std::make_unique<CScopedEnv>("GLINTRA_REGISTRY_DIR", m_registry.Dir() / "plain-file/registry");
    } else {
        // In the other two cases there is an existing file whose bytes must survive.
        ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, "Old", "", "value"));
    }
    const std::string file = FileOf(HKEY_CLASSES_ROOT);
    const std::string before = ReadText(file);
    // 8192 bytes, far above the 1024-byte file size limit set below.
    const std::string big(8192, 'b');

    LONG result = ERROR_SUCCESS;
    if (dropRights) {
        // The parent is made traversable by others so the child, after giving up its rights, can
        // reach the folder, which is made read-only.
        ASSERT_EQ(::chmod(m_registry.Dir().Path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(m_registry.Folder().c_str(), 0555), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is changed before the user, since after setuid the process could no longer
            // change its group. Exit code 3 marks that switch failing and is checked below.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            const LONG r = SetBytes(HKEY_CLASSES_ROOT, "Big", REG_SZ, Sz(big));
            const bool second = RegSetString(HKEY_CLASSES_ROOT, "New\\Key", "", "x");
            ::_exit(r == ERROR_CANTWRITE && !second ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::chmod(m_registry.Folder().c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 3) << "could not give up the rights";
        // The exit status becomes a result, so one check below covers all three cases.
        result = WEXITSTATUS(status) == 0 ? ERROR_CANTWRITE : ERROR_SUCCESS;
    } else if (block == EBlock::FileSizeLimit) {
        // In a child: the limit would stop this test program's own files too.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing
            // the child.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limits are both 1024 bytes, so the 8192-byte value cannot be written.
            const rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const LONG r = SetBytes(HKEY_CLASSES_ROOT, "Big", REG_SZ, Sz(big));
            ::_exit(r == ERROR_CANTWRITE ? 0 : r == ERROR_SUCCESS ? 1 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        result = WEXITSTATUS(status) == 0 ? ERROR_CANTWRITE : ERROR_SUCCESS;
    } else {
        // Without root, the read-only folder is tested in this process. The plain-file case needs
        // no extra step.
        if (block == EBlock::ReadOnlyFolder) {
            ASSERT_EQ(::chmod(m_registry.Folder().c_str(), 0555), 0);
        }
        result = SetBytes(HKEY_CLASSES_ROOT, "Big", REG_SZ, Sz(big));
        // A second change, which must create keys, is refused in the same way.
        EXPECT_FALSE(RegSetString(HKEY_CLASSES_ROOT, "New\\Key", "", "x"));
        ::chmod(m_registry.Folder().c_str(), 0755);
    }
    EXPECT_EQ(result, ERROR_CANTWRITE);
    EXPECT_EQ(ReadText(file), before);
    if (block != EBlock::FolderIsAFile) {
        // Only the root's file and its lock file may be left, so no temporary file remains from
        // the failed write.
        const std::vector<std::string> files = FindFiles(m_registry.Folder(), "*");
        EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
                  (std::set<std::string>{"classes_root.reg", "classes_root.reg.lock"}));
        std::string value;
        EXPECT_TRUE(RegGetString(HKEY_CLASSES_ROOT, "Old", "", value));
        // No value "Big" exists on the root after the failed write.
        EXPECT_FALSE(RegGetString(HKEY_CLASSES_ROOT, "", "Big", value));
    }
}

// Each parameter gets a readable test name, such as LeavesTheOldFileWhole/ReadOnlyFolder.
INSTANTIATE_TEST_SUITE_P(Blocks, UnwritableRegistryTest,
                         ::testing::Values(EBlock::ReadOnlyFolder, EBlock::FileSizeLimit, EBlock::FolderIsAFile),
                         [](const ::testing::TestParamInfo<EBlock>& info) {
                             switch (info.param) {
                             case EBlock::ReadOnlyFolder:
                                 return "ReadOnlyFolder";
                             case EBlock::FileSizeLimit:
                                 return "FileSizeLimit";
                             case EBlock::FolderIsAFile:
                                 return "FolderIsAFile";
                             }
                             // Reached only for a value outside the three enumerators.
                             return "Unknown";
                         });

} // namespace
