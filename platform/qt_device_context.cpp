/*
 * Draws text, lines and rectangles through a QPainter for callers that use logical coordinates,
 * either pixels or twips with y growing upward. The current colours, font, pen, map mode, origin
 * and position sit in one state that can be saved and restored. Drawing methods read that state,
 * convert to device pixels, draw, and convert measurements back. The Qt font and its metrics are
 * derived from the state, so each change of font or map mode, and each restore, has to rebuild
 * them before the next text is measured or drawn.
 */
#include "platform/qt_device_context.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/qt_text.h"

namespace quelt {

namespace {

// The mark a tab shows as when tabs are shown.
const QString kTabMark = QString(QChar(0x2192));

}  // namespace

// A resolution of zero or less means the painter device's own, or 96 if the painter has no device.
// The painter is held by reference and must outlive this object.
QtDeviceContext::QtDeviceContext(QPainter& painter, const QFont& defaultFont, Size deviceSize,
                                 int dpiX, int dpiY)
    : painter_(painter),
      defaultFont_(defaultFont),
      deviceSize_(deviceSize),
      dpiX_(dpiX > 0 ? dpiX : (painter.device() ? painter.device()->logicalDpiX() : 96)),
      dpiY_(dpiY > 0 ? dpiY : (painter.device() ? painter.device()->logicalDpiY() : 96)),
      font_(defaultFont),
      metrics_(defaultFont, painter.device()) {
    // The initialisers set up font_ and metrics_, but only this call also hands the font to the
    // painter.
    ApplyFont();
}

// These four scale lengths only and ignore the origin and the direction of y. A twip is 1/1440
// inch, so 720 twips at 96 dpi are 48 pixels.
double QtDeviceContext::UnitsToPixelsX(double units) const {
    return stack_.current.mapMode == MapMode::Twips ? units * dpiX_ / 1440.0 : units;
}
double QtDeviceContext::UnitsToPixelsY(double units) const {
    return stack_.current.mapMode == MapMode::Twips ? units * dpiY_ / 1440.0 : units;
}
double QtDeviceContext::PixelsToUnitsX(double pixels) const {
    return stack_.current.mapMode == MapMode::Twips ? pixels * 1440.0 / dpiX_ : pixels;
}
double QtDeviceContext::PixelsToUnitsY(double pixels) const {
    return stack_.current.mapMode == MapMode::Twips ? pixels * 1440.0 / dpiY_ : pixels;
}

// Converts a position. In twips y grows upward and is flipped here: with the origin at 0 and 96
// dpi, y = -1440 lands 96 pixels down. The result is not rounded.
QPointF QtDeviceContext::ToDevice(int x, int y) const {
    const DeviceState& s = stack_.current;
    if (s.mapMode == MapMode::Twips)
        return QPointF((x - s.windowOrg.x) * dpiX_ / 1440.0, (s.windowOrg.y - y) * dpiY_ / 1440.0);
    return QPointF(x - s.windowOrg.x, y - s.windowOrg.y);
}

// Rebuilds the font, its metrics and the painter's font together, so that measuring and drawing
// agree. The scale passed on is the number of pixels per logical unit, which is why a new map mode
// needs this call as well.
void QtDeviceContext::ApplyFont() {
    const auto& desc = stack_.current.font;
    font_ = desc ? FontFromDesc(*desc, defaultFont_, UnitsToPixelsY(1.0)) : defaultFont_;
    metrics_ = QFontMetricsF(font_, painter_.device());
    painter_.setFont(font_);
}

int QtDeviceContext::SaveDC() { return stack_.Save(); }

bool QtDeviceContext::RestoreDC(int saved) {
    bool ok = stack_.Restore(saved);
    // font_ and metrics_ are not part of the saved state, so they are derived again from whatever
    // is current now.
    ApplyFont();
    return ok;
}

// This and the setters below return the previous value, so that a caller can put it back. The
// painter is not touched, because each drawing method sets its colours itself.
Colour QtDeviceContext::SetTextColor(Colour colour) {
    return std::exchange(stack_.current.textColour, colour);
}

Colour QtDeviceContext::SetBkColor(Colour colour) {
    return std::exchange(stack_.current.bkColour, colour);
}

BackgroundMode QtDeviceContext::SetBkMode(BackgroundMode mode) {
    return std::exchange(stack_.current.bkMode, mode);
}

TextAlign QtDeviceContext::SetTextAlign(TextAlign align) {
    return std::exchange(stack_.current.align, align);
}

// An empty description selects the default font. The returned description may be empty too and can
// be passed back here to undo the change.
std::optional<FontDesc> QtDeviceContext::SelectFont(const std::optional<FontDesc>& font) {
    auto previous = std::exchange(stack_.current.font, font);
    ApplyFont();
    return previous;
}

Pen QtDeviceContext::SelectPen(const Pen& pen) { return std::exchange(stack_.current.pen, pen); }

MapMode QtDeviceContext::SetMapMode(MapMode mode) {
    auto previous = std::exchange(stack_.current.mapMode, mode);
    ApplyFont();
    return previous;
}

Point QtDeviceContext::SetWindowOrg(Point origin) {
    return std::exchange(stack_.current.windowOrg, origin);
}

// The width unit for tabs, in pixels. A font that reports no average width is measured by its "x"
// instead, so that tab steps do not collapse to zero.
double QtDeviceContext::MarkWidth() const {
    double w = metrics_.averageCharWidth();
    return w > 0 ? w : metrics_.horizontalAdvance(QLatin1Char('x'));
}

// Returns the width in pixels, drawing only if asked, so that measured and drawn text take the
// same steps. A tab is one cell wide here wherever it stands: "a\tb" is "a", a cell with the mark,
// then "b".
double QtDeviceContext::DrawRun(double left, double top, const QString& text, bool draw) {
    double x = left;
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end <= start) return;
        QString part = text.mid(start, end - start);
        // The painter places text by its baseline, while `top` is the upper edge of the line,
        // hence the ascent.
        if (draw) painter_.drawText(QPointF(x, top + metrics_.ascent()), part);
        x += metrics_.horizontalAdvance(part);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\t')) continue;
        flush(i);
        double cell = MarkWidth();
        if (draw) {
            double markWidth = metrics_.horizontalAdvance(kTabMark);
            // The mark is centred in its cell. A mark wider than the cell overhangs equally on
            // both sides: 12 pixels in a cell of 8 start 2 pixels before it.
            painter_.drawText(QPointF(x + (cell - markWidth) / 2, top + metrics_.ascent()),
                              kTabMark);
        }
        x += cell;
        start = i + 1;
    }
    flush(text.size());
    return x - left;
}

