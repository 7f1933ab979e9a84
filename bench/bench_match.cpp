// RunMatch on generated pairs, the files loaded and classified once.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

namespace quelt::bench {
namespace {

// Writing, loading and classifying the files happens before the loop, so an iteration costs one
// RunMatch with the host's presenting in it. The result and the host are reused from run to run.
void Match(benchmark::State& state, const Lines& a, const Lines& b, const OptionClass& options) {
    BenchFile file1("match-1", a);
    BenchFile file2("match-2", b);
    LoadedPair pair(file1.path(), file2.path(), options);
    MatchResult result;
    QuietHost host;
    for (auto _ : state) {
        bool matchDone = false;
        benchmark::DoNotOptimize(
            RunMatch(pair.file1, pair.file2, options, matchDone, result, host));
    }
    state.counters["summary lines"] = static_cast<double>(host.summary.lines.size());
    // Counts the lines of both files for each iteration, so the rate can be compared between short
    // and long pairs.
    state.SetItemsProcessed(state.iterations() * (pair.file1.LineCount() + pair.file2.LineCount()));
}

void BM_MatchChangedCopy(benchmark::State& state) {
    Lines a = CLikeSource(static_cast<int>(state.range(0)), 1);
    Match(state, a, ChangedCopy(a, 0.01, 2), OptionClass{});
}
BENCHMARK(BM_MatchChangedCopy)->Arg(32767)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_MatchExpandTabs(benchmark::State& state) {
    Lines a = CLikeSource(32767, 1);
    Lines b = ChangedCopy(a, 0.01, 2);
    // About half of b's lines now begin with eight blanks for each tab, so tabs in a meet blanks
    // in b.
    LeadingTabsToBlanks(b, 3);
    OptionClass options;
    options.ExpandTabs = 1;
    Match(state, a, b, options);
}
BENCHMARK(BM_MatchExpandTabs)->Unit(benchmark::kMillisecond);

void BM_MatchColumns(benchmark::State& state) {
    Lines a = CLikeSource(32767, 1);
    OptionClass options;
    options.RestrictColumns = 1;
    options.StartColumn = 1;
    // ChangedCopy marks a changed line at its end, so on a long line the mark can lie beyond these
    // columns.
    options.EndColumn = 30;
    Match(state, a, ChangedCopy(a, 0.01, 2), options);
}
BENCHMARK(BM_MatchColumns)->Unit(benchmark::kMillisecond);

// Nothing ever resynchronises: one search over the whole look-ahead.
void BM_MatchUnrelated(benchmark::State& state) {
    OptionClass options;
    // 32767 is the largest value an int16_t holds, and also the line count of each file.
    options.LookAhead = static_cast<std::int16_t>(state.range(0));
    Match(state, UnrelatedLines(32767, 4, 'a'), UnrelatedLines(32767, 5, 'b'), options);
}
BENCHMARK(BM_MatchUnrelated)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelt::bench

BENCHMARK_MAIN();
