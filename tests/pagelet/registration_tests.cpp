// The server's registration entry when the registry refuses part of it.
// This program puts its own RegSetString in front of the platform's (the
// server finds it here first) and fails the writes a test names.
#include "platform/automation/hresult.h"
#include "platform/registry/registry.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

std::string g_refused;  // a write to a key holding this text fails

using RegSetStringFunction = bool (*)(HKEY, const std::string&, const std::string&, const std::string&);

} // namespace

bool RegSetString(HKEY key, const std::string& subKey, const std::string& valueName, const std::string& value)
{
    static const auto real = reinterpret_cast<RegSetStringFunction>(
        ::dlsym(RTLD_NEXT, "_Z12RegSetStringP6HKEY__RKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES8_S8_"));
    if (!g_refused.empty() && subKey.find(g_refused) != std::string::npos)
        return false;
    return real && real(key, subKey, valueName, value);
}

namespace {

TEST(Registration, AClassThatCouldNotBeRegisteredFailsTheRegistration)
{
    CTempRegistry registry;
    CTempServer server;
    for (const char* refused : {"InProcServer32", "\\ProgID", "CLSID"}) {
        SCOPED_TRACE(refused);
        g_refused = refused;
        EXPECT_EQ(server.CallEntry("DllRegisterServer"), SELFREG_E_CLASS);
    }
    g_refused.clear();
    EXPECT_EQ(server.CallEntry("DllRegisterServer"), S_OK);
}

} // namespace
