#pragma once

#include <QMdiArea>
#include <QRect>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/comment_setting.h"
#include "app/file_selection.h"
#include "app/run_watch.h"
#include "engine/match_result.h"
#include "engine/match_run.h"
#include "report/match_layout.h"
#include "report/summary_document.h"
#include "settings/persistent_options.h"
#include "views/line_find.h"
#include "views/scroll_follower.h"

class QAction;
class QMdiSubWindow;
class QToolBar;

namespace quelt {

class CommandEnabler;
class CommandTable;
class Desktop;
class LineView;
class Printer;
class queltApp;
class queltMDIChild;
class queltMDIText;
class queltTextWindow;

// The MDI client: owns the settings record, the two file windows and the summary window for
// the whole run, opens files into slot 0 (file 1) or 1 (file 2) from file dialogs, the command
// line and drops, lays the windows out, and writes the frame's placement and the settings at
// the end. The commands that act on loaded files are members too (several source files).
class queltMDIClient : public QMdiArea, private MatchHost {
public:
    explicit queltMDIClient(queltApp& app);
    ~queltMDIClient() override;

    // Binds the client's commands and enablers into the table; the table is how the menus, the
    // tool bar and the keys reach the handlers below and the private ones.
    void BindCommands(CommandTable& commands);
    // The tool bar and the two gadgets that comment-setting mode swaps.
    void SetCommentGadgets(QToolBar* bar, QAction* setGadget, QAction* endGadget);

    // --- Start-up and file selection
    // Opens `name` into slot `which`, as every way of opening a file does.
    bool OpenFile(int which, const std::string& name);
    FilesChosen SelectFirstOrBoth();
    void CmReplaceFiles();  // 2103, also at start-up without names
    void CmReplaceFile1();  // 2101
    void CmReplaceFile2();  // 2102
    void OpenArgFile(const std::string& name);
    void OpenArgFiles(const std::string& name1, const std::string& name2);

    // --- Commands the application and the tests also run directly
    void CmLayout();       // 24366
    void CmSetComments();  // 2108 and 12109
    void MatchIfLoaded();  // 2200
    void RepaintAll() override;

