/*
 * Converts a CRegistryHive to and from the text of a .reg export. Parse clears the tree, then
 * CHiveReader walks the text line by line: a section line picks the current key through Create,
 * and a value line is decoded into a type and bytes and stored on that key. A hex list may span
 * several lines; ReadHexList joins its continuation lines before the bytes are read. ToText writes
 * the header, then AppendKey walks the tree depth first, and AppendValue chooses a quoted string,
 * a dword or a wrapped hex list for each value. Reading the output back gives the same values.
 */
#include "platform/registry/registryhive.h"

#include "platform/base/codepage.h"
#include "platform/base/lines.h"
#include "platform/base/numbers.h"
#include "platform/base/trim.h"
#include "platform/registry/registrytypes.h"

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
// AppendValue starts a new line once a line's column count passes this width.
constexpr size_t kHexLineWidth = 76;  // wrap hex lists about where regedit does

bool IsControl(unsigned char c)
{
    // Covers the C0 controls and DEL. Bytes from 0x80 up pass, so UTF-8 names and strings are
    // kept.
    return c < 0x20 || c == 0x7F;
}

// A registry file's blanks: a line feed ends its lines.
constexpr std::string_view kLineBlanks = " \t\r";

bool IsBlank(char c)
{
    return kLineBlanks.find(c) != std::string_view::npos;
}

// A DWORD of one to eight hexadecimal digits.
bool ParseHexDword(std::string_view text, DWORD& value)
{
    // At most eight digits, so the value always fits in 32 bits. An empty text is refused rather
    // than read as zero.
    if (text.empty() || text.size() > 8)
        return false;
    value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        // Each digit shifts in four bits. For example, "1f" gives 0x1 and then 0x1F, which is 31.
        value = (value << 4) | DWORD(digit);
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Only the text's prefix is folded, so the prefix must already be in the form Fold produces.
    return text.size() >= prefix.size() && CRegistryKey::Fold(text.substr(0, prefix.size())) == prefix;
}

