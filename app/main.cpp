/*
 * Starts the program: it answers --help or --version on the console, or else builds the desktop
 * and the application and runs it. Only the first argument is checked for these two words.
 */
#include <cstdio>
#include <cstring>

#include "app/main_frame.h"
#include "app/project_rc_version.h"
#include "app/quelt_app.h"
#include "app/timings.h"
#include "platform/qt_desktop.h"

namespace {

// The version stamp of the program's own version block, without its trailing blank.
std::string VersionStamp() {
    quelt::ProjectRCVersion version;
    const char* text = nullptr;
    if (!version.GetProductVersion(text)) return "unknown";
    // Copied into a string of its own, so that the trailing blanks can be cut off and the stamp
    // outlives the local version object.
    std::string stamp = text;
    while (!stamp.empty() && stamp.back() == ' ') stamp.pop_back();
    return stamp;
}

}  // namespace

int main(int argc, char** argv) {
    quelt::NoteProgramStart();
    // These two words come before any file name and end the program at once.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "Usage: queltwin [FILE1 [FILE2]]\n"
            "Compares two text files side by side, line by line, and lists the differences.\n"
            "  queltwin              file dialogs ask for both files\n"
            "  queltwin FILE1        opens FILE1; a dialog asks for the second file\n"
            "  queltwin FILE1 FILE2  opens and matches both files\n"
            "  queltwin --help       shows this text\n"
            "  queltwin --version    shows the program's version\n"
            "Settings: queltwin.ini in $XDG_CONFIG_HOME (else ~/.config).\n"
            "Not compared: the rest of a line after a NUL character, and everything after a\n"
            "Ctrl-Z character, which ends the file; files that differ only there match.\n");
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("queltwin %s\n", VersionStamp().c_str());
        return 0;
    }
    // The desktop is made before the application and so destroyed after it, which keeps the
    // reference the application is given valid throughout.
    quelt::QtDesktop desktop;
    quelt::queltApp app(argc, argv, desktop);
    // Set before Run, so that the desktop learns its parent window as soon as the application
    // reports one.
    app.onMainWindow = [&desktop](QWidget* frame) { desktop.SetParent(frame); };
    return app.Run();
}
