#pragma once

#include <QAbstractScrollArea>
#include <QFont>

#include "platform/device_context.h"
#include "platform/scroller.h"

namespace quelt {

// How far the file and summary windows scroll to the right, in average character widths: past
// the longest stored line, which is 254 characters.
inline constexpr int kHorizontalRange = 255;

// What a scrolling client area asks of the window it belongs to.
class ScrollViewClient {
public:
    virtual ~ScrollViewClient() = default;
    // `rect` is in document coordinates: the device context arrives offset by the scroll
    // position.
    virtual void Paint(DeviceContext& dc, bool erase, Rect rect) = 0;
    // The client area got a new size; the scroller's page already follows it.
    virtual void ClientResized() {}
    virtual void MouseUp(Qt::MouseButton /*button*/, bool /*shift*/, Point /*point*/) {}
    virtual void MouseDown(Qt::MouseButton /*button*/, bool /*shift*/, Point /*point*/) {}
    // The mouse moved with the left button held down.
    virtual void MouseDrag(Point /*point*/) {}
    virtual void PaletteChanged() {}
};

// A client area whose scroll bars mirror a Scroller: moving a bar scrolls the model, the model
// moves the picture and repaints only the exposed strip. Paints go to the client through a
// QtDeviceContext whose default font is the system's fixed-pitch font. The arrow and page keys
// scroll by a row or column and by a page; Home and End scroll to the left and right ends,
// Ctrl+Home and Ctrl+End to the first and last line.
class ScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    ScrollView(Scroller& scroller, ScrollViewClient& client, QWidget* parent = nullptr);
    ~ScrollView() override;

    // The bars take the model's ranges, pages and positions.
    void SyncBars();
    // Paints the whole client area before returning.
    void RepaintNow() { viewport()->repaint(); }
    QFont DefaultFont() const { return defaultFont_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Scroller& scroller_;
    ScrollViewClient& client_;
    QFont defaultFont_;
    bool syncing_ = false;
};

}  // namespace quelt
