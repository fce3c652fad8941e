#include "platform/base/webpath.h"

#include "platform/base/asciicase.h"
#include "platform/base/codepage.h"
#include "platform/base/numbers.h"

#include <string>

namespace {

// Characters a browser drops from an address, or that only hide a scheme's
// letters from the eye: blanks and controls, the soft hyphen, zero-width and
// direction marks, line separators, the word joiner's block and the
// byte-order mark.
bool Invisible(char32_t c)
{
    return c <= 0x20 || (c >= 0x7f && c <= 0xa0) || c == 0xad || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) || c == 0xfeff;
}

bool IsSchemeLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A character reference at text[at] ("&#58;", "&#x3a", "&colon;"): its code
// point and length; 0 when there is none.
size_t ReferenceAt(std::string_view text, size_t at, char32_t& code)
{
    if (text[at] != '&' || at + 1 >= text.size())
        return 0;
    for (const auto& [name, value] : {std::pair{"colon;", char32_t(':')}, std::pair{"tab;", char32_t('\t')},
                                      std::pair{"newline;", char32_t('\n')}}) {
        if (EqualsNoCase(text.substr(at + 1, std::string_view(name).size()), name)) {
            code = value;
            return 1 + std::string_view(name).size();
        }
    }
    if (text[at + 1] != '#')
        return 0;
    size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const size_t digits = i;
    unsigned long long value = 0;
    for (; i < text.size(); ++i) {
        const int d = hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            break;
        value = value > 0x10ffff ? value : value * (hex ? 16 : 10) + unsigned(d);
    }
    if (i == digits)
        return 0;
    if (i < text.size() && text[i] == ';')
        ++i;
    code = value > 0xffff ? char32_t(0xfffd) : char32_t(value);
    return i - at;
}

// The address as a browser might come to read it: character references
// and %-escapes undone once, invisible characters dropped, ASCII letters in
// lower case. Only its beginning matters: it stops at the first character
// that cannot be part of a scheme, which is also where a scheme would end.
std::string Unmasked(std::string_view text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        size_t length = ReferenceAt(text, at, code);
        if (length == 0 && text[at] == '%' && at + 2 < text.size() && HexDigitValue(text[at + 1]) >= 0 &&
            HexDigitValue(text[at + 2]) >= 0) {
            code = char32_t(HexDigitValue(text[at + 1]) * 16 + HexDigitValue(text[at + 2]));
            length = 3;
        }
        if (length == 0) {
            length = Utf8SequenceAt(text, at, code);
            if (length == 0) {
                code = 0xfffd;  // a byte that is no UTF-8 is nothing a scheme is made of
                length = 1;
            }
        }
        at += length;
        if (Invisible(code))
            continue;
        if (code >= 'A' && code <= 'Z')
            code += 'a' - 'A';
        AppendUtf8(out, code);
        if (!IsSchemeLetter(code))
            break;
    }
    return out;
}

} // namespace

bool IsSafeWebPath(std::string_view webPath)
{
    // A scheme is a letter, then letters, digits, '+', '-' or '.', then ':'.
    const std::string address = Unmasked(webPath);
    if (address.empty() || !(address[0] >= 'a' && address[0] <= 'z'))
        return true;
    size_t i = 0;
    while (i < address.size() && IsSchemeLetter(static_cast<unsigned char>(address[i])))
        ++i;
    if (i == address.size() || address[i] != ':')
        return true;  // no scheme: a path relative to the page
    const std::string_view scheme(address.data(), i);
    return scheme == "http" || scheme == "https";
}
