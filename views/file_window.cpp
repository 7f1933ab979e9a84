#include "views/file_window.h"

#include <QCloseEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/measuring_device_context.h"
#include "platform/qt_text.h"
#include "report/row_map.h"
#include "settings/line_colours.h"
#include "settings/program_name.h"
#include "views/clipboard_text.h"
#include "views/file_rows.h"
#include "views/scroll_into_view.h"
#include "views/system_menu.h"

namespace quelt {

namespace {

// DrawLine uses the status as an index into LineColour, so the paint methods ask here first. Codes
// 0 to 3 pass.
bool ValidStatus(LineStatus status) {
    int code = static_cast<int>(status);
    return code >= 0 && code <= 3;
}

}  // namespace

queltMDIChild::queltMDIChild(const std::string& fileName, OptionClass* options_, Desktop& desktop,
                             QWidget* parent)
    : QMdiSubWindow(parent),
      options(options_),
      store(fileName, *this),
      textColor(desktop.WindowTextColour()),
      backColor(desktop.WindowColour()),
      desktop_(desktop),
      scroller_(1, 1, 0, 0) {
    view_ = new ScrollView(scroller_, *this, this);
    scroller_.onMoved = [this] {
        if (onScrolled) onScrolled();
    };
    setWidget(view_);
    // The normal view counts its rows from the top line while comments are hidden, so a moved
    // picture would show the rows of the old top line.
    scroller_.repaintAllOnScroll = [this] {
        return options->HideComments != 0 && !options->ShowDiffersOnly && !Aligned();
    };
    MakeUnclosable(*this);
    setWindowTitle(DisplayText(fileName));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

queltMDIChild::~queltMDIChild() = default;

void queltMDIChild::SetupWindow() {
    // Load measures the font before it reads the file.
    store.Load();
    MakeUnclosable(*this);
}

// An ignored close event leaves the window open, whichever way the close was asked for.
void queltMDIChild::closeEvent(QCloseEvent* event) { event->ignore(); }

void queltMDIChild::RecomputeMetrics() {
    MeasuringDeviceContext measure(view_->viewport(), view_->DefaultFont());
    RecomputeMetrics(measure.Context());
}

// Saving and restoring the context confines the file font to the measuring. Both the text metrics
// and the digit width must be read while that font is selected.
void queltMDIChild::RecomputeMetrics(DeviceContext& dc) {
    dc.SaveDC();
    if (options->FilesFont) dc.SelectFont(options->FilesFont);
    TextMetrics tm;
    dc.GetTextMetrics(tm);
    // Painting and clicks divide by lineHeight, so it is kept at 1 or more. A height of 13 with a
    // leading of 3 gives rows of 16 pixels.
    lineHeight = static_cast<std::int16_t>(std::max(1, tm.height + tm.externalLeading));
    scroller_.SetUnits(std::max(1, tm.aveCharWidth), lineHeight);
    digitWidth = static_cast<std::int16_t>(std::max(1, dc.GetTextExtent("0").cx));
    dc.RestoreDC(-1);
    scroller_.SetPageSize(view_->viewport()->width(), view_->viewport()->height());
}

void queltMDIChild::UpdateScrollRange() {
    if (Aligned()) {
        scroller_.SetRange(kHorizontalRange, AlignedRows().Count() - scroller_.YPage);
    } else if (options->ShowDiffersOnly) {
        scroller_.SetRange(kHorizontalRange, store.displayCount - scroller_.YPage);
    } else {
        // Counted from the number of lines, as the differences view counts its rows: counted
        // from the last index, the last line stayed below the window when the window held a
        // whole number of rows.
        scroller_.SetRange(kHorizontalRange, store.lastIndex + 1 - scroller_.YPage);
    }
}

void queltMDIChild::Refresh() { view_->RepaintNow(); }

void queltMDIChild::EvSize(bool minimized) {
    // The ranges depend on the page size, so a minimised window keeps the ones it had.
    if (!minimized) UpdateScrollRange();
}

void queltMDIChild::ClientResized() {
    // The platform's part (the scroller's page) is done by the view.
    EvSize(isMinimized());
}

void queltMDIChild::EvSysColorChange() {
    textColor = desktop_.WindowTextColour();
    backColor = desktop_.WindowColour();
}

void queltMDIChild::SetCommentMode(bool on) {
    commentMode = on;
    markAnchor = -1;
    unmarkAnchor = -1;
    if (on) selection.Clear();
}

// --- Painting

int queltMDIChild::GutterX() const {
    // Up to five digits the gutter is five digits wide and a five-digit number runs half a
    // digit past the left edge; a longer number gets its own digits and half a digit of room.
    int digits = 1;
    for (int n = store.lastIndex >= 0 ? store.Line(store.lastIndex).number : 0; n >= 10; n /= 10)
        ++digits;
    return (digits <= 5 ? 5 : digits + 1) * digitWidth;
}

int queltMDIChild::TextLeft() const {
    return options->HideLineNums ? 0 : GutterX() + digitWidth / 2;
}

void queltMDIChild::DrawLine(DeviceContext& dc, int index, int y, bool selected, int right) {
    const matchline& line = store.Line(index);
    int x5 = GutterX();
    int textLeft = TextLeft();
    if (!options->HideLineNums) {
        dc.SetTextColor(textColor);
        dc.SetTextAlign(TextAlign::Right);
        dc.TextOut(x5 - digitWidth / 2, y, std::to_string(line.number));
        dc.SetTextAlign(TextAlign::Left);
    }
    if (selected) {
        // The whole row right of the gutter, not only the text's cells.
        const Colour highlight = desktop_.HighlightColour();
        dc.FillRect(Rect{textLeft, y, std::max(right, textLeft), y + lineHeight}, highlight);
        dc.SetBkColor(highlight);
        dc.SetTextColor(desktop_.HighlightTextColour());
    } else {
        dc.SetTextColor(ShownLineColour(*options, static_cast<int>(line.status), backColor));
    }
    if (!selected && DrawChangedText(dc, index, textLeft, y)) return;
    const std::string text = decoding_.Piece(store, index);
    if (options->ShowTabs)
        dc.TextOut(textLeft, y, text);
    else
        dc.TabbedTextOut(textLeft, y, text, options->TabSize * digitWidth, textLeft);
    if (selected) dc.SetBkColor(backColor);
}

void queltMDIChild::Paint(DeviceContext& dc, bool /*erase*/, Rect rect) {
    rect = rect.Normalized();
    if (store.lastIndex == -1) return;
    decoding_.Refresh(store);
    dc.SaveDC();
    std::optional<FontDesc> previousFont;
    if (options->FilesFont) previousFont = dc.SelectFont(options->FilesFont);
    dc.SetBkColor(backColor);
    dc.SetBkMode(BackgroundMode::Opaque);
    if (Aligned())
        PaintAligned(dc, rect);
    else if (options->ShowDiffersOnly)
        PaintDifferences(dc, rect);
    else
        PaintNormal(dc, rect);
    if (options->FilesFont) dc.SelectFont(previousFont);
    dc.RestoreDC(-1);
}

void queltMDIChild::PaintDifferences(DeviceContext& dc, const Rect& rect) {
    if (store.displayCount <= 0) return;
    int x5 = GutterX();
    int first = std::max(0, rect.top / lineHeight);
    int last = std::min({rect.bottom / lineHeight, store.displayCount - 1,
                         static_cast<int>(store.displayList.size()) - 1});
    if (!options->HideLineNums) {
        Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, textColor});
        dc.MoveTo(x5, rect.top);
        dc.LineTo(x5, rect.bottom);
        dc.SelectPen(previous);
    }
    for (int j = first; j <= last; ++j) {
        int y = j * lineHeight;
        int entry = store.displayList[static_cast<std::size_t>(j)];
        if (entry == -1) {
            Pen previous = dc.SelectPen(Pen{PenStyle::DashDot, 1, textColor});
            dc.MoveTo(0, y + lineHeight / 2);
            dc.LineTo(kHorizontalRange * digitWidth, y + lineHeight / 2);
            dc.SelectPen(previous);
            continue;
        }
        if (entry < 0 || entry > store.lastIndex) continue;
        if (!ValidStatus(store.Line(entry).status)) {
            ReportBadStatus();
            continue;
        }
        DrawLine(dc, entry, y, selection.Contains(entry), rect.right);
    }
}

