#include "platform/registry/registry.h"

#include "platform/registry/registrystore.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

// An open key: which root and the path of names below it. The path is looked
// up again on every call, so a key deleted in the meantime (by this process
// or another) is noticed instead of being written to.
struct HKEY__ {
    ERegistryRoot root;
    std::vector<std::string> path;
};

namespace {

// Every handle handed out and not yet closed. A handle is only ever used
// after it has been found here, so a stale or made-up one is refused.
std::mutex g_handleMutex;
std::unordered_set<HKEY> g_handles;

struct CTarget {
    ERegistryRoot root = ERegistryRoot::ClassesRoot;
    std::vector<std::string> path;
};

bool PredefinedRoot(HKEY key, ERegistryRoot& root)
{
    if (key == HKEY_CLASSES_ROOT)
        root = ERegistryRoot::ClassesRoot;
    else if (key == HKEY_LOCAL_MACHINE)
        root = ERegistryRoot::LocalMachine;
    else if (key == HKEY_CURRENT_USER)
        root = ERegistryRoot::CurrentUser;
    else
        return false;
    return true;
}

LONG Resolve(HKEY key, CTarget& target)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (PredefinedRoot(key, target.root)) {
        target.path.clear();
        return ERROR_SUCCESS;
    }
    std::lock_guard lock(g_handleMutex);
    if (!g_handles.count(key))
        return ERROR_INVALID_HANDLE;
    target.root = key->root;
    target.path = key->path;
    return ERROR_SUCCESS;
}

HKEY NewHandle(ERegistryRoot root, std::vector<std::string> path)
{
    HKEY key = new HKEY__{root, std::move(path)};
    std::lock_guard lock(g_handleMutex);
    g_handles.insert(key);
    return key;
}

// The open key's path followed by the sub-key's names. False when a name
// cannot be a key name or the result would nest too deep.
bool JoinPath(const CTarget& base, const char* subKey, std::vector<std::string>& full)
{
    std::vector<std::string> names;
    if (!CRegistryHive::SplitPath(subKey ? subKey : "", names))
        return false;
    full = base.path;
    full.insert(full.end(), names.begin(), names.end());
    return full.size() <= CRegistryHive::kMaxDepth;
}

std::vector<std::string> Parent(const std::vector<std::string>& path)
{
    return std::vector<std::string>(path.begin(), path.end() - 1);
}

bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// Strings always carry their terminator: kept with it, the file shows them as
// text, and a reader gets it even for one written into the file by hand
// without it.
std::string WithTerminator(DWORD type, std::string bytes)
{
    if (IsStringType(type) && (bytes.empty() || bytes.back() != '\0'))
        bytes += '\0';
    return bytes;
}

std::string StoredData(DWORD type, const BYTE* data, DWORD size)
{
    return WithTerminator(type, data ? std::string(reinterpret_cast<const char*>(data), size) : std::string());
}

std::string ReadData(const CRegistryValue& value)
{
    return WithTerminator(value.type, value.data);
}

const char* NameOrDefault(const char* name)
{
    return name ? name : "";
}

// Gives a value's bytes into the caller's buffer of *size bytes, and *size
// the bytes needed; ERROR_MORE_DATA when the buffer is too small. Without a
// buffer only the size is given, and without a size nothing.
template <class Size>
LONG CopyOut(const std::string& bytes, void* data, Size* size)
{
    if (!size)
        return ERROR_SUCCESS;
    const Size needed = Size(bytes.size());
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed > 0)
        std::memcpy(data, bytes.data(), bytes.size());
    *size = needed;
    return ERROR_SUCCESS;
}

// Every call on an open key starts the same way: the handle becomes its
// root and path (ERROR_INVALID_HANDLE for one that is not open), then the
// call checks its own arguments against them (ERROR_SUCCESS to go on) before
// any file is read. Then the key is looked up again in the root as it is now,
// ERROR_KEY_DELETED when it has gone since it was opened: WithKey for a call
// that reads, ChangeKey for one that changes the root.
constexpr auto kNoCheck = [](const CTarget&) { return ERROR_SUCCESS; };

// A check that puts the sub-key's names after the open key's path, into
// full; `refused` when they cannot be a key's.
auto JoinedPath(const char* subKey, std::vector<std::string>& full, LONG refused)
{
    return [subKey, &full, refused](const CTarget& target) {
        return JoinPath(target, subKey, full) ? ERROR_SUCCESS : refused;
    };
}

template <class Check>
LONG ResolveChecked(HKEY key, CTarget& target, Check check)
{
    const LONG status = Resolve(key, target);
    return status == ERROR_SUCCESS ? check(target) : status;
}

