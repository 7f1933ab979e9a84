/*
 * Keeps the comment-setting mode and its tool bar gadgets in step; Begin and End do nothing when
 * the mode already stands as asked.
 */
#include "app/comment_setting.h"

#include <QAction>
#include <QToolBar>

namespace quelt {

void CommentSetting::SetGadgets(QToolBar* bar, QAction* setGadget, QAction* endGadget) {
    bar_ = bar;
    setGadget_ = setGadget;
    endGadget_ = endGadget;
}

void CommentSetting::Begin() {
    if (on_) return;
    on_ = true;
    Swap(setGadget_, endGadget_);
}

void CommentSetting::End() {
    if (!on_) return;
    on_ = false;
    Swap(endGadget_, setGadget_);
}

void CommentSetting::Swap(QAction* hidden, QAction* shown) {
    if (bar_ == nullptr || hidden == nullptr || shown == nullptr) return;
    // Insert before removing: the hidden gadget marks the place and must still be on the bar.
    bar_->insertAction(hidden, shown);
    bar_->removeAction(hidden);
}

}  // namespace quelt
