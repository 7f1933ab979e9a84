#include "views/system_menu.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

namespace quelt {

void RemoveCloseFromSystemMenu(QMdiSubWindow& window) {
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
