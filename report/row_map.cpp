#include "report/row_map.h"

#include <algorithm>

#include "engine/line_store.h"

namespace quelt {

namespace {

// The Comment lines of one file in ascending order: the result's list up to where the run
// ended, the statuses after it. Asked with a `from` that never decreases.
class CommentCursor {
public:
    CommentCursor(const std::vector<int>& listed, int covered, const LineStore& file)
        : listed_(listed), covered_(covered), file_(file), scanned_(covered) {}

    // The first Comment line in [from, limit); `limit` when there is none.
    int Next(int from, int limit) {
        if (from < covered_) {
            while (at_ < listed_.size() && listed_[at_] < from) ++at_;
            if (at_ < listed_.size() && listed_[at_] < std::min(limit, covered_))
                return listed_[at_];
            if (limit <= covered_) return limit;
            from = covered_;
        }
        int line = std::max(from, scanned_);
        if (line >= limit) return limit;
        while (line < limit && file_.Line(line).status != LineStatus::Comment) ++line;
        scanned_ = line;
        return line;
    }

    // The lines up to here are covered by the list.
    int Covered() const { return covered_; }
    // The listed Comment lines from the first one at or after `from` on.
    const int* ListedFrom(int from) {
        while (at_ < listed_.size() && listed_[at_] < from) ++at_;
        return listed_.data() + at_;
    }
    const int* ListedEnd() const { return listed_.data() + listed_.size(); }

    // How many Comment lines follow one another from `from` (itself one) before `limit`.
    int Run(int from, int limit) {
        int line = from;
        if (line < covered_) {
            std::size_t at = at_;
            while (at < listed_.size() && line < limit && listed_[at] == line) {
                ++at;
                ++line;
            }
            if (line < covered_ || line >= limit) return line - from;
        }
        while (line < limit && file_.Line(line).status == LineStatus::Comment) ++line;
        return line - from;
    }

private:
    const std::vector<int>& listed_;
    std::size_t at_ = 0;
    int covered_;
    const LineStore& file_;
    int scanned_;  // the unreached lines from the last `from` up to here are no Comment lines
};

class RowBuilder {
public:
    RowBuilder(std::vector<RowMap::Stretch>& stretches, int& count, CommentCursor& one,
               CommentCursor& two)
        : stretches_(stretches), count_(count), comments_{&one, &two} {}

    // Lays out lines [a, aEnd) of file 1 beside [b, bEnd) of file 2: runs without Comment
    // lines pair line by line, the longer one's rest beside fillers; a Comment line takes a row
    // (unless hidden) beside the other file's Comment line there, or beside a filler.
    void Merge(int a, int aEnd, int b, int bEnd, bool hide) {
        while (a < aEnd || b < bEnd) {
            if (!hide) {
                const int same = InStep(a, aEnd, b, bEnd);
                if (same > 0) {
                    Lines(a, b, same);
                    a += same;
                    b += same;
                    continue;
                }
            }
            const int nextA = a < aEnd ? comments_[0]->Next(a, aEnd) : aEnd;
            const int nextB = b < bEnd ? comments_[1]->Next(b, bEnd) : bEnd;
            const bool commentA = a < aEnd && nextA == a;
            const bool commentB = b < bEnd && nextB == b;
            int n = 0;
            if (commentA && commentB) {
                n = std::min(comments_[0]->Run(a, aEnd), comments_[1]->Run(b, bEnd));
                if (!hide) Lines(a, b, n);
            } else if (commentA) {
                n = comments_[0]->Run(a, aEnd);
                if (!hide) Lines(a, kFillerRow, n);
            } else if (commentB) {
                n = comments_[1]->Run(b, bEnd);
                if (!hide) Lines(kFillerRow, b, n);
            } else if (a < aEnd && b < bEnd) {
                n = std::min(nextA - a, nextB - b);
                Lines(a, b, n);
            } else if (a < aEnd) {
                n = nextA - a;
                Lines(a, kFillerRow, n);
            } else {
                n = nextB - b;
                Lines(kFillerRow, b, n);
            }
            // A side takes part when its line is in the row: a Comment line, or any line
            // while the other side has none left to pair it with.
            const bool takesA = commentA || (!commentB && a < aEnd);
            const bool takesB = commentB || (!commentA && b < bEnd);
            a += takesA ? n : 0;
            b += takesB ? n : 0;
        }
    }