// The open key as a reading call finds it, in the tree of its root.
struct CFoundKey {
    const CTarget& target;
    const CRegistryHive& hive;
    const CRegistryKey& key;
};

template <class Check, class Use>
LONG WithKey(HKEY key, Check check, Use use)
{
    CTarget target;
    const LONG status = ResolveChecked(key, target, check);
    if (status != ERROR_SUCCESS)
        return status;
    const auto hive = CRegistryStore::Instance().Read(target.root);
    const CRegistryKey* found = hive->Find(target.path);
    return found ? use(CFoundKey{target, *hive, *found}) : ERROR_KEY_DELETED;
}

template <class Use>
LONG WithKey(HKEY key, Use use)
{
    return WithKey(key, kNoCheck, use);
}

// A change of the root, on its file as it is under the store's lock:
// change(hive, key, changed) gets the key found there again and says whether
// it changed anything.
template <class Change>
LONG ChangeFoundKey(const CTarget& target, Change change)
{
    return CRegistryStore::Instance().Modify(target.root, [&](CRegistryHive& hive, bool& changed) {
        CRegistryKey* found = hive.Find(target.path);
        return found ? change(hive, *found, changed) : ERROR_KEY_DELETED;
    });
}

template <class Check, class Change>
LONG ChangeKey(HKEY key, Check check, Change change)
{
    CTarget target;
    const LONG status = ResolveChecked(key, target, check);
    return status == ERROR_SUCCESS ? ChangeFoundKey(target, change) : status;
}

// A text value of a sub-key, the sub-key created when missing: what
// RegSetValue and RegSetString store. bytes is the text with its terminator.
LONG SetTextBelow(HKEY key, const char* subKey, bool valid, const std::string& valueName, std::string bytes)
{
    std::vector<std::string> full;
    return ChangeKey(
        key,
        [&](const CTarget& target) {
            return valid && JoinPath(target, subKey, full) ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
        },
        [&](CRegistryHive& hive, CRegistryKey&, bool& changed) {
            bool created = false;
            CRegistryKey& below = hive.Create(full, created);
            changed = below.SetValue(valueName, REG_SZ, std::move(bytes)) || created;
            return ERROR_SUCCESS;
        });
}

} // namespace

CRegistryWriteError RegLastWriteError()
{
    return CRegistryStore::LastWriteError();
}

void RegClearLastWriteError()
{
    CRegistryStore::ClearLastWriteError();
}

