/*
 * Connects a Qt scroll area to a Scroller in both directions. Bar movement and the Home and End
 * keys become ScrollTo calls, while the model's callbacks update the bars, shift the picture or
 * request a repaint. Painting and mouse input go on to the client: paint rectangles in document
 * coordinates, mouse points in viewport coordinates. The syncing_ flag tells bar changes made here
 * from those made by the user.
 */
#include "views/scroll_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/qt_device_context.h"
#include "platform/qt_text.h"

namespace quelt {

ScrollView::ScrollView(Scroller& scroller, ScrollViewClient& client, QWidget* parent)
    : QAbstractScrollArea(parent),
      scroller_(scroller),
      client_(client),
      defaultFont_(SystemFixedFont()) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    scroller_.onChanged = [this] { SyncBars(); };
    scroller_.onScrolled = [this](int dx, int dy) {
        SyncBars();
        // The picture moves against the scroll: going down by 16 pixels shifts what is drawn up by
        // 16.
        viewport()->scroll(-dx, -dy);
    };
    scroller_.onInvalidate = [this] { viewport()->update(); };
    SyncBars();
}

ScrollView::~ScrollView() {
    scroller_.onChanged = nullptr;
    scroller_.onScrolled = nullptr;
    scroller_.onInvalidate = nullptr;
}

void ScrollView::SyncBars() {
    // Setting a range or value can call scrollContentsBy at once. Without the flag, the new
    // horizontal position and the still outdated vertical one would be written back to the model
    // halfway through.
    syncing_ = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, scroller_.MaxX());
    h->setPageStep(std::max(1, scroller_.XPage));
    h->setSingleStep(1);
    h->setValue(scroller_.XPos);
    v->setRange(0, scroller_.MaxY());
    v->setPageStep(std::max(1, scroller_.YPage));
    v->setSingleStep(1);
    v->setValue(scroller_.YPos);
    syncing_ = false;
}

void ScrollView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QtDeviceContext dc(painter, defaultFont_, Size{viewport()->width(), viewport()->height()});
    Point origin = scroller_.Origin();
    dc.SetWindowOrg(origin);
    QRect r = event->rect();
    // QRect's right and bottom name the last pixel inside, hence the + 1: pixels 0 to 99 with the
    // origin at 200 become 200 to 300.
    Rect rect{r.left() + origin.x, r.top() + origin.y, r.right() + 1 + origin.x,
              r.bottom() + 1 + origin.y};
    client_.Paint(dc, true, rect);
}

void ScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    scroller_.SetPageSize(viewport()->width(), viewport()->height());
    client_.ClientResized();
}

void ScrollView::scrollContentsBy(int, int) {
    if (syncing_) return;
    // The deltas are unused: the model gets the absolute bar positions, and its onScrolled
    // callback moves the picture.
    scroller_.ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    client_.MouseUp(event->button(), (event->modifiers() & Qt::ShiftModifier) != 0,
                    Point{p.x(), p.y()});
    event->accept();
}

void ScrollView::mousePressEvent(QMouseEvent* event) {
    // Taken, so that the release comes here too.
    QPoint p = event->position().toPoint();
    client_.MouseDown(event->button(), (event->modifiers() & Qt::ShiftModifier) != 0,
                      Point{p.x(), p.y()});
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent* event) {
    // The held buttons are tested because button() is NoButton for a move event.
    if (event->buttons() & Qt::LeftButton) {
        QPoint p = event->position().toPoint();
        client_.MouseDrag(Point{p.x(), p.y()});
    }
    event->accept();
}

void ScrollView::keyPressEvent(QKeyEvent* event) {
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    // The keypad flag is left out so that Home and End on the numeric pad work too; Shift, Alt or
    // another modifier leaves the key to the base class.
    const bool other = (event->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) != 0;
    if (!other && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        const bool home = event->key() == Qt::Key_Home;
        if (control)
            scroller_.ScrollTo(scroller_.XPos, home ? 0 : scroller_.MaxY());
        else
            scroller_.ScrollTo(home ? 0 : scroller_.MaxX(), scroller_.YPos);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ScrollView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) client_.PaletteChanged();
}

}  // namespace quelt
