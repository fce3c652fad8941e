// The cost of one frame of the native renderer: the benchmark show
// (bench/benchmarkshow.h, the one player_bench plays in Chromium) drawn
// through a whole round at the moments a 60 Hz display asks for, at scale 1
// and 2, into one image kept between frames as the preview keeps it. The
// time per iteration is the mean of a frame.
//
//   build/bench/show_bench
#include "bench/benchmarkshow.h"
#include "show/showrenderer.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

void RoundOfTheShow(benchmark::State& state)
{
    const double scale = double(state.range(0));
    CShowRenderer show(BenchmarkShowInput());
    const long long round = show.RoundLength();
    QImage frame;
    // One round first: the fills, glyphs and layouts the show builds once.
    for (double t = 0; t < double(round); t += 1000.0 / 60)
        show.Render(frame, (long long)t, scale);
    double t = 0;
    for (auto _ : state) {
        show.Render(frame, (long long)t, scale);
        benchmark::DoNotOptimize(frame.constBits());
        t += 1000.0 / 60;
        if (t >= double(round))
            t = 0;
    }
    state.counters["round_s"] = double(round) / 1000;
}

} // namespace

BENCHMARK(RoundOfTheShow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(5);
