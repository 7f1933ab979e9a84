/*
 * Sets the status of every line in a store to Comment or Unmatched in one pass from first to last.
 * The active markers are gathered from the settings once, then each line goes through the column
 * range, the blank test, any open block, and finally the line markers, block openers and user
 * strings. The order of the lines matters, because a block opened on one line makes the following
 * ones comments until its closer is found. That state is local to the pass.
 */
#include "engine/comment_classifier.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/line_store.h"
#include "settings/option_class.h"

namespace quelt {

namespace {

// Marker comparisons fold the ASCII letters only; line comparison itself stays exact.
char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameChars(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) {
        return false;
    }
    if (!ignoreCase) {
        return a == b;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

bool BeginsWith(std::string_view s, std::string_view prefix, bool ignoreCase) {
    return s.size() >= prefix.size() && SameChars(s.substr(0, prefix.size()), prefix, ignoreCase);
}

// Folds case in every search; an empty needle is found in any text, so a block style with an empty
// closer never stays open past its first line.
bool Contains(std::string_view s, std::string_view needle) {
    if (needle.empty()) {
        return true;
    }
    for (std::size_t i = 0; i + needle.size() <= s.size(); ++i) {
        if (SameChars(s.substr(i, needle.size()), needle, true)) {
            return true;
        }
    }
    return false;
}

// The first `length` characters of a marker, as the settings record counts them.
std::string_view Counted(const std::string& text, int length) {
    // A negative length counts as 0, and one beyond the end of the text gives the whole text.
    std::size_t n = length < 0 ? 0 : static_cast<std::size_t>(length);
    return std::string_view(text).substr(0, n);
}

bool IsBlankOnly(std::string_view s) {
    for (char c : s) {
        if (c != ' ') {
            return false;
        }
    }
    return true;
}

constexpr std::size_t kFirstBlockStyle = OptionClass::kLineMarkerCount;  // Specific 5 to 7

}  // namespace

namespace {

// The markers the settings switch on, gathered once per pass.
struct ActiveMarkers {
    // The views here and in the structs below point into the strings of the OptionClass, which
    // must outlive this object and stay unchanged during the pass.
    std::vector<std::string_view> lineMarkers;
    struct Block {
        std::size_t style;  // 0 to 2
        std::string_view begin;
        std::string_view end;
    };
    std::vector<Block> blocks;
    struct Custom {
        std::string_view value;
        bool ignoreCase;
        bool leading;
    };
    std::vector<Custom> customs;

    bool Empty() const { return lineMarkers.empty() && blocks.empty() && customs.empty(); }

    explicit ActiveMarkers(const OptionClass& options) {
        for (std::size_t m = 0; m < OptionClass::kLineMarkerCount; ++m) {
            if (options.Specific[m]) {
                lineMarkers.push_back(Counted(options.LineMarker[m], options.LineMarkerLength[m]));
            }
        }
        for (std::size_t b = 0; b < OptionClass::kBlockCount; ++b) {
            if (options.Specific[kFirstBlockStyle + b]) {
                blocks.push_back({b, options.BlockBegin[b], options.BlockEnd[b]});
            }
        }
        for (std::size_t c = 0; c < OptionClass::kCustomCount; ++c) {
            // An empty string would count as the beginning of every line, so strings without a
            // length are left out.
            if (options.Use[c] && options.CustomLength[c] > 0) {
                customs.push_back({Counted(options.CustomString[c], options.CustomLength[c]),
                                   options.Caseignore[c] != 0, options.LeadingSubstring[c] != 0});
            }
        }
    }
};

}  // namespace

void ClassifyComments(LineStore& store, const OptionClass& options) {
    const ActiveMarkers active(options);
    const bool restrict = options.RestrictColumns != 0;
    const std::size_t start = options.StartColumn;
    // Both columns belong to the range: 2 to 5 gives 4 characters. An end before the start gives
    // 0, which leaves an empty text of every line that reaches the start column.
    const std::size_t count =
        options.EndColumn >= options.StartColumn
            ? static_cast<std::size_t>(options.EndColumn - options.StartColumn) + 1
            : 0;
    const bool markers = options.Comments && !active.Empty();
    if (!restrict && !options.IgnoreBlankLines && !markers) {
        // Nothing can make a line a comment: the statuses alone.
        for (matchline& line : store.lines) line.status = LineStatus::Unmatched;
        return;
    }
    // One flag per block style: open block comments live only during this pass.
    std::array<bool, OptionClass::kBlockCount> open{};
    // Equals the number of true flags in `open`, so the two must change together.
    int openCount = 0;

    for (matchline& line : store.lines) {
        std::string_view s = line.text();

        // This test also protects the substr below, which throws when its start lies past the end.
        // A line of exactly `start` characters passes and is then treated as empty.
        if (restrict && s.size() < start) {
            line.status = LineStatus::Comment;
            continue;
        }
        if (restrict) {
            s = s.substr(start, count);
        }
        // An empty text counts as blank, but a tab does not. Since this comes before the block
        // test, a blank line inside an open block leaves the block open.
        if (options.IgnoreBlankLines && IsBlankOnly(s)) {
            line.status = LineStatus::Comment;
            continue;
        }
        if (!markers) {
            line.status = LineStatus::Unmatched;
            continue;
        }
        // Markers count behind indentation too, so leading blanks and tabs are skipped before any
        // comparison.
        std::size_t indent = 0;
        while (indent < s.size() && (s[indent] == ' ' || s[indent] == '\t')) {
            ++indent;
        }
        // Keeping the whole text lets a user string made of blanks still match such a line.
        if (indent == s.size()) {
            indent = 0;  // nothing but blanks and tabs
        }
        s = s.substr(indent);

        if (openCount > 0) {
            // Inside an open block every line is a comment, up to the one holding its closer.
            for (std::size_t b = 0; b < OptionClass::kBlockCount; ++b) {
                if (open[b]) {
                    if (Contains(s, options.BlockEnd[b])) {
                        open[b] = false;
                        --openCount;
                    }
                    // Only the first open style is asked for its closer on a line; with two open,
                    // the second is looked at once the first has closed.
                    break;
                }
            }
            // The line with the closer is a comment as a whole; what follows the closer is not
            // examined.
            line.status = LineStatus::Comment;
            continue;
        }

        bool comment = false;
        for (std::string_view marker : active.lineMarkers) {
            if (BeginsWith(s, marker, true)) {
                comment = true;
                break;
            }
        }
        // Every block style is tried, whether or not a line marker matched.
        for (const ActiveMarkers::Block& block : active.blocks) {
            if (BeginsWith(s, block.begin, true)) {
                comment = true;
                bool stays = !Contains(s, block.end);
                if (stays != open[block.style]) {
                    open[block.style] = stays;
                    openCount += stays ? 1 : -1;
                }
            }
        }
        if (!comment) {
            for (const ActiveMarkers::Custom& custom : active.customs) {
                // A leading string needs to match only the beginning, any other the whole
                // remaining text: "END" then matches "  END" but not "END x".
                bool hit = custom.leading ? BeginsWith(s, custom.value, custom.ignoreCase)
                                          : SameChars(s, custom.value, custom.ignoreCase);
                if (hit) {
                    comment = true;
                    break;
                }
            }
        }
        line.status = comment ? LineStatus::Comment : LineStatus::Unmatched;
    }
}

}  // namespace quelt
