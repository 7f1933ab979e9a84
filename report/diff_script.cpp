#include "report/diff_script.h"

#include <algorithm>

#include "engine/line_store.h"

namespace quelt {

DiffFile::DiffFile(const LineStore& s) : store(s) {
    const int count = s.LineCount();
    lineOf_.resize(static_cast<std::size_t>(count));
    starts_.reserve(static_cast<std::size_t>(count) + 1);
    int line = -1;
    bool continues = false;  // the stored line before goes on in this one
    for (int k = 0; k < count; ++k) {
        if (!continues) {
            starts_.push_back(k);
            ++line;
        }
        lineOf_[static_cast<std::size_t>(k)] = line;
        continues = s.Line(k).text().size() >= static_cast<std::size_t>(kMaxStoredLine);
    }
    int end = count;
    if (!starts_.empty()) {
        if (starts_.back() == count - 1 && s.Line(count - 1).text().empty()) {
            // Only the line feed that ended the line before.
            lineOf_.back() = -1;
            starts_.pop_back();
            end = count - 1;
        } else {
            endsWithoutNewline_ = true;
        }
    }
    starts_.push_back(end);
}

void DiffFile::AppendText(int line, std::string& out) const {
    for (int k = FirstStored(line); k < FirstStored(line + 1); ++k) out += store.Line(k).text();
}

namespace {

// The steps between stored lines, before they are joined into physical lines.
struct StoredEdit {
    DiffEditKind kind;
    bool counts;
    int s1;
    int s2;
};

class StoredScript {
public:
    StoredScript(const LineStore& file1, const LineStore& file2) : files_{&file1, &file2} {}

    void Build(const MatchResult& result) {
        for (const MatchBlock& block : result.blocks) {
            if (block.kind == BlockKind::Matched) {
                Matched(block);
            } else {
                Changed(block);
            }
        }
        if (result.end == RunEnd::Abandoned) {
            GapTo(result.abandonedAt[0], result.abandonedAt[1]);
            Change(0, Count(0) - 1);
            Change(1, Count(1) - 1);
        }
        GapTo(Count(0), Count(1));
    }

    std::vector<StoredEdit> edits;

private:
    int Count(int f) const { return files_[f]->LineCount(); }
    bool IsComment(int f, int s) const { return files_[f]->Line(s).status == LineStatus::Comment; }
    std::string_view Text(int f, int s) const { return files_[f]->Line(s).text(); }

    void Keep(int s1, int s2) {
        edits.push_back({DiffEditKind::Keep, false, s1, s2});
        next_[0] = s1 + 1;
        next_[1] = s2 + 1;
    }
    // Lines from the cursor of file f up to `last` leave that file.
    void Change(int f, int last) {
        for (int s = next_[f]; s <= last; ++s) {
            const DiffEditKind kind = f == 0 ? DiffEditKind::Delete : DiffEditKind::Insert;
            edits.push_back({kind, !IsComment(f, s), f == 0 ? s : -1, f == 1 ? s : -1});
        }
        next_[f] = std::max(next_[f], last + 1);
    }

    // The lines from both cursors up to (not including) end1 and end2, which the walk stepped
    // over: Comment lines. Equal ones at either end of both runs are kept, then the rest in pairs
    // as far as both files have Comment lines; what is left over changes without counting.
    void GapTo(int end1, int end2) {
        end1 = std::clamp(end1, next_[0], Count(0));
        end2 = std::clamp(end2, next_[1], Count(1));
        int tail = 0;
        while (end1 - tail > next_[0] && end2 - tail > next_[1] &&
               Text(0, end1 - 1 - tail) == Text(1, end2 - 1 - tail))
            ++tail;
        end1 -= tail;
        end2 -= tail;
        while (next_[0] < end1 && next_[1] < end2 &&
               (Text(0, next_[0]) == Text(1, next_[1]) ||
                (IsComment(0, next_[0]) && IsComment(1, next_[1]))))
            Keep(next_[0], next_[1]);
        Change(0, end1 - 1);
        Change(1, end2 - 1);
        for (int k = 0; k < tail; ++k) Keep(end1 + k, end2 + k);
    }

    // The pairs in the order the walk made them, each the next line of both files that is not
    // a Comment line.
    void Matched(const MatchBlock& block) {
        const LineSpan& one = block.lines[0];
        const LineSpan& two = block.lines[1];
        GapTo(one.first, two.first);
        int i = std::max(one.first, next_[0]);
        int j = std::max(two.first, next_[1]);
        const int last1 = std::min(one.last, Count(0) - 1);
        const int last2 = std::min(two.last, Count(1) - 1);
        while (i <= last1 && j <= last2) {
            if (IsComment(0, i)) {
                ++i;
            } else if (IsComment(1, j)) {
                ++j;
            } else {
                GapTo(i, j);
                Keep(i++, j++);
            }
        }
        GapTo(last1 + 1, last2 + 1);
    }

