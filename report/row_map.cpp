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
            while (at_ < listed_.size() && listed_[at_] < from)
                ++at_;
            if (at_ < listed_.size() && listed_[at_] < std::min(limit, covered_))
                return listed_[at_];
            if (limit <= covered_)
                return limit;
            from = covered_;
        }
        int line = std::max(from, scanned_);
        if (line >= limit)
            return limit;
        while (line < limit && file_.Line(line).status != LineStatus::Comment)
            ++line;
        scanned_ = line;
        return line;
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
    RowBuilder(std::vector<RowPair>& rows, CommentCursor& one, CommentCursor& two)
        : rows_(rows), comments_{&one, &two} {}

    // Lays out lines [a, aEnd) of file 1 beside [b, bEnd) of file 2: runs without Comment
    // lines pair line by line, the longer one's rest beside fillers; a Comment line takes a row
    // (unless hidden) beside the other file's Comment line there, or beside a filler.
    void Merge(int a, int aEnd, int b, int bEnd, bool hide) {
        while (a < aEnd || b < bEnd) {
            const int nextA = a < aEnd ? comments_[0]->Next(a, aEnd) : aEnd;
            const int nextB = b < bEnd ? comments_[1]->Next(b, bEnd) : bEnd;
            const bool commentA = a < aEnd && nextA == a;
            const bool commentB = b < bEnd && nextB == b;
            if (commentA || commentB) {
                if (!hide)
                    rows_.push_back({{commentA ? a : kFillerRow, commentB ? b : kFillerRow}});
                a += commentA;
                b += commentB;
                continue;
            }
            if (a < aEnd && b < bEnd) {
                const int n = std::min(nextA - a, nextB - b);
                for (int k = 0; k < n; ++k)
                    rows_.push_back({{a + k, b + k}});
                a += n;
                b += n;
            } else if (a < aEnd) {
                for (int k = a; k < nextA; ++k)
                    rows_.push_back({{k, kFillerRow}});
                a = nextA;
            } else {
                for (int k = b; k < nextB; ++k)
                    rows_.push_back({{kFillerRow, k}});
                b = nextB;
            }
        }
    }

  private:
    std::vector<RowPair>& rows_;
    CommentCursor* comments_[2];
};

}  // namespace

void RowMap::Clear() {
    rows_.clear();
    blocks_.clear();
}

void RowMap::Build(const MatchResult& result, const BlockExtents& extents, const LineStore& file1,
                   const LineStore& file2, RowMapView view) {
    Clear();
    const int lines[2] = {extents.Lines(0), extents.Lines(1)};
    const bool abandoned = result.end == RunEnd::Abandoned;
    CommentCursor one(result.comments[0], abandoned ? result.abandonedAt[0] : lines[0], file1);
    CommentCursor two(result.comments[1], abandoned ? result.abandonedAt[1] : lines[1], file2);
    // Every row holds a line of one file or a separator: the room asked for is never
    // exceeded, and what the rows leave unused is never touched.
    rows_.reserve(static_cast<std::size_t>(lines[0]) + static_cast<std::size_t>(lines[1]) +
                  static_cast<std::size_t>(extents.Count()));
    blocks_.reserve(static_cast<std::size_t>(extents.Count()));
    RowBuilder builder(rows_, one, two);

    const bool hide = view.hideComments || view.differencesOnly;
    for (int b = 0; b < extents.Count(); ++b) {
        const Extent& e = extents[b];
        const BlockKind kind = result.blocks[static_cast<std::size_t>(b)].kind;
        if (!view.differencesOnly) {
            builder.Merge(extents.GapBegin(0, b), e.begin[0], extents.GapBegin(1, b), e.begin[1],
                          hide);
            const int first = Count();
            builder.Merge(e.begin[0], e.end[0], e.begin[1], e.end[1], hide);
            blocks_.push_back({first, Count()});
            continue;
        }
        if (kind == BlockKind::Matched) {
            blocks_.push_back({Count(), Count()});
            continue;
        }
        // A separator before every block but the first; none for a block of Comment lines.
        const bool separated = Count() > 0;
        if (separated)
            rows_.push_back({{kSeparatorRow, kSeparatorRow}});
        const int first = Count();
        builder.Merge(e.begin[0], e.end[0], e.begin[1], e.end[1], true);
        if (Count() == first && separated)
            rows_.pop_back();
        blocks_.push_back({std::min(first, Count()), Count()});
    }
    if (!view.differencesOnly) {
        const int last = extents.Count();
        builder.Merge(extents.GapBegin(0, last), lines[0], extents.GapBegin(1, last), lines[1],
                      hide);
    }
}

int RowMap::BlockAt(int row) const {
    auto it = std::upper_bound(blocks_.begin(), blocks_.end(), row,
                               [](int r, const BlockRows& b) { return r < b.first; });
    if (it == blocks_.begin())
        return -1;
    --it;
    return row < it->end ? static_cast<int>(it - blocks_.begin()) : -1;
}

int RowMap::RowOf(int side, int line) const {
    // The sides' lines grow with the rows; fillers and separators hold none, so a probe that
    // meets one looks at the next row that holds a line.
    int low = 0;
    int high = Count();
    int found = Count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        int probe = mid;
        while (probe < high && rows_[static_cast<std::size_t>(probe)].line[side] < 0)
            ++probe;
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

}  // namespace quelt
