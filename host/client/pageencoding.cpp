/*
 * Finds, decodes and re-encodes the text of a page in one of five encodings. DetectPageEncoding
 * checks for a byte-order mark first, then for the charset DeclaredCharset finds in the head, then
 * for valid UTF-8. DecodePage and EncodePage then turn bytes into 16-bit text and back in the
 * encoding it chose. HasLoneSurrogate is the check that both directions use to refuse broken
 * UTF-16. PageEncodingName only names an encoding for messages.
 */
#include "host/client/pageencoding.h"

#include "platform/base/asciicase.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The charset a page's head declares in its first 1024 bytes, as a browser
// looks for it: <meta charset="..."> or the content of an http-equiv meta.
std::string DeclaredCharset(std::string_view bytes)
{
    // The head is folded once with FoldAscii, so every search below and the label comparisons in
    // DetectPageEncoding work on the folded copy.
    const std::string head = FoldAscii(bytes.substr(0, 1024));
    // The next search starts 5 bytes on, just past "<meta", so the same tag is never found twice.
    for (size_t at = head.find("<meta"); at != std::string::npos; at = head.find("<meta", at + 5)) {
        const size_t end = head.find('>', at);
        // Without a closing '>' the tag runs to the end of the 1024-byte head.
        const std::string tag = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Only the first "charset" in the tag counts. In an http-equiv tag it sits inside content,
        // as in content="text/html; charset=utf-8".
        const size_t charset = tag.find("charset");
        if (charset == std::string::npos)
            continue;
        // 7 is the length of "charset". Blanks may stand between it and '='.
        size_t i = charset + 7;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t'))
            ++i;
        // A "charset" not followed by '=' (for example in another attribute's value) is passed
        // over, and the next meta tag is tried.
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        // Opening quotes are skipped along with blanks.
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '"' || tag[i] == '\''))
            ++i;
        size_t j = i;
        // The label ends at a blank, quote, ';', '>' or '/'. For charset="utf-8"> this gives
        // "utf-8"; for charset=> it gives nothing, and the search goes on.
        while (j < tag.size() && !std::strchr(" \t\"';>/", tag[j]))
            ++j;
        if (j > i)
            return tag.substr(i, j - i);
    }
    return {};
}

