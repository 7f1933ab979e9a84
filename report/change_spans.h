#pragma once

#include <string_view>
#include <vector>

namespace quelt {

class OptionClass;

// Bytes [begin, end) of a line's text.
struct ByteSpan {
    int begin = 0;
    int end = 0;
    bool operator==(const ByteSpan&) const = default;
};

// How the match compared two lines; the comparison of their characters follows it.
struct ChangeRules {
    bool expandTabs = false;  // a tab counts as the blanks up to the next multiple of tabSize
    int tabSize = 8;
    bool restrictColumns = false;  // only columns startColumn to endColumn count
    int startColumn = 0;
    int endColumn = 255;
};
ChangeRules ChangeRulesOf(const OptionClass& options);

// A comparison's cost stays below about kMaxChangeColumns x kMaxChangeEdits steps: a pair with
// more columns to compare (after tab expansion), or whose middle (between the common start and
// end) needs a search for more insertions and deletions of words than that, keeps its lines
// whole-coloured. A middle that is only inserted or only deleted needs no search.
inline constexpr int kMaxChangeColumns = 512;
inline constexpr int kMaxChangeEdits = 48;

// Compares two lines character by character, exactly as the match compares them (case
// matters, tabs as blanks when they are expanded, nothing outside the column range), and puts
// in spans[0] the bytes of `one` that `two` lacks and in spans[1] those of `two` that `one`
// lacks, in ascending order. The search pairs whole words, runs of blanks and single other
// characters, so that a changed word is one change, not the letters it shares by chance with
// another; of a changed stretch, the characters both sides begin or end it with stay unmarked
// ("total" against "totals" marks the s). A tab counts as changed when one of its blanks is; a
// span of a line that is valid UTF-8 never ends inside a character. False, with no spans, above
// the caps, and when the two lines have nothing in common: marking all says nothing.
bool FindChanges(std::string_view one, std::string_view two, const ChangeRules& rules,
                 std::vector<ByteSpan> spans[2]);

}  // namespace quelt
