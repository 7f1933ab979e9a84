#pragma once

#include <QWidget>

#include "platform/device_context.h"

namespace quelt {

class DisplayOptionDialog;

// A plain control with a white background that paints through a device context.
class QvViewControl : public QWidget {
    Q_OBJECT
public:
    explicit QvViewControl(QWidget* parent);

    // Draws the control's content on `dc` for the area `area` of the control.
    virtual void Paint(DeviceContext& dc, const Rect& area) = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The sample of the Display options dialog: the four line colours and the two fonts as they
// stand in the dialog, before anything is stored.
class ViewCtl : public QvViewControl {
    Q_OBJECT
public:
    // Throws std::runtime_error "Unable to Create ViewCTL" unless `parent` is a
    // DisplayOptionDialog.
    explicit ViewCtl(QWidget* parent);

    void Paint(DeviceContext& dc, const Rect& area) override;

private:
    const DisplayOptionDialog* dialog_;
};

}  // namespace quelt
