// The file window beside the other file: the aligned rows with their filler rows, the changes
// within a differing line, and the places the window scrolls to with the other one.
#include <algorithm>
#include <string_view>
#include <vector>

#include "report/change_spans.h"
#include "report/match_layout.h"
#include "settings/line_colours.h"
#include "views/file_window.h"

namespace quelt {

namespace {

// Percentages of a colour mixed into the window colour: a filler row is a quiet band of the
// text colour, a changed character stands on a stronger shade of its line's own colour.
constexpr int kFillerShade = 7;

bool HasHighByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The first row of the differences view whose line is `line` or later; `count` when none is.
// Separator rows (-1) hold no line and are stepped over.
int DisplayRowOf(const std::vector<int>& list, int count, int line) {
    count = std::min(count, static_cast<int>(list.size()));
    int low = 0;
    int high = count;
    int found = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        int probe = mid;
        while (probe < high && list[static_cast<std::size_t>(probe)] < 0) ++probe;
        if (probe == high) {
            high = mid;
        } else if (list[static_cast<std::size_t>(probe)] < line) {
            low = probe + 1;
        } else {
            found = probe;
            high = mid;
        }
    }
    return found;
}

}  // namespace

void queltMDIChild::ShowLayout(MatchLayout* layout, int side) {
    layout_ = layout;
    side_ = side;
}

bool queltMDIChild::Aligned() const {
    return options->AlignFiles && layout_ != nullptr && layout_->Current();
}

RowMapView queltMDIChild::ViewOfRows() const {
    return RowMapView{options->ShowDiffersOnly != 0, options->HideComments != 0};
}

const RowMap& queltMDIChild::AlignedRows() const { return layout_->Rows(ViewOfRows()); }

int queltMDIChild::AlignedLineAtRow(int row) const {
    const RowMap& rows = AlignedRows();
    if (row < 0 || row >= rows.Count()) return -1;
    const int line = rows.Row(row).line[side_];
    return line <= store.lastIndex ? line : -1;
}

// Like the other views, with the rows of the aligned map: a filler row is a quiet band
// without a number, a separator the dash-dot line of the differences view.
void queltMDIChild::PaintAligned(DeviceContext& dc, const Rect& rect) {
    const RowMap& rows = AlignedRows();
    const int first = std::max(0, rect.top / lineHeight);
    const int last = std::min(rect.bottom / lineHeight, rows.Count() - 1);
    Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, textColor});
    if (!options->HideLineNums) {
        const int x5 = GutterX();
        dc.MoveTo(x5, rect.top);
        dc.LineTo(x5, rect.bottom);
    }
    for (int r = first; r <= last; ++r) {
        const int y = r * lineHeight;
        const int entry = rows.Row(r).line[side_];
        if (entry == kSeparatorRow) {
            Pen solid = dc.SelectPen(Pen{PenStyle::DashDot, 1, textColor});
            dc.MoveTo(0, y + lineHeight / 2);
            dc.LineTo(kHorizontalRange * digitWidth, y + lineHeight / 2);
            dc.SelectPen(solid);
        } else if (entry == kFillerRow) {
            DrawFiller(dc, y, rect);
        } else if (entry >= 0 && entry <= store.lastIndex) {
            const matchline& line = store.Line(entry);
            if (static_cast<int>(line.status) < 0 || static_cast<int>(line.status) > 3) continue;
            DrawLine(dc, entry, y, selection.Contains(entry), rect.right);
        }
    }
    dc.SelectPen(previous);
}

void queltMDIChild::DrawFiller(DeviceContext& dc, int y, const Rect& rect) {
    // Right of the gutter, so that the gutter line runs on through it.
    const int left = TextLeft();
    const int right = std::max(rect.right, left + kHorizontalRange * digitWidth);
    dc.FillRect(Rect{left, y, right, y + lineHeight},
                MixColours(backColor, textColor, kFillerShade));
}

