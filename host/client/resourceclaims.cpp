#include "host/client/resourceclaims.h"

#include "platform/base/lines.h"
#include "platform/base/numbers.h"

#include <charconv>

namespace {

// A path may hold any byte but the journal is one claim a line, so the
// path is written in hexadecimal.
std::string ToHex(std::string_view bytes)
{
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char c : bytes)
        hex += FormatHexByte(c);
    return hex;
}

bool FromHex(std::string_view hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]), low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += char(high * 16 + low);
    }
    return true;
}

template <class T>
bool NumberField(std::string_view& line, T& value)
{
    const size_t blank = line.find(' ');
    const std::string_view text = line.substr(0, blank);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || blank == std::string_view::npos)
        return false;
    line.remove_prefix(blank + 1);
    return true;
}

} // namespace

// Lines that cannot be read are dropped: the journal only ever helps to
// clean up, and a damaged line can name nothing safely.
std::vector<CResourceClaim> ParseResourceClaims(std::string_view text)
{
    std::vector<CResourceClaim> claims;
    CLines lines(text);
    for (std::string_view line; lines.Next(line);) {
        CResourceClaim claim;
        if (NumberField(line, claim.processId) && NumberField(line, claim.started) &&
            NumberField(line, claim.claimedAt) && NumberField(line, claim.device) && NumberField(line, claim.inode) &&
            NumberField(line, claim.modified) && NumberField(line, claim.size) &&
            FromHex(line, claim.path) && !claim.path.empty() && claim.path[0] == '/')
            claims.push_back(std::move(claim));
    }
    return claims;
}

std::string FormatResourceClaims(const std::vector<CResourceClaim>& claims)
{
    std::string text;
    for (const CResourceClaim& c : claims) {
        text += FormatInt((long long)c.processId) + ' ' + std::to_string(c.started) + ' ' + FormatInt(c.claimedAt) +
                ' ' + std::to_string(c.device) + ' ' + std::to_string(c.inode) + ' ' + FormatInt(c.modified) + ' ' +
                FormatInt(c.size) + ' ' + ToHex(c.path) + '\n';
    }
    return text;
}

