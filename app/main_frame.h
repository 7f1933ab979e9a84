#pragma once

#include <QFont>
#include <QMainWindow>
#include <QRect>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QAction;
class QMdiArea;
class QMenu;

namespace quelt {

class CommandTable;

// The font of the tool bar and the hint bar: `base` at 10 points, neither bold nor italic.
QFont GadgetWindowFont(QFont base);

// The decorated MDI frame: menu 100, the accelerators, a tool bar at the top (built by the
// application), the hint bar at the bottom and the MDI client in between. Every menu item,
// button and accelerator goes to the command table.
class queltFrame : public QMainWindow {
public:
    queltFrame(const std::string& caption, QMdiArea* client, CommandTable& commands);

    // The menu item and tool bar button of a command; null for an unknown id.
    QAction* Action(int id) const;
    // The drop-down menu with this title ("&Window"); null when there is none.
    QMenu* Popup(const std::string& title) const;

    // Asks the enablers of every command, as the program does whenever it goes idle.
    void UpdateCommands();
    // Asks the enablers of one drop-down menu's items, as when it opens.
    void UpdateMenu(QMenu* menu);

    // What the hint bar shows now.
    QString Hint() const;
    void ShowHint(const QString& hint);

    // The last outer rectangle (border and caption included) the frame had while neither
    // minimised nor maximised.
    QRect NormalPlacement() const { return normalPlacement_; }

    // Where the frame's outer rectangle goes, given the smallest outer size the frame can take;
    // empty leaves the place to the window manager.
    using Placer = std::function<std::optional<QRect>(const QSize& minimumOuter)>;
    // Places the frame's outer rectangle now, with the border the frame is known to have, and
    // once more when the window manager first tells the border's size, after the frame shows.
    void PlaceOuter(Placer place);

    // Asked before the frame closes; false keeps it open.
    void SetCanClose(std::function<bool()> canClose) { canClose_ = std::move(canClose); }
    // Called once the frame has closed.
    void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    // None: the tool bar and the hint bar cannot be switched off.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    void FillWindowList(QMenu* menu);
    void RememberPlacement();
    void ApplyPlacement();
    void ApplyEnabler(QAction* action, int id);

    CommandTable& commands_;
    QMdiArea* client_;
    std::map<int, QAction*> actions_;
    std::map<QMenu*, std::string> popups_;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> windowList_;
    QRect normalPlacement_;
    Placer placer_;  // kept until the window manager's border is known
    std::function<bool()> canClose_;
    std::function<void()> onClosed_;
};

}  // namespace quelt
