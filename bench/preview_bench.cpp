// The wizard's live preview on a large design: a keystroke in a field to
// the next frame painted with it (the input made again from the design by
// the block generator, a renderer made on it and one frame drawn), its
// parts apart, and opening the wizard with the preview and without.
#include "common/showview.h"
#include "model/glintraappletparams.h"
#include "resources/pagelet/pageletresources.h"
#include "tests/support/scripteduiservices.h"
#include "wizard/generalpage.h"
#include "wizard/glintraprpsheet.h"
#include "wizard/showsource.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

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

BENCHMARK(BM_KeystrokeToFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InputRebuild)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererAndOneFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWizard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
