#pragma once

#include <QMdiArea>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/qt_desktop.h"
#include "report/match_layout.h"
#include "report/summary_document.h"
#include "settings/option_class.h"
#include "views/file_window.h"
#include "views/scroll_follower.h"
#include "views/summary_window.h"

namespace quelt::testing {

// The program's three windows in an MDI area over two sample files written into `folder`,
// classified and matched: file 1 and file 2 side by side above, the summary below. The file
// windows share the match's layout and follow each other as in the program.
class ViewScene {
public:
    explicit ViewScene(const QString& folder);
    ~ViewScene();

    QMdiArea& Area() { return area_; }
    queltMDIChild& File(int slot) { return *files_[slot]; }
    queltTextWindow& Summary() { return *summary_; }
    queltMDIText& SummaryFrame() { return *summaryFrame_; }
    OptionClass& Options() { return options_; }
    MatchLayout& Layout() { return layout_; }

    // Tells the windows that the display switches changed, as the Display options command does.
    void Redisplay();

    // Writes PNG pictures of file window 1 in each view mode, of the summary window and of the
    // whole area into `folder`; returns the files written.
    QStringList WriteShots(const QString& folder);

private:
    OptionClass options_;
    SummaryDocument document_;  // before the windows, which show it
    MatchResult result_;
    MatchLayout layout_;
    ScrollFollower follower_{&options_, &layout_};
    QtDesktop desktop_;
    QMdiArea area_;
    queltMDIChild* files_[2] = {nullptr, nullptr};
    queltTextWindow* summary_ = nullptr;
    queltMDIText* summaryFrame_ = nullptr;
};

}  // namespace quelt::testing
