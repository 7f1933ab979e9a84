// Help > About (2009), a command of the application: the About box, run through the desktop.
#include <QDialog>

#include "app/about_box.h"
#include "app/main_frame.h"
#include "app/quelt_app.h"
#include "platform/desktop.h"
#include "platform/qt_modal_dialog.h"

namespace quelt {

void queltApp::CmHelpAbout() {
    QvAboutDlgV2 box(Frame());
    QtModalDialog modal(box,
                        [&box] { return box.exec() == QDialog::Accepted ? kIdOk : kIdCancel; });
    GetDesktop().RunDialog(modal);
}

}  // namespace quelt