    // --- What the client shows and holds
    // The area the MDI windows are laid out in, in client coordinates.
    QRect ClientArea() const;
    // The MDI window of a file slot or of the summary; null when absent.
    QMdiSubWindow* FileFrame(int which) const;
    QMdiSubWindow* SummaryFrame() const;
    // The file window of slot `which` and the summary's text window; null when absent.
    queltMDIChild* FileWindow(int which) const { return FileWin[which].get(); }
    queltTextWindow* SummaryWindow() const { return SummaryText; }
    // The summary of the last match, which the summary window shows and Save Text, printing
    // and Copy read.
    SummaryDocument& Summary() { return SummaryDoc; }
    // The active file or summary window; null when another window or none is active.
    LineView* ActiveLineView() const;
    // What the last Find looked for; Find Next and Find Previous look for it again.
    const FindRequest& LastFind() const { return lastFind_; }
    // The settings record of the run, which every window and dialog reads.
    OptionClass& Record() { return Options.Record(); }
    // The statuses and the summary are the result of matching the two loaded files.
    bool MatchDone() const { return matchDone; }
    bool IsSettingComments() const { return SettingComments.IsOn(); }
    // The printer object is made when a print command or its enabler first needs it.
    bool HasPrinter() const { return ClientPrinter != nullptr; }
    // The frame's last normal placement, handed over by the application before the frame goes.
    void SetFramePlacement(const QRect& placement) { FramePlacement = placement; }
    // Watches the long reads and matches: progress in the hint bar, Esc to stop.
    RunWatch& Watch() { return watch_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // A change of the system colours: the matched-line colour of the record follows the
    // window-text colour when MatchesFollowsSystem is on.
    void changeEvent(QEvent* event) override;

private:
    // Tests start from states the program passes through only briefly (tests/support).
    friend struct ClientAccess;

    // --- File selection (mdi_client.cpp, client_windows.cpp)
    bool OpenFileWindow(int which);  // opens FileData's name into slot `which`
    bool SelectFile(int which);      // dialog for one file, then OpenFileWindow
    // Files dropped at `position` (viewport coordinates); only the first two names count.
    void EvDropFiles(const std::vector<std::string>& names, const QPoint& position);
    void CeLayout(CommandEnabler& ce);
    void CeNotSettingComments(CommandEnabler& ce);

    // --- Option and print commands (commands_options.cpp, commands_print.cpp)
    void BindOptionCommands(CommandTable& commands);
    void BindPrintCommands(CommandTable& commands);
    void CmOptionsMatch();    // 2105
    void CmOptionsDisplay();  // 2106
    void CmOptionsEditor();   // 2109
    void CmPrint();           // 24337
    void CmPrinterSetup();    // 24338
    void CePrint(CommandEnabler& ce);

    // --- View menu (commands_view.cpp)
    void BindViewCommands(CommandTable& commands);
    void CmAlignFiles();                  // 2310
    void CmScrollTogether();              // 2311
    void CmHighlightChanges();            // 2312
    void CmStepDifference(bool forward);  // 2313 next, 2314 previous
    void CeStepDifference(CommandEnabler& ce);

    // --- Perform menu and Save Text (commands_*.cpp)
    void BindPerformCommands(CommandTable& commands);
    void CmMatch();            // 2100
    void CmLaunchEditor();     // 101
    void CmSaveText();         // 2107
    void CmSaveDifferences();  // 2320, enabled as Save Text is
    void CeMatch(CommandEnabler& ce);
    void CeLaunchEditor(CommandEnabler& ce);
    void CeSetComments(CommandEnabler& ce);
    void CeSaveText(CommandEnabler& ce);

    // --- Edit menu (commands_edit.cpp): on the active file or summary window
    void BindEditCommands(CommandTable& commands);
    void CmCopy();          // 2300
    void CmSelectAll();     // 2301
    void CmFind();          // 2302
    void CmFindNext();      // 2303
    void CmFindPrevious();  // 2304
    void FindAgain(FindDirection direction);

    void SetupWindow();
    void DropAt(QDropEvent* event, const QPoint& position);
    void RunMatchNow();
    // Takes the file window out of `slot` and destroys it; false when the slot was empty.
    bool DiscardFileWindow(int slot);
    void ResetStatuses(int which);
    // Replacing one file of a finished match: the other file's statuses and the summary go.
    void ForgetMatchBeside(int replaced);
    void CmReplaceFile(int which);
    // After "Unable to open" for a command-line name: false when the user cancelled.
    bool GoOnAfterUnopened(const std::string& name);
    void ClearSummary();
    Desktop& GetDesktop() const;
    // The layout goes with the result or with one of its files; the windows' rows follow.
    void ForgetLayout();
    // The file window the View commands start from: the active one, else file 1's.
    int ReferenceSide() const;
    Printer& ThePrinter();

    // MatchHost
    void CloseFile(int slot) override;
    void ShowWaitCursor() override;
    void RestoreCursor() override;
    void ForgetResult() override;
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override;
    bool MatchProgress(std::uint64_t done, std::uint64_t total) override;

    void CmTile(bool sideBySide);
    void CmArrangeIcons();

    queltApp& App;
    // Declared before the windows, which read it until they go: the record outlives them and
    // saves every setting last.
    PersistentOptions Options;
    FileSelectionData FileData;
    bool matchDone = false;
    CommentSetting SettingComments;
    std::unique_ptr<Printer> ClientPrinter;
    // What the file windows show of LastResult side by side while it is current; the windows
    // read it until they go.
    MatchLayout Layout;
    ScrollFollower Follower{&Options.Record(), &Layout};
    std::array<std::unique_ptr<queltMDIChild>, 2> FileWin;
    // The last match: what it found, and its summary.
    MatchResult LastResult;
    SummaryDocument SummaryDoc;
    std::unique_ptr<queltMDIText> SummaryChild;
    queltTextWindow* SummaryText = nullptr;  // inside SummaryChild; shows SummaryDoc
    QRect FramePlacement;
    FindRequest lastFind_;
    RunWatch watch_;
};

}  // namespace quelt
