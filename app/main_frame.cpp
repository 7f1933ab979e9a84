#include "app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOptionMenuItem>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/pictures.h"
#include "app/resource_tables.h"

namespace quelt {

namespace {
// A grayed menu item can be highlighted, from the keyboard too, so that its hint shows; a
// highlighted title shows as highlighted.
class MenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    // The highlight bar shows over a grayed item as over any other.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem && (option->state & State_Selected) &&
            !(option->state & State_Enabled)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                if (item->menuItemType != QStyleOptionMenuItem::Separator)
                    painter->fillRect(item->rect,
                                      item->palette.brush(QPalette::Active, QPalette::Highlight));
            }
        }
        // A title chosen from the keyboard is highlighted as one whose menu is open.
        if (element == CE_MenuBarItem && (option->state & State_Selected) &&
            !(option->state & State_Sunken)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem chosen(*item);
                chosen.state |= State_Sunken;
                QProxyStyle::drawControl(element, &chosen, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
}  // namespace

QFont GadgetWindowFont(QFont base) {
    base.setPointSize(10);
    base.setBold(false);
    base.setItalic(false);
    return base;
}

queltFrame::queltFrame(const std::string& caption, QMdiArea* client, CommandTable& commands)
    : commands_(commands), client_(client) {
    setObjectName("frame");
    setWindowTitle(QString::fromStdString(caption));
    // Small enough for any screen, large enough to keep the menu bar usable.
    setMinimumSize(240, 160);
    setCentralWidget(client);

    // Every command gets its action; menu items and tool bar buttons share it.
    for (int id : commands_.Ids()) {
        const Command* command = commands_.Find(id);
        auto* action = new QAction(this);
        action->setObjectName(QString("cm%1").arg(id));
        const std::string& text = command->menuText.empty() ? command->hint : command->menuText;
        action->setText(QString::fromStdString(text));
        // A tool bar button names its key in brackets, not after the menu's tab.
        const QString shown = QString::fromStdString(text);
        if (const qsizetype tab = shown.indexOf('\t'); tab >= 0)
            action->setToolTip(QString(shown.left(tab)).remove('&').remove("...") + " (" +
                               shown.mid(tab + 1) + ")");
        action->setStatusTip(QString::fromStdString(command->hint));
        if (HasToolBarPicture(id)) {
            action->setIcon(ToolBarPicture(id));
            action->setIconVisibleInMenu(false);
        }
        // Created disabled: the enablers decide on the first idle pass.
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, id] { commands_.Dispatch(id); });
        actions_[id] = action;
    }
    BuildMenu();

    // Accelerator table 100. A key asks its command's enabler, as the menu item does, so a key
    // works exactly when its item is enabled.
    for (const AcceleratorResource& accelerator : AcceleratorTable()) {
        auto* key = new QShortcut(QKeySequence::fromString(accelerator.key), this);
        key->setObjectName(QString("key%1").arg(accelerator.id));
        const int id = accelerator.id;
        connect(key, &QShortcut::activated, this, [this, id] { commands_.Dispatch(id); });
    }

    statusBar()->setFont(GadgetWindowFont(statusBar()->font()));
    statusBar()->setObjectName("hintBar");
    statusBar()->setSizeGripEnabled(false);
}

QAction* queltFrame::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* queltFrame::Popup(const std::string& title) const {
    for (const auto& [menu, text] : popups_)
        if (text == title) return menu;
    return nullptr;
}

