/*
 * Shows a summary document it does not own as rows of text, and lets the user select, copy, find
 * and print them. ShowDocument sets the document both here and in the row source, so that printing
 * and selection see the same lines. Measuring the font gives lineHeight and charWidth, which
 * painting, hit testing and Find depend on, so SetupWindow has to run before the rows are laid out
 * correctly. Mouse input and Find change the selection first and then repaint at once. The frame
 * class at the end hosts the window and refuses to close.
 */
#include "views/summary_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/measuring_device_context.h"
#include "views/clipboard_text.h"
#include "views/scroll_into_view.h"
#include "views/system_menu.h"

namespace quelt {

queltTextWindow::queltTextWindow(OptionClass* options_, Desktop& desktop, QWidget* parent)
    : QWidget(parent),
      SummaryPrintout(options_),
      options(options_),
      desktop_(desktop),
      scroller_(1, 1, 0, 0) {
    view_ = new ScrollView(scroller_, *this, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // The keys reach the rows when the summary's frame is activated.
    setFocusProxy(view_);
}

queltTextWindow::~queltTextWindow() = default;

void queltTextWindow::SetupWindow() { RecomputeMetrics(); }

void queltTextWindow::RecomputeMetrics() {
    MeasuringDeviceContext measure(view_->viewport(), view_->DefaultFont());
    RecomputeMetrics(measure.Context());
}

// Has to run again whenever TextFont changes, or rows would be drawn and clicked at the old
// height.
void queltTextWindow::RecomputeMetrics(DeviceContext& dc) {
    dc.SaveDC();
    if (options->TextFont) dc.SelectFont(options->TextFont);
    TextMetrics tm;
    dc.GetTextMetrics(tm);
    // At least 1, because Paint divides by lineHeight.
    lineHeight = static_cast<std::int16_t>(std::max(1, tm.height + tm.externalLeading));
    charWidth = static_cast<std::int16_t>(std::max(1, tm.aveCharWidth));
    dc.RestoreDC(-1);
    scroller_.SetUnits(charWidth, lineHeight);
    // The size is given in pixels but the page is held in units, so it is worked out again after
    // the units change.
    scroller_.SetPageSize(view_->viewport()->width(), view_->viewport()->height());
}

// Leaves the scroll range and the picture as they are; LinesChanged and Refresh bring those up to
// date.
void queltTextWindow::ShowDocument(const SummaryDocument* document) {
    document_ = document;
    summaryRows_.SetDocument(document);
    selection.Clear();
}

void queltTextWindow::LinesChanged() {
    selection.Clear();
    // The vertical range ends at the last index: 100 lines give 99.
    if (LineCount() > 0) scroller_.SetRange(kHorizontalRange, LineCount() - 1);
}

void queltTextWindow::Refresh() { view_->RepaintNow(); }

int queltTextWindow::GetLine(int index, std::string& text) const {
    if (index < 0 || index >= LineCount()) return -1;
    text = document_->lines[static_cast<std::size_t>(index)];
    return static_cast<int>(text.size()) + 1;
}

const std::string& queltTextWindow::PrintHeaderLine1() const {
    // Returned by reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return document_ ? document_->headerLine1 : none;
}

const std::string& queltTextWindow::PrintHeaderLine2() const {
    static const std::string none;
    return document_ ? document_->headerLine2 : none;
}

void queltTextWindow::Paint(DeviceContext& dc, bool /*erase*/, Rect rect) {
    lastIndex = LineCount() - 1;
    if (lastIndex < 0) return;
    dc.SaveDC();
    dc.SetBkColor(desktop_.WindowColour());
    dc.SetTextColor(desktop_.WindowTextColour());
    int tabWidth = options->TabSize * charWidth;
    std::optional<FontDesc> previousFont;
    if (options->TextFont) previousFont = dc.SelectFont(options->TextFont);
    rect = rect.Normalized();
    // With lineHeight 16, a rectangle from 40 to 80 draws rows 40 / 16 = 2 to 80 / 16 = 5, or
    // fewer if the document ends sooner.
    int first = std::max(0, rect.top / lineHeight);
    int last = std::min(rect.bottom / lineHeight, lastIndex);
    for (int i = first; i <= last; ++i) {
        int y = i * lineHeight;
        const std::string_view line = summaryRows_.LineText(i);
        const bool selected = selection.Contains(i);
        if (selected) {
            const Colour highlight = desktop_.HighlightColour();
            // Filled across the painted width, since the text background colour reaches only as
            // far as the text.
            dc.FillRect(Rect{rect.left, y, rect.right, y + lineHeight}, highlight);
            dc.SetBkColor(highlight);
            dc.SetTextColor(desktop_.HighlightTextColour());
        }
        if (options->ShowTabs)
            dc.TextOut(0, y, line);
        else
            dc.TabbedTextOut(0, y, line, tabWidth, 0);
        if (selected) {
            dc.SetBkColor(desktop_.WindowColour());
            dc.SetTextColor(desktop_.WindowTextColour());
        }
    }
    if (options->TextFont) dc.SelectFont(previousFont);
    dc.RestoreDC(-1);
}

// --- Selection, Copy and Find

void queltTextWindow::MouseDown(Qt::MouseButton button, bool shift, Point point) {
    if (button != Qt::LeftButton) return;
    const int line = scroller_.RowAtPixel(point.y);
    // A plain click outside the lines drops the selection; with Shift held it is kept.
    if (line < 0 || line >= summaryRows_.LineCount()) {
        if (!shift) selection.Clear();
    } else if (shift) {
        selection.ExtendTo(line);
    } else {
        selection.Select(line);
    }
    Refresh();
}

void queltTextWindow::MouseDrag(Point point) {
    // A drag only extends an existing selection, so one that began on empty space selects nothing.
    if (selection.Empty() || summaryRows_.LineCount() == 0) return;
    // Above the window counts as its top row, below the last line as that line.
    const int y = std::clamp(point.y, 0, std::max(0, view_->viewport()->height() - 1));
    const int line = std::min(scroller_.RowAtPixel(y), summaryRows_.LineCount() - 1);
    // Movement within one row changes nothing, and Refresh repaints the whole view synchronously,
    // so it is skipped.
    if (line == selection.Current()) return;
    selection.ExtendTo(line);
    Refresh();
}

void queltTextWindow::SelectAll() {
    if (summaryRows_.LineCount() == 0) return;
    selection.SelectRange(0, summaryRows_.LineCount() - 1);
    Refresh();
}

std::string queltTextWindow::CopyText() const {
    if (selection.Empty()) return {};
    return ClipboardText(summaryRows_, selection.First(), selection.Last());
}

FindResult queltTextWindow::Find(const FindRequest& request, FindDirection direction) {
    const bool forward = direction == FindDirection::Forward;
    int current = selection.Current();
    // Without a selection the view's top row stands in for the current line: at YPos 20 a forward
    // search is given 19 and a backward one 20.
    if (selection.Empty()) current = forward ? scroller_.YPos - 1 : scroller_.YPos;
    const FindResult found = FindLine(summaryRows_, current, request, direction);
    // A failed search leaves the selection and the scroll position untouched.
    if (!found.Found()) return found;
    selection.Select(found.line);
    const std::string_view text = summaryRows_.LineText(found.line);
    const bool tabs = options->ShowTabs != 0;
    // Column times average character width: column 12 at charWidth 8 gives pixel 96. In a
    // proportional font this is an estimate, used only to choose the scroll position.
    const int left = DisplayColumn(text, found.offset, options->TabSize, tabs) * charWidth;
    const int right =
        DisplayColumn(text, found.offset + found.length, options->TabSize, tabs) * charWidth;
    scroller_.ScrollTo(
        LeftToShow(left, right, scroller_.XPos, scroller_.XUnit, scroller_.XPage * scroller_.XUnit),
        TopToShow(found.line, scroller_.YPos, scroller_.YPage));
    Refresh();
    return found;
}

queltMDIText::queltMDIText(queltTextWindow* client, QWidget* parent)
    : QMdiSubWindow(parent), client_(client) {
    setWidget(client_);
    MakeUnclosable(*this);
    setWindowTitle(QStringLiteral("Match Summary"));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

queltMDIText::~queltMDIText() = default;

void queltMDIText::SetupWindow() {
    MakeUnclosable(*this);
    client_->SetupWindow();
}

// Also stops closes that do not come from the window menu, such as a call to close().
void queltMDIText::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace quelt
