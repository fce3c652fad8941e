// The wizard's live preview on a large design: a keystroke in a field to
// the next frame painted with it (the input made again from the design by
// the block generator, a renderer made on it and one frame drawn), its
// parts apart, and opening the wizard with the preview and without.
#include "bench/benchmarkshow.h"
#include "common/showview.h"
#include "model/glintraappletparams.h"
#include "resources/pagelet/pageletresources.h"
#include "tests/support/scripteduiservices.h"
#include "wizard/generalpage.h"
#include "wizard/glintraprpsheet.h"
#include "wizard/showsource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

HMODULE32 Resources()
{
    static const HMODULE32 module = RegisterPageletResources();
    return module;
}

CGlintraAppletParams Design(int banners)
{
    CGlintraAppletParams design;
    design.SetBannerCount(banners);
    return design;
}

// A width typed into the General page, then the preview painted once: what
// the user waits for between a key and its frame.
void BM_KeystrokeToFrame(benchmark::State& state)
{
    CScriptedUiServices ui;
    CScopedUiServices install(&ui);
    CGlintraAppletParams design = Design(int(state.range(0)));
    CGlintraPrpSheet sheet(Resources());
    sheet.m_pParams = &design;
    sheet.show();
    QApplication::processEvents();
    CShowView& view = *sheet.ShowView();
    auto* width = sheet.GeneralPage().findChild<QLineEdit*>("1001");
    QImage picture(view.Picture()->size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(view.devicePixelRatioF());
    int frames = view.FramesDrawn();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        width->setText(wide ? "468" : "467");
        view.Picture()->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    if (view.FramesDrawn() - frames < int(state.iterations()) || view.Input().width < 467)
        state.SkipWithError("a keystroke was not painted");
    state.counters["banners"] = design.GetTotalPages();
    sheet.hide();
}

// The input alone: the design as the page shows it, then its block.
void BM_InputRebuild(benchmark::State& state)
{
    CGlintraAppletParams design = Design(int(state.range(0)));
    CGlintraPrpSheet sheet(Resources());
    sheet.m_pParams = &design;
    CWizardShowSource source(Resources());
    for (auto _ : state)
        benchmark::DoNotOptimize(source.InputOf(sheet.PreviewDesign()).params.size());
}

// A renderer made on the input and one frame drawn (the renderer's own
// cost; with the stand-in renderer close to nothing).
void BM_RendererAndOneFrame(benchmark::State& state)
{
    CWizardShowSource source(Resources());
    const CShowInput input = source.InputOf(Design(int(state.range(0))));
    QImage frame;
    for (auto _ : state) {
        CShowRenderer renderer(input, source.Loader());
        renderer.Render(frame, 1000, 1.0);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The wizard made, shown and painted on the General page, with the live
// preview (1) and without (0).
void BM_OpenWizard(benchmark::State& state)
{
    CGlintraAppletParams design = Design(1);
    for (auto _ : state) {
        CGlintraPrpSheet sheet(Resources());
        sheet.m_pParams = &design;
        sheet.SetLivePreviewShown(state.range(0) != 0);
        sheet.show();
        QApplication::processEvents();
        QImage painted = sheet.grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
        state.PauseTiming();
        sheet.hide();
        state.ResumeTiming();
    }
}

double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What a playing preview costs: the share of one core the process uses
// while the view plays the 728 x 90 benchmark show for a second (goal: under
// 10 %), and, paused, whether any timer still runs.
void BM_PlayingShare(benchmark::State& state)
{
    CShowView view;
    view.resize(800, 160);
    view.SetInput(BenchmarkShowInput());
    view.show();
    const bool playing = state.range(0) != 0;
    if (playing)
        view.Play();
    else
        view.Pause();
    QApplication::processEvents();
    double share = 0;
    int frames = 0;
    for (auto _ : state) {
        const int before = view.FramesDrawn();
        QElapsedTimer wall;
        wall.start();
        const double cpu = ProcessSeconds();
        QEventLoop second;
        QTimer::singleShot(1000, &second, &QEventLoop::quit);
        second.exec();
        share = (ProcessSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
        frames = view.FramesDrawn() - before;
    }
    state.counters["core_share_%"] = share * 100;
    state.counters["frames_per_s"] = frames;
    state.counters["timer"] = view.IsTicking() ? 1 : 0;
}

BENCHMARK(BM_KeystrokeToFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InputRebuild)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererAndOneFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayingShare)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWizard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
