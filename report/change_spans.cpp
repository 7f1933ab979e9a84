#include "report/change_spans.h"

#include "report/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/line_equivalence.h"
#include "settings/option_class.h"

namespace quelt {

namespace {

// The compared columns of one line: a character per column, and the byte it comes from.
struct Cells {
    std::vector<char> chars;
    std::vector<int> bytes;
};

// False when the line has more columns to compare than the cap.
bool MakeCells(std::string_view text, const ChangeRules& rules, Cells& cells) {
    const int tabSize = EffectiveTabSize(rules.tabSize);
    const int first = rules.restrictColumns ? rules.startColumn : 0;
    const int last = rules.restrictColumns ? rules.endColumn : INT32_MAX;
    int column = 0;
    auto put = [&](char c, int byte) {
        if (column >= first && column <= last) {
            cells.chars.push_back(c);
            cells.bytes.push_back(byte);
        }
        ++column;
    };
    for (int b = 0; b < static_cast<int>(text.size()) && column <= last; ++b) {
        const char c = text[static_cast<std::size_t>(b)];
        if (c == '\t' && rules.expandTabs) {
            const int width = tabSize - column % tabSize;
            for (int w = 0; w < width && column <= last; ++w) put(' ', b);
        } else {
            put(c, b);
        }
        if (static_cast<int>(cells.chars.size()) > kMaxChangeColumns) return false;
    }
    return true;
}

// A run of equal items: a[x..x+length) equals b[y..y+length).
struct Snake {
    int x;
    int y;
    int length;
};

// The shortest edit script from a[0..n) to b[0..m) by the greedy algorithm on the edit graph,
// as the runs of equal items along it, in order; false when it needs more than maxEdits
// insertions and deletions. `equal(i, j)` compares a[i] with b[j].
template <class Equal>
bool ShortestEdit(int n, int m, int maxEdits, Equal&& equal, std::vector<Snake>& snakes) {
    const int most = std::min(n + m, maxEdits);
    const int offset = most + 1;
    std::vector<int> v(static_cast<std::size_t>(2 * most + 3), 0);
    // The furthest points before each round, for the way back.
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= most; ++d) {
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            const std::size_t at = static_cast<std::size_t>(offset + k);
            int x = (k == -d || (k != d && v[at - 1] < v[at + 1])) ? v[at + 1] : v[at - 1] + 1;
            int y = x - k;
            while (x < n && y < m && equal(x, y)) {
                ++x;
                ++y;
            }
            v[at] = x;
            if (x < n || y < m) continue;
            // Back from the end, round by round, collecting the equal runs.
            for (int e = d; e >= 0; --e) {
                const std::vector<int>& before = trace[static_cast<std::size_t>(e)];
                const int diagonal = x - y;
                int startX = 0;
                int previousX = 0;
                int previousY = 0;
                if (e > 0) {
                    const std::size_t at2 = static_cast<std::size_t>(offset + diagonal);
                    const bool down =
                        diagonal == -e || (diagonal != e && before[at2 - 1] < before[at2 + 1]);
                    const int previousDiagonal = down ? diagonal + 1 : diagonal - 1;
                    previousX = before[static_cast<std::size_t>(offset + previousDiagonal)];
                    previousY = previousX - previousDiagonal;
                    startX = down ? previousX : previousX + 1;
                }
                if (x > startX) snakes.push_back({startX, startX - diagonal, x - startX});
                x = previousX;
                y = previousY;
            }
            std::reverse(snakes.begin(), snakes.end());
            return true;
        }
    }
    return false;
}

// Words (letters, digits, underscores and the bytes of characters past ASCII), runs of blanks,
// and every other character alone: the items whose changes are looked for, so that a changed
// word shows as one change rather than as the letters it happens to share with another.
std::vector<ByteSpan> Tokens(const std::vector<char>& chars) {
    auto kind = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_' || u >= 0x80) return 1;
        return c == ' ' ? 2 : 0;
    };
    std::vector<ByteSpan> tokens;
    const int n = static_cast<int>(chars.size());
    for (int i = 0; i < n;) {
        const int k = kind(chars[static_cast<std::size_t>(i)]);
        int j = i + 1;
        if (k != 0)
            while (j < n && kind(chars[static_cast<std::size_t>(j)]) == k) ++j;
        tokens.push_back({i, j});
        i = j;
    }
    return tokens;
}

// Turns changed bytes into spans; in a line of valid UTF-8 a span takes whole characters.
void Spans(std::string_view text, const std::vector<bool>& changed, std::vector<ByteSpan>& out) {
    const bool utf8 = IsUtf8(text);
    auto continuation = [&](int b) {
        return utf8 && b < static_cast<int>(text.size()) &&
               (static_cast<unsigned char>(text[static_cast<std::size_t>(b)]) & 0xC0) == 0x80;
    };
    const int size = static_cast<int>(changed.size());
    for (int b = 0; b < size;) {
        if (!changed[static_cast<std::size_t>(b)]) {
            ++b;
            continue;
        }
        int begin = b;
        while (b < size && changed[static_cast<std::size_t>(b)]) ++b;
        int end = b;
        while (begin > 0 && continuation(begin)) --begin;
        while (continuation(end)) ++end;
        if (!out.empty() && out.back().end >= begin)
            out.back().end = std::max(out.back().end, end);
        else
            out.push_back({begin, end});
        b = std::max(b, end);
    }
}

}  // namespace

