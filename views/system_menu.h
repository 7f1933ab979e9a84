#pragma once

class QMdiSubWindow;

namespace quelt {

// Takes the Close entry, and the separator above it, out of an MDI child's window menu: the
// program's document windows are closed by the program alone.
void RemoveCloseFromSystemMenu(QMdiSubWindow& window);

}  // namespace quelt
