// The promise of quelt-cmp's diff formats: on plain LF text and the default comparison, patch
// applied to file 1 with the unified or the normal diff gives file 2 byte for byte. Pairs are
// made at random from a fixed seed: every kind of edit, missing final line feeds, lines of 254
// characters and longer, repeated lines, and insertions longer than the look-ahead, so that
// some runs are abandoned and end in one hunk.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_cmp.h"

namespace quelt::test {
namespace {

using Lines = std::vector<std::string>;

class PairMaker {
public:
    explicit PairMaker(unsigned seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }

    // A line from a small vocabulary, so that lines repeat and a resynchronisation can pick
    // the wrong one; now and then empty, or as long as a stored line or longer.
    std::string Line() {
        static const char* const words[] = {"alpha", "beta",     "gamma",         "delta",
                                            "{",     "}",        "    return 0;", "x = x + 1;",
                                            "",      "\t// note"};
        const int kind = Below(100);
        if (kind < 4)
            return std::string(253 + Below(3), static_cast<char>('a' + Below(3)));  // 253-255
        if (kind < 6) return std::string(256 + Below(300), static_cast<char>('k' + Below(2)));
        if (kind < 30) return "line " + std::to_string(Below(40));
        return words[Below(static_cast<int>(std::size(words)))];
    }

    Lines Block(int count) {
        Lines lines;
        for (int k = 0; k < count; ++k) lines.push_back(Line());
        return lines;
    }

    Lines First() { return Block(Below(45)); }

    // File 2: file 1 after a few edits of every kind.
    Lines Edited(Lines lines, int lookAhead) {
        const int edits = 1 + Below(5);
        for (int e = 0; e < edits; ++e) {
            const int at = Below(static_cast<int>(lines.size()) + 1);
            const int room = static_cast<int>(lines.size()) - at;
            const auto where = lines.begin() + at;
            switch (Below(6)) {
                case 0: {  // insertion, sometimes longer than the look-ahead
                    const int count = Chance(30) ? lookAhead + 1 + Below(6) : 1 + Below(4);
                    const Lines added = Block(count);
                    lines.insert(where, added.begin(), added.end());
                    break;
                }
                case 1:  // deletion
                    lines.erase(where, where + std::min(room, 1 + Below(lookAhead + 3)));
                    break;
                case 2: {  // change: some lines replaced by others
                    const int gone = std::min(room, 1 + Below(4));
                    const Lines added = Block(1 + Below(4));
                    lines.erase(where, where + gone);
                    lines.insert(lines.begin() + at, added.begin(), added.end());
                    break;
                }
                case 3:  // a block repeated
                    if (room > 0) {
                        const Lines copy(where, where + std::min(room, 1 + Below(5)));
                        lines.insert(lines.begin() + Below(static_cast<int>(lines.size()) + 1),
                                     copy.begin(), copy.end());
                    }
                    break;
                case 4:  // two neighbours swapped
                    if (room > 1) std::swap(*where, *(where + 1));
                    break;
                default:  // one line changed in place
                    if (room > 0) *where = Line();
                    break;
            }
        }
        return lines;
    }

    // The bytes of a file of `lines`, ended by a line feed or not; never empty, since an empty
    // file is not compared.
    std::string Bytes(const Lines& lines) {
        std::string text;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) text += '\n';
            text += lines[k];
        }
        if (lines.empty() || Chance(75)) text += '\n';
        return text;
    }

private:
    std::mt19937 random_;
};

struct Batch {
    unsigned firstSeed;
    int pairs;
};

void PrintTo(const Batch& b, std::ostream* os) {
    *os << "seeds " << b.firstSeed << " to " << b.firstSeed + b.pairs - 1;
}

class DiffRoundTrip : public ::testing::TestWithParam<Batch> {};

TEST_P(DiffRoundTrip, PatchTurnsFile1IntoFile2WithEitherFormat) {
    ASSERT_TRUE(fs::exists(QUELT_PATCH_PATH)) << "patch is missing: scripts/setup.sh installs it";
    TempFolder folder;
    const fs::path& dir = folder.path();
    const fs::path config = dir / "config";
    int abandoned = 0;
    for (int n = 0; n < GetParam().pairs; ++n) {
        const unsigned seed = GetParam().firstSeed + static_cast<unsigned>(n);
        PairMaker maker(seed);
        const int lookAhead = maker.Chance(40) ? 1 + maker.Below(6) : 100;
        const Lines first = maker.First();
        const std::string one = maker.Bytes(first);
        const std::string two = maker.Bytes(maker.Edited(first, lookAhead));
        WriteFile(dir / "one.txt", one);
        WriteFile(dir / "two.txt", two);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", look-ahead " + std::to_string(lookAhead));

        const std::string look = "--look-ahead=" + std::to_string(lookAhead);
        const CmpResult summary =
            RunCmp({"--no-settings", look, "one.txt", "two.txt"}, dir, config);
        abandoned += summary.out.find("Match abandoned") != std::string::npos;

        const std::string context = std::to_string(maker.Below(5));
        const struct {
            std::vector<std::string> words;
            const char* patchFormat;
        } formats[] = {{{"--no-settings", look, "-U", context, "one.txt", "two.txt"}, "--unified"},
                       {{"--no-settings", look, "--normal", "one.txt", "two.txt"}, "--normal"}};
        for (const auto& format : formats) {
            const CmpResult diff = RunCmp(format.words, dir, config);
            ASSERT_EQ(diff.err, "");
            ASSERT_EQ(diff.exitCode, one == two ? 0 : 1) << format.patchFormat;
            if (one == two) {
                EXPECT_EQ(diff.out, "");
                continue;
            }
            WriteFile(dir / "changes.diff", diff.out);
            fs::remove(dir / "result.txt");
            const CmpResult patched = RunProgram(
                QUELT_PATCH_PATH,
                {"--silent", "--force", "--fuzz=0", format.patchFormat, "--no-backup-if-mismatch",
                 "--reject-file=-", "--output=result.txt", "--input=changes.diff", "one.txt"},
                dir, config);
            ASSERT_EQ(patched.exitCode, 0) << format.patchFormat << "\n"
                                           << patched.out << patched.err << diff.out;
            ASSERT_EQ(ReadFile(dir / "result.txt"), two) << format.patchFormat << "\n" << diff.out;
        }
    }
    EXPECT_GT(abandoned, 0) << "no pair of the batch ran out of look-ahead";
}

INSTANTIATE_TEST_SUITE_P(RandomPairs, DiffRoundTrip,
                         ::testing::Values(Batch{1, 30}, Batch{31, 30}, Batch{61, 30},
                                           Batch{91, 30}, Batch{121, 30}, Batch{151, 30},
                                           Batch{181, 30}, Batch{211, 30}, Batch{241, 30},
                                           Batch{271, 30}));

}  // namespace
}  // namespace quelt::test
