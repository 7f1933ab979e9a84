#pragma once

#include <QApplication>
#include <cstdint>
#include <functional>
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

    // Builds the client and the frame with its menu, accelerators, placement, tool bar and hint bar.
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
    void SetupControlBar(queltFrame* frame);

    Desktop& GetDesktop() const { return desktop_; }
    queltFrame* Frame() const { return frame_; }
    CommandTable& Commands() { return commands_; }

    // Called with the frame as soon as it exists, so the desktop can put its windows over it.
    std::function<void(QWidget*)> onMainWindow;

    queltMDIClient* MdiClient = nullptr;
    std::string HelpFileName;
    std::string ArgName1;
    std::string ArgName2;
    std::int16_t ArgCount = 1;  // command-line words including the program
    std::int16_t HelpState = 0; // nonzero: the help viewer must be told to quit at the end
    QAction* SetCommentsGadget = nullptr;  // tool bar button 2108
    QAction* EndCommentsGadget = nullptr;  // button 12109, made but kept off the bar
    QToolBar* ControlBar = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void BindCommands();

    Desktop& desktop_;
    CommandTable commands_;
    RunEnding* runEnding_ = nullptr;
    queltFrame* frame_ = nullptr;
};

// The name of the help file, looked for beside the executable, then in the installed data
// folder.
inline constexpr const char* kHelpFileName = "QUELTWIN.HLP";

}  // namespace quelt
