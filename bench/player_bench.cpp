// The cost of one frame of the script player: the benchmark show
// (bench/benchmarkshow.h; show_bench draws it with the native renderer),
// drawn frame by frame as a 60 Hz display asks for them through one round
// of its show, inside headless Chromium, and timed there with
// performance.now(); once as the script's drawing calls, once with one
// pixel read back after each frame, so the rasterising is in it too.
// Prints the means, the 99th percentile, the worst frame and the size, and
// then the native renderer's frames of the same moments, timed alike, so the
// two stand side by side (goal: the renderer no slower than the script).
//
//   build/bench/player_bench
#include "bench/benchmarkshow.h"
#include "platform/base/files.h"
#include "show/showrenderer.h"
#include "tests/support/headlessbrowser.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The mean, the 99th percentile and the worst of the renderer's frames over
// a round of the show at 60 frames a second, after a round to warm it up.
struct CFrameTimes {
    double mean = 0, p99 = 0, worst = 0;
    size_t frames = 0;
};

CFrameTimes RendererFrames(double scale)
{
    CShowRenderer show(BenchmarkShowInput());
    const long long round = show.RoundLength();
    QImage frame;
    std::vector<double> ms;
    for (int pass = 0; pass < 2; ++pass) {
        ms.clear();
        for (double t = 0; t < double(round); t += 1000.0 / 60) {
            QElapsedTimer timer;
            timer.start();
            show.Render(frame, (long long)t, scale);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(ms.begin(), ms.end());
    CFrameTimes times;
    for (double d : ms)
        times.mean += d;
    times.frames = ms.size();
    times.mean /= double(ms.size());
    times.p99 = ms[size_t(double(ms.size()) * 0.99)];
    times.worst = ms.back();
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::string player = GLINTRA_APP_DIR "/glntfx.js";
    CTempDir folder;
    const CParamList changes = BenchmarkShow();
    CPlayerPage page(1, 760, 120);
    page.Add(DesignParams(changes), kBenchmarkShowWidth, kBenchmarkShowHeight);
    // Frames as a display at 60 Hz asks for them, through a whole round of
    // the show, three times (the first warms the script up).
    const std::string measure =
        "glntfx.seek(0);var p=glntfx.players[0],cyc=p.cycle,ctx=p.canvas.getContext('2d');"
        "function run(readBack){var ds=[];for(var t=0;t<cyc;t+=1000/60){var t0=performance.now();"
        "glntfx.seek(Math.floor(t));if(readBack)ctx.getImageData(0,0,1,1);ds.push(performance.now()-t0);}"
        "ds.sort(function(a,b){return a-b;});var sum=0;ds.forEach(function(d){sum+=d;});"
        "return [sum/ds.length,ds[Math.floor(ds.length*0.99)],ds[ds.length-1],ds.length];}"
        "run(true);run(false);var a=run(false),b=run(true);"
        "var r=document.createElement('div');r.id='result';r.textContent='MEANS '+a.join(' ')+' '+b.join(' ')+' '+"
        "cyc;document.body.appendChild(r);";
    const std::string html = folder / "bench.html";
    WriteText(html, page.Html("file://" + player, 0, measure));
    // Real time: under virtual time the clock stands still while a script runs.
    const CProcessResult run = RunChromium(html, {"--dump-dom"}, folder, 0, "1000,400");
    const size_t at = run.out.find("<div id=\"result\">MEANS ");
    if (run.exitCode != 0 || at == std::string::npos) {
        std::fprintf(stderr, "player_bench: the page did not report (%s)\n%s\n", run.err.c_str(),
                     run.out.substr(0, 2000).c_str());
        return 1;
    }
    double draw[4] = {}, raster[4] = {}, cycle = 0;
    std::sscanf(run.out.c_str() + at, "<div id=\"result\">MEANS %lf %lf %lf %lf %lf %lf %lf %lf %lf", &draw[0],
                &draw[1], &draw[2], &draw[3], &raster[0], &raster[1], &raster[2], &raster[3], &cycle);
    std::string script;
    ReadWholeFile(player, script);
    std::printf("glntfx.js: %zu bytes (limit 73728)\n", script.size());
    std::printf("728 x 90, 20 banners, one round of the show (%.1f s) at 60 frames a second, %.0f frames:\n",
                cycle / 1000, draw[3]);
    std::printf("  the drawing calls           mean %.3f ms, 99%% under %.3f ms, worst %.3f ms\n", draw[0], draw[1],
                draw[2]);
    std::printf("  with the pixels rasterised  mean %.3f ms, 99%% under %.3f ms, worst %.3f ms  (goal: well under 2 ms)\n",
                raster[0], raster[1], raster[2]);
    for (const double scale : {1.0, 2.0}) {
        const CFrameTimes native = RendererFrames(scale);
        std::printf("the native renderer at %.0fx    mean %.3f ms, 99%% under %.3f ms, worst %.3f ms  (%zu frames)\n",
                    scale, native.mean, native.p99, native.worst, native.frames);
        if (scale == 1.0)
            std::printf("  renderer / script (pixels rasterised): mean %.2f, 99%% %.2f  (goal: at most 1)\n",
                        native.mean / raster[0], native.p99 / raster[1]);
    }
    return 0;
}
