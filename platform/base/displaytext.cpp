/*
 * Builds a printable copy of outside text for messages, walking it one UTF-8 sequence at a time
 * with Utf8SequenceAt. Invalid bytes and characters that IsControl flags become backslash escapes,
 * and everything else is copied as it is. The walk stops with "…" before exceeding limit
 * characters, an escape counting all its letters.
 */
#include "platform/base/displaytext.h"

#include "platform/base/codepage.h"
#include "platform/base/numbers.h"

#include <algorithm>

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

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
        const size_t length = Utf8SequenceAt(text, at, code);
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
        // Checked before appending, so an escape is never split: with limit 5, "ab\x1b" gives
        // "ab…", since the four-letter escape would make 6. Text that ends exactly at the limit
        // gets no ellipsis.
        if (shown + letters > limit) {
            out += kEllipsis;
            return out;
        }
        out += piece;
        shown += letters;
        // An invalid byte has length 0 and advances by one.
        at += length == 0 ? 1 : length;
    }
    return out;
}