void queltMDIChild::PaintNormal(DeviceContext& dc, const Rect& rect) {
    bool hide = options->HideComments != 0;
    Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, textColor});
    int first = std::max(0, rect.top / lineHeight);
    int last = std::min(rect.bottom / lineHeight, store.lastIndex);
    if (!options->HideLineNums) {
        int x5 = GutterX();
        dc.MoveTo(x5, rect.top);
        dc.LineTo(x5, rect.bottom);
    }
    // With comments hidden the rows are counted from the top line, whatever part is repainted.
    int line = hide ? scroller_.YPos : first;
    int row = line;
    while (row <= last && line <= store.lastIndex) {
        const int index = line++;
        const LineStatus status = store.Line(index).status;
        if (hide && status == LineStatus::Comment) continue;
        if (!ValidStatus(status)) {
            ReportBadStatus();
            continue;
        }
        if (row >= first)
            DrawLine(dc, index, row * lineHeight, selection.Contains(index), rect.right);
        ++row;
    }
    dc.SelectPen(previous);
}

void queltMDIChild::ReportBadStatus() {
    // Shown once the paint is over: a modal box inside a paint would paint again under it.
    if (badStatusPending_) return;
    badStatusPending_ = true;
    QTimer::singleShot(0, this, [this] {
        desktop_.MessageBox("error", "linestatus", MessageStyle::Ok);
        badStatusPending_ = false;
    });
}