    // How many rows from lines a and b on pair lines at the same distance from both, while the
    // Comment lines of both files stand at the same places (and so beside each other); the
    // common case inside a matched run, gone through at the speed of the two lists.
    int InStep(int a, int aEnd, int b, int bEnd) {
        const int most = std::min(
            {aEnd - a, bEnd - b, comments_[0]->Covered() - a, comments_[1]->Covered() - b});
        if (most <= 0) return 0;
        const int* one = comments_[0]->ListedFrom(a);
        const int* two = comments_[1]->ListedFrom(b);
        const int* oneEnd = comments_[0]->ListedEnd();
        const int* twoEnd = comments_[1]->ListedEnd();
        const int shift = b - a;
        const int last = a + most;  // in file 1's lines
        while (one != oneEnd && two != twoEnd && *one < last && *one + shift == *two) {
            ++one;
            ++two;
        }
        // Up to the first Comment line that has none beside it.
        int stop = last;
        if (one != oneEnd && *one < stop) stop = *one;
        if (two != twoEnd && *two - shift < stop) stop = *two - shift;
        return stop - a;
    }

    // `n` rows from lines `one` and `two` on (a filler or separator stays one), joined to the
    // stretch before when they go on from it.
    void Lines(std::int32_t one, std::int32_t two, int n) {
        if (n <= 0) return;
        if (!stretches_.empty()) {
            const RowMap::Stretch& last = stretches_.back();
            const int length = count_ - last.row;
            auto goesOn = [length](std::int32_t before, std::int32_t now) {
                return before < 0 ? now == before : now == before + length;
            };
            if (goesOn(last.line[0], one) && goesOn(last.line[1], two)) {
                count_ += n;
                return;
            }
        }
        stretches_.push_back({count_, {one, two}});
        count_ += n;
    }

private:
    std::vector<RowMap::Stretch>& stretches_;
    int& count_;
    CommentCursor* comments_[2];
};

// Whether the block's two sides are as long as each other and have their Comment lines at the
// same places: then every row pairs a line with the line of the other file at the same place,
// Comment lines included, and the block is one stretch. Identical stretches of two files are
// mostly like that.
bool SameShape(const MatchResult& result, const Extent& e) {
    const int length = e.end[0] - e.begin[0];
    if (length != e.end[1] - e.begin[1]) return false;
    const std::vector<int>& one = result.comments[0];
    const std::vector<int>& two = result.comments[1];
    auto a = std::lower_bound(one.begin(), one.end(), e.begin[0]);
    auto aEnd = std::lower_bound(a, one.end(), e.end[0]);
    auto b = std::lower_bound(two.begin(), two.end(), e.begin[1]);
    auto bEnd = std::lower_bound(b, two.end(), e.end[1]);
    if (aEnd - a != bEnd - b) return false;
    const int shift = e.begin[1] - e.begin[0];
    for (; a != aEnd; ++a, ++b)
        if (*a + shift != *b) return false;
    return true;
}

}  // namespace

void RowMap::Clear() {
    stretches_.clear();
    rows_.clear();
    count_ = 0;
    blocks_.clear();
}

void RowMap::Build(const MatchResult& result, const BlockExtents& extents, const LineStore& file1,
                   const LineStore& file2, RowMapView view) {
    Clear();
    const int lines[2] = {extents.Lines(0), extents.Lines(1)};
    // The Comment lines are listed as far as the walk went: an abandoned or stopped run lists
    // none past where it ended, and those lines are read.
    const int* listedTo = result.end == RunEnd::Abandoned ? result.abandonedAt
                          : result.end == RunEnd::Stopped ? result.stoppedAt
                                                          : lines;
    CommentCursor one(result.comments[0], listedTo[0], file1);
    CommentCursor two(result.comments[1], listedTo[1], file2);
    blocks_.reserve(static_cast<std::size_t>(extents.Count()));
    RowBuilder builder(stretches_, count_, one, two);

    const bool hide = view.hideComments || view.differencesOnly;
    for (int b = 0; b < extents.Count(); ++b) {
        const Extent& e = extents[b];
        if (!view.differencesOnly) {
            builder.Merge(extents.GapBegin(0, b), e.begin[0], extents.GapBegin(1, b), e.begin[1],
                          hide);
            const int first = count_;
            if (!hide && SameShape(result, e))
                builder.Lines(e.begin[0], e.begin[1], e.end[0] - e.begin[0]);
            else
                builder.Merge(e.begin[0], e.end[0], e.begin[1], e.end[1], hide);
            blocks_.push_back({first, count_});
            continue;
        }
        if (result.blocks[static_cast<std::size_t>(b)].kind == BlockKind::Matched) {
            blocks_.push_back({count_, count_});
            continue;
        }
        // A separator before every block but the first; none for a block of Comment lines.
        const int before = count_;
        const std::size_t stretchesBefore = stretches_.size();
        if (before > 0) builder.Lines(kSeparatorRow, kSeparatorRow, 1);
        const int first = count_;
        builder.Merge(e.begin[0], e.end[0], e.begin[1], e.end[1], true);
        if (count_ == first && before > 0) {
            stretches_.resize(stretchesBefore);
            count_ = before;
        }
        blocks_.push_back({std::min(first, count_), count_});
    }
    if (!view.differencesOnly) {
        const int last = extents.Count();
        builder.Merge(extents.GapBegin(0, last), lines[0], extents.GapBegin(1, last), lines[1],
                      hide);
    }
    // Stretches of a row or two, as where Comment lines of one file alternate with lines of
    // both: row by row is smaller then.
    if (stretches_.size() * sizeof(Stretch) > static_cast<std::size_t>(count_) * sizeof(RowPair)) {
        std::vector<RowPair> rows;
        rows.reserve(static_cast<std::size_t>(count_));
        for (int r = 0; r < count_; ++r) rows.push_back(Row(r));
        rows_.swap(rows);
        stretches_.clear();
        stretches_.shrink_to_fit();
    }
}

RowPair RowMap::Row(int row) const {
    if (!rows_.empty()) return rows_[static_cast<std::size_t>(row)];
    auto it = std::upper_bound(stretches_.begin(), stretches_.end(), row,
                               [](int r, const Stretch& s) { return r < s.row; });
    const Stretch& s = *(it - 1);
    const int k = row - s.row;
    return RowPair{
        {s.line[0] < 0 ? s.line[0] : s.line[0] + k, s.line[1] < 0 ? s.line[1] : s.line[1] + k}};
}

std::size_t RowMap::Bytes() const {
    return stretches_.capacity() * sizeof(Stretch) + rows_.capacity() * sizeof(RowPair);
}

int RowMap::BlockAt(int row) const {
    auto it = std::upper_bound(blocks_.begin(), blocks_.end(), row,
                               [](int r, const BlockRows& b) { return r < b.first; });
    if (it == blocks_.begin()) return -1;
    --it;
    return row < it->end ? static_cast<int>(it - blocks_.begin()) : -1;
}

int RowMap::RowOf(int side, int line) const {
    if (rows_.empty()) return RowOfInStretches(side, line);
    // The sides' lines grow with the rows; fillers and separators hold none, so a probe that
    // meets one looks at the next row that holds a line.
    int low = 0;
    int high = Count();
    int found = Count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        int probe = mid;
        while (probe < high && rows_[static_cast<std::size_t>(probe)].line[side] < 0) ++probe;
        if (probe == high) {
            high = mid;
        } else if (rows_[static_cast<std::size_t>(probe)].line[side] < line) {
            low = probe + 1;
        } else {
            found = probe;
            high = mid;
        }
    }
    return found;
}

int RowMap::RowOfInStretches(int side, int line) const {
    const int count = static_cast<int>(stretches_.size());
    auto end = [&](int i) {
        return i + 1 < count ? stretches_[static_cast<std::size_t>(i + 1)].row : count_;
    };
    // The first stretch with a line of this side past `line`, stepping over those without.
    int low = 0;
    int high = count;
    int found = -1;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        int probe = mid;
        while (probe < high && stretches_[static_cast<std::size_t>(probe)].line[side] < 0) ++probe;
        if (probe == high) {
            high = mid;
            continue;
        }
        const Stretch& s = stretches_[static_cast<std::size_t>(probe)];
        if (s.line[side] + (end(probe) - s.row) <= line) {
            low = probe + 1;
        } else {
            found = probe;
            high = mid;
        }
    }
    if (found < 0) return count_;
    const Stretch& s = stretches_[static_cast<std::size_t>(found)];
    return s.row + std::max(0, line - s.line[side]);
}

}  // namespace quelt
