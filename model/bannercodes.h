#pragma once
// The codes that stand for characters a value cannot hold as they are: a
// line break inside a banner text (so that the value stays on one line of
// the widget file, and the applet block uses the same code) and a comma in
// the loading message (where commas part the values).

#include <string_view>

// Vertical line, low line, number sign, grave accent.
inline constexpr std::string_view kLineBreakCode = "|_#`";
// Tilde, commercial at, circumflex accent, grave accent.
inline constexpr std::string_view kCommaCode = "~@^`";
