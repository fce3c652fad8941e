#pragma once
// The lines of the journal of claimed resource files (resourcefilejournal.h):
// one claim a line, "<process> <start> <claimed at> <device> <inode>
// <modified> <size> <path in hexadecimal>". A reader of a file a user (or anything) can change, so
// it takes any text and drops what is no claim.

#include <string>
#include <string_view>
#include <vector>

// One claim: the process (its number and start), when it claimed, the file
// the pagelet wrote (device, inode, modification time in nanoseconds and
// size; all 0 until then: an inode number alone is given again to the next
// file made) and the path.
struct CResourceClaim {
    long processId = 0;
    unsigned long long started = 0;
    long long claimedAt = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long modified = 0;
    long long size = 0;
    std::string path;
};

// The claims in the text; lines that cannot be read are left out.
std::vector<CResourceClaim> ParseResourceClaims(std::string_view text);
std::string FormatResourceClaims(const std::vector<CResourceClaim>& claims);
