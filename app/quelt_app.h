#pragma once

#include <QApplication>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/command_table.h"

class QAction;
class QToolBar;

namespace quelt {

class Desktop;
class queltFrame;
class queltMDIClient;
class RunEnding;

// The application: takes the command line, builds the frame with its menu, tool bar and hint
// bar around the MDI client, opens the files named or asks for them, and posts Layout and the
// first match. Owns the Help commands and About; tells the help viewer to quit at the end.
class queltApp : public QApplication {
public:
    // `argc` and `argv` must outlive the application. Every word after the program counts as
    // a file name; Qt takes no options from them (its settings come from the environment).
    // Every modal window goes through `desktop`.
    queltApp(int& argc, char** argv, Desktop& desktop);
    ~queltApp() override;

    // InitInstance, then the message loop; the loop's result is the exit status.
    int Run();

    // Builds the client and the frame with its menu, accelerators, placement, tool bar and hint
    // bar.
    void InitMainWindow();
    // InitMainWindow, shows the frame, builds the help path, opens the command-line files and
    // posts Layout (24366) and the match (2200). False when there is no main window.
    bool InitInstance();
    // Asked when the frame is about to close; tells the help viewer to quit when it was used.
    bool CanClose();
    // SIGTERM, SIGHUP or the session manager ends the run: as Exit, every modal window cancelled.
    void EndRun();

    void CmHelp(int id);  // 2001 contents, 2002 using help, 2003 keyword search
    void CmHelpAbout();   // 2009 (commands_about.cpp)

    Desktop& GetDesktop() const { return desktop_; }
    queltFrame* Frame() const { return frame_.get(); }
    queltMDIClient* Client() const { return MdiClient; }
    CommandTable& Commands() { return commands_; }
    // The tool bar and its two comment gadgets: 2108 on the bar, 12109 made but kept off it.
    QToolBar* ToolBar() const { return ControlBar; }
    QAction* SetCommentsButton() const { return SetCommentsGadget; }
    QAction* EndCommentsButton() const { return EndCommentsGadget; }

    // The help file beside the program, and whether the help viewer must be told to quit at the
    // end: the Help buttons of the option dialogs report the help viewer's answer here.
    const std::string& HelpFile() const { return HelpFileName; }
    bool HelpUsed() const { return HelpState; }
    void NoteHelpResult(int result) { HelpState = result != 0; }

    // Called with the frame as soon as it exists, so the desktop can put its windows over it.
    std::function<void(QWidget*)> onMainWindow;

private:
    void BindCommands();
    void SetupControlBar(queltFrame* frame);

    Desktop& desktop_;
    CommandTable commands_;
    // After the command table, which its menus and buttons dispatch into: the frame goes first,
    // and with it the MDI client in its window tree.
    std::unique_ptr<queltFrame> frame_;
    queltMDIClient* MdiClient = nullptr;  // in the frame's window tree
    std::string HelpFileName;
    std::string ArgName1;
    std::string ArgName2;
    std::int16_t ArgCount = 1;  // command-line words including the program
    bool HelpState = false;
    QAction* SetCommentsGadget = nullptr;
    QAction* EndCommentsGadget = nullptr;
    QToolBar* ControlBar = nullptr;
    RunEnding* runEnding_ = nullptr;  // a child of the application

protected:
    bool event(QEvent* event) override;
};

// The name of the help file, looked for beside the executable, then in the installed data
// folder.
inline constexpr const char* kHelpFileName = "QUELTWIN.HLP";

}  // namespace quelt