void QtDeviceContext::TextOut(int x, int y, std::string_view bytes) {
    const DeviceState& s = stack_.current;
    QString text = DisplayText(bytes);
    QPointF at = ToDevice(x, y);
    // The width is needed before anything is drawn, for the alignment and the background. With x
    // at 100 and a width of 40, right-aligned text starts at 60 and centred text at 80.
    double width = DrawRun(0, 0, text, false);
    double left = at.x();
    if (s.align == TextAlign::Right) left -= width;
    if (s.align == TextAlign::Center) left -= width / 2;
    if (s.bkMode == BackgroundMode::Opaque)
        painter_.fillRect(QRectF(left, at.y(), width, metrics_.height()), ToQColor(s.bkColour));
    painter_.setPen(ToQColor(s.textColour));
    DrawRun(left, at.y(), text, true);
}

// Unlike TextOut, tabs here jump to stops and show no mark. Returns the size covered in logical
// units, gaps included.
Size QtDeviceContext::TabbedTextOut(int x, int y, std::string_view bytes, int tabWidth,
                                    int tabOrigin) {
    const DeviceState& s = stack_.current;
    QString text = DisplayText(bytes);
    QPointF at = ToDevice(x, y);
    // Stops are counted from tabOrigin, not from x, so pieces of one line drawn by separate calls
    // can share the same stops.
    double origin = ToDevice(tabOrigin, y).x();
    // A given width is in logical units and is converted. The default of eight average characters
    // is in pixels already.
    double step = tabWidth > 0 ? UnitsToPixelsX(tabWidth) : 8 * MarkWidth();
    painter_.setPen(ToQColor(s.textColour));
    double pos = at.x();
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end <= start) return;
        QString part = text.mid(start, end - start);
        double w = metrics_.horizontalAdvance(part);
        if (s.bkMode == BackgroundMode::Opaque)
            painter_.fillRect(QRectF(pos, at.y(), w, metrics_.height()), ToQColor(s.bkColour));
        painter_.drawText(QPointF(pos, at.y() + metrics_.ascent()), part);
        pos += w;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\t')) continue;
        flush(i);
        // Takes the first stop beyond pos: with the origin at 0 and a step of 64, 70 goes to 128.
        // Text ending exactly on 64 also goes to 128, and the small addend makes 63.99999999 count
        // as 64 despite rounding errors.
        double next = origin + (std::floor((pos - origin) / step + 1e-6) + 1) * step;
        // The gap is filled as well, so that an opaque background has no holes between the pieces.
        if (s.bkMode == BackgroundMode::Opaque)
            painter_.fillRect(QRectF(pos, at.y(), next - pos, metrics_.height()),
                              ToQColor(s.bkColour));
        pos = next;
        start = i + 1;
    }
    flush(text.size());
    return Size{static_cast<int>(std::lround(PixelsToUnitsX(pos - at.x()))),
                static_cast<int>(std::lround(PixelsToUnitsY(metrics_.height())))};
}

