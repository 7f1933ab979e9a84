#pragma once

#include <QMdiSubWindow>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/line_store.h"
#include "platform/desktop.h"
#include "platform/device_context.h"
#include "settings/option_class.h"
#include "views/file_text.h"
#include "views/line_selection.h"
#include "views/line_view.h"
#include "views/qv_scroller.h"
#include "views/scroll_view.h"

namespace quelt {

class FileRows;
class MatchLayout;
class RowMap;
struct RowMapView;

// A file window: one compared file inside the MDI area, one stored line per row, its number in
// a gutter on the left and its text in the colour of its status. Owns the file's line store.
// The view (only differences or all lines, comments and numbers hidden or shown) is read from
// the settings at every paint and click.
//
// Outside comment-setting mode a click selects a line, and Shift+click or dragging extends the
// selection; selected lines are drawn in the system's highlight colours.
//
// The creator adds it to the MDI area, calls SetupWindow(), and destroys it again when
// store.lastIndex is -1 afterwards. It cannot be closed by the user.
class queltMDIChild : public QMdiSubWindow,
                      public LineStoreOwner,
                      public LineView,
                      private ScrollViewClient {
    Q_OBJECT
public:
    queltMDIChild(const std::string& fileName, OptionClass* options, Desktop& desktop,
                  QWidget* parent = nullptr);
    ~queltMDIChild() override;

    // Switches mouse dragging off and loads the file (which measures the font first); takes
    // Close out of the window menu whether or not the load succeeded.
    void SetupWindow();

    // Measures the file font: the row height and the width of a digit.
    void RecomputeMetrics() override;
    void RecomputeMetrics(DeviceContext& dc);
    // Ranges of the scroll bars and the layout mode, from the lines or the display list.
    void UpdateScrollRange() override;
    // Repaints the whole client area at once.
    void Refresh();

    // Draws the rows that meet `rect` (document coordinates: the dc is offset by the scroll
    // position). `erase` is not used.
    void Paint(DeviceContext& dc, bool erase, Rect rect) override;

    void EvSize(bool minimized);
    // Takes the system colours afresh for the numbers, the gutter and the background. The
    // colours of the lines are the settings record's, which its owner keeps following the
    // system when MatchesFollowsSystem is on.
    void EvSysColorChange();
    // Comment-setting mode: the left button marks lines as comments, the right one unmarks them;
    // with Shift the range from the same button's previous click is included.
    void EvLButtonUp(bool shift, Point point);
    void EvRButtonUp(bool shift, Point point);

    // Entering or leaving comment-setting mode; both anchors are forgotten. Entering it also
    // drops the selection, so that the marks show in their colours.
    void SetCommentMode(bool on);

    // LineView: the lines of the current view (hidden comments and separator rows are none).
    bool HasLines() const override;
    bool HasSelection() const override { return !selection.Empty(); }
    void SelectAll() override;
    std::string CopyText() const override;
    FindResult Find(const FindRequest& request, FindDirection direction) override;

    // The line shown in document row `row` under the current view, or -1 for none (a separator,
    // a row below the last one).
    int LineAtRow(int row) const;
    // The client pixels of visible row `viewRow` (0: the top row).
    QRect RowRect(int viewRow) const;

    QvScroller& Scroller() { return scroller_; }
    const QvScroller& Scroller() const { return scroller_; }
    ScrollView* ClientView() { return view_; }

    // --- Beside the other file (file_window_layout.cpp)
    // The layout of the current match, shared with the other file window; this window shows
    // file `side` of it (0: file 1). While it is current, Align Files shows its rows and
    // Highlight Changes compares each differing line with its partner.
    void ShowLayout(MatchLayout* layout, int side);
    // Align Files is on and a match is current: the rows are the aligned rows.
    bool Aligned() const;
    // The line at the top of the view (in an aligned view, the first one at or below the top
    // row); the row that puts line `line` at the top; the row where block `block` of the
    // result starts. All in the current view.
    int TopLine() const;
    int RowOfLine(int line) const;
    int RowOfBlock(int block) const;
    // Told after every scroll, whatever moved the window.
    std::function<void()> onScrolled;

    // LineStoreOwner
    bool MessageBox(const std::string& text, const std::string& caption, MessageKind kind) override;
    std::string ApplicationName() const override;
    void SetCaption(const std::string& caption) override;

    OptionClass* options;
    LineStore store;
    std::int16_t lineHeight = 1;
    std::int16_t digitWidth = 1;
    bool commentMode = false;
    std::int16_t markAnchor = -1;    // row of the last left click in comment-setting mode
    std::int16_t unmarkAnchor = -1;  // row of the last right click in comment-setting mode
    Colour textColor;                // the system window-text colour
    Colour backColor;                // the system window colour
    LineSelection selection;         // line indices

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ClientResized() override;
    void MouseUp(Qt::MouseButton button, bool shift, Point point) override;
    void MouseDown(Qt::MouseButton button, bool shift, Point point) override;
    void MouseDrag(Point point) override;
    void PaletteChanged() override { EvSysColorChange(); }

    void PaintDifferences(DeviceContext& dc, const Rect& rect);
    void PaintNormal(DeviceContext& dc, const Rect& rect);
    // `right`: where the highlight of a selected line ends.
    void DrawLine(DeviceContext& dc, int index, int y, bool selected, int right);
    int TextLeft() const;
    // Where the gutter line stands: five digits in, wider for line numbers of more digits.
    int GutterX() const;
    // The line at the top row of the view, or past the last line when no line is there.
    int FirstLineInView() const;
    // Scrolls so that `row` of `rows` and the found text in it are in view.
    void ShowFound(const FileRows& rows, int row, std::size_t offset, std::size_t length);
    RowMapView ViewOfRows() const;
    const RowMap& AlignedRows() const;
    void PaintAligned(DeviceContext& dc, const Rect& rect);
    void DrawFiller(DeviceContext& dc, int y, const Rect& rect);
    // The line in aligned row `row`; -1 for a filler, a separator or no row.
    int AlignedLineAtRow(int row) const;
    // Draws stored line `index` with its changed characters on a stronger background; false
    // when there is nothing to mark (the caller draws the text as usual).
    bool DrawChangedText(DeviceContext& dc, int index, int textLeft, int y);
    void MarkClick(bool shift, Point point, LineStatus status, std::int16_t& anchor,
                   std::int16_t& otherAnchor);
    void ReportBadStatus();

    Desktop& desktop_;
    QvScroller scroller_;
    ScrollView* view_;
    FileTextDecoding decoding_;
    bool badStatusPending_ = false;
    MatchLayout* layout_ = nullptr;
    int side_ = 0;
};

}  // namespace quelt
