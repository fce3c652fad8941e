/*
 * Compares GUIDs and converts them to and from the text form {8-4-4-4-12 hex digits}, with two
 * small hex helpers doing the digit work. GuidToString writes the first two bytes of Data4 as the
 * fourth group and the other six as the last. GuidFromString reads the same layout back, with or
 * without braces, and writes its output only when the whole text parsed.
 */
#include "platform/automation/guid.h"

#include "platform/base/numbers.h"

#include <cstring>

const GUID GUID_NULL{};
const IID IID_NULL{};
const IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The three integer fields compare by value, and the eight bytes of Data4 compare with memcmp.
bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

namespace {

void AppendHex(std::string& out, std::uint64_t value, int digits)
{
    out += FormatHex(value, digits, true);
}

// Reads exactly digits hex characters from pos, shifting each into value: "1aF" with digits 3
// gives 0x1AF. At the end of the text or on a character that is not hex, it fails and leaves pos
// at that character.
bool ReadHex(std::string_view text, size_t& pos, int digits, std::uint64_t& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i, ++pos) {
        if (pos >= text.size())
            return false;
        const int v = HexDigitValue(text[pos]);
        if (v < 0)
            return false;
        value = value << 4 | std::uint64_t(v);
    }
    return true;
}

} // namespace

std::string GuidToString(REFGUID g)
{
    std::string out = "{";
    AppendHex(out, g.Data1, 8);
    out += '-';
    AppendHex(out, g.Data2, 4);
    out += '-';
    AppendHex(out, g.Data3, 4);
    out += '-';
    AppendHex(out, g.Data4[0], 2);
    AppendHex(out, g.Data4[1], 2);
    out += '-';
    for (int i = 2; i < 8; ++i)
        AppendHex(out, g.Data4[i], 2);
    out += '}';
    return out;
}

bool GuidFromString(std::string_view text, GUID& guid)
{
    // A 38-character text must be the 36-character form wrapped in braces. Any length other than
    // 36 after this fails below.
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}')
            return false;
        text = text.substr(1, 36);
    }
    if (text.size() != 36)
        return false;
    GUID g;
    size_t pos = 0;
    std::uint64_t v = 0;
    // Consumes one character and succeeds only if it is '-'. Together with the fixed-width reads,
    // the text must match the layout exactly.
    auto dash = [&] { return pos < text.size() && text[pos++] == '-'; };
    if (!ReadHex(text, pos, 8, v))
        return false;
    g.Data1 = std::uint32_t(v);
    if (!dash() || !ReadHex(text, pos, 4, v))
        return false;
    g.Data2 = std::uint16_t(v);
    if (!dash() || !ReadHex(text, pos, 4, v))
        return false;
    g.Data3 = std::uint16_t(v);
    if (!dash())
        return false;
    for (int i = 0; i < 8; ++i) {
        // Data4 bytes 0-1 form the fourth group and bytes 2-7 the fifth, so the only dash inside
        // this loop comes before byte 2.
        if (i == 2 && !dash())
            return false;
        if (!ReadHex(text, pos, 2, v))
            return false;
        g.Data4[i] = std::uint8_t(v);
    }
    // g is copied out only here, so on any failure guid keeps its old value.
    guid = g;
    return true;
}