// Lays text out in a rectangle and returns its height in logical units. With CalcRect nothing is
// drawn and only rect.bottom changes.
int QtDeviceContext::DrawText(std::string_view bytes, Rect& rect, unsigned flags) {
    const DeviceState& s = stack_.current;
    QString text = DisplayText(bytes);
    QPointF a = ToDevice(rect.left, rect.top);
    QPointF b = ToDevice(rect.right, rect.bottom);
    QRectF box = QRectF(a, b).normalized();
    box.setTop(a.y());  // the text starts at the given top even when the bottom is above it
    // With the top at 50 and the bottom at 20 the box has no height left by now. It gets a
    // practically unlimited one, so that the text can still be laid out downward.
    if (box.height() <= 0) box.setHeight(1e6);

    Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft;
    if (flags & dt::Center) align = Qt::AlignTop | Qt::AlignHCenter;
    // Tested after Center, so Right wins when both flags are set.
    if (flags & dt::Right) align = Qt::AlignTop | Qt::AlignRight;
    int qtFlags = static_cast<int>(align);
    if (flags & dt::WordBreak) qtFlags |= Qt::TextWordWrap;
    if (flags & dt::SingleLine) qtFlags |= Qt::TextSingleLine;
    if (flags & dt::ExpandTabs) qtFlags |= Qt::TextExpandTabs;
    if (!(flags & dt::NoPrefix)) qtFlags |= Qt::TextShowMnemonic;
    qtFlags |= Qt::TextDontClip;

    // Qt stretches tab distances by the device's resolution over the screen's; undo that, so
    // that on a printer too the stops fall every 8 average character widths.
    double tabScale = 1.0;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const double screenDpi = std::round(screen->logicalDotsPerInchY());
        if (screenDpi > 0 && painter_.device())
            tabScale = painter_.device()->logicalDpiY() / screenDpi;
    }
    // For example, 600 dpi on the device and 96 on the screen give a scale of 6.25. An average
    // width of 40 pixels then asks for 320 / 6.25, rounded to 51.
    int tabStop = static_cast<int>(std::lround(8 * MarkWidth() / tabScale));
    QRectF used = metrics_.boundingRect(box, qtFlags, text, tabStop);
    // Empty text still counts as one line high.
    double height = std::max(used.height(), metrics_.height());

    if (!(flags & dt::CalcRect)) {
        QTextOption option(align);
        option.setWrapMode((flags & dt::WordBreak) ? QTextOption::WordWrap : QTextOption::NoWrap);
        option.setTabStopDistance(tabStop);
        QRectF drawBox(box.left(), box.top(), box.width(), height);
        if (s.bkMode == BackgroundMode::Opaque) {
            // The background covers the measured text only, not the whole rectangle.
            QRectF fill = used;
            fill.moveTop(box.top());
            painter_.fillRect(fill, ToQColor(s.bkColour));
        }
        painter_.setPen(ToQColor(s.textColour));
        QString shown = text;
        // Without ExpandTabs a tab is drawn as a single space.
        if (!(flags & dt::ExpandTabs)) shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (!(flags & dt::NoPrefix)) {
            // A prefix '&' is not drawn ("&&" draws one), as the measuring above assumed.
            QString plain;
            for (qsizetype i = 0; i < shown.size(); ++i) {
                // Skips the "&" and copies the character after it: "&File" gives "File" and "a&&b"
                // gives "a&b". An "&" at the very end has nothing to mark and is kept.
                if (shown[i] == QLatin1Char('&') && i + 1 < shown.size()) ++i;
                plain += shown[i];
            }
            shown = plain;
        }
        painter_.drawText(drawBox, shown, option);
    }

    int logical = static_cast<int>(std::lround(PixelsToUnitsY(height)));
    // Further down means a smaller y in twips, so the height is negative: 16 pixels at 96 dpi
    // return -240, and adding that to rect.top gives the lower edge.
    if (s.mapMode == MapMode::Twips) logical = -logical;
    if (flags & dt::CalcRect) rect.bottom = rect.top + logical;
    return logical;
}

