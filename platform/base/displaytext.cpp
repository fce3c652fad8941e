#include "platform/base/displaytext.h"

#include "platform/base/numbers.h"

#include <algorithm>

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

// The length of the UTF-8 sequence at text[at] and its code point; 0 when
// the bytes there are no valid sequence (overlong forms and surrogates are
// not valid either).
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& code)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Characters that act on the terminal or on the order and the lines in which
// the text is shown rather than being shown.
bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::string ByteEscape(unsigned char byte)
{
    return "\\x" + FormatHex(byte, 2);
}

std::string CharacterEscape(char32_t code)
{
    if (code < 0x100)
        return ByteEscape(static_cast<unsigned char>(code));
    return "\\u" + FormatHex(code, 4);
}

} // namespace

std::string DisplayText(std::string_view text, size_t limit)
{
    std::string out;
    out.reserve(std::min(text.size(), limit) + kEllipsis.size());
    size_t shown = 0;  // characters in out
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t length = DecodeUtf8(text, at, code);
        std::string_view piece;
        std::string escape;
        size_t letters = 1;
        if (length == 0) {
            escape = ByteEscape(static_cast<unsigned char>(text[at]));
        } else if (IsControl(code)) {
            escape = CharacterEscape(code);
        } else {
            piece = text.substr(at, length);
        }
        if (!escape.empty()) {
            piece = escape;
            letters = escape.size();
        }
        if (shown + letters > limit) {
            out += kEllipsis;
            return out;
        }
        out += piece;
        shown += letters;
        at += length == 0 ? 1 : length;
    }
    return out;
}