void queltFrame::BuildMenu() {
    // Owned by the application, so that it outlives the menus.
    auto* menuStyle = new MenuStyle;
    menuStyle->setParent(QCoreApplication::instance());
    for (const MenuPopupResource& popup : MainMenuResource()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        menu->setStyle(menuStyle);
        popups_[menu] = popup.title;
        menu->menuAction()->setStatusTip(QString::fromStdString(HintString(TitleHintId(popup))));
        for (const MenuItemResource& item : popup.items) {
            if (item.id == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(item.id));
        }
        menu->installEventFilter(this);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        // A closing menu takes its hint with it.
        connect(menu, &QMenu::aboutToHide, this, [this] { ShowHint({}); });
        connect(menu, &QMenu::hovered, this,
                [this](QAction* action) { ShowHint(action->statusTip()); });
        if (std::string(popup.title) == "&Window") windowMenu_ = menu;
    }
    menuBar()->setStyle(menuStyle);
    connect(menuBar(), &QMenuBar::hovered, this,
            [this](QAction* action) { ShowHint(action->statusTip()); });
    menuBar()->installEventFilter(this);
}

void queltFrame::ApplyEnabler(QAction* action, int id) {
    const CommandEnabler enabler = commands_.Query(id);
    action->setEnabled(enabler.IsEnabled());
    if (enabler.Text()) action->setText(QString::fromStdString(*enabler.Text()));
    if (enabler.Checked()) {
        action->setCheckable(true);
        action->setChecked(*enabler.Checked());
    }
}

void queltFrame::UpdateCommands() {
    for (const auto& [id, action] : actions_) ApplyEnabler(action, id);
}

void queltFrame::UpdateMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        for (const auto& [id, own] : actions_)
            if (own == action) ApplyEnabler(action, id);
    }
    if (menu == windowMenu_) FillWindowList(menu);
}

// The platform lists the open MDI windows at the end of the Window menu, the active one checked.
void queltFrame::FillWindowList(QMenu* menu) {
    for (QAction* action : windowList_) {
        menu->removeAction(action);
        action->deleteLater();
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = client_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    windowList_.push_back(menu->addSeparator());
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QString title = window->windowTitle();
        title.replace("&", "&&");
        QAction* action = menu->addAction(QString("&%1 %2").arg(number++).arg(title));
        action->setCheckable(true);
        action->setChecked(window == client_->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            if (client_->subWindowList().contains(window)) client_->setActiveSubWindow(window);
        });
        windowList_.push_back(action);
    }
}

QString queltFrame::Hint() const { return statusBar()->currentMessage(); }

void queltFrame::ShowHint(const QString& hint) {
    if (hint.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(hint);
}

bool queltFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// The item under the mouse shows its hint, a grayed one too; a separator shows none.
bool queltFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QAction* under = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            ShowHint(under && !under->isSeparator() ? under->statusTip() : QString());
        }
    }
    // A title highlighted by the mouse alone loses its hint when the mouse leaves the bar.
    if (event->type() == QEvent::Leave && watched == menuBar() && !menuBar()->activeAction())
        ShowHint({});
    return QMainWindow::eventFilter(watched, event);
}

void queltFrame::closeEvent(QCloseEvent* event) {
    if (canClose_ && !canClose_()) {
        event->ignore();
        return;
    }
    event->accept();
    if (onClosed_) onClosed_();
}

void queltFrame::RememberPlacement() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    normalPlacement_ = frameGeometry();
}

namespace {
// The window manager's border around the client area: zero until the frame has been shown
// under a window manager that told its size.
QMargins Border(const QWidget& frame) {
    const QRect outer = frame.frameGeometry();
    const QRect inner = frame.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}
}  // namespace

void queltFrame::PlaceOuter(Placer place) {
    placer_ = std::move(place);
    ApplyPlacement();
}

void queltFrame::ApplyPlacement() {
    const QMargins border = Border(*this);
    const QSize extra(border.left() + border.right(), border.top() + border.bottom());
    const std::optional<QRect> outer = placer_(minimumSize() + extra);
    if (!border.isNull()) placer_ = nullptr;
    if (!outer) return;
    // A top-level window's position is the position of its border; its size that of the
    // client area inside.
    move(outer->topLeft());
    resize(outer->size() - extra);
}

void queltFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The first move that comes with the window manager's border places the frame again, now
    // that the border can be counted in.
    if (placer_ && !Border(*this).isNull()) ApplyPlacement();
    RememberPlacement();
}

void queltFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    RememberPlacement();
}

}  // namespace quelt
