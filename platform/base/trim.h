#pragma once
// Blanks cut off the ends of a text. Each reader says which characters are
// blank to it: a widget file takes any white space, a registry file only
// spaces, tabs and carriage returns (a line feed ends its lines).

#include <string_view>

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

inline std::string_view TrimLeft(std::string_view text, std::string_view blanks = kWhiteSpace)
{
    // An all-blank text gives its empty end, never a view of no text at all:
    // readers hand the result to memcmp and the like.
    const size_t begin = text.find_first_not_of(blanks);
    return text.substr(begin == std::string_view::npos ? text.size() : begin);
}

inline std::string_view TrimRight(std::string_view text, std::string_view blanks = kWhiteSpace)
{
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

inline std::string_view Trim(std::string_view text, std::string_view blanks = kWhiteSpace)
{
    return TrimRight(TrimLeft(text, blanks), blanks);
}
