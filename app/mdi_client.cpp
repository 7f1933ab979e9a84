/*
 * Connects the ways of choosing files with the two file slots, and arranges the windows in the
 * workspace. A dialog, the command line or a drop leaves a name in the shared FileData, and
 * OpenFileWindow then opens it into slot 0 or 1. Handlers that replace files note matchDone before
 * opening, and afterwards clear the statuses and summary that no longer fit the loaded pair.
 * Layout and tiling place the MDI windows in viewport coordinates, the same coordinates that
 * decide which slot a drop goes to.
 */
#include "app/mdi_client.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/quelt_app.h"
#include "app/resource_tables.h"
#include "app/window_geometry.h"
#include "platform/printer.h"
#include "views/file_window.h"
#include "views/summary_window.h"

namespace quelt {

queltMDIClient::queltMDIClient(queltApp& app)
    : App(app), Options(app.GetDesktop().WindowTextColour()), watch_([this](const QString& hint) {
          // The client is built before the frame, so the frame is looked up at each hint and may
          // still be absent.
          if (App.Frame()) App.Frame()->ShowHint(hint);
      }) {
    setObjectName("mdiClient");
    // The empty workspace is white, not the system's workspace colour.
    setBackground(QBrush(Qt::white));
    // A drop can arrive at the area itself or at its viewport; dropEvent handles the first and
    // viewportEvent the second.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    FileData.FileMustExist = true;
    FileData.Filters = OpenFileFilters();
    SetupWindow();
}

// The members then go in the reverse order of their declaration: the windows and the printer
// first, the settings record last, which saves every setting.
queltMDIClient::~queltMDIClient() {
    setAcceptDrops(false);
    // Saved with every other setting when Options goes.
    Options.SetWindowSize(StoredPlacement(FramePlacement));
    // A window that goes first must not make the other follow it.
    for (const std::unique_ptr<queltMDIChild>& window : FileWin)
        if (window) window->onScrolled = nullptr;
}

void queltMDIClient::SetCommentGadgets(QToolBar* bar, QAction* setGadget, QAction* endGadget) {
    SettingComments.SetGadgets(bar, setGadget, endGadget);
}

Desktop& queltMDIClient::GetDesktop() const { return App.GetDesktop(); }

void queltMDIClient::BindCommands(CommandTable& commands) {
    const auto notSetting = [this](CommandEnabler& ce) { CeNotSettingComments(ce); };
    commands.Bind(
        CM_REPLACEFILES, [this] { CmReplaceFiles(); }, notSetting);
    commands.Bind(
        CM_REPLACEFILE1, [this] { CmReplaceFile1(); }, notSetting);
    commands.Bind(
        CM_REPLACEFILE2, [this] { CmReplaceFile2(); }, notSetting);
    commands.Bind(
        CM_LAYOUT, [this] { CmLayout(); }, [this](CommandEnabler& ce) { CeLayout(ce); });
    // Bound without an enabler: the application executes it at start-up after CM_LAYOUT, and
    // MatchIfLoaded itself does nothing unless both slots are filled.
    commands.Bind(CM_MATCHIFLOADED, [this] { MatchIfLoaded(); });
    BindOptionCommands(commands);
    BindPrintCommands(commands);
    BindPerformCommands(commands);
    BindEditCommands(commands);
    BindViewCommands(commands);

    // The platform's window commands.
    const auto anyWindow = [this](CommandEnabler& ce) { ce.Enable(!subWindowList().isEmpty()); };
    commands.Bind(
        CM_CASCADE, [this] { cascadeSubWindows(); }, anyWindow);
    commands.Bind(
        CM_TILE, [this] { CmTile(true); }, anyWindow);
    commands.Bind(
        CM_TILEHORIZONTAL, [this] { CmTile(false); }, anyWindow);
    commands.Bind(
        CM_ARRANGEICONS, [this] { CmArrangeIcons(); }, anyWindow);
}

// The summary window is not tested here; CmLayout checks for it, and for both files again, because
// it can also be called directly.
void queltMDIClient::CeLayout(CommandEnabler& ce) { ce.Enable(FileWin[0] && FileWin[1]); }

void queltMDIClient::CeNotSettingComments(CommandEnabler& ce) {
    ce.Enable(!SettingComments.IsOn());
}

// --- File selection

bool queltMDIClient::OpenFile(int which, const std::string& name) {
    FileData.FileName = name;
    return OpenFileWindow(which);
}

bool queltMDIClient::SelectFile(int which) {
    FileData.FileName.clear();
    FileData.FilterIndex = Options->LastUsedFileType;
    QvFileOpenDialog dialog(GetDesktop(), FileData,
                            which == 0 ? kSelectFirstCaption : kSelectSecondCaption);
    // Cancelling leaves the remembered file type as it was. Callers get the same false as for a
    // file that could not be opened.
    if (!dialog.Execute()) return false;
    Options->LastUsedFileType = static_cast<std::int16_t>(FileData.FilterIndex);
    return OpenFileWindow(which);
}

// Whether two names can be picked depends on FileData.AllowMultiSelect, which the caller sets
// beforehand.
FilesChosen queltMDIClient::SelectFirstOrBoth() {
    FileData.FileName.clear();
    FileData.FilterIndex = Options->LastUsedFileType;
    QvFileOpenDialog dialog(GetDesktop(), FileData, kSelectFirstOrBothCaption);
    if (!dialog.Execute()) return FilesChosen::Cancelled;
    Options->LastUsedFileType = static_cast<std::int16_t>(FileData.FilterIndex);
    // The dialog hands back full paths, so names with blanks need no splitting.
    const std::vector<std::string> names = FileData.FileNames;
    FileData.FileName = names[0];
    const bool first = OpenFileWindow(0);
    if (names.size() < 2) return first ? FilesChosen::OneOpened : FilesChosen::OneFailed;
    // The second name is opened even when the first failed, and further names are ignored.
    FileData.FileName = names[1];
    const bool second = OpenFileWindow(1);
    return first && second ? FilesChosen::TwoOpened : FilesChosen::TwoNotBothOpened;
}

void queltMDIClient::CmReplaceFiles() {
    const bool wasDone = matchDone;
    FileData.AllowMultiSelect = true;
    const FilesChosen result = SelectFirstOrBoth();
    // Switched off again at once, because SelectFile uses the same FileData and must offer a
    // single choice, as it may just below.
    FileData.AllowMultiSelect = false;
    if (result != FilesChosen::Cancelled) {
        if (result == FilesChosen::OneOpened) SelectFile(1);
        // Both sides are reset even if the second dialog is cancelled: slot 0 then holds a new
        // file beside the old one in slot 1, whose statuses came from the former pair.
        if (wasDone) {
            ResetStatuses(0);
            ResetStatuses(1);
            ClearSummary();
        }
    }
    RepaintAll();
}

void queltMDIClient::CmReplaceFile1() { CmReplaceFile(0); }

void queltMDIClient::CmReplaceFile2() { CmReplaceFile(1); }

void queltMDIClient::CmReplaceFile(int which) {
    const bool wasDone = matchDone;
    // A cancelled dialog or a failed open leaves the finished match in place.
    if (SelectFile(which) && wasDone) ForgetMatchBeside(which);
    RepaintAll();
}

void queltMDIClient::ForgetMatchBeside(int replaced) {
    // Only the other slot needs resetting, as the replaced one has just been opened afresh: 1 - 0
    // gives slot 1, 1 - 1 gives slot 0.
    ResetStatuses(1 - replaced);
    ClearSummary();
}

// "Unable to open" offers OK and Cancel: Cancel skips the file dialog that would follow.
bool queltMDIClient::GoOnAfterUnopened(const std::string& name) {
    return GetDesktop().MessageBox("Unable to open", name, MessageStyle::OkCancel) !=
           MessageAnswer::Cancel;
}

void queltMDIClient::OpenArgFile(const std::string& name) {
    FileData.FileName = name;
    if (OpenFileWindow(0)) {
        SelectFile(1);
        return;
    }
    // The second file is asked for only once a first one has been opened.
    if (GoOnAfterUnopened(name) && SelectFile(0)) SelectFile(1);
}

void queltMDIClient::OpenArgFiles(const std::string& name1, const std::string& name2) {
    FileData.FileName = name1;
    if (OpenFileWindow(0)) {
        FileData.FileName = name2;
        if (!OpenFileWindow(1) && GoOnAfterUnopened(name2)) SelectFile(1);
        return;
    }
    // If the first name fails, the second is not tried; both files are then chosen in dialogs.
    if (GoOnAfterUnopened(name1) && SelectFile(0)) SelectFile(1);
}

void queltMDIClient::EvDropFiles(const std::vector<std::string>& names, const QPoint& position) {
    if (names.empty()) return;
    const std::size_t count = std::min<std::size_t>(names.size(), 2);
    FileData.FileName = names[0];
    const bool wasDone = matchDone;
    if (count == 1) {
        int slot = 0;
        // A single file fills the first empty slot; the drop point matters only when both are
        // taken.
        if (!FileWin[0]) {
            slot = 0;
        } else if (!FileWin[1]) {
            slot = 1;
        } else {
            // The client's own window under the drop point decides.
            QWidget* under = viewport()->childAt(position);
            while (under && under->parentWidget() != viewport()) under = under->parentWidget();
            // childAt gives the innermost widget, so the loop climbs to the viewport's direct
            // child, which is the MDI window. Only file 2's window selects slot 1; file 1's, the
            // summary's or the bare workspace selects slot 0.
            slot = (under && under == FileFrame(1)) ? 1 : 0;
        }
        if (OpenFileWindow(slot) && wasDone) ForgetMatchBeside(slot);
    } else {
        const bool first = OpenFileWindow(0);
        FileData.FileName = names[1];
        const bool second = OpenFileWindow(1);
        if (wasDone) {
            // If neither file opened, the old match stays. If just one did, the statuses of the
            // other slot go too, provided it still has a window; if both did, there are no old
            // statuses left to reset.
            if (first || second) ClearSummary();
            if (first && !second && FileWin[1]) ResetStatuses(1);
            if (second && !first && FileWin[0]) ResetStatuses(0);
        }
    }
    RepaintAll();
}

void queltMDIClient::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void queltMDIClient::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void queltMDIClient::dropEvent(QDropEvent* event) {
    // This position is relative to the whole area, so it is mapped to the viewport before the
    // window under it is sought.
    DropAt(event, viewport()->mapFrom(this, event->position().toPoint()));
}

bool queltMDIClient::viewportEvent(QEvent* event) {
    // Handled here because the base class would pass the viewport's drop on to dropEvent, which
    // would map an already viewport-relative position a second time.
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        DropAt(drop, drop->position().toPoint());
        return true;
    }
    return QMdiArea::viewportEvent(event);
}