// --- Rows and clicks

int queltMDIChild::LineAtRow(int row) const {
    if (Aligned()) return AlignedLineAtRow(row);
    if (options->ShowDiffersOnly) {
        if (row < 0 || row >= store.displayCount ||
            row >= static_cast<int>(store.displayList.size()))
            return -1;
        int entry = store.displayList[static_cast<std::size_t>(row)];
        return entry <= store.lastIndex ? entry : -1;
    }
    if (!options->HideComments) return (row < 0 || row > store.lastIndex) ? -1 : row;

    auto shown = [this](int index) {
        LineStatus s = store.Line(index).status;
        return s != LineStatus::Comment && ValidStatus(s);
    };
    int top = scroller_.YPos;
    if (row >= top) {
        int count = top;
        for (int index = top; index <= store.lastIndex; ++index) {
            if (!shown(index)) continue;
            if (count == row) return index;
            ++count;
        }
        return -1;
    }
    // Rows above the top line continue the same layout upward.
    int count = top - 1;
    for (int index = std::min(top, store.lastIndex + 1) - 1; index >= 0; --index) {
        if (!shown(index)) continue;
        if (count == row) return index;
        --count;
    }
    return -1;
}

QRect queltMDIChild::RowRect(int viewRow) const {
    return QRect(0, viewRow * lineHeight, view_->viewport()->width(), lineHeight);
}

void queltMDIChild::MarkClick(bool shift, Point point, LineStatus status, std::int16_t& anchor,
                              std::int16_t& otherAnchor) {
    if (!commentMode) return;
    // Turns client pixels into a document row: y = 40 with rows of 16 pixels and YPos 5 gives 2 +
    // 5 = 7.
    int row = point.y / lineHeight + scroller_.YPos;
    if (row < 0) return;
    int line = LineAtRow(row);
    if (line < 0) return;
    // Every row of the range is mapped to its line before any status changes: with comments
    // hidden, each mark would otherwise hide its line and shift the rows below it.
    std::vector<int> marked{line};
    if (shift && anchor != -1) {
        int step = anchor < row ? 1 : -1;
        // Runs from the anchor up to, but not including, the clicked row, which is already in the
        // list. Anchor 3 and row 5 add rows 3 and 4; separators give -1 and are left out.
        for (int r = anchor; r != row; r += step) {
            int l = LineAtRow(r);
            if (l >= 0) marked.push_back(l);
        }
    }
    for (int l : marked) store.Line(l).status = status;
    anchor = static_cast<std::int16_t>(row);
    // A click with one button ends the other button's range, so a Shift click with that other
    // button then starts anew.
    otherAnchor = -1;
    Refresh();
}

void queltMDIChild::EvLButtonUp(bool shift, Point point) {
    MarkClick(shift, point, LineStatus::Comment, markAnchor, unmarkAnchor);
}

void queltMDIChild::EvRButtonUp(bool shift, Point point) {
    MarkClick(shift, point, LineStatus::Unmatched, unmarkAnchor, markAnchor);
}

// --- Selection, Copy and Find

void queltMDIChild::MouseDown(Qt::MouseButton button, bool shift, Point point) {
    // In comment-setting mode the buttons mark and unmark, on their release.
    if (commentMode || button != Qt::LeftButton) return;
    const int line = LineAtRow(point.y / lineHeight + scroller_.YPos);
    if (line < 0) {
        // A click below the last line or on a separator row selects nothing.
        if (!shift) selection.Clear();
    } else if (shift) {
        selection.ExtendTo(line);
    } else {
        selection.Select(line);
    }
    Refresh();
}

void queltMDIChild::MouseDrag(Point point) {
    if (commentMode || selection.Empty()) return;
    // Above the window counts as its top row; below the last line as that line.
    const int y = std::clamp(point.y, 0, std::max(0, view_->viewport()->height() - 1));
    int line = -1;
    for (int row = y / lineHeight + scroller_.YPos; line < 0 && row >= scroller_.YPos; --row)
        line = LineAtRow(row);
    if (line < 0 || line == selection.Current()) return;
    selection.ExtendTo(line);
    Refresh();
}

