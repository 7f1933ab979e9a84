/*
 * Paints a live sample of the colours and fonts being chosen in the display options dialog. The
 * base control turns a Qt paint event into a device context and an area, and the sample's Paint
 * asks the dialog for its working values on each call. A changed choice therefore shows at the
 * next repaint, with no copy held here.
 */
#include "dialogs/view_control.h"

#include <stdexcept>

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "dialogs/dialog_texts.h"
#include "dialogs/display_option_dialog.h"
#include "platform/qt_device_context.h"
#include "platform/qt_text.h"
#include "settings/line_colours.h"

namespace quelt {

namespace {

// During construction the cast works only once the parent has reached its DisplayOptionDialog
// constructor; from a base class constructor it would fail and throw.
DisplayOptionDialog* AsDisplayDialog(QWidget* parent) {
    auto* dialog = dynamic_cast<DisplayOptionDialog*>(parent);
    if (dialog == nullptr) {
        throw std::runtime_error(kUnableToCreateViewCtl);
    }
    return dialog;
}

}  // namespace

QvViewControl::QvViewControl(QWidget* parent) : QWidget(parent) {
    // The background the control is erased with before each paint.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
}

void QvViewControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The surface's own font is the one the file windows have while no font is chosen.
    QtDeviceContext dc(painter, SystemFixedFont(), Size{width(), height()});
    const QRect r = event->rect();
    // QRect's right() and bottom() are the last pixels inside, while Rect ends one past them: a
    // 10-pixel width from 0 has right() 9 and is passed on as 10.
    Paint(dc, Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

ViewCtl::ViewCtl(QWidget* parent) : QvViewControl(parent), dialog_(AsDisplayDialog(parent)) {}

void ViewCtl::Paint(DeviceContext& dc, const Rect& area) {
    const Colour windowColour = dialog_->SystemWindowColour();
    const Colour windowText = dialog_->SystemWindowTextColour();

    dc.SaveDC();
    dc.SetBkColor(windowColour);
    dc.FillRect(area, windowColour);

    const std::optional<FontDesc>& filesFont = dialog_->WorkingFilesFont();
    std::optional<FontDesc> surfaceFont;
    if (filesFont) {
        // The font selected before is kept so that the summary text can start from it again.
        surfaceFont = dc.SelectFont(filesFont);
    }
    // This one height, measured in the files font, spaces the four words and also places the rule
    // and the summary text.
    const int h = dc.GetTextExtent("U").cy;

    struct Word {
        const char* text;
        int status;  // the line status whose colour the word shows
    };
    const Word words[] = {{"Unmatched", 0}, {"Matches", 1}, {"Differs", 2}, {"Comment", 3}};
    int y = 0;
    for (const Word& word : words) {
        // As the file windows draw it on the same background.
        dc.SetTextColor(
            ShownLineColour(dialog_->WorkingColour(word.status), word.status, windowColour));
        dc.TextOut(0, y, word.text);
        y += h;
    }

    // Without this the summary text would appear in the files font whenever no text font is
    // chosen.
    if (filesFont) {
        dc.SelectFont(surfaceFont);
    }
    const Pen previousPen = dc.SelectPen(Pen{PenStyle::Solid, 1, windowText});
    dc.MoveTo(area.left, 4 * h);
    dc.LineTo(area.right, 4 * h);

    const std::optional<FontDesc>& textFont = dialog_->WorkingTextFont();
    if (textFont) {
        dc.SelectFont(textFont);
    }
    dc.SetTextColor(windowText);
    // Half a row below the rule: with h = 16 the rule lies at 64 and this text starts at 72.
    dc.TextOut(0, 4 * h + h / 2, "Summary Text");

    dc.SelectPen(previousPen);
    dc.RestoreDC();
}

}  // namespace quelt
