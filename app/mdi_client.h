#pragma once

#include <QMdiArea>
#include <QRect>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/file_selection.h"
#include "engine/match_result.h"
#include "engine/match_run.h"
#include "report/match_layout.h"
#include "report/summary_document.h"
#include "settings/persistent_options.h"
#include "views/scroll_follower.h"

class QMdiSubWindow;

namespace quelt {

class CommandEnabler;
class CommandTable;
class Desktop;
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

    // Binds the client's commands and enablers into the table.
    void BindCommands(CommandTable& commands);

    // --- File selection and opening
    bool OpenFileWindow(int which);  // opens FileData's name into slot `which`
    bool SelectFile(int which);      // dialog for one file, then OpenFileWindow
    int SelectFirstOrBoth();         // -5 cancelled, 1/-1 one file, 2/-2 two files
    void CmReplaceFiles();           // 2103
    void CmReplaceFile1();           // 2101
    void CmReplaceFile2();           // 2102
    void OpenArgFile(const std::string& name);
    void OpenArgFiles(const std::string& name1, const std::string& name2);
    // Files dropped at `position` (viewport coordinates); only the first two names count.
    void EvDropFiles(const std::vector<std::string>& names, const QPoint& position);

    // --- Windows
    void CmLayout();  // 24366
    void RepaintAll() override;
    void MatchIfLoaded();  // 2200
    void CeLayout(CommandEnabler& ce);
    void CeNotSettingComments(CommandEnabler& ce);

    // --- Option and print commands (commands_options.cpp, commands_print.cpp)
    void BindOptionCommands(CommandTable& commands);
    void BindPrintCommands(CommandTable& commands);
    void CmOptionsMatch();    // 2105
    void CmOptionsDisplay();  // 2106
    void CmOptionsEditor();   // 2109
    void CmPrint();         // 24337
    void CmPrinterSetup();  // 24338
    void CePrint(CommandEnabler& ce);

    // --- View menu (commands_view.cpp)
    void BindViewCommands(CommandTable& commands);
    void CmAlignFiles();        // 2310
    void CmScrollTogether();    // 2311
    void CmHighlightChanges();  // 2312
    void CmStepDifference(bool forward);  // 2313 next, 2314 previous
    void CeStepDifference(CommandEnabler& ce);

    // --- Perform menu and Save Text (commands_*.cpp)
    void BindPerformCommands(CommandTable& commands);
    void CmMatch();         // 2100
    void CmLaunchEditor();  // 101
    void CmSetComments();   // 2108 and 12109
    void CmSaveText();      // 2107
    void CeMatch(CommandEnabler& ce);
    void CeLaunchEditor(CommandEnabler& ce);
    void CeSetComments(CommandEnabler& ce);
    void CeSaveText(CommandEnabler& ce);

    // The area the MDI windows are laid out in, in client coordinates.
    QRect ClientArea() const;
    // The MDI window of a file slot or of the summary; null when absent.
    QMdiSubWindow* FileFrame(int which) const;
    QMdiSubWindow* SummaryFrame() const;

    queltApp& App;
    std::array<queltMDIChild*, 2> FileWin{nullptr, nullptr};
    queltMDIText* SummaryChild = nullptr;
    queltTextWindow* SummaryText = nullptr;
    // The last match: what it found, and its summary, which the summary window shows and Save
    // Text and printing read.
    MatchResult LastResult;
    SummaryDocument Summary;
    PersistentOptions Options;
    // What the file windows show of LastResult side by side while it is current.
    MatchLayout Layout;
    ScrollFollower Follower{&Options.record(), &Layout};
    FileSelectionData FileData;
    bool matchDone = false;
    std::int16_t SettingComments = 0;
    Printer* ClientPrinter = nullptr;
    // The frame's last normal placement, handed over by the application before the frame goes.
    QRect FramePlacement;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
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
    // The layout goes with the result or with one of its files; the windows' rows follow.
    void ForgetLayout();
    // The file window the View commands start from: the active one, else file 1's.
    int ReferenceSide() const;
    Desktop& desktop() const;
    Printer& ThePrinter();

    // MatchHost
    void CloseFile(int slot) override;
    void ShowWaitCursor() override;
    void RestoreCursor() override;
    void ForgetResult() override;
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override;

    void CmTile(bool sideBySide);
    void CmArrangeIcons();
};

}  // namespace quelt
