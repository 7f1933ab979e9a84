/*
 * Sets up a painter on a one-pixel image so that fonts can be measured outside a paint. Resolution
 * comes from the widget, else from the primary screen, else it is 96 dpi.
 */
#include "platform/measuring_device_context.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quelt {

MeasuringDeviceContext::MeasuringDeviceContext(const QWidget* widget, const QFont& defaultFont)
    : image_(1, 1, QImage::Format_RGB32) {
    int dpiX = 96, dpiY = 96;
    if (widget) {
        dpiX = widget->logicalDpiX();
        dpiY = widget->logicalDpiY();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        dpiX = static_cast<int>(screen->logicalDotsPerInchX());
        dpiY = static_cast<int>(screen->logicalDotsPerInchY());
    }
    // Dots per inch to dots per metre, rounded: 96 / 0.0254 + 0.5 is 3780.03, cut to 3780.
    image_.setDotsPerMeterX(static_cast<int>(dpiX / 0.0254 + 0.5));
    image_.setDotsPerMeterY(static_cast<int>(dpiY / 0.0254 + 0.5));
    painter_.begin(&image_);
    dc_ = std::make_unique<QtDeviceContext>(painter_, defaultFont, Size{1, 1}, dpiX, dpiY);
}

MeasuringDeviceContext::~MeasuringDeviceContext() {
    // The context refers to painter_, so it goes before painting ends.
    dc_.reset();
    painter_.end();
}

}  // namespace quelt
