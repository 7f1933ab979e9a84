#include "views/system_menu.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

namespace quelt {

void MakeUnclosable(QMdiSubWindow& window) {
    // The style draws a close button whenever the window-menu button is asked for, so the
    // title bar has neither; the menu itself stays.
    Qt::WindowFlags flags =
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    if (window.windowFlags() != flags) {
        bool visible = window.isVisible();
        window.setWindowFlags(flags);
        if (visible) window.show();
    }
    QMenu* menu = window.systemMenu();
    if (!menu) return;
    QList<QAction*> actions = menu->actions();
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        QAction* action = actions[i];
        if (action->shortcut() != QKeySequence(QKeySequence::Close) &&
            !action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Close")))
            continue;
        menu->removeAction(action);
        action->setEnabled(false);
        if (i > 0 && actions[i - 1]->isSeparator()) menu->removeAction(actions[i - 1]);
        return;
    }
}

}  // namespace quelt
