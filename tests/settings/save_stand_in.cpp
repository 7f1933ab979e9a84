// Does what the desktop program does with its settings at the end of a run, and nothing else:
// loads them when the client's record is built, changes them as a session would, hands over the
// window placement and saves everything as the record goes.
// Usage: save_stand_in SETTINGS_FILE [--marked]
// With --marked it raises SIGSTOP just before the save and just after it, so that a tracer can
// tell the system calls of the save from the rest of the run.
#include <csignal>
#include <string>

#include "settings/persistent_options.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const bool marked = argc > 2 && std::string(argv[2]) == "--marked";
    {
        quelt::PersistentOptions options(quelt::MakeColour(0, 0, 0), argv[1]);
        quelt::OptionClass& o = options.Record();
        o.LookAhead = 40;
        o.TabSize = 4;
        o.ExpandTabs = 1;
        o.IgnoreBlankLines = 1;
        o.Specific[4] = 1;
        o.Value[0] = "REM";
        o.Use[0] = 1;
        o.SyncCustomStrings();
        o.Custcol[3] = 255;
        o.FilesFont = quelt::FontDesc{};
        o.FilesFont->faceName = "Mono";
        o.FilesFont->height = -13;
        o.Name = "vim";
        o.LaunchBoth = 1;
        o.LaunchSelected = 0;
        options.SetWindowSize("10 20 640 480");
        if (marked) std::raise(SIGSTOP);
    }
    if (marked) std::raise(SIGSTOP);
    return 0;
}
