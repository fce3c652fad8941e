/*
 * Calls the handler installed last, held in an atomic so any thread may set or use it; otherwise
 * writes standard error.
 */
#include "platform/base/usernotice.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<UserNoticeHandler> g_handler{nullptr};

} // namespace

void TellUser(const std::string& text)
{
    if (const UserNoticeHandler handler = g_handler.load())
        handler(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void SetUserNoticeHandler(UserNoticeHandler handler)
{
    g_handler.store(handler);
}