// Whether a 16-bit text holds a surrogate without its other half: such text
// is no text, and neither the text control nor UTF-8 can carry it.
bool HasLoneSurrogate(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate (D800 to DBFF) must be followed at once by a low one (DC00 to DFFF).
        // The pair is then stepped over as a whole.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return true;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<CPageEncoding> DetectPageEncoding(std::string_view bytes, std::string* declared)
{
    // The UTF-8 byte-order mark is checked before the UTF-16 ones. A mark decides alone: the head
    // is not searched, and `declared` is left untouched.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return CPageEncoding{EPageEncoding::Utf8WithBom, {}};
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return CPageEncoding{EPageEncoding::Utf16Le, {}};
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return CPageEncoding{EPageEncoding::Utf16Be, {}};
    const std::string charset = DeclaredCharset(bytes);
    if (declared)
        *declared = charset;
    // Only the labels listed here can be written back. Any other declared label gives no encoding,
    // with the label left in `declared`.
    if (!charset.empty()) {
        // Browsers read these labels as Windows-1252, and so do we.
        static const char* const k1252[] = {"windows-1252", "iso-8859-1", "latin1", "l1", "iso8859-1", "cp1252",
                                            "us-ascii", "ascii", "iso_8859-1", "x-cp1252", "cp819", "ibm819"};
        if (charset == "utf-8" || charset == "utf8" || charset == "unicode-1-1-utf-8")
            return CPageEncoding{EPageEncoding::Utf8, charset};
        if (std::find(std::begin(k1252), std::end(k1252), charset) != std::end(k1252))
            return CPageEncoding{EPageEncoding::Windows1252, charset};
        return std::nullopt;
    }
    // Nothing declared: pure ASCII is valid UTF-8 and so counts as UTF-8. Anything else that is
    // not valid UTF-8 falls back to Windows-1252.
    return CPageEncoding{IsValidUtf8(bytes) ? EPageEncoding::Utf8 : EPageEncoding::Windows1252, {}};
}

bool DecodePage(std::string_view bytes, EPageEncoding encoding, std::u16string& text)
{
    // The output is cleared first. A failed UTF-16 decode leaves the units read so far in it.
    text.clear();
    switch (encoding) {
    case EPageEncoding::Utf8WithBom:
        // The mark is removed only in the with-BOM case, then the bytes are handled as plain
        // UTF-8.
        bytes.remove_prefix(std::min<size_t>(3, bytes.size()));
        [[fallthrough]];
    case EPageEncoding::Utf8: {
        // Valid UTF-8 converts exactly.
        if (!IsValidUtf8(bytes))
            return false;
        text = MultiByteToWide(bytes);
        return true;
    }
    case EPageEncoding::Utf16Le:
    case EPageEncoding::Utf16Be: {
        // The 2-byte mark is dropped. A body of odd length cannot be whole 16-bit units.
        bytes.remove_prefix(std::min<size_t>(2, bytes.size()));
        if (bytes.size() % 2)
            return false;
        const bool little = encoding == EPageEncoding::Utf16Le;
        for (size_t i = 0; i < bytes.size(); i += 2) {
            // For little-endian the first byte of each pair is the low one: bytes 41 00 give unit
            // 0x0041.
            const unsigned lo = static_cast<unsigned char>(bytes[i + (little ? 0 : 1)]);
            const unsigned hi = static_cast<unsigned char>(bytes[i + (little ? 1 : 0)]);
            text += char16_t(lo | (hi << 8));
        }
        // The units are all collected before checking, so a pair split across two reads of the
        // loop is judged as a whole.
        return !HasLoneSurrogate(text);
    }
    case EPageEncoding::Windows1252:
        // Every byte has a character here, so this branch cannot fail.
        for (char b : bytes) {
            const unsigned char c = static_cast<unsigned char>(b);
            text += Windows1252Character(c);
        }
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool EncodePage(std::u16string_view text, EPageEncoding encoding, std::string& bytes)
{
    bytes.clear();
    switch (encoding) {
    case EPageEncoding::Utf8WithBom:
        // The mark goes in first. The fallthrough then appends the UTF-8 body after it.
        bytes = "\xEF\xBB\xBF";
        [[fallthrough]];
    case EPageEncoding::Utf8:
        // Valid UTF-16 converts exactly.
        if (HasLoneSurrogate(text))
            return false;
        bytes += WideToMultiByte(text);
        return true;
    case EPageEncoding::Utf16Le:
    case EPageEncoding::Utf16Be: {
        const bool little = encoding == EPageEncoding::Utf16Le;
        // The mark is written in the byte order of the body that follows. Units are written as
        // they are, without a surrogate check.
        bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : text) {
            const char lo = char(c & 0xFF), hi = char(c >> 8);
            bytes += little ? lo : hi;
            bytes += little ? hi : lo;
        }
        return true;
    }
    case EPageEncoding::Windows1252:
        for (char16_t c : text) {
            // Below 0x80 and from 0xA0 to 0xFF, a character's code equals its Windows-1252 byte.
            if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
                bytes += char(c);
                continue;
            }
            // Any other character is looked for among bytes 0x80 to 0x9F through
            // Windows1252Character. Reaching 0xA0 means no byte maps to it, and encoding fails
            // with `bytes` partly written.
            unsigned byte = 0x80;
            while (byte < 0xA0 && Windows1252Character(static_cast<unsigned char>(byte)) != c)
                ++byte;
            if (byte == 0xA0)
                return false;
            bytes += char(byte);
        }
        return true;
    }
    return false;
}

std::string PageEncodingName(EPageEncoding encoding)
{
    switch (encoding) {
    case EPageEncoding::Utf8:
        return "UTF-8";
    case EPageEncoding::Utf8WithBom:
        return "UTF-8 with a byte-order mark";
    case EPageEncoding::Utf16Le:
        return "UTF-16 (little-endian)";
    case EPageEncoding::Utf16Be:
        return "UTF-16 (big-endian)";
    case EPageEncoding::Windows1252:
        return "Windows-1252";
    }
    // Reached only for a value outside the enum.
    return {};
}
