#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/qt_device_context.h"

class QWidget;

namespace quelt {

// A device context for measuring a font outside a paint, at the resolution of `widget` (the
// screen's when null), so that the metrics equal those the widget's paints will see.
class MeasuringDeviceContext {
public:
    MeasuringDeviceContext(const QWidget* widget, const QFont& defaultFont);
    ~MeasuringDeviceContext();
    DeviceContext& Context() { return *dc_; }

private:
    QImage image_;
    QPainter painter_;
    std::unique_ptr<QtDeviceContext> dc_;
};

}  // namespace quelt
