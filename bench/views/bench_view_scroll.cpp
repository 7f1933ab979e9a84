// One Page Down in an aligned 1,000,000-line pair: file window 1 scrolls a page, file window 2
// follows it (Scroll Together), and both paint their whole client area on an image, as the
// screen needs after the key. With and without the changes within lines; on the standard pair
// (a changed line now and then) and on one where every other line is changed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "bench/bench_support.h"
#include "platform/qt_device_context.h"
#include "report/match_layout.h"
#include "tests/support/scripted_desktop.h"
#include "views/file_window.h"
#include "views/scroll_follower.h"

namespace quelt::bench {
namespace {

constexpr int kWidth = 600;  // a file window of the laid-out frame on a 1280 x 1024 screen
constexpr int kHeight = 660;

class SceneHost : public QuietHost {
public:
    explicit SceneHost(MatchLayout& layout) : layout_(layout) {}
    void ForgetResult() override {
        QuietHost::ForgetResult();
        layout_.Forget();
    }
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override {
        QuietHost::PresentResult(result, file1, file2, options);
        layout_.Present(result, file1, file2);
    }

private:
    MatchLayout& layout_;
};

// Both file windows over the pair, matched and aligned, the second following the first.
struct AlignedPair {
    OptionClass options;
    ScriptedDesktop desktop;
    MatchResult result;
    MatchLayout layout;
    ScrollFollower follower{&options, &layout};
    BenchFile files[2];
    std::unique_ptr<queltMDIChild> windows[2];

    AlignedPair(const Lines& one, const Lines& two, bool highlight)
        : files{BenchFile("scroll-1", one), BenchFile("scroll-2", two)} {
        options.AlignFiles = options.ScrollTogether = 1;
        options.HighlightChanges = highlight ? 1 : 0;
        for (int s = 0; s < 2; ++s) {
            windows[s] = std::make_unique<queltMDIChild>(files[s].path(), &options, desktop);
            windows[s]->SetupWindow();
            windows[s]->ShowLayout(&layout, s);
            windows[s]->Scroller().SetPageSize(kWidth, kHeight);
        }
        windows[0]->onScrolled = [this] { follower.Follow(*windows[0], 0, *windows[1]); };
        bool matchDone = false;
        SceneHost host(layout);
        RunMatch(windows[0]->store, windows[1]->store, options, matchDone, result, host);
        for (auto& w : windows) w->UpdateScrollRange();
    }

    void PaintBoth(QImage& image) {
        for (auto& w : windows) {
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::white);
            QtDeviceContext dc(painter, w->ClientView()->DefaultFont(), Size{kWidth, kHeight});
            const Point origin = w->Scroller().Origin();
            dc.SetWindowOrg(origin);
            w->Paint(dc, true, Rect{origin.x, origin.y, origin.x + kWidth, origin.y + kHeight});
        }
    }
};

void ScrollPages(benchmark::State& state, const Lines& one, const Lines& two) {
    AlignedPair pair(one, two, state.range(0) != 0);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QvScroller& scroller = pair.windows[0]->Scroller();
    // From the middle of the files on, a page at a time.
    scroller.ScrollTo(0, scroller.MaxY() / 2);
    for (auto _ : state) {
        const int next = scroller.YPos + scroller.YPage;
        scroller.ScrollTo(0, next > scroller.MaxY() ? 0 : next);
        pair.PaintBoth(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = pair.layout.Rows(RowMapView{}).Count();
    state.counters["page rows"] = scroller.YPage;
    state.counters["followed"] = pair.windows[1]->Scroller().YPos == scroller.YPos ? 1 : 0;
}

void BM_PageDownAligned(benchmark::State& state) {
    static const Lines one = CLikeSource(1000000, 1);
    static const Lines two = ChangedCopy(one, 0.01, 2);
    ScrollPages(state, one, two);
}
BENCHMARK(BM_PageDownAligned)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Half the rows of every page a differing pair to compare character by character.
void BM_PageDownEveryOtherLineChanged(benchmark::State& state) {
    static const Lines one = CLikeSource(1000000, 3);
    static const Lines two = [] {
        Lines changed = one;
        for (std::size_t i = 1; i < changed.size(); i += 2) changed[i] += " + 1;";
        return changed;
    }();
    ScrollPages(state, one, two);
}
BENCHMARK(BM_PageDownEveryOtherLineChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelt::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