ChangeRules ChangeRulesOf(const OptionClass& options) {
    ChangeRules rules;
    rules.expandTabs = options.ExpandTabs != 0;
    rules.tabSize = options.TabSize;
    rules.restrictColumns = options.RestrictColumns != 0;
    rules.startColumn = options.StartColumn;
    rules.endColumn = options.EndColumn;
    return rules;
}

bool FindChanges(std::string_view one, std::string_view two, const ChangeRules& rules,
                 std::vector<ByteSpan> spans[2]) {
    spans[0].clear();
    spans[1].clear();
    Cells cells[2];
    if (!MakeCells(one, rules, cells[0]) || !MakeCells(two, rules, cells[1])) return false;
    const std::vector<char>& a = cells[0].chars;
    const std::vector<char>& b = cells[1].chars;
    const std::vector<ByteSpan> tokensA = Tokens(a);
    const std::vector<ByteSpan> tokensB = Tokens(b);
    auto sameToken = [&](int i, int j) {
        const ByteSpan& x = tokensA[static_cast<std::size_t>(i)];
        const ByteSpan& y = tokensB[static_cast<std::size_t>(j)];
        return x.end - x.begin == y.end - y.begin &&
               std::equal(a.begin() + x.begin, a.begin() + x.end, b.begin() + y.begin);
    };
    const int n = static_cast<int>(tokensA.size());
    const int m = static_cast<int>(tokensB.size());

    // The common start and end need no search.
    int prefix = 0;
    while (prefix < n && prefix < m && sameToken(prefix, prefix)) ++prefix;
    int suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && sameToken(n - 1 - suffix, m - 1 - suffix))
        ++suffix;
    std::vector<Snake> snakes;
    const int middleA = n - prefix - suffix;
    const int middleB = m - prefix - suffix;
    if (middleA > 0 && middleB > 0 &&
        !ShortestEdit(
            middleA, middleB, kMaxChangeEdits,
            [&](int i, int j) { return sameToken(prefix + i, prefix + j); }, snakes))
        return false;
    // Equal runs in whole tokens, the common start and end among them.
    std::vector<Snake> equal;
    if (prefix > 0) equal.push_back({0, 0, prefix});
    for (const Snake& s : snakes) equal.push_back({s.x + prefix, s.y + prefix, s.length});
    if (suffix > 0) equal.push_back({n - suffix, m - suffix, suffix});

    // Between two equal runs the tokens of each side changed: their characters are changed,
    // but for the ones both sides begin or end with there.
    std::vector<bool> changedA(a.size(), false);
    std::vector<bool> changedB(b.size(), false);
    auto cellOf = [](const std::vector<ByteSpan>& tokens, int token, int cellCount) {
        return token < static_cast<int>(tokens.size())
                   ? tokens[static_cast<std::size_t>(token)].begin
                   : cellCount;
    };
    int atA = 0;
    int atB = 0;
    auto changed = [&](int toA, int toB) {
        int fromA = cellOf(tokensA, atA, static_cast<int>(a.size()));
        int fromB = cellOf(tokensB, atB, static_cast<int>(b.size()));
        int endA = cellOf(tokensA, toA, static_cast<int>(a.size()));
        int endB = cellOf(tokensB, toB, static_cast<int>(b.size()));
        while (fromA < endA && fromB < endB &&
               a[static_cast<std::size_t>(fromA)] == b[static_cast<std::size_t>(fromB)]) {
            ++fromA;
            ++fromB;
        }
        while (fromA < endA && fromB < endB &&
               a[static_cast<std::size_t>(endA - 1)] == b[static_cast<std::size_t>(endB - 1)]) {
            --endA;
            --endB;
        }
        for (int c = fromA; c < endA; ++c) changedA[static_cast<std::size_t>(c)] = true;
        for (int c = fromB; c < endB; ++c) changedB[static_cast<std::size_t>(c)] = true;
    };
    for (const Snake& run : equal) {
        changed(run.x, run.y);
        atA = run.x + run.length;
        atB = run.y + run.length;
    }
    changed(n, m);

    // A pair with nothing in common says no more marked than in its plain colour.
    const bool allA = std::all_of(changedA.begin(), changedA.end(), [](bool c) { return c; });
    const bool allB = std::all_of(changedB.begin(), changedB.end(), [](bool c) { return c; });
    if (allA && allB) return false;

    const std::string_view texts[2] = {one, two};
    const std::vector<bool>* columns[2] = {&changedA, &changedB};
    for (int side = 0; side < 2; ++side) {
        std::vector<bool> bytes(texts[side].size(), false);
        const std::vector<bool>& marks = *columns[side];
        for (std::size_t c = 0; c < marks.size(); ++c)
            if (marks[c]) bytes[static_cast<std::size_t>(cells[side].bytes[c])] = true;
        Spans(texts[side], bytes, spans[side]);
    }
    return true;
}

}  // namespace quelt
