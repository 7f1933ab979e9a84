#pragma once

class QAction;
class QToolBar;

namespace quelt {

// Comment-setting mode (Perform > Set Comments): while it is on, clicks in the file windows mark
// and unmark comment lines. The mode carries its two tool bar gadgets with it: while it is on,
// the End gadget (12109) stands where the Set Comments gadget (2108) stood.
class CommentSetting {
public:
    // The tool bar and the two gadgets, once the bar is built; before that nothing is swapped.
    void SetGadgets(QToolBar* bar, QAction* setGadget, QAction* endGadget);

    bool IsOn() const { return on_; }
    // Each swaps the gadgets when the mode changes.
    void Begin();
    void End();

private:
    // Puts `shown` where `hidden` stands on the bar and takes `hidden` off it.
    void Swap(QAction* hidden, QAction* shown);

    bool on_ = false;
    QToolBar* bar_ = nullptr;
    QAction* setGadget_ = nullptr;
    QAction* endGadget_ = nullptr;
};

}  // namespace quelt