void queltMDIClient::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && Options->MatchesFollowsSystem)
        Options->LineColour[1] = GetDesktop().WindowTextColour();
    QMdiArea::changeEvent(event);
}

// `position` is in the viewport's coordinates, where the MDI windows live.
void queltMDIClient::DropAt(QDropEvent* event, const QPoint& position) {
    std::vector<std::string> names;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
    // Links that are not local files are skipped, so a web link dropped with one file counts as a
    // single name. With no local file the drop is not accepted.
    if (names.empty()) return;
    event->acceptProposedAction();
    EvDropFiles(names, position);
}

// --- Windows

QRect queltMDIClient::ClientArea() const { return viewport()->rect(); }

void queltMDIClient::CmLayout() {
    QMdiSubWindow* summary = SummaryFrame();
    QMdiSubWindow* file1 = FileFrame(0);
    QMdiSubWindow* file2 = FileFrame(1);
    if (!file1 || !file2 || !summary) return;
    // Restoring one window must not hand the maximised state on to the next one.
    const bool keep = testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    for (QMdiSubWindow* w : {summary, file1, file2})
        if (w->isMinimized() || w->isMaximized()) w->showNormal();
    setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keep);
    const LayoutRects rects = LayoutFor(ClientArea());
    summary->setGeometry(rects.summary);
    file1->setGeometry(rects.file1);
    file2->setGeometry(rects.file2);
    if (QWidget* frame = window()) frame->update();
}

