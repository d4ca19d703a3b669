// Finding what lies under the cursor in the 10 000-hole benchmark design
// (the design of `mnf-samplegen --holes 10000 --seed 1`), in the main
// window's first view with the default view settings: one pick per
// iteration, at pixels spread over the view in turn. Needs no display.
#include "document/Manifolds.h"
#include "testkit/SampleDesigns.h"
#include "view3d/ManifoldView.h"
#include "view3d/Picking.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>

namespace {

constexpr int kHoles = 10000;
constexpr int kViewWidth = 749, kViewHeight = 683;

void BM_PickAt(benchmark::State& state)
{
    static const auto design = qv::samples::LargeDesign(kHoles, 1);
    qv::TIsometricDrawingSettings settings;
    qv::TManifoldView view(settings);
    view.SetViewSize(kViewWidth, kViewHeight);
    view.DocumentLoaded(*design);
    view.ApplyGroupFilter(true);
    // A grid of 16 x 16 pixels over the view, visited one after the other;
    // how many of them show a hole is counted once, untimed.
    auto pixel = [](int i, int& x, int& y) {
        x = (2 * (i % 16) + 1) * kViewWidth / 32;
        y = (2 * (i / 16 % 16) + 1) * kViewHeight / 32;
    };
    int holes = 0;
    for (int i = 0; i < 256; ++i) {
        int x = 0, y = 0;
        pixel(i, x, y);
        holes += qv::PickAt(view, x, y).Kind == qv::TPickResult::EKind::Hole;
    }
    int i = 0;
    for (auto _ : state) {
        int x = 0, y = 0;
        pixel(i++, x, y);
        benchmark::DoNotOptimize(qv::PickAt(view, x, y));
    }
    state.counters["holes in grid"] = holes;
}
BENCHMARK(BM_PickAt)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // Labels are built as on screen; their glyphs need the font engine only.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
