// Loaded into glintra with LD_PRELOAD: the process is killed at the moment
// it deletes a resource file, that is, right after the pagelet wrote it. A
// kill there is what leaves one behind, and no timing hits it surely.
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

extern "C" int unlink(const char* path)
{
    static int (*real)(const char*) = nullptr;
    const size_t length = std::strlen(path);
    if (length >= 7 && std::strcmp(path + length - 7, ".respgt") == 0)
        std::raise(SIGKILL);
    if (!real)
        real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "unlink"));
    return real(path);
}