void queltMDIClient::CmTile(bool sideBySide) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized() && w->isVisible()) windows.push_back(w);
    // The enabler counts minimised and hidden windows too, so the command can run with nothing to
    // tile.
    if (windows.isEmpty()) return;
    const QRect area = ClientArea();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        if (w->isMaximized()) w->showNormal();
        if (sideBySide) {
            // Each window ends where the next begins, so rounding leaves no gaps: three windows in
            // a width of 100 have edges at 0, 33, 66 and 100, and the last is one pixel wider.
            const int x = area.width() * i / n, next = area.width() * (i + 1) / n;
            w->setGeometry(area.left() + x, area.top(), next - x, area.height());
        } else {
            const int y = area.height() * i / n, next = area.height() * (i + 1) / n;
            w->setGeometry(area.left(), area.top() + y, area.width(), next - y);
        }
    }
}

void queltMDIClient::CmArrangeIcons() {
    int x = 0;
    const QRect area = ClientArea();
    for (QMdiSubWindow* w : subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized()) continue;
        const QSize size = w->size();
        // QRect::bottom() is the last row inside the rectangle, hence the 1. In an area 480 high
        // starting at 0, an icon 30 high goes to 479 + 1 - 30 = 450.
        w->move(area.left() + x, area.bottom() + 1 - size.height());
        x += size.width();
    }
}

void queltMDIClient::MatchIfLoaded() {
    if (!FileWin[0] || !FileWin[1]) return;
    RunMatchNow();
}

// Qt stacks override cursors, so each call needs its own RestoreCursor, or the wait cursor stays.
void queltMDIClient::ShowWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

void queltMDIClient::RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace quelt
