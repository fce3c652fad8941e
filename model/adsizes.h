#pragma once
// The standard ad sizes (the IAB's, as ad networks take them) a banner is
// often made for, in the order the General page offers them, with the
// initial-load budget of those that have one.

#include <optional>
#include <span>

struct CAdSize {
    int width;
    int height;
    // The budget of an ad of this size's initial load in KB; 0: none set.
    int budgetKB;
};

std::span<const CAdSize> AdSizes();

// The standard size of width x height, if it is one.
std::optional<CAdSize> AdSizeOf(int width, int height);
