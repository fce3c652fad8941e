#include "show/showinput.h"

#include "applet/appletblock.h"
#include "platform/base/codepage.h"

#include <algorithm>

CShowInput ShowInputOf(const CAppletBlock& block, std::string pictureFolder)
{
    CShowInput input;
    input.width = block.head.width;
    input.height = block.head.height;
    input.params.reserve(block.params.size());
    for (const CAppletParam& param : block.params)
        input.params.emplace_back(param.Name(), param.value);
    input.pictureFolder = std::move(pictureFolder);
    if (block.still)
        input.still = CShowStill{block.still->source, block.still->banner};
    return input;
}

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// The character references of an attribute value undone: numeric ones and
// the few named ones a block can hold; anything else stays as written.
std::string DecodeReferences(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        if (value[i] != '&') {
            out += value[i++];
            continue;
        }
        const size_t semicolon = value.find(';', i);
        const std::string_view name =
            semicolon == std::string_view::npos || semicolon - i > 10 ? std::string_view() : value.substr(i + 1, semicolon - i - 1);
        char32_t code = 0;
        bool known = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned long value32 = 0;
            known = !digits.empty();
            for (char c : digits) {
                const int d = c >= '0' && c <= '9' ? c - '0'
                              : hex && Lower(c) >= 'a' && Lower(c) <= 'f' ? Lower(c) - 'a' + 10
                                                                         : -1;
                if (d < 0) {
                    known = false;
                    break;
                }
                value32 = std::min<unsigned long>(value32 * (hex ? 16 : 10) + unsigned(d), 0x110000);
            }
            code = value32 == 0 || value32 > 0x10FFFF || (value32 >= 0xD800 && value32 <= 0xDFFF) ? 0xFFFD : char32_t(value32);
        } else {
            static const std::pair<std::string_view, char32_t> named[] = {
                {"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"nbsp", 0xA0}};
            for (const auto& [word, c] : named) {
                if (LowerCase(name) == word) {
                    code = c;
                    known = true;
                }
            }
        }
        if (!known) {
            out += value[i++];
            continue;
        }
        AppendUtf8(out, code);
        i = semicolon + 1;
    }
    return out;
}

// One tag: its name in lower case and its attributes (names in lower case,
// the first of two counting, values decoded; nullopt for an attribute
// without a value).
struct CTag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> attributes;

    const std::optional<std::string>* Attribute(std::string_view attribute) const
    {
        for (const auto& [key, value] : attributes) {
            if (key == attribute)
                return &value;
        }
        return nullptr;
    }
};

// The tag starting at html[at] ('<'); `end` is where it stops. Comments and
// other markup that is no tag are skipped by the caller.
CTag ReadTag(std::string_view html, size_t at, size_t& end)
{
    CTag tag;
    size_t i = at + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameStart = i;
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '>' && html[i] != '/')
        ++i;
    tag.name = LowerCase(html.substr(nameStart, i - nameStart));
    while (i < html.size() && html[i] != '>') {
        if (IsSpace(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        const size_t keyStart = i;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '>' && html[i] != '=' && html[i] != '/')
            ++i;
        const std::string key = LowerCase(html.substr(keyStart, i - keyStart));
        while (i < html.size() && IsSpace(html[i]))
            ++i;
        std::optional<std::string> value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && IsSpace(html[i]))
                ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                const size_t close = html.find(quote, i);
                const size_t stop = close == std::string_view::npos ? html.size() : close;
                value = DecodeReferences(html.substr(i, stop - i));
                i = close == std::string_view::npos ? html.size() : close + 1;
            } else {
                const size_t valueStart = i;
                while (i < html.size() && !IsSpace(html[i]) && html[i] != '>')
                    ++i;
                value = DecodeReferences(html.substr(valueStart, i - valueStart));
            }
        }
        if (!key.empty() && !tag.Attribute(key))
            tag.attributes.emplace_back(key, std::move(value));
    }
    end = i < html.size() ? i + 1 : html.size();
    return tag;
}

// A size attribute: the leading number of pixels (a browser reads "468px"
// or "468.5" so too); 0 for anything else.
int SizeOf(const std::optional<std::string>* attribute)
{
    if (!attribute || !*attribute)
        return 0;
    const std::string& text = **attribute;
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    long long number = 0;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number = std::min<long long>(number * 10 + (text[i++] - '0'), 1000000);
        digits = true;
    }
    return digits ? int(number) : 0;
}

std::string Trimmed(std::string_view text)
{
    size_t a = 0, b = text.size();
    while (a < b && static_cast<unsigned char>(text[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(text[b - 1]) <= 32)
        --b;
    return std::string(text.substr(a, b - a));
}

// A name that ends in a hyphen and a number no player asks for: the players
// read banners 0 to 999, named with their number as written without leading
// zeros. The whole applet's params have no hyphen.
bool BeyondThePlayers(std::string_view name)
{
    const size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || dash + 1 >= name.size())
        return false;
    const std::string_view digits = name.substr(dash + 1);
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    return digits.size() > 3 || (digits.size() > 1 && digits[0] == '0');
}

} // namespace

std::optional<CShowInput> ShowInputFromHtml(std::string_view html, std::string pictureFolder)
{
    std::optional<CShowInput> input;
    for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at)) {
        if (html.compare(at, 4, "<!--") == 0) {
            const size_t close = html.find("-->", at + 4);
            at = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        size_t end = at + 1;
        const CTag tag = ReadTag(html, at, end);
        at = end;
        if (!input) {
            const auto* code = tag.Attribute("code");
            if (!tag.closing && tag.name == "applet" && code && *code && LowerCase(Trimmed(**code)) == "glntfx.class") {
                input.emplace();
                input->width = SizeOf(tag.Attribute("width"));
                input->height = SizeOf(tag.Attribute("height"));
                input->pictureFolder = std::move(pictureFolder);
            }
            continue;
        }
        if (tag.name == "applet" && tag.closing)
            break;
        if (tag.name == "img" && !tag.closing && !input->still) {
            const auto* banner = tag.Attribute("data-glntfx-still");
            const auto* source = tag.Attribute("src");
            if (banner && *banner && source && *source)
                input->still = CShowStill{**source, std::min(SizeOf(banner), 999)};
            continue;
        }
        if (tag.name != "param" || tag.closing)
            continue;
        const auto* name = tag.Attribute("name");
        const auto* value = tag.Attribute("value");
        // A param without a value is left out, as if it were not there; so
        // is one without a name, or of a banner beyond the players' 1000,
        // which no player asks for (so a huge block reads as what plays).
        if (name && *name && !(*name)->empty() && value && *value && !BeyondThePlayers(**name))
            input->params.emplace_back(**name, **value);
    }
    return input;
}