    void Changed(const MatchBlock& block) {
        // Where a side with no lines stands: a differing block records it, a leftover does not.
        int at[2];
        for (int f = 0; f < 2; ++f) {
            const LineSpan& span = block.lines[f];
            const bool placed = !span.Empty() || block.kind == BlockKind::Differing;
            at[f] = placed ? span.first : next_[f];
        }
        GapTo(at[0], at[1]);
        for (int f = 0; f < 2; ++f) {
            const LineSpan& span = block.lines[f];
            if (!span.Empty()) Change(f, std::min(span.last, Count(f) - 1));
        }
    }

    const LineStore* files_[2];
    int next_[2] = {0, 0};  // per file, the first stored line no step holds yet
};

}  // namespace

DiffScript::DiffScript(const MatchResult& result, const LineStore& file1, const LineStore& file2)
    : files_{DiffFile(file1), DiffFile(file2)} {
    StoredScript stored(file1, file2);
    stored.Build(result);

    const DiffFile& d1 = files_[0];
    const DiffFile& d2 = files_[1];
    // The stored partner of every stored line of file 1, for the lines made of several parts.
    std::vector<int> partner(static_cast<std::size_t>(file1.LineCount()), -1);
    for (const StoredEdit& e : stored.edits) {
        if (e.kind == DiffEditKind::Keep) partner[static_cast<std::size_t>(e.s1)] = e.s2;
    }
    // Physical lines kept together: every part of one paired in order with every part of the
    // other, and either both or neither a last line without a line feed.
    std::vector<int> kept1(static_cast<std::size_t>(d1.LineCount()), -1);
    std::vector<char> kept2(static_cast<std::size_t>(d2.LineCount()), 0);
    std::vector<char> counts1(kept1.size(), 0), counts2(kept2.size(), 0);
    for (const StoredEdit& e : stored.edits) {
        if (e.kind != DiffEditKind::Keep) continue;
        const int l1 = d1.LineOf(e.s1);
        const int l2 = d2.LineOf(e.s2);
        if (l1 < 0 || l2 < 0 || e.s1 != d1.FirstStored(l1) || e.s2 != d2.FirstStored(l2)) continue;
        bool whole = d1.StoredCount(l1) == d2.StoredCount(l2);
        for (int k = 1; whole && k < d1.StoredCount(l1); ++k)
            whole = partner[static_cast<std::size_t>(e.s1 + k)] == e.s2 + k;
        if (!whole) continue;
        if (d1.IsLastWithoutNewline(l1) != d2.IsLastWithoutNewline(l2)) {
            counts1[static_cast<std::size_t>(l1)] = 1;
            counts2[static_cast<std::size_t>(l2)] = 1;
            continue;
        }
        kept1[static_cast<std::size_t>(l1)] = l2;
        kept2[static_cast<std::size_t>(l2)] = 1;
    }
    // A line that is not kept counts as a change when any part of it did, or when a part that
    // takes part in the comparison was paired.
    for (const StoredEdit& e : stored.edits) {
        const bool seen = e.counts || e.kind == DiffEditKind::Keep;
        if (e.s1 >= 0) {
            const int l1 = d1.LineOf(e.s1);
            if (l1 >= 0 && kept1[static_cast<std::size_t>(l1)] < 0 && seen &&
                (e.counts || file1.Line(e.s1).status != LineStatus::Comment))
                counts1[static_cast<std::size_t>(l1)] = 1;
        }
        if (e.s2 >= 0) {
            const int l2 = d2.LineOf(e.s2);
            if (l2 >= 0 && !kept2[static_cast<std::size_t>(l2)] && seen &&
                (e.counts || file2.Line(e.s2).status != LineStatus::Comment))
                counts2[static_cast<std::size_t>(l2)] = 1;
        }
    }

    // Each physical line leaves at its first part, in the order of the stored steps.
    edits_.reserve(stored.edits.size());
    for (const StoredEdit& e : stored.edits) {
        const int l1 = e.s1 >= 0 ? d1.LineOf(e.s1) : -1;
        const int l2 = e.s2 >= 0 ? d2.LineOf(e.s2) : -1;
        const bool first1 = l1 >= 0 && e.s1 == d1.FirstStored(l1);
        const bool first2 = l2 >= 0 && e.s2 == d2.FirstStored(l2);
        if (first1 && kept1[static_cast<std::size_t>(l1)] >= 0) {
            if (kept1[static_cast<std::size_t>(l1)] == l2 && first2)
                edits_.push_back({DiffEditKind::Keep, false, l1, l2});
            continue;
        }
        if (first1) {
            const bool c = counts1[static_cast<std::size_t>(l1)] != 0;
            edits_.push_back({DiffEditKind::Delete, c, l1, -1});
            hasChanges_ = hasChanges_ || c;
        }
        if (first2 && !kept2[static_cast<std::size_t>(l2)]) {
            const bool c = counts2[static_cast<std::size_t>(l2)] != 0;
            edits_.push_back({DiffEditKind::Insert, c, -1, l2});
            hasChanges_ = hasChanges_ || c;
        }
    }
}

}  // namespace quelt
