// Reading a file into stored lines, and classifying them.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

namespace quelt::bench {
namespace {

// The file is written once, before the timing. Each pass then builds a store, loads it and
// destroys it, so all three count towards the time.
void ReadFile(benchmark::State& state, const Lines& lines) {
    BenchFile file("read", lines);
    QuietOwner owner;
    // Joined the same way as BenchFile writes it, so the byte rate refers to the real size of the
    // file.
    std::size_t bytes = JoinLines(lines).size();
    for (auto _ : state) {
        // A new store for each pass, so that no Load meets lines from an earlier one.
        LineStore store(file.path(), owner);
        store.Load();
        benchmark::DoNotOptimize(store.lastIndex);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadSource(benchmark::State& state) {
    ReadFile(state, CLikeSource(static_cast<int>(state.range(0)), 1));
}
BENCHMARK(BM_ReadSource)->Arg(32767)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadLongLines(benchmark::State& state) {
    ReadFile(state, LongLines(static_cast<int>(state.range(0)), 300, 8));
}
BENCHMARK(BM_ReadLongLines)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ReadCrLf(benchmark::State& state) {
    Lines lines = CLikeSource(static_cast<int>(state.range(0)), 1);
    for (std::string& l : lines) {
        // Added to the text of each line before joining, so it ends up as the line's last
        // character in the file.
        l += '\r';
    }
    ReadFile(state, lines);
}
BENCHMARK(BM_ReadCrLf)->Arg(32767)->Unit(benchmark::kMillisecond);

// ClassifyComments with no style on, with the C styles, and with everything on.
void BM_ClassifyComments(benchmark::State& state) {
    BenchFile file("classify", CLikeSource(32767, 1));
    QuietOwner owner;
    LineStore store(file.path(), owner);
    store.Load();
    OptionClass options;
    // The levels build on each other: 0 leaves the default options, 1 turns on styles 4 and 5, and
    // 2 passes both tests and turns on everything.
    if (state.range(0) >= 1) {
        options.Specific[4] = options.Specific[5] = 1;
    }
    if (state.range(0) >= 2) {
        options.Specific.fill(1);
        options.IgnoreBlankLines = 1;
        for (int c = 0; c < OptionClass::kCustomCount; ++c) {
            options.Use[static_cast<std::size_t>(c)] = 1;
            options.Value[static_cast<std::size_t>(c)] = "#pragma" + std::to_string(c);
            options.LeadingSubstring[static_cast<std::size_t>(c)] = c % 2;
            options.Caseignore[static_cast<std::size_t>(c)] = 1;
        }
        // Has to follow the loop, once every Value is filled in.
        options.SyncCustomStrings();
    }
    for (auto _ : state) {
        // Classifies the same loaded store again on each pass; reading the file is not part of the
        // time.
        ClassifyComments(store, options);
        benchmark::DoNotOptimize(store.lines.data());
    }
    state.SetItemsProcessed(state.iterations() * store.LineCount());
}
BENCHMARK(BM_ClassifyComments)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelt::bench

BENCHMARK_MAIN();
