#pragma once
// The lines of the journal of claimed resource files (resourcefilejournal.h):
// one claim a line, "<process> <start> <claimed at> <device> <inode> <path
// in hexadecimal>". A reader of a file a user (or anything) can change, so
// it takes any text and drops what is no claim.

#include <string>
#include <string_view>
#include <vector>

// One claim: the process (its number and start), when it claimed, the file
// the pagelet wrote (device and inode; 0 until then) and the path.
struct CResourceClaim {
    long processId = 0;
    unsigned long long started = 0;
    long long claimedAt = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::string path;
};

// The claims in the text; lines that cannot be read are left out.
std::vector<CResourceClaim> ParseResourceClaims(std::string_view text);
std::string FormatResourceClaims(const std::vector<CResourceClaim>& claims);