// Reads a double-quoted text starting at text[pos] == '"'. A backslash takes
// the next character as it is (the writer escapes only '\' and '"').
bool ReadQuoted(std::string_view text, size_t& pos, std::string& out)
{
    // On success, pos moves past the closing quote. For example, "a\"b" read from pos 0 gives a"b
    // and leaves pos at 6. A missing closing quote, or a backslash as the last character, gives
    // false.
    if (pos >= text.size() || text[pos] != '"')
        return false;
    out.clear();
    for (size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            if (++i >= text.size())
                return false;
            out += text[i];
        } else if (c == '"') {
            pos = i + 1;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

// The comma-separated bytes of a hex value, continuation lines already joined.
bool ParseHexBytes(std::string_view list, std::string& bytes)
{
    bytes.clear();
    size_t start = 0;
    // The loop runs up to and including list.size(), so the part after the last comma is still
    // read. Empty tokens are skipped, so "00,,ff" gives two bytes and a trailing comma does no
    // harm.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos)
            comma = list.size();
        const std::string_view token = Trim(list.substr(start, comma - start), kLineBlanks);
        if (!token.empty()) {
            // A token is at most two hex digits. For example, "ff" becomes byte 255, and "100"
            // refuses the whole list.
            if (token.size() > 2)
                return false;
            int value = 0;
            for (char c : token) {
                const int digit = HexDigitValue(c);
                if (digit < 0)
                    return false;
                value = value * 16 + digit;
            }
            bytes += char(value);
        }
        start = comma + 1;
    }
    return true;
}

// A line that can only be the continuation of a wrapped hex list: digits,
// commas and blanks, with at most a backslash at its end.
bool IsHexContinuation(std::string_view line)
{
    // ReadHexList uses this check so that a following section or value line is never taken as part
    // of a list.
    std::string_view body = Trim(line, kLineBlanks);
    if (body.empty())
        return false;
    if (body.back() == '\\')
        body.remove_suffix(1);
    for (char c : body) {
        if (HexDigitValue(c) < 0 && c != ',' && !IsBlank(c))
            return false;
    }
    return true;
}

class CHiveReader {
public:
    CHiveReader(CRegistryHive& hive, std::string_view rootName) : m_hive(hive), m_rootName(CRegistryKey::Fold(rootName)) {}

    void Read(std::string_view text)
    {
        // A UTF-8 byte order mark is skipped. IsRegistryText does the same.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        CLines lines(text);
        while (!lines.AtEnd()) {
            const std::string_view line = TrimLeft(lines.Take(), kLineBlanks);
            if (line.empty())
                continue;
            // Each section replaces m_current, and a skipped section sets it to null. Values under
            // a section of another root are therefore dropped until the next good section.
            if (line[0] == '[')
                m_current = OpenSection(line);
            else if (line[0] == '"' || line[0] == '@')
                ReadValue(line, lines);
            // Anything else (the header, comments, junk) carries nothing.
        }
    }

private:
    // The key a section line names, or null when the section is to be skipped.
    CRegistryKey* OpenSection(std::string_view line)
    {
        // The last ']' is used, so a key name may contain brackets. Only blanks may follow it.
        const size_t close = line.rfind(']');
        if (close == std::string_view::npos || !TrimRight(line.substr(close + 1), kLineBlanks).empty())
            return nullptr;
        const std::string_view path = line.substr(1, close - 1);
        const size_t slash = path.find('\\');
        // With no backslash, root is the whole path. In that case names stays empty and Create
        // returns the root key.
        const std::string_view root = path.substr(0, slash);
        if (CRegistryKey::Fold(root) != m_rootName)
            return nullptr;
        std::vector<std::string> names;
        // For example, "[HKEY_CLASSES_ROOT\A\B]" gives the names {A, B}. An invalid name or a path
        // that is too deep skips the section.
        if (slash != std::string_view::npos && !CRegistryHive::SplitPath(path.substr(slash + 1), names))
            return nullptr;
        bool created = false;
        return &m_hive.Create(names, created);
    }

    void ReadValue(std::string_view line, CLines& lines)
    {
        size_t pos = 0;
        std::string name;
        // '@' stands for the value with the empty name.
        if (line[0] == '@')
            pos = 1;
        else if (!ReadQuoted(line, pos, name))
            return;
        std::string_view rest = TrimLeft(line.substr(pos), kLineBlanks);
        if (rest.empty() || rest[0] != '=')
            return;
        rest = TrimLeft(rest.substr(1), kLineBlanks);

        // REG_BINARY stays the type for a plain "hex:" list. "hex(n):" replaces it with n.
        DWORD type = REG_BINARY;
        std::string data;
        if (!rest.empty() && rest[0] == '"') {
            size_t end = 0;
            if (!ReadQuoted(rest, end, data) || !TrimRight(rest.substr(end), kLineBlanks).empty())
                return;
            // String data is stored with its terminating NUL, which IsPrintableString expects when
            // the value is written.
            data += '\0';
            type = REG_SZ;
        } else if (StartsWithNoCase(rest, "dword:")) {
            DWORD value = 0;
            if (!ParseHexDword(TrimRight(rest.substr(6), kLineBlanks), value))
                return;
            // Bytes are stored low first. For example, dword:0000000a gives the bytes 0a,00,00,00.
            for (int i = 0; i < 4; ++i)
                data += char((value >> (8 * i)) & 0xFF);
            type = REG_DWORD;
        } else if (StartsWithNoCase(rest, "hex")) {
            rest.remove_prefix(3);
            if (!rest.empty() && rest[0] == '(') {
                const size_t close = rest.find(')');
                if (close == std::string_view::npos || !ParseHexDword(rest.substr(1, close - 1), type))
                    return;
                rest.remove_prefix(close + 1);
            }
            if (rest.empty() || rest[0] != ':')
                return;
            // This may take further lines from lines. They are used up even when the value is then
            // dropped below.
            if (!ReadHexList(rest.substr(1), lines, data))
                return;
        } else {
            return;
        }
        // A value is dropped when no section is open or when its name holds a control character.
        if (m_current && CRegistryHive::IsValidValueName(name))
            m_current->SetValue(name, type, std::move(data));
    }

    // Joins the continuation lines of a wrapped list and reads its bytes. A
    // list whose continuation is missing is incomplete and not taken.
    static bool ReadHexList(std::string_view first, CLines& lines, std::string& data)
    {
        std::string joined;
        std::string_view part = TrimRight(first, kLineBlanks);
        // Each line that ends in a backslash adds a comma, so a line's last byte and the next
        // line's first byte stay separate tokens. If the expected continuation is missing, that
        // line is left for Read to handle as its own line.
        while (!part.empty() && part.back() == '\\') {
            part.remove_suffix(1);
            joined += part;
            joined += ',';
            if (lines.AtEnd() || !IsHexContinuation(lines.Peek()))
                return false;
            part = TrimRight(lines.Take(), kLineBlanks);
        }
        joined += part;
        return ParseHexBytes(joined, data);
    }

    CRegistryHive& m_hive;
    std::string m_rootName;
    CRegistryKey* m_current = nullptr;
};

// Gives eight big-endian hex digits. Without leading zeros, 7 gives "7", and 0 still gives "0"
// rather than an empty text.
std::string HexDword(DWORD value, bool leadingZeros)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += FormatHexByte((value >> shift) & 0xFF);
    if (!leadingZeros) {
        const size_t first = text.find_first_not_of('0');
        text = first == std::string::npos ? "0" : text.substr(first);
    }
    return text;
}

// Text that reads back as the same bytes from a quoted string on one line.
bool IsPrintableString(const std::string& data)
{
    // The data must end in a NUL and hold no control character before it, including an inner NUL,
    // and must be valid UTF-8. Anything else is written as hex(1), so its bytes read back
    // unchanged.
    if (data.empty() || data.back() != '\0')
        return false;
    const std::string_view text(data.data(), data.size() - 1);
    for (char c : text) {
        if (IsControl(static_cast<unsigned char>(c)))
            return false;
    }
    return IsValidUtf8(text);
}

