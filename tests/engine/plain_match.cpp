/*
 * Runs a whole match with a simple line search plugged into the engine's own run and walk.
 * PlainRunMatch hands RunMatchWith a callback, which builds a PlainSearch on the two stores and
 * passes it to WalkFiles along with the host's progress hook. The search keeps references only, so
 * it must not outlive that callback.
 */
#include "plain_match.h"

#include "engine/line_equivalence.h"
#include "engine/match_walk.h"

namespace quelt::testing {

namespace {

// The search exactly as written down step by step: LinesEqual on every pair, and the
// look-ahead trying its candidates one by one. The reference the engine's faster search must
// agree with.
class PlainSearch {
public:
    PlainSearch(const LineStore& file1, const LineStore& file2, const OptionClass& options)
        : file1_(file1), file2_(file2), options_(options) {}

    bool Equal(int i, int j) { return LinesEqual(file1_.Line(i), file2_.Line(j), options_); }

    bool FindResync(int a1, int a2, unsigned distances, int& end1, int& end2) {
        auto tryPair = [&](int p, int q) {
            return p <= file1_.lastIndex && q <= file2_.lastIndex &&
                   file1_.Line(p).status != LineStatus::Comment &&
                   file2_.Line(q).status != LineStatus::Comment && Equal(p, q);
        };
        for (unsigned d = 0; d < distances; ++d) {
            const int di = static_cast<int>(d);
            // For di = 2 the offsets come as (2,0), (0,2), (2,1), (1,2), (2,2): larger offset
            // first, then the smaller, then file 1 ahead.
            for (int k = 0; k <= di; ++k) {
                if (tryPair(a1 + di, a2 + k)) {
                    // The ends are the last lines before the pair, so offset 0 gives a2 - 1, an
                    // empty stretch in that file.
                    end1 = a1 + di - 1;
                    end2 = a2 + k - 1;
                    return true;
                }
                // At k == di this would be the pair just tried.
                if (k != di && tryPair(a1 + k, a2 + di)) {
                    end1 = a1 + k - 1;
                    end2 = a2 + di - 1;
                    return true;
                }
            }
        }
        return false;
    }

private:
    const LineStore& file1_;
    const LineStore& file2_;
    const OptionClass& options_;
};

}  // namespace

MatchOutcome PlainRunMatch(LineStore& file1, LineStore& file2, const OptionClass& options,
                           bool& matchDone, MatchResult& result, MatchHost& host) {
    return RunMatchWith(
        file1, file2, options, matchDone, result, host,
        [&host](LineStore& f1, LineStore& f2, const OptionClass& o, MatchResult& r) {
            PlainSearch search(f1, f2, o);
            WalkFiles(f1, f2, LookAheadLines(o), search, r,
                      [&host](std::uint64_t done, std::uint64_t total) {
                          return host.MatchProgress(done, total);
                      });
        });
}

}  // namespace quelt::testing
