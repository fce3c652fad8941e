/*
 * Keeps the standard sizes in one table whose order is the order AdSizes returns; AdSizeOf scans
 * that table and returns the first entry whose width and height both match exactly.
 */
#include "model/adsizes.h"

namespace {

constexpr CAdSize kAdSizes[] = {
    {300, 250, 150}, {728, 90, 150},   {160, 600, 150}, {300, 600, 0},   {320, 50, 50},
    {300, 50, 50},   {970, 90, 200},   {970, 250, 250}, {300, 1050, 250}, {468, 60, 0},
    {336, 280, 0},   {250, 250, 0},    {120, 600, 0},
};

} // namespace

std::span<const CAdSize> AdSizes()
{
    return kAdSizes;
}

std::optional<CAdSize> AdSizeOf(int width, int height)
{
    for (const CAdSize& size : kAdSizes) {
        if (size.width == width && size.height == height)
            return size;
    }
    return std::nullopt;
}
