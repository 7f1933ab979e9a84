#pragma once

#include <functional>
#include <utility>

#include "platform/desktop.h"

class QDialog;

namespace quelt {

// A Qt dialog of the program's own as the desktop runs it: `run` executes it modally. A test's
// script reaches the dialog itself through Dialog().
class QtModalDialog : public ModalDialog {
public:
    QtModalDialog(QDialog& dialog, std::function<int()> run)
        : dialog_(dialog), run_(std::move(run)) {}

    QDialog& Dialog() const { return dialog_; }
    int RunModal() override { return run_(); }

private:
    QDialog& dialog_;
    std::function<int()> run_;
};

}  // namespace quelt
