// The client's dealings with its three MDI windows: creating the summary, opening, replacing
// and closing file windows, resetting marks, repainting and running the match.
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <new>

#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/pictures.h"
#include "app/quelt_app.h"
#include "app/quit_after_result.h"
#include "app/resource_tables.h"
#include "app/timings.h"
#include "engine/comment_classifier.h"
#include "platform/qt_text.h"
#include "report/difference_rows.h"
#include "report/summary_writer.h"
#include "views/file_window.h"
#include "views/summary_window.h"

namespace quelt {

namespace {
// A window caption holds at most 83 characters.
constexpr std::size_t kMaxCaption = 83;

// The window menu of an MDI window shows the hints of the system commands in the hint bar.
void GiveSystemMenuHints(QMdiSubWindow* window, queltApp& app) {
    QMenu* menu = window->systemMenu();
    if (!menu) return;
    QObject::connect(menu, &QMenu::hovered, menu, [&app](QAction* action) {
        if (app.Frame()) app.Frame()->ShowHint(action->statusTip());
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [&app] {
        if (app.Frame()) app.Frame()->ShowHint({});
    });
    static const std::pair<const char*, int> kHints[] = {{"Restore", 61728},  {"Move", 61456},
                                                         {"Size", 61440},     {"Minimize", 61472},
                                                         {"Maximize", 61488}, {"Close", 61536}};
    for (QAction* action : menu->actions()) {
        const QString text = action->text().remove('&');
        for (const auto& [name, id] : kHints)
            if (text.startsWith(name)) action->setStatusTip(QString::fromStdString(HintString(id)));
    }
}
}  // namespace

void queltMDIClient::SetupWindow() {
    SummaryText = new queltTextWindow(&Options.Record(), GetDesktop());
    SummaryText->ShowDocument(&SummaryDoc);
    SummaryChild = std::make_unique<queltMDIText>(SummaryText);
    SummaryChild->setWindowTitle("Match Summary");
    SummaryChild->setWindowIcon(AppIcon());
    addSubWindow(SummaryChild.get());
    SummaryChild->SetupWindow();
    GiveSystemMenuHints(SummaryChild.get(), App);
    SummaryChild->show();
}

QMdiSubWindow* queltMDIClient::FileFrame(int which) const { return FileWin[which].get(); }

QMdiSubWindow* queltMDIClient::SummaryFrame() const { return SummaryChild.get(); }

bool queltMDIClient::OpenFileWindow(int which) {
    CloseFile(which);
    std::string caption = std::to_string(which + 1) + ": " + FileData.FileName;
    if (caption.size() > kMaxCaption) {
        // Cut at a character's start, so that a name in UTF-8 keeps no half character.
        std::size_t cut = kMaxCaption;
        while (cut > 0 && (static_cast<unsigned char>(caption[cut]) & 0xC0) == 0x80) --cut;
        caption.resize(cut);
    }

    try {
        FileWin[which] =
            std::make_unique<queltMDIChild>(FileData.FileName, &Options.Record(), GetDesktop());
        queltMDIChild* window = FileWin[which].get();
        window->ShowLayout(&Layout, which);
        window->onScrolled = [this, which] {
            if (FileWin[which] && FileWin[1 - which])
                Follower.Follow(*FileWin[which], which, *FileWin[1 - which]);
        };
        window->setWindowIcon(FileIcon());
        window->setWindowTitle(DisplayText(caption));
        addSubWindow(window);
        // This load and every reread of the file are watched.
        const Activity reading = which == 0 ? Activity::ReadingFile1 : Activity::ReadingFile2;
        window->store.readProgress = [this, reading](std::uint64_t done, std::uint64_t total) {
            return watch_.Report(reading, done, total);
        };
        // Loads the file; a file that cannot be used is reported by the window itself.
        {
            WatchedRun run(watch_);
            window->SetupWindow();
        }
        if (window->store.lastIndex == -1) {
            DiscardFileWindow(which);
            return false;
        }
        GiveSystemMenuHints(window, App);
        ClassifyComments(window->store, Options.Record());
        window->show();
        window->Refresh();
        return true;
    } catch (const std::exception&) {
        // A window that was built is in its slot.
        DiscardFileWindow(which);
        GetDesktop().MessageBox("Insufficient memory to create new window", kAppName,
                                MessageStyle::OkExclamation);
        return false;
    }
}

void queltMDIClient::ResetStatuses(int which) {
    if (FileWin[which]) FileWin[which]->store.ResetStatuses();
}

void queltMDIClient::ClearSummary() {
    SummaryDoc.lines.clear();
    // The window's selection belonged to the lines that went.
    if (SummaryText) SummaryText->LinesChanged();
}

void queltMDIClient::RepaintAll() {
    if (!FileWin[0] || !FileWin[1] || !SummaryChild) return;
    FileWin[0]->Refresh();
    FileWin[1]->Refresh();
    SummaryText->Refresh();
    viewport()->repaint();
}

bool queltMDIClient::DiscardFileWindow(int slot) {
    std::unique_ptr<queltMDIChild> window = std::move(FileWin[slot]);
    if (!window) return false;
    ForgetLayout();
    removeSubWindow(window.get());
    return true;
}

void queltMDIClient::CloseFile(int slot) {
    if (DiscardFileWindow(slot)) matchDone = false;
}

void queltMDIClient::ForgetResult() {
    ClearSummary();
    ForgetLayout();
}

void queltMDIClient::ForgetLayout() {
    if (!Layout.Current()) return;
    Layout.Forget();
    for (const std::unique_ptr<queltMDIChild>& window : FileWin)
        if (window) window->UpdateScrollRange();
}

void queltMDIClient::PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                                   const OptionClass& options) {
    Layout.Present(result, file1, file2);
    WriteSummary(result, file1, file2, options, SummaryDoc);
    FillDifferenceRows(result, 0, file1);
    FillDifferenceRows(result, 1, file2);
    if (SummaryText) SummaryText->LinesChanged();
}

bool queltMDIClient::MatchProgress(std::uint64_t done, std::uint64_t total) {
    return watch_.Report(Activity::Matching, done, total);
}

void queltMDIClient::RunMatchNow() {
    ReportStage("match started");
    {
        WatchedRun run(watch_);
        RunMatch(FileWin[0]->store, FileWin[1]->store, Options.Record(), matchDone, LastResult,
                 *this);
    }
    // Once the events the run left behind (repaints among them) are handled.
    if (TimingsWanted()) QTimer::singleShot(0, this, [] { ReportStage("result shown"); });
    if (matchDone) QuitAfterResultIfAsked(window());
}

}  // namespace quelt
