#include "engine/comment_classifier.h"

#include <array>
#include <string_view>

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

constexpr int kFirstBlockStyle = OptionClass::kLineMarkerCount;  // Specific 5 to 7

}  // namespace

void ClassifyComments(LineStore& store, const OptionClass& options) {
    // One flag per block style: open block comments live only during this pass.
    std::array<bool, OptionClass::kBlockCount> open{};

    for (matchline& line : store.lines) {
        std::string_view s = line.text;
        bool comment = false;

        if (options.RestrictColumns && s.size() < options.StartColumn) {
            line.status = LineStatus::Comment;
            continue;
        }
        if (options.RestrictColumns) {
            std::size_t count =
                options.EndColumn >= options.StartColumn
                    ? static_cast<std::size_t>(options.EndColumn - options.StartColumn) + 1
                    : 0;
            s = s.substr(options.StartColumn, count);
        }
        if (options.IgnoreBlankLines && IsBlankOnly(s)) {
            line.status = LineStatus::Comment;
            continue;
        }
        std::size_t indent = s.find_first_not_of(" \t");
        if (indent == std::string_view::npos) {
            indent = 0;
        }
        line.indent = static_cast<int>(indent);
        if (!options.Comments) {
            line.status = LineStatus::Unmatched;
            continue;
        }
        s = s.substr(indent);

        bool inBlock = false;
        for (int b = 0; b < OptionClass::kBlockCount; ++b) {
            if (open[static_cast<std::size_t>(b)]) {
                inBlock = true;
                if (Contains(s, options.BlockEnd[static_cast<std::size_t>(b)])) {
                    open[static_cast<std::size_t>(b)] = false;
                }
                break;
            }
        }
        if (inBlock) {
            line.status = LineStatus::Comment;
            continue;
        }

        for (int m = 0; m < OptionClass::kLineMarkerCount; ++m) {
            std::size_t mi = static_cast<std::size_t>(m);
            if (options.Specific[mi] &&
                BeginsWith(s, Counted(options.LineMarker[mi], options.LineMarkerLength[mi]), true)) {
                comment = true;
                break;
            }
        }
        for (int b = 0; b < OptionClass::kBlockCount; ++b) {
            std::size_t bi = static_cast<std::size_t>(b);
            if (options.Specific[static_cast<std::size_t>(kFirstBlockStyle + b)] &&
                BeginsWith(s, options.BlockBegin[bi], true)) {
                comment = true;
                open[bi] = !Contains(s, options.BlockEnd[bi]);
            }
        }
        if (!comment) {
            for (int c = 0; c < OptionClass::kCustomCount; ++c) {
                std::size_t ci = static_cast<std::size_t>(c);
                if (!options.Use[ci] || options.CustomLength[ci] <= 0) {
                    continue;
                }
                std::string_view value = Counted(options.CustomString[ci], options.CustomLength[ci]);
                bool ignoreCase = options.Caseignore[ci] != 0;
                bool hit = options.LeadingSubstring[ci] ? BeginsWith(s, value, ignoreCase)
                                                        : SameChars(s, value, ignoreCase);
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
