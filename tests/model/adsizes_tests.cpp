// The standard ad sizes and the budgets of their initial load.
#include "model/adsizes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AdSizes, EachSizeHasItsBudget)
{
    const struct {
        int width, height, budgetKB;
    } cases[] = {
        {300, 250, 150}, {728, 90, 150}, {160, 600, 150}, {320, 50, 50},   {300, 50, 50},  {970, 90, 200},
        {970, 250, 250}, {300, 1050, 250}, {300, 600, 0}, {468, 60, 0},    {336, 280, 0},  {250, 250, 0},
        {120, 600, 0},
    };
    for (const auto& c : cases) {
        const std::optional<CAdSize> size = AdSizeOf(c.width, c.height);
        ASSERT_TRUE(size) << c.width << "x" << c.height;
        EXPECT_EQ(size->budgetKB, c.budgetKB) << c.width << "x" << c.height;
    }
    // Other sizes, and a standard size turned on its side, are none.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{200, 100}, {90, 728}, {0, 0}, {-300, 250}})
        EXPECT_FALSE(AdSizeOf(width, height)) << width << "x" << height;
}

} // namespace