// Keeps the logical point and converts it only in LineTo, so an origin or map mode changed in
// between applies to it. Saving and restoring the state covers it too.
void QtDeviceContext::MoveTo(int x, int y) { stack_.current.position = Point{x, y}; }

void QtDeviceContext::LineTo(int x, int y) {
    const DeviceState& s = stack_.current;
    QPointF from = ToDevice(s.position.x, s.position.y);
    QPointF to = ToDevice(x, y);
    QPen pen(ToQColor(s.pen.colour));
    // A thin pen is kept at one pixel or more: 10 twips at 96 dpi would be only 0.67.
    pen.setWidthF(std::max(1.0, UnitsToPixelsX(s.pen.width)));
    pen.setStyle(s.pen.style == PenStyle::DashDot ? Qt::DashDotLine : Qt::SolidLine);
    // Other caps would lengthen the line by half its width at each end.
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    // Pixel centres, so that a one-pixel line covers exactly the pixels it names; the end point
    // itself is not drawn.
    QPointF half(0.5, 0.5);
    QLineF line;
    // A straight line is shifted across its direction only, so its ends stay on pixel edges: from
    // x = 10 to 20 it covers the pixels 10 to 19.
    if (from.y() == to.y() || from.x() == to.x()) {
        line = QLineF(from + (from.y() == to.y() ? QPointF(0, 0.5) : QPointF(0.5, 0)),
                      to + (from.y() == to.y() ? QPointF(0, 0.5) : QPointF(0.5, 0)));
    } else {
        line = QLineF(from + half, to + half);
    }
    // The position moves before the early return below, so that a line outside the drawable area
    // still leaves the next LineTo its proper start.
    stack_.current.position = Point{x, y};
    if (s.pen.style != PenStyle::Solid && !ClipDashedLine(line, pen)) return;
    painter_.drawLine(line);
}