bool queltMDIChild::DrawChangedText(DeviceContext& dc, int index, int textLeft, int y) {
    if (!options->HighlightChanges || layout_ == nullptr || !layout_->Current() || index < 0 ||
        index > store.lastIndex)
        return false;
    const matchline& line = store.Line(index);
    if (line.status != LineStatus::Differing) return false;
    const int other = 1 - side_;
    const int partner = layout_->ChangePartner(side_, index);
    if (partner < 0 || partner > layout_->File(other).lastIndex) return false;
    const std::string_view mine = line.text();
    // Pieces drawn one at a time must read as the whole line would: a line shown other than
    // as its bytes (Latin-1, a character cut by the split) is drawn whole.
    if (HasHighByte(mine) && decoding_.Piece(store, index) != mine) return false;
    const std::string_view theirs = layout_->File(other).Line(partner).text();
    std::vector<ByteSpan> spans[2];
    if (!FindChanges(side_ == 0 ? mine : theirs, side_ == 0 ? theirs : mine,
                     ChangeRulesOf(*options), spans) ||
        spans[side_].empty())
        return false;

    // The background the line is drawn on, and the stronger one of its changes.
    const Colour base = dc.SetBkColor(backColor);
    dc.SetBkColor(base);
    const Colour strong = MixColours(
        base, ShownLineColour(*options, static_cast<int>(line.status), backColor), kChangeShade);
    const int tabWidth = options->TabSize * digitWidth;
    const int tabStep = tabWidth > 0 ? tabWidth : 8 * std::max(1, scroller_.XUnit);
    const std::string_view text = mine;
    // Where byte `at` of the text stands, as the whole line would put it.
    auto xOf = [&](std::size_t at) {
        if (options->ShowTabs) return textLeft + dc.GetTextExtent(text.substr(0, at)).cx;
        int x = textLeft;
        std::size_t from = 0;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] != '\t') continue;
            x += dc.GetTextExtent(text.substr(from, i - from)).cx;
            x = textLeft + ((x - textLeft) / tabStep + 1) * tabStep;
            from = i + 1;
        }
        return x + dc.GetTextExtent(text.substr(from, at - from)).cx;
    };
    auto draw = [&](int begin, int end, Colour background) {
        if (end <= begin) return;
        dc.SetBkColor(background);
        const std::size_t at = static_cast<std::size_t>(begin);
        const std::string_view piece = text.substr(at, static_cast<std::size_t>(end - begin));
        if (options->ShowTabs)
            dc.TextOut(xOf(at), y, piece);
        else
            dc.TabbedTextOut(xOf(at), y, piece, tabWidth, textLeft);
    };
    int done = 0;
    for (const ByteSpan& span : spans[side_]) {
        draw(done, span.begin, base);
        draw(span.begin, span.end, strong);
        done = span.end;
    }
    draw(done, static_cast<int>(text.size()), base);
    dc.SetBkColor(base);
    return true;
}

// --- Places

int queltMDIChild::TopLine() const {
    const int top = std::max(0, scroller_.YPos);
    if (Aligned()) {
        const RowMap& rows = AlignedRows();
        for (int r = top; r < rows.Count(); ++r)
            if (rows.Row(r).line[side_] >= 0) return rows.Row(r).line[side_];
        return std::max(0, store.lastIndex);
    }
    if (options->ShowDiffersOnly) {
        const int count = std::min(store.displayCount, static_cast<int>(store.displayList.size()));
        for (int r = top; r < count; ++r)
            if (store.displayList[static_cast<std::size_t>(r)] >= 0)
                return store.displayList[static_cast<std::size_t>(r)];
        return std::max(0, store.lastIndex);
    }
    return std::min(top, std::max(0, store.lastIndex));
}

int queltMDIChild::RowOfLine(int line) const {
    if (Aligned()) return AlignedRows().RowOf(side_, line);
    if (options->ShowDiffersOnly) return DisplayRowOf(store.displayList, store.displayCount, line);
    return line;
}

int queltMDIChild::RowOfBlock(int block) const {
    if (Aligned()) return AlignedRows().BlockFirst(block);
    if (layout_ == nullptr || !layout_->Current()) return 0;
    return RowOfLine(layout_->Extents()[block].begin[side_]);
}

}  // namespace quelt
