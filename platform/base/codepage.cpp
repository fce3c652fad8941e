/*
 * Converts between UTF-8 byte strings and UTF-16, with Utf8SequenceAt as the single strict decoder
 * the other functions use to judge bytes. A byte that starts no valid sequence travels into UTF-16
 * as 0xDC00 plus the byte, and WideToMultiByte turns that unit back into the same byte. Other lone
 * surrogates become U+FFFD. Utf8WithWindows1252Bytes uses the same decoder, keeping valid
 * sequences and reading each other byte through the Windows-1252 table.
 */
#include "platform/base/codepage.h"

size_t Utf8SequenceAt(std::string_view s, size_t i, char32_t& cp)
{
    // Callers must pass i below s.size(), since b(0) is read unchecked. Later bytes are read only
    // after cont has checked k against left.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    const size_t left = s.size() - i;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    auto cont = [&](size_t k) { return k < left && (b(k) & 0xC0) == 0x80; };
    // 0xC0 and 0xC1 could only start overlong forms and are left out. Lone continuation bytes
    // 0x80..0xBF also fall through to return 0.
    if (c >= 0xC2 && c <= 0xDF) {
        if (!cont(1))
            return 0;
        cp = char32_t(c & 0x1F) << 6 | (b(1) & 0x3F);
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        cp = char32_t(c & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        // Overlong forms below U+0800 and encoded surrogates are refused: E0 80 80 decodes to 0
        // and fails.
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        cp = char32_t(c & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 | char32_t(b(2) & 0x3F) << 6 |
             (b(3) & 0x3F);
        // Refuses overlong four-byte forms and F4 sequences past U+10FFFF, such as F4 90 80 80.
        if (cp < 0x10000 || cp > 0x10FFFF)
            return 0;
        return 4;
    }
    return 0;
}

bool IsValidUtf8(std::string_view text)
{
    char32_t code = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceAt(text, i, code);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Writes the shortest form. Callers keep cp at or below U+10FFFF, the most that four bytes carry.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

size_t MultiByteToWideBuffer(std::string_view bytes, char16_t* out)
{
    char16_t* const begin = out;
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // Runs of ASCII, the bulk of every page and file, go straight across.
        while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80)
            *out++ = char16_t(static_cast<unsigned char>(bytes[i++]));
        if (i >= n)
            break;
        char32_t cp = 0;
        const size_t length = Utf8SequenceAt(bytes, i, cp);
        // The unit 0xDC00 | byte falls in 0xDC80..0xDCFF, and decoding resumes at the next byte:
        // "\xE9" gives U+DCE9.
        if (length == 0) {
            *out++ = char16_t(0xDC00 | static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        // Splits into a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = char16_t(0xD800 | (cp >> 10));
            *out++ = char16_t(0xDC00 | (cp & 0x3FF));
        } else {
            *out++ = char16_t(cp);
        }
        i += length;
    }
    return size_t(out - begin);
}

std::u16string MultiByteToWide(std::string_view bytes)
{
    // Never more 16-bit units than bytes: a 4-byte sequence gives two.
    std::u16string out(bytes.size(), u'\0');
    // Trims the string to the units actually written.
    out.resize(MultiByteToWideBuffer(bytes, out.data()));
    return out;
}

namespace {

bool IsPairAt(std::u16string_view wide, size_t i)
{
    // A high surrogate counts as a pair only when a low one follows, and i + 1 is checked before
    // that unit is read.
    return wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
           wide[i + 1] <= 0xDFFF;
}

// Bytes of one unit (or pair) at i, and how many units it took.
size_t EncodedLength(std::u16string_view wide, size_t i, size_t& units)
{
    const char16_t u = wide[i];
    units = 1;
    if (u < 0x80)
        return 1;
    if (IsPairAt(wide, i)) {
        units = 2;
        return 4;
    }
    // Checked before the general surrogate case, in the same order as in WideToMultiByte, so the
    // measured total matches what is written.
    if (u >= 0xDC80 && u <= 0xDCFF)
        return 1;  // an escaped byte
    if (u >= 0xD800 && u <= 0xDFFF)
        return 3;  // U+FFFD
    return u < 0x800 ? 2 : 3;
}

} // namespace

std::string WideToMultiByte(std::u16string_view wide)
{
    // Measured first for one allocation of the exact size, then written
    // through a small buffer, so the text is not cleared before it is filled.
    size_t total = 0;
    for (size_t i = 0, units = 0; i < wide.size(); i += units)
        total += EncodedLength(wide, i, units);
    std::string out;
    out.reserve(total);
    char buffer[4096];
    char* p = buffer;
    for (size_t i = 0; i < wide.size();) {
        // Flushes when fewer than 4 bytes remain, the most that one step writes.
        if (p > buffer + sizeof buffer - 4) {
            out.append(buffer, size_t(p - buffer));
            p = buffer;
        }
        const char16_t u = wide[i];
        if (u < 0x80) {
            *p++ = char(u);
            ++i;
            continue;
        }
        char32_t cp;
        if (IsPairAt(wide, i)) {
            // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            i += 2;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            *p++ = char(u & 0xFF);  // an escaped byte
            ++i;
            continue;
        } else {
            // A lone high surrogate, or a low one outside the escape range, becomes U+FFFD, three
            // bytes, as EncodedLength counted.
            cp = (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u;
            ++i;
        }
        std::string encoded;
        AppendUtf8(encoded, cp);
        for (char c : encoded)
            *p++ = c;
    }
    out.append(buffer, size_t(p - buffer));
    return out;
}

namespace {

constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Windows1252Character(unsigned char byte)
{
    // Only 0x80..0x9F go through the table. Every other byte is its own code point, so 0xE9 gives
    // U+00E9.
    return byte >= 0x80 && byte < 0xA0 ? kHigh1252[byte - 0x80] : char16_t(byte);
}

std::string Utf8WithWindows1252Bytes(std::string text)
{
    if (IsValidUtf8(text))
        return text;
    std::string out;
    // Reserves an eighth more for replaced bytes, which grow to two or three bytes each. The
    // string grows past that when needed.
    out.reserve(text.size() + text.size() / 8);
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(text, at, code);
        if (length > 0) {
            out.append(text, at, length);
            at += length;
        } else {
            // In "Caf\xe9" the last byte becomes U+00E9, written as C3 A9.
            AppendUtf8(out, Windows1252Character(static_cast<unsigned char>(text[at])));
            ++at;
        }
    }
    return out;
}
