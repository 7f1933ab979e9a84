#pragma once

class QMdiSubWindow;

namespace quelt {

// The program's document windows are closed by the program alone: their title bar has no close
// button, and their window menu (opened from the title bar's context menu) has no Close entry
// nor the separator above it.
void MakeUnclosable(QMdiSubWindow& window);

}  // namespace quelt
