#include "views/file_window.h"

#include <QCloseEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/measuring_device_context.h"
#include "platform/qt_text.h"
#include "report/row_map.h"
#include "settings/program_name.h"
#include "views/system_menu.h"

namespace quelt {

namespace {

// Above this many pixels the old window coordinates ran out and the window laid out its rows
// itself; here only the flag remains, the rows are the same either way.
constexpr long kLargestCoordinate = 32767;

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
      textColor(desktop.windowTextColour()),
      backColor(desktop.windowColour()),
      desktop_(desktop),
      scroller_(1, 1, 0, 0) {
    view_ = new ScrollView(scroller_, *this, this);
    scroller_.onMoved = [this] {
        if (onScrolled) onScrolled();
    };
    setWidget(view_);
    MakeUnclosable(*this);
    setWindowTitle(DisplayText(fileName));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

queltMDIChild::~queltMDIChild() = default;

void queltMDIChild::SetupWindow() {
    scroller_.AutoMode = false;
    // Load measures the font before it reads the file.
    store.Load();
    MakeUnclosable(*this);
}

void queltMDIChild::closeEvent(QCloseEvent* event) { event->ignore(); }

void queltMDIChild::RecomputeMetrics() {
    MeasuringDeviceContext measure(view_->viewport(), view_->DefaultFont());
    RecomputeMetrics(measure.dc());
}

void queltMDIChild::RecomputeMetrics(DeviceContext& dc) {
    dc.SaveDC();
    if (options->FilesFont) dc.SelectFont(options->FilesFont);
    TextMetrics tm;
    dc.GetTextMetrics(tm);
    lineHeight = static_cast<std::int16_t>(std::max(1, tm.height + tm.externalLeading));
    scroller_.SetUnits(std::max(1, tm.aveCharWidth), lineHeight);
    digitWidth = static_cast<std::int16_t>(std::max(1, dc.GetTextExtent("0").cx));
    dc.RestoreDC(-1);
    scroller_.SetPageSize(view_->viewport()->width(), view_->viewport()->height());
}

void queltMDIChild::UpdateScrollRange() {
    if (Aligned()) {
        scroller_.SetRange(kHorizontalRange, AlignedRows().Count() - scroller_.YPage);
        scroller_.AutoOrg = true;
    } else if (options->ShowDiffersOnly) {
        scroller_.SetRange(kHorizontalRange, store.displayCount - scroller_.YPage);
        scroller_.AutoOrg = true;
    } else {
        // Counted from the number of lines, as the differences view counts its rows: counted
        // from the last index, the last line stayed below the window when the window held a
        // whole number of rows.
        scroller_.SetRange(kHorizontalRange, store.lastIndex + 1 - scroller_.YPage);
        long height = static_cast<long>(store.lastIndex) * lineHeight;
        scroller_.AutoOrg = height <= kLargestCoordinate;
    }
}

void queltMDIChild::Refresh() {
    view_->RepaintNow();
}

void queltMDIChild::EvSize(bool minimized) {
    if (!minimized) UpdateScrollRange();
}

void queltMDIChild::ClientResized() {
    // The platform's part (the scroller's page) is done by the view.
    EvSize(isMinimized());
}

void queltMDIChild::EvSysColorChange() {
    textColor = desktop_.windowTextColour();
    backColor = desktop_.windowColour();
    if (options->MatchesFollowsSystem) options->LineColour[1] = textColor;
}

void queltMDIChild::SetCommentMode(bool on) {
    commentMode = on ? 1 : 0;
    markAnchor = -1;
    unmarkAnchor = -1;
}

// --- Painting

void queltMDIChild::DrawLine(DeviceContext& dc, const matchline& line, int y) {
    int x5 = 5 * digitWidth;
    int textLeft = options->HideLineNums ? 0 : x5 + digitWidth / 2;
    if (!options->HideLineNums) {
        dc.SetTextColor(textColor);
        dc.SetTextAlign(TextAlign::Right);
        dc.TextOut(x5 - digitWidth / 2, y, std::to_string(line.number));
        dc.SetTextAlign(TextAlign::Left);
    }
    dc.SetTextColor(options->LineColour[static_cast<std::size_t>(line.status)]);
    if (DrawChangedText(dc, line, textLeft, y)) return;
    if (options->ShowTabs)
        dc.TextOut(textLeft, y, line.text);
    else
        dc.TabbedTextOut(textLeft, y, line.text, options->TabSize * digitWidth, textLeft);
}

void queltMDIChild::Paint(DeviceContext& dc, bool /*erase*/, Rect rect) {
    rect = rect.Normalized();
    if (store.lastIndex == -1) return;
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
    int x5 = 5 * digitWidth;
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
        const matchline& line = store.Line(entry);
        if (!ValidStatus(line.status)) {
            ReportBadStatus();
            continue;
        }
        DrawLine(dc, line, y);
    }
}

void queltMDIChild::PaintNormal(DeviceContext& dc, const Rect& rect) {
    bool hide = options->HideComments != 0;
    scroller_.repaintAllOnScroll = hide ? 1 : 0;
    Pen previous = dc.SelectPen(Pen{PenStyle::Solid, 1, textColor});
    int first = std::max(0, rect.top / lineHeight);
    int last = std::min(rect.bottom / lineHeight, store.lastIndex);
    if (!options->HideLineNums) {
        int x5 = 5 * digitWidth;
        dc.MoveTo(x5, rect.top);
        dc.LineTo(x5, rect.bottom);
    }
    // With comments hidden the rows are counted from the top line, whatever part is repainted.
    int line = hide ? scroller_.YPos : first;
    int row = line;
    while (row <= last && line <= store.lastIndex) {
        const matchline& l = store.Line(line);
        ++line;
        if (hide && l.status == LineStatus::Comment) continue;
        if (!ValidStatus(l.status)) {
            ReportBadStatus();
            continue;
        }
        if (row >= first) DrawLine(dc, l, row * lineHeight);
        ++row;
    }
    dc.SelectPen(previous);
}

void queltMDIChild::ReportBadStatus() {
    // Shown once the paint is over: a modal box inside a paint would paint again under it.
    if (badStatusPending_) return;
    badStatusPending_ = true;
    QTimer::singleShot(0, this, [this] {
        desktop_.messageBox("error", "linestatus", MessageStyle::Ok);
        badStatusPending_ = false;
    });
}

// --- Rows and clicks

int queltMDIChild::LineAtRow(int row) const {
    if (Aligned()) return AlignedLineAtRow(row);
    if (options->ShowDiffersOnly) {
        if (row < 0 || row >= store.displayCount || row >= static_cast<int>(store.displayList.size()))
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
    int row = point.y / lineHeight + scroller_.YPos;
    if (row < 0) return;
    int line = LineAtRow(row);
    if (line < 0) return;
    // Every row of the range is mapped to its line before any status changes: with comments
    // hidden, each mark would otherwise hide its line and shift the rows below it.
    std::vector<int> marked{line};
    if (shift && anchor != -1) {
        int step = anchor < row ? 1 : -1;
        for (int r = anchor; r != row; r += step) {
            int l = LineAtRow(r);
            if (l >= 0) marked.push_back(l);
        }
    }
    for (int l : marked) store.Line(l).status = status;
    anchor = static_cast<std::int16_t>(row);
    otherAnchor = -1;
    Refresh();
}

void queltMDIChild::EvLButtonUp(bool shift, Point point) {
    MarkClick(shift, point, LineStatus::Comment, markAnchor, unmarkAnchor);
}

void queltMDIChild::EvRButtonUp(bool shift, Point point) {
    MarkClick(shift, point, LineStatus::Unmatched, unmarkAnchor, markAnchor);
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
    return desktop_.messageBox(text, caption, style) == MessageAnswer::Yes;
}

std::string queltMDIChild::ApplicationName() const { return kAppName; }

void queltMDIChild::SetCaption(const std::string& caption) {
    setWindowTitle(DisplayText(caption));
}

}  // namespace quelt
