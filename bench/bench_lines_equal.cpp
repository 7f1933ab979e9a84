// LinesEqual under each combination of ExpandTabs and RestrictColumns, on pairs of source
// lines that are mostly unequal (as in a look-ahead) and on equal pairs (as in a walk).

#include <benchmark/benchmark.h>

#include "bench/pair_generator.h"
#include "engine/line_equivalence.h"
#include "settings/option_class.h"

namespace quelt::bench {
namespace {

std::vector<matchline> Stored(const Lines& texts) {
    std::vector<matchline> out;
    for (const std::string& t : texts) {
        matchline& line = out.emplace_back();
        line.SetText(t);  // the texts outlive the records
    }
    return out;
}

void BM_LinesEqual(benchmark::State& state) {
    OptionClass options;
    options.ExpandTabs = state.range(0) & 1;
    options.RestrictColumns = (state.range(0) >> 1) & 1;
    options.StartColumn = 2;
    options.EndColumn = 40;
    const bool equalPairs = state.range(1) != 0;
    Lines source = CLikeSource(4096, 1);
    Lines other = source;
    if (!equalPairs) {
        other = CLikeSource(4096, 2);
    } else {
        LeadingTabsToBlanks(other, 3);
    }
    std::vector<matchline> a = Stored(source);
    std::vector<matchline> b = Stored(other);
    std::size_t i = 0;
    long equal = 0;
    for (auto _ : state) {
        equal += LinesEqual(a[i], b[i], options);
        i = (i + 1) & 4095;
    }
    benchmark::DoNotOptimize(equal);
    state.SetLabel(std::string(options.ExpandTabs ? "tabs " : "") +
                   (options.RestrictColumns ? "columns " : "") +
                   (equalPairs ? "walk" : "look-ahead"));
}
BENCHMARK(BM_LinesEqual)->ArgsProduct({{0, 1, 2, 3}, {0, 1}});

}  // namespace
}  // namespace quelt::bench

BENCHMARK_MAIN();