// Shortens the line in place and adjusts the pen's dash offset. False means that no part lies in
// the drawable area, and the caller then draws nothing.
bool QtDeviceContext::ClipDashedLine(QLineF& line, QPen& pen) const {
    // Qt begins the dash pattern afresh where a line enters the device, so a line that starts
    // left of or above it (a separator of a window scrolled to the right) would show its dashes
    // shifted against the same line drawn unscrolled and then moved: a repainted strip would not
    // match the picture beside it. The line is cut to the drawable area here and the pattern
    // carried over to the new start.
    QRectF bounds =
        painter_.worldTransform().inverted().mapRect(QRectF(0, 0, deviceSize_.cx, deviceSize_.cy));
    // t0 and t1 bound the visible part as fractions of the line's length, and each axis can only
    // narrow them.
    double t0 = 0.0, t1 = 1.0;
    const double d[2] = {line.dx(), line.dy()};
    const double p[2] = {line.x1(), line.y1()};
    const double lo[2] = {bounds.left(), bounds.top()};
    const double hi[2] = {bounds.right(), bounds.bottom()};
    for (int axis = 0; axis < 2; ++axis) {
        // A line that does not move along this axis is either wholly inside its range or wholly
        // outside. Handling it here also avoids a division by zero.
        if (d[axis] == 0) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
            continue;
        }
        // The fractions at which the line meets the two bounds: from x = -100 to 300 with an area
        // of 0 to 200 they are 0.25 and 0.75. A line running backwards gives them in reverse
        // order, hence the swap.
        double a = (lo[axis] - p[axis]) / d[axis];
        double b = (hi[axis] - p[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 >= t1) return false;
    if (t0 > 0) {
        // The cut is rounded to a whole distance, and t0 is recomputed from it below, so that
        // offset and new start match. Cutting 0.25 of a length of 400 skips 100. Qt counts the
        // dash offset in pen widths, so a pen 2 wide gets 50.
        double skipped = std::round(t0 * line.length());
        double width = std::max(1.0, pen.widthF());
        pen.setDashOffset(skipped / width);
        // The painter holds its own copy of the pen, set before the offset was known.
        painter_.setPen(pen);
        t0 = skipped / line.length();
    }
    line = QLineF(line.pointAt(t0), line.pointAt(t1));
    return true;
}

void QtDeviceContext::FillRect(const Rect& rect, Colour colour) {
    // The corners may come in either order, so the box is normalised before it is filled.
    QRectF box =
        QRectF(ToDevice(rect.left, rect.top), ToDevice(rect.right, rect.bottom)).normalized();
    painter_.fillRect(box, ToQColor(colour));
}

bool QtDeviceContext::GetTextMetrics(TextMetrics& m) {
    auto unitsY = [&](double px) { return static_cast<int>(std::lround(PixelsToUnitsY(px))); };
    auto unitsX = [&](double px) { return static_cast<int>(std::lround(PixelsToUnitsX(px))); };
    m.ascent = unitsY(metrics_.ascent());
    m.descent = unitsY(metrics_.descent());
    // The sum is rounded as a whole, so the height can differ by one from the rounded parts: 10.4
    // and 3.4 give 10 and 3, but 14 together.
    m.height = unitsY(metrics_.ascent() + metrics_.descent());
    m.internalLeading = 0;
    // Some fonts report a negative leading, which counts as none here.
    m.externalLeading = unitsY(std::max(0.0, metrics_.leading()));
    m.aveCharWidth = unitsX(MarkWidth());
    m.maxCharWidth = unitsX(metrics_.maxWidth());
    return m.height > 0;
}

// Measures by the same steps that TextOut draws with, so a tab counts as one cell and not as a
// jump to a stop.
Size QtDeviceContext::GetTextExtent(std::string_view bytes) {
    double w = DrawRun(0, 0, DisplayText(bytes), false);
    return Size{static_cast<int>(std::lround(PixelsToUnitsX(w))),
                static_cast<int>(std::lround(PixelsToUnitsY(metrics_.height())))};
}

// The inverse of ToDevice, changing the points in place and rounding to whole units. With the
// origin at 0 and 96 dpi, the device point (96, 96) becomes (1440, -1440) in twips.
bool QtDeviceContext::DPtoLP(Point* points, int count) {
    const DeviceState& s = stack_.current;
    for (int i = 0; i < count; ++i) {
        Point& p = points[i];
        if (s.mapMode == MapMode::Twips) {
            p = Point{static_cast<int>(std::lround(p.x * 1440.0 / dpiX_)) + s.windowOrg.x,
                      s.windowOrg.y - static_cast<int>(std::lround(p.y * 1440.0 / dpiY_))};
        } else {
            p = Point{p.x + s.windowOrg.x, p.y + s.windowOrg.y};
        }
    }
    return true;
}

}  // namespace quelt
