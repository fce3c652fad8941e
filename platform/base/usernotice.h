#pragma once
// A message for the user from code below the user interface (the pagelet
// client, say), which has no window to show it in. A program with a user
// interface routes it to its message boxes; without one it is a line on
// standard error.

#include <string>

void TellUser(const std::string& text);

using UserNoticeHandler = void (*)(const std::string& text);
// nullptr puts standard error back.
void SetUserNoticeHandler(UserNoticeHandler handler);
