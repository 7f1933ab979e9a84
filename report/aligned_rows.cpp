/*
 * Turns a match result into rows with one cursor per file. Each block first brings the cursors up
 * to its start, then emits its own lines, and all rows come from SideBySide. The cursors never
 * move back and the last call runs both to the end, so no line is lost or repeated.
 */
#include "report/aligned_rows.h"

#include <algorithm>

#include "engine/line_store.h"

namespace quelt {

namespace {

class RowBuilder {
public:
    RowBuilder(const LineStore& file1, const LineStore& file2) : files_{&file1, &file2} {
        rows.reserve(static_cast<std::size_t>(std::max(file1.LineCount(), file2.LineCount())));
    }

    // Lines from both cursors up to (not including) end1 and end2, line by line beside each
    // other, the shorter side filled up.
    void SideBySide(int end1, int end2) {
        // An end behind the cursor adds no rows. Cursors 4 and 7 with ends 6 and 8 give (4, 7) and
        // (5, -1).
        end1 = std::clamp(end1, next_[0], files_[0]->LineCount());
        end2 = std::clamp(end2, next_[1], files_[1]->LineCount());
        while (next_[0] < end1 || next_[1] < end2) {
            AlignedRow row;
            if (next_[0] < end1) row.line[0] = next_[0]++;
            if (next_[1] < end2) row.line[1] = next_[1]++;
            rows.push_back(row);
        }
    }

    void Matched(const MatchBlock& block) {
        SideBySide(block.lines[0].first, block.lines[1].first);
        int i = next_[0];
        int j = next_[1];
        const int last1 = std::min(block.lines[0].last, files_[0]->LineCount() - 1);
        const int last2 = std::min(block.lines[1].last, files_[1]->LineCount() - 1);
        while (i <= last1 && j <= last2) {
            if (IsComment(0, i)) {
                ++i;
            } else if (IsComment(1, j)) {
                ++j;
            } else {
                // Two calls are needed: one call for both steps would set the stepped-over lines
                // beside the pair's own lines.
                SideBySide(i, j);  // the Comment lines stepped over before the pair
                SideBySide(++i, ++j);
            }
        }
        // Lines left on either side once the other runs out.
        SideBySide(last1 + 1, last2 + 1);
    }

    void Changed(const MatchBlock& block) {
        int at[2];
        int end[2];
        for (int f = 0; f < 2; ++f) {
            const LineSpan& span = block.lines[f];
            // A side with no lines stands where a differing block records it; a leftover's
            // empty side stands nowhere.
            const bool placed = !span.Empty() || block.kind == BlockKind::Differing;
            at[f] = placed ? span.first : next_[f];
            end[f] = span.Empty() ? at[f] : span.last + 1;
        }
        SideBySide(at[0], at[1]);
        SideBySide(end[0], end[1]);
    }

    std::vector<AlignedRow> rows;

private:
    bool IsComment(int f, int index) const {
        return files_[f]->Line(index).status == LineStatus::Comment;
    }

    const LineStore* files_[2];
    int next_[2] = {0, 0};
};

}  // namespace

std::vector<AlignedRow> AlignRows(const MatchResult& result, const LineStore& file1,
                                  const LineStore& file2) {
    RowBuilder builder(file1, file2);
    for (const MatchBlock& block : result.blocks) {
        if (block.kind == BlockKind::Matched) {
            builder.Matched(block);
        } else {
            builder.Changed(block);
        }
    }
    // Stopping here first keeps the lines before the abandoned point from shifting the rest
    // against each other.
    if (result.end == RunEnd::Abandoned)
        builder.SideBySide(result.abandonedAt[0], result.abandonedAt[1]);
    builder.SideBySide(file1.LineCount(), file2.LineCount());
    return std::move(builder.rows);
}

}  // namespace quelt
