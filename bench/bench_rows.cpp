// The aligned rows of a 1,000,000-line pair against the match that makes them: RunMatch alone
// (summary and difference rows presented, as the program does), then the same with the layout
// presented and the rows built. Both on the same loaded and classified pair. On a busy machine
// the two separate figures drift more than the rows cost; BM_RowsAgainstMatch alternates the
// two runs within one loop and reports their ratio.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_support.h"
#include "report/match_layout.h"

namespace quelt::bench {
namespace {

// Presents like QuietHost, and lays the rows out when `rows` is set.
class LayoutHost : public QuietHost {
public:
    explicit LayoutHost(bool rows) : rows_(rows) {}
    void ForgetResult() override {
        QuietHost::ForgetResult();
        layout.Forget();
    }
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override {
        QuietHost::PresentResult(result, file1, file2, options);
        if (!rows_) return;
        layout.Present(result, file1, file2);
        benchmark::DoNotOptimize(layout.Rows(RowMapView{}).Count());
    }
    MatchLayout layout;

private:
    bool rows_;
};

OptionClass PairOptions(bool comments) {
    OptionClass options;
    if (comments) {
        // "//" comments left out of the comparison. (Ignored blank lines let a lone "{" resync
        // the run off its track on this pair, and it is abandoned early: not what this measures.)
        options.Specific[4] = 1;
    }
    return options;
}

void MatchPair(benchmark::State& state, bool rows, bool comments) {
    Lines a = CLikeSource(1000000, 1);
    Lines b = ChangedCopy(a, 0.01, 2);
    const OptionClass options = PairOptions(comments);
    BenchFile file1("rows-1", a);
    BenchFile file2("rows-2", b);
    LoadedPair pair(file1.path(), file2.path(), options);
    MatchResult result;
    LayoutHost host(rows);
    for (auto _ : state) {
        bool matchDone = false;
        benchmark::DoNotOptimize(
            RunMatch(pair.file1, pair.file2, options, matchDone, result, host));
    }
    if (rows) {
        state.counters["rows"] = static_cast<double>(host.layout.Rows(RowMapView{}).Count());
        state.counters["abandoned"] = result.end == RunEnd::Abandoned ? 1 : 0;
        state.counters["comments"] =
            static_cast<double>(result.comments[0].size() + result.comments[1].size());
    }
}

void BM_MatchAlone(benchmark::State& state) { MatchPair(state, false, state.range(0) != 0); }
void BM_MatchAndRows(benchmark::State& state) { MatchPair(state, true, state.range(0) != 0); }
// Argument 1: with comment lines, which break the runs of pairs.
BENCHMARK(BM_MatchAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchAndRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each iteration runs the match alone and then the match with its rows; the counters give the
// mean of each and how much longer the second takes.
void BM_RowsAgainstMatch(benchmark::State& state) {
    Lines a = CLikeSource(1000000, 1);
    Lines b = ChangedCopy(a, 0.01, 2);
    const OptionClass options = PairOptions(state.range(0) != 0);
    BenchFile file1("against-1", a);
    BenchFile file2("against-2", b);
    LoadedPair pair(file1.path(), file2.path(), options);
    MatchResult result;
    LayoutHost alone(false);
    LayoutHost withRows(true);
    using Clock = std::chrono::steady_clock;
    Clock::duration matchTime{};
    Clock::duration rowsTime{};
    for (auto _ : state) {
        bool matchDone = false;
        const auto t0 = Clock::now();
        RunMatch(pair.file1, pair.file2, options, matchDone, result, alone);
        const auto t1 = Clock::now();
        matchDone = false;
        RunMatch(pair.file1, pair.file2, options, matchDone, result, withRows);
        const auto t2 = Clock::now();
        matchTime += t1 - t0;
        rowsTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double match = std::chrono::duration<double, std::milli>(matchTime).count() / n;
    const double both = std::chrono::duration<double, std::milli>(rowsTime).count() / n;
    state.counters["match ms"] = match;
    state.counters["match+rows ms"] = both;
    state.counters["longer %"] = 100.0 * (both - match) / match;
}
BENCHMARK(BM_RowsAgainstMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The rows alone, of the result at hand.
void BM_RowsAlone(benchmark::State& state) {
    Lines a = CLikeSource(1000000, 1);
    Lines b = ChangedCopy(a, 0.01, 2);
    const OptionClass options = PairOptions(state.range(0) != 0);
    BenchFile file1("alone-1", a);
    BenchFile file2("alone-2", b);
    LoadedPair pair(file1.path(), file2.path(), options);
    MatchResult result;
    LayoutHost host(false);
    bool matchDone = false;
    RunMatch(pair.file1, pair.file2, options, matchDone, result, host);
    MatchLayout layout;
    for (auto _ : state) {
        layout.Present(result, pair.file1, pair.file2);
        benchmark::DoNotOptimize(layout.Rows(RowMapView{}).Count());
    }
    state.counters["bytes a row"] =
        static_cast<double>(layout.Rows(RowMapView{}).Bytes()) / layout.Rows(RowMapView{}).Count();
}
BENCHMARK(BM_RowsAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelt::bench

BENCHMARK_MAIN();
