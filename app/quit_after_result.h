#pragma once

class QWidget;

namespace quelt {

// With QUELT_QUIT_AFTER_RESULT set in the environment, the desktop program closes its frame as
// Exit does once a match result is shown, so that a script that starts it with two files and
// waits for it (git difftool, a test) goes on by itself; without it this does nothing.
void QuitAfterResultIfAsked(QWidget* frame);

}  // namespace quelt