void AppendValue(std::string& out, const CRegistryValue& value)
{
    // The column is counted from the start of this value's line, including its name.
    const size_t lineStart = out.size();
    if (value.name.empty())
        out += '@';
    else
        AppendQuoted(out, value.name);
    out += '=';
    if (value.type == REG_SZ && IsPrintableString(value.data)) {
        AppendQuoted(out, std::string_view(value.data.data(), value.data.size() - 1));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        // Rebuilds the number from its little-endian bytes, the reverse of the reader.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(value.data[size_t(i)]);
        out += "dword:" + HexDword(number, true);
    } else {
        // An unprintable REG_SZ becomes hex(1):, and a dword whose size is not four becomes
        // hex(4):.
        out += value.type == REG_BINARY ? std::string("hex:") : "hex(" + HexDword(value.type, false) + "):";
        size_t column = out.size() - lineStart;
        for (size_t i = 0; i < value.data.size(); ++i) {
            if (i > 0) {
                out += ',';
                // The column is checked after each comma. Past the width, the line ends in a
                // backslash and the next line starts with a two-space indent, so the column
                // restarts at 2.
                if (++column > kHexLineWidth) {
                    out += "\\\r\n  ";
                    column = 2;
                }
            }
            out += FormatHexByte(static_cast<unsigned char>(value.data[i]));
            column += 2;
        }
    }
    out += "\r\n";
}

void AppendKey(std::string& out, const CRegistryKey& key, const std::string& path, bool isRoot)
{
    // The root gets a section only when it holds values. Every subkey gets a section under its
    // full path, even when it is empty.
    if (!isRoot || key.ValueCount() > 0) {
        out += '[';
        out += path;
        out += "]\r\n";
        for (size_t i = 0; i < key.ValueCount(); ++i)
            AppendValue(out, key.Value(i));
        out += "\r\n";
    }
    for (size_t i = 0; i < key.SubKeyCount(); ++i) {
        const CRegistryKey& sub = key.SubKey(i);
        // Paths are built by joining names with backslashes, the separator that SplitPath splits
        // on.
        AppendKey(out, sub, path + "\\" + sub.Name(), false);
    }
}

} // namespace

CRegistryKey* CRegistryHive::Find(const std::vector<std::string>& path)
{
    // Walks one name at a time from the root. An empty path returns the root, and the first
    // missing name gives null.
    CRegistryKey* key = &m_root;
    for (const std::string& name : path) {
        key = key->FindSubKey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

const CRegistryKey* CRegistryHive::Find(const std::vector<std::string>& path) const
{
    // The const overload reuses the non-const walk.
    return const_cast<CRegistryHive*>(this)->Find(path);
}

CRegistryKey& CRegistryHive::Create(const std::vector<std::string>& path, bool& created)
{
    // created becomes true if any level along the path had to be made.
    created = false;
    CRegistryKey* key = &m_root;
    for (const std::string& name : path) {
        if (CRegistryKey* sub = key->FindSubKey(name)) {
            key = sub;
        } else {
            key = &key->CreateSubKey(name);
            created = true;
        }
    }
    return *key;
}

bool CRegistryHive::IsRegistryText(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (text.empty())
        return true;
    // Only the first line is compared, after trailing blanks, including '\r', are trimmed.
    return TrimRight(text.substr(0, text.find('\n')), kLineBlanks) == kHeader;
}

void CRegistryHive::Parse(std::string_view text, std::string_view rootName)
{
    // The tree is emptied first, so keys not in the text do not survive a Parse.
    m_root.RemoveAllSubKeys();
    m_root.RemoveAllValues();
    CHiveReader(*this, rootName).Read(text);
}

std::string CRegistryHive::ToText(std::string_view rootName) const
{
    std::string out(kHeader);
    // Output uses CRLF line endings throughout.
    out += "\r\n\r\n";
    AppendKey(out, m_root, std::string(rootName), true);
    return out;
}

bool CRegistryHive::IsValidKeyName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        // A backslash is refused because it separates the names in a path.
        if (c == '\\' || IsControl(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool CRegistryHive::IsValidValueName(std::string_view name)
{
    for (char c : name) {
        if (IsControl(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool CRegistryHive::SplitPath(std::string_view path, std::vector<std::string>& names)
{
    names.clear();
    size_t start = 0;
    // Empty names from leading, trailing or doubled backslashes are skipped. For example, "A\\B\"
    // gives {A, B}. The depth check comes before the push, so name number kMaxDepth + 1 is
    // refused.
    while (start <= path.size()) {
        size_t slash = path.find('\\', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        const std::string_view name = path.substr(start, slash - start);
        if (!name.empty()) {
            if (!IsValidKeyName(name) || names.size() >= kMaxDepth)
                return false;
            names.emplace_back(name);
        }
        start = slash + 1;
    }
    return true;
}
