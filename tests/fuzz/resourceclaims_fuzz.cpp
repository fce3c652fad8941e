// The journal of resource files from any bytes: no crash, and what is read
// is written back to text that reads as the same claims.
#include "host/client/resourceclaims.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<CResourceClaim> claims = ParseResourceClaims(text);
    const std::vector<CResourceClaim> again = ParseResourceClaims(FormatResourceClaims(claims));
    if (again.size() != claims.size())
        std::abort();
    for (size_t i = 0; i < claims.size(); ++i) {
        const CResourceClaim &a = claims[i], &b = again[i];
        if (a.processId != b.processId || a.started != b.started || a.claimedAt != b.claimedAt ||
            a.device != b.device || a.inode != b.inode || a.modified != b.modified || a.size != b.size ||
            a.path != b.path || a.path.empty() || a.path[0] != '/')
            std::abort();
    }
    return 0;
}
