#include "app/quit_after_result.h"

#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace quelt {

void QuitAfterResultIfAsked(QWidget* frame) {
    static const bool asked = std::getenv("QUELT_QUIT_AFTER_RESULT") != nullptr;
    if (!asked || frame == nullptr) return;
    // After the events the run left behind, its repaints among them.
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
}

}  // namespace quelt
