// What each animation style brings, held to a file of tests/data written
// from the wizard's behaviour as it was designed: the defaults a style sets,
// its Special Params dialog, whether it draws effects, its directions.
#include "model/bannerstyles.h"
#include "tests/support/goldenfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* ParamsName(ESpecialParams params)
{
    switch (params) {
    case ESpecialParams::None:
        return "none";
    case ESpecialParams::Time:
        return "time";
    case ESpecialParams::Direction:
        return "direction";
    case ESpecialParams::DirectionParts:
        return "direction+parts";
    case ESpecialParams::DirectionTime:
        return "direction+time";
    }
    return "?";
}

TEST(AnimateStyles, TheTableIsTheGoldenOne)
{
    std::string table;
    for (int style = 0; style < kAnimateStyleCount; ++style) {
        const CAnimateStyleFacts* facts = AnimateStyleFacts(style);
        ASSERT_NE(facts, nullptr) << style;
        table += std::to_string(style) + "\t" + std::to_string(facts->misc1) + "\t" + std::to_string(facts->misc2) +
                 "\t" + std::to_string(facts->speed) + "\t" + ParamsName(facts->params) + "\t" +
                 (facts->timeDescription ? facts->timeDescription : "-") + "\t" +
                 (facts->offersEffects ? "effects" : "plain") + "\t" + (facts->verticalOnly ? "vertical" : "any") +
                 "\n";
    }
    EXPECT_TRUE(MatchesGolden("animatestyles.tsv", table));
    // A value no style has has no facts.
    for (int style : {-1, kAnimateStyleCount, 1000})
        EXPECT_EQ(AnimateStyleFacts(style), nullptr) << style;
}

} // namespace
