#pragma once
// The benchmark show: a 728 x 90 banner of twenty banners, every fill, show
// style, animation style and effect in turn, with a moving background. Both
// players' benchmarks play it, so their figures stand side by side.
#include "show/showinput.h"
#include "tests/player/playerpage.h"

#include <string>

inline constexpr int kBenchmarkShowWidth = 728;
inline constexpr int kBenchmarkShowHeight = 90;

// The changes to the default design's block.
inline CParamList BenchmarkShow()
{
    CParamList changes = {{"PgTotal", "20"}, {"BackMoveSpeed", "40"}};
    for (int i = 0; i < 20; ++i) {
        const std::string k = std::to_string(i);
        changes.emplace_back("PgBKStyle-" + k, std::to_string(i) + ",2f5fa8,,0");
        changes.emplace_back("PgConnStyle-" + k, std::to_string(i % 13));
        changes.emplace_back("PgDelay-" + k, "1500");
        changes.emplace_back("FontStyle-" + k, "28,h,ffe070,b,0,0,0," + std::to_string(i % 5) + ",101030");
        changes.emplace_back("PgText-" + k, "Banner " + k + ": spring collection|_#`now in store");
        changes.emplace_back("PgTextSpeed-" + k, "10");
        changes.emplace_back("PgTextAnimate-" + k, std::to_string(i % 15) + "," + (i % 15 == 12 ? "2,0" : "0,0"));
    }
    return changes;
}

// The benchmark show as the native renderer reads it.
inline CShowInput BenchmarkShowInput()
{
    CShowInput input;
    input.width = kBenchmarkShowWidth;
    input.height = kBenchmarkShowHeight;
    input.params = DesignParams(BenchmarkShow());
    return input;
}
