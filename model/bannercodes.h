#pragma once
// The codes that stand for characters a value cannot hold as they are: a
// line break inside a banner text (so that the value stays on one line of
// the widget file, and the applet block uses the same code) and a comma in
// the loading message (where commas part the values).

#include <string>
#include <string_view>

// Vertical line, low line, number sign, grave accent.
inline constexpr std::string_view kLineBreakCode = "|_#`";
// Tilde, commercial at, circumflex accent, grave accent.
inline constexpr std::string_view kCommaCode = "~@^`";

// A banner text on one line: every line break becomes the code. A lone
// carriage return or line feed is a line break as well; written as it is it
// would split the file's line (or reach the page as one).
std::string EncodeBannerText(std::string_view text);
void AppendBannerText(std::string& out, std::string_view text);
// The text again, every code a carriage return and line feed.
std::string DecodeBannerText(std::string_view value);
