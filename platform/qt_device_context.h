#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPen>
#include <QString>

#include "platform/device_context.h"
#include "platform/device_state.h"

class QPainter;

namespace quelt {

// A device context that draws with a QPainter on a widget, an image or a printer. It maps the
// logical coordinates itself (so text is never drawn mirrored under the twips mapping) and draws
// with the painter's transform left as the caller set it.
class QtDeviceContext : public DeviceContext {
public:
    // `defaultFont` is the surface's own font, used while no font is selected. `deviceSize` is
    // the drawable size in device pixels; `dpiX`/`dpiY` give the twips mapping (0: the painter's
    // device's logical resolution).
    QtDeviceContext(QPainter& painter, const QFont& defaultFont, Size deviceSize, int dpiX = 0,
                    int dpiY = 0);

    int SaveDC() override;
    bool RestoreDC(int saved = -1) override;
    Colour SetTextColor(Colour colour) override;
    Colour SetBkColor(Colour colour) override;
    BackgroundMode SetBkMode(BackgroundMode mode) override;
    TextAlign SetTextAlign(TextAlign align) override;
    std::optional<FontDesc> SelectFont(const std::optional<FontDesc>& font) override;
    Pen SelectPen(const Pen& pen) override;
    MapMode SetMapMode(MapMode mode) override;
    Point SetWindowOrg(Point origin) override;
    void TextOut(int x, int y, std::string_view text) override;
    Size TabbedTextOut(int x, int y, std::string_view text, int tabWidth, int tabOrigin) override;
    int DrawText(std::string_view text, Rect& rect, unsigned flags) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRect(const Rect& rect, Colour colour) override;
    bool GetTextMetrics(TextMetrics& metrics) override;
    Size GetTextExtent(std::string_view text) override;
    Size DeviceSize() const override { return deviceSize_; }
    bool DPtoLP(Point* points, int count) override;

    // Logical to device coordinates under the current mapping.
    QPointF ToDevice(int x, int y) const;

private:
    // The current font as the painter uses it, rebuilt when the selection or mapping changes.
    void ApplyFont();
    double UnitsToPixelsX(double units) const;
    double UnitsToPixelsY(double units) const;
    double PixelsToUnitsX(double pixels) const;
    double PixelsToUnitsY(double pixels) const;
    // Draws one run of text at device point (left, top) and returns its width in pixels; a tab
    // shows as its mark in a cell one average character wide.
    double DrawRun(double left, double top, const QString& text, bool draw);
    double MarkWidth() const;
    // Cuts a dashed line to the drawable area, keeping the dashes where they were; false when
    // nothing of it is inside.
    bool ClipDashedLine(QLineF& line, QPen& pen) const;

    QPainter& painter_;
    QFont defaultFont_;
    Size deviceSize_;
    double dpiX_;
    double dpiY_;
    DeviceStateStack stack_;
    QFont font_;
    QFontMetricsF metrics_;
};

}  // namespace quelt