std::string RegistryFilePath(HKEY root)
{
    ERegistryRoot which;
    return PredefinedRoot(root, which) ? CRegistryStore::FilePath(which) : std::string();
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::string> full;
    return WithKey(key, JoinedPath(subKey, full, ERROR_INVALID_PARAMETER), [&](const CFoundKey& open) {
        LONG status = ERROR_SUCCESS;
        // Opening a key that is already there needs no write.
        if (!open.hive.Find(full))
            status = ChangeFoundKey(open.target, [&](CRegistryHive& hive, CRegistryKey&, bool& changed) {
                hive.Create(full, changed);
                return ERROR_SUCCESS;
            });
        if (status == ERROR_SUCCESS)
            *result = NewHandle(open.target.root, std::move(full));
        return status;
    });
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return WithKey(key, [&](const CFoundKey& open) {
        std::vector<std::string> full;
        if (!JoinPath(open.target, subKey, full) || !open.hive.Find(full))
            return ERROR_FILE_NOT_FOUND;
        *result = NewHandle(open.target.root, std::move(full));
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key)
{
    ERegistryRoot root;
    if (key && PredefinedRoot(key, root))
        return ERROR_SUCCESS;
    {
        std::lock_guard lock(g_handleMutex);
        if (!key || g_handles.erase(key) == 0)
            return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD type, const BYTE* data, DWORD size)
{
    const std::string name = NameOrDefault(valueName);
    const bool valid = CRegistryHive::IsValidValueName(name) && (data || size == 0);
    std::string bytes = StoredData(type, data, size);
    return ChangeKey(
        key, [&](const CTarget&) { return valid ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER; },
        [&](CRegistryHive&, CRegistryKey& found, bool& changed) {
            changed = found.SetValue(name, type, std::move(bytes));
            return ERROR_SUCCESS;
        });
}

LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD* type, BYTE* data, DWORD* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    return WithKey(key, [&](const CFoundKey& open) {
        const CRegistryValue* value = open.key.FindValue(NameOrDefault(valueName));
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = value->type;
        return CopyOut(ReadData(*value), data, size);
    });
}

LONG RegDeleteValue(HKEY key, const char* valueName)
{
    const std::string name = NameOrDefault(valueName);
    return ChangeKey(key, kNoCheck, [&](CRegistryHive&, CRegistryKey& found, bool& changed) {
        changed = found.RemoveValue(name);
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKey(HKEY key, const char* subKey)
{
    std::vector<std::string> full;
    return ChangeKey(
        key,
        [&](const CTarget& target) {
            if (!JoinPath(target, subKey, full))
                return ERROR_FILE_NOT_FOUND;
            return full.empty() ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;  // a root cannot go
        },
        [&](CRegistryHive& hive, CRegistryKey&, bool& changed) {
            const CRegistryKey* victim = hive.Find(full);
            if (!victim)
                return ERROR_FILE_NOT_FOUND;
            if (victim->SubKeyCount() > 0)
                return ERROR_ACCESS_DENIED;
            changed = hive.Find(Parent(full))->RemoveSubKey(full.back());
            return ERROR_SUCCESS;
        });
}

LONG RegDeleteTree(HKEY key, const char* subKey)
{
    std::vector<std::string> full;
    bool emptyOut = false;
    return ChangeKey(
        key,
        [&](const CTarget& target) {
            if (!JoinPath(target, subKey, full))
                return ERROR_FILE_NOT_FOUND;
            emptyOut = full.size() == target.path.size();
            return ERROR_SUCCESS;
        },
        [&](CRegistryHive& hive, CRegistryKey& base, bool& changed) {
            if (emptyOut) {
                changed = base.SubKeyCount() > 0 || base.ValueCount() > 0;
                base.RemoveAllSubKeys();
                base.RemoveAllValues();
                return ERROR_SUCCESS;
            }
            if (!hive.Find(full))
                return ERROR_FILE_NOT_FOUND;
            changed = hive.Find(Parent(full))->RemoveSubKey(full.back());
            return ERROR_SUCCESS;
        });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, std::string& name)
{
    return WithKey(key, [&](const CFoundKey& open) {
        if (index >= open.key.SubKeyCount())
            return ERROR_NO_MORE_ITEMS;
        name = open.key.SubKey(index).Name();
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type, std::string* data)
{
    return WithKey(key, [&](const CFoundKey& open) {
        if (index >= open.key.ValueCount())
            return ERROR_NO_MORE_ITEMS;
        const CRegistryValue& value = open.key.Value(index);
        name = value.name;
        if (type)
            *type = value.type;
        if (data)
            *data = ReadData(value);
        return ERROR_SUCCESS;
    });
}

LONG RegSetValue(HKEY key, const char* subKey, DWORD type, const char* data, DWORD size)
{
    // The older call stores text only, and takes its length from the text.
    const bool valid = type == REG_SZ && data;
    return SetTextBelow(key, subKey, valid, "", valid ? std::string(data) + '\0' : std::string());
}

LONG RegQueryValue(HKEY key, const char* subKey, char* data, LONG* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    return WithKey(key, [&](const CFoundKey& open) {
        std::vector<std::string> full;
        const CRegistryKey* found = JoinPath(open.target, subKey, full) ? open.hive.Find(full) : nullptr;
        if (!found)
            return ERROR_FILE_NOT_FOUND;
        // A key without a default value reads as empty text, as every key of
        // the older registry had one.
        std::string bytes(1, '\0');
        if (const CRegistryValue* value = found->FindValue("")) {
            if (!IsStringType(value->type))
                return ERROR_FILE_NOT_FOUND;
            bytes = ReadData(*value);
        }
        return CopyOut(bytes, data, size);
    });
}

bool RegGetString(HKEY key, const std::string& subKey, const std::string& valueName, std::string& value)
{
    std::vector<std::string> full;
    const LONG status = WithKey(key, JoinedPath(subKey.c_str(), full, ERROR_FILE_NOT_FOUND), [&](const CFoundKey& open) {
        const CRegistryKey* found = open.hive.Find(full);
        const CRegistryValue* stored = found ? found->FindValue(valueName) : nullptr;
        if (!stored || !IsStringType(stored->type))
            return ERROR_FILE_NOT_FOUND;
        value = stored->data;
        if (!value.empty() && value.back() == '\0')
            value.pop_back();
        return ERROR_SUCCESS;
    });
    return status == ERROR_SUCCESS;
}

bool RegSetString(HKEY key, const std::string& subKey, const std::string& valueName, const std::string& value)
{
    return SetTextBelow(key, subKey.c_str(), CRegistryHive::IsValidValueName(valueName), valueName, value + '\0') ==
           ERROR_SUCCESS;
}