bool queltMDIChild::HasLines() const {
    // Asked whenever the program goes idle, so it does not walk the lines.
    return options->ShowDiffersOnly ? store.displayCount > 0 : store.lastIndex >= 0;
}

void queltMDIChild::SelectAll() {
    if (store.lastIndex < 0) return;
    selection.SelectRange(0, store.lastIndex);
    Refresh();
}

std::string queltMDIChild::CopyText() const {
    if (selection.Empty()) return {};
    const FileRows rows(store, *options);
    return ClipboardText(rows, rows.RowAtOrAfter(selection.First()),
                         rows.RowAtOrBefore(selection.Last()));
}

int queltMDIChild::FirstLineInView() const {
    if (Aligned()) {
        const RowMap& rows = AlignedRows();
        for (int r = std::max(0, scroller_.YPos); r < rows.Count(); ++r)
            if (rows.Row(r).line[side_] >= 0) return rows.Row(r).line[side_];
        return store.lastIndex + 1;
    }
    if (!options->ShowDiffersOnly) return scroller_.YPos;
    const int count = std::min(store.displayCount, static_cast<int>(store.displayList.size()));
    for (int row = std::max(scroller_.YPos, 0); row < count; ++row) {
        const int entry = store.displayList[static_cast<std::size_t>(row)];
        if (entry >= 0) return entry;
    }
    return store.lastIndex + 1;
}

FindResult queltMDIChild::Find(const FindRequest& request, FindDirection direction) {
    const FileRows rows(store, *options);
    const bool forward = direction == FindDirection::Forward;
    int current = 0;
    if (!selection.Empty()) {
        // A current line that the view hides stands between the rows around it.
        current = forward ? rows.RowAtOrBefore(selection.Current())
                          : rows.RowAtOrAfter(selection.Current());
    } else {
        const int top = rows.RowAtOrAfter(FirstLineInView());
        current = forward ? top - 1 : top;
    }
    FindResult found = FindLine(rows, current, request, direction);
    if (!found.Found()) return found;
    const int row = found.line;
    found.line = rows.LineOf(row);
    selection.Select(found.line);
    ShowFound(rows, row, found.offset, found.length);
    Refresh();
    return found;
}

void queltMDIChild::ShowFound(const FileRows& rows, int row, std::size_t offset,
                              std::size_t length) {
    const int line = rows.LineOf(row);
    int top = scroller_.YPos;
    if (Aligned()) {
        top = TopToShow(RowOfLine(line), top, scroller_.YPage);
    } else if (options->ShowDiffersOnly) {
        const auto& list = store.displayList;
        const int count = std::min(store.displayCount, static_cast<int>(list.size()));
        const int at =
            static_cast<int>(std::find(list.begin(), list.begin() + count, line) - list.begin());
        top = TopToShow(at, top, scroller_.YPage);
    } else if (options->HideComments) {
        // Positions count lines, rows skip the comments below the top line.
        const int topRow = rows.RowAtOrAfter(top);
        const int shownTop = TopToShow(row, topRow, scroller_.YPage);
        if (shownTop != topRow) top = rows.LineOf(shownTop);
    } else {
        top = TopToShow(line, top, scroller_.YPage);
    }
    const std::string_view text = rows.LineText(row);
    const bool tabs = options->ShowTabs != 0;
    const int left = TextLeft() + DisplayColumn(text, offset, options->TabSize, tabs) * digitWidth;
    const int right =
        TextLeft() + DisplayColumn(text, offset + length, options->TabSize, tabs) * digitWidth;
    const int x =
        LeftToShow(left, right, scroller_.XPos, scroller_.XUnit, scroller_.XPage * scroller_.XUnit);
    scroller_.ScrollTo(x, top);
}

void queltMDIChild::MouseUp(Qt::MouseButton button, bool shift, Point point) {
    // A release outside the client area is not a click on one of its rows.
    if (!view_->viewport()->rect().contains(point.x, point.y)) return;
    if (button == Qt::LeftButton) EvLButtonUp(shift, point);
    if (button == Qt::RightButton) EvRButtonUp(shift, point);
}

// --- Owner of the line store

bool queltMDIChild::MessageBox(const std::string& text, const std::string& caption,
                               MessageKind kind) {
    MessageStyle style = MessageStyle::Ok;
    if (kind == MessageKind::OkExclamation) style = MessageStyle::OkExclamation;
    if (kind == MessageKind::YesNoQuestion) style = MessageStyle::YesNoQuestion;
    return desktop_.MessageBox(text, caption, style) == MessageAnswer::Yes;
}

std::string queltMDIChild::ApplicationName() const { return kAppName; }

void queltMDIChild::SetCaption(const std::string& caption) { setWindowTitle(DisplayText(caption)); }

}  // namespace quelt
