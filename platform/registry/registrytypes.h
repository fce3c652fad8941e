#pragma once
// The words every layer of the registry speaks: the result codes, the value
// types, why a change could not be stored, and the folder of the roots'
// files. The calls (registry.h) stand on the store (registrystore.h), the
// store on the tree of one root (registryhive.h); all of them on this, so no
// layer needs the one above it.

#include "platform/base/types.h"

#include <string>

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_LOCK_VIOLATION = 33;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_KEY_DELETED = 1018;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Why a change could not be stored, for a message to the user.
struct CRegistryWriteError {
    LONG code = ERROR_SUCCESS;  // ERROR_CANTWRITE or ERROR_LOCK_VIOLATION
    std::string file;           // the root's file
    std::string reason;         // in words, e.g. "it is a named pipe, not a regular file"
};

// The folder of the roots' files: GLINTRA_REGISTRY_DIR, else
// $XDG_CONFIG_HOME/PallimaGlintra/registry (~/.config/... without it),
// looked up on every call.
std::string RegistryDirectory();
