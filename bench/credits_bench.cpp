// One tick of the About box's scrolling credits: with 100 and with 100,000
// credit lines, on a 220 x 120 and on a 2000 x 1200 control. A tick moves
// the column, refills one row and draws the current line clipped, so its
// cost must not grow with the number of lines.
#include "host/shell/scrollingcredits.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Ticks only when asked.
class CBenchCredits : public CScrollingCredits {
protected:
    int StartTimer(int) override { return 1; }
};

std::string CreditsText(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            text += '|';
        // The kinds in turn, as a credits text mixes them; the same hundred
        // lines over and over, so that only the length of the list differs.
        const int n = i % 100;
        switch (n % 8) {
        case 0: text += "Pallima Glintra 1.5\t"; break;
        case 3: text += "Credit group " + std::to_string(n) + "\r"; break;
        case 6: break;  // an empty line
        default: text += "A name on the credits, number " + std::to_string(n); break;
        }
    }
    return text;
}

void BM_Tick(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const int width = int(state.range(1));
    const int height = int(state.range(2));
    CBenchCredits credits;
    credits.resize(width, height);
    credits.SetLines(CreditsText(lines), '|');
    credits.SelectSpeed(2, 0);
    credits.StartScroll();
    // Past the start, with a column to scroll.
    for (int i = 0; i < 200; ++i)
        credits.Tick();
    for (auto _ : state)
        credits.Tick();
    state.SetLabel(std::to_string(lines) + " lines, " + std::to_string(width) + "x" + std::to_string(height));
}

BENCHMARK(BM_Tick)
    ->Args({100, 220, 120})
    ->Args({100000, 220, 120})
    ->Args({100, 2000, 1200})
    ->Args({100000, 2000, 1200})
    ->Unit(benchmark::kMicrosecond);

} // namespace
