#pragma once

#include <QMdiSubWindow>
#include <cstdint>
#include <string>

#include "platform/desktop.h"
#include "platform/device_context.h"
#include "platform/scroller.h"
#include "report/summary_document.h"
#include "settings/option_class.h"
#include "views/line_selection.h"
#include "views/line_view.h"
#include "views/scroll_view.h"
#include "views/summary_printout.h"
#include "views/summary_rows.h"

namespace quelt {

// The client window of the summary: the lines of the summary document it is given, drawn in
// the system colours, one per row. It holds no text of its own: the MDI client owns the
// document, the summary writer fills it, Save Text reads it, and the window is the printout of
// the summary. A click selects a line, Shift+click and dragging extend the selection; selected
// lines are drawn in the system's highlight colours.
class queltTextWindow : public QWidget,
                        public SummaryPrintout,
                        public LineView,
                        private ScrollViewClient {
    Q_OBJECT
public:
    queltTextWindow(OptionClass* options, Desktop& desktop, QWidget* parent = nullptr);
    ~queltTextWindow() override;

    // Measures the summary font; switches mouse dragging off.
    void SetupWindow();
    void RecomputeMetrics();
    void RecomputeMetrics(DeviceContext& dc);

    // The document shown from now on; it must outlive the window or be replaced first. Null
    // shows an empty summary. Drops the selection: it belonged to the lines that went.
    void ShowDocument(const SummaryDocument* document);
    // The document's lines changed: the scroll range follows them, once, and the selection goes.
    // Does not repaint: the caller repaints once it has finished. An empty document keeps the
    // range it had.
    void LinesChanged();
    // Repaints the rows at once; the rows live in the view, so repainting this widget is not
    // enough.
    void Refresh();

    int LineCount() const override {
        return document_ ? static_cast<int>(document_->lines.size()) : 0;
    }
    // Copies line `index` into `text` and returns its length plus one; -1 (text untouched) for
    // an index outside the document's lines.
    int GetLine(int index, std::string& text) const override;
    const std::string& PrintHeaderLine1() const override;
    const std::string& PrintHeaderLine2() const override;

    // Draws the rows that meet `rect` (document coordinates). `erase` is not used.
    void Paint(DeviceContext& dc, bool erase, Rect rect) override;

    Scroller& GetScroller() { return scroller_; }
    ScrollView* ClientView() { return view_; }

    // LineView: Copy gives the lines as Save Text writes them, each ended by LF instead of CR LF.
    bool HasLines() const override { return summaryRows_.LineCount() > 0; }
    bool HasSelection() const override { return !selection.Empty(); }
    void SelectAll() override;
    std::string CopyText() const override;
    FindResult Find(const FindRequest& request, FindDirection direction) override;

    // Line indices of the summary.
    LineSelection selection;

    std::int16_t lineHeight = 1;
    std::int16_t charWidth = 1;
    // Refreshed at every paint. Not held to 16 bits: a long match can write more summary lines
    // than that, and every one of them must still show.
    int lastIndex = -1;
    OptionClass* options;

private:
    void MouseDown(Qt::MouseButton button, bool shift, Point point) override;
    void MouseDrag(Point point) override;

    const SummaryDocument* document_ = nullptr;
    Desktop& desktop_;
    Scroller scroller_;
    ScrollView* view_;
    // Every selection, copy and find reads the lines through here.
    SummaryRows summaryRows_;
};

// The MDI frame of the summary, titled "Match Summary"; it cannot be closed by the user.
class queltMDIText : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit queltMDIText(queltTextWindow* client, QWidget* parent = nullptr);
    ~queltMDIText() override;

    // Takes Close out of the window menu.
    void SetupWindow();
    queltTextWindow* Client() { return client_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    queltTextWindow* client_;
};

}  // namespace quelt
