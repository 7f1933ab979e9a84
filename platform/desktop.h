#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/print_settings.h"
#include "platform/types/colour.h"
#include "platform/types/font_desc.h"

namespace quelt {

// The buttons and icon of a message box.
enum class MessageStyle {
    Ok,             // OK, no icon
    OkExclamation,  // OK with the exclamation icon: a warning
    YesNoQuestion,  // Yes and No with the question icon
    OkCancel,       // OK and Cancel, no icon
};

enum class MessageAnswer { Ok, Cancel, Yes, No };

// One entry of a file dialog's filter list: the text shown and its patterns ("*.c;*.h").
struct FileFilter {
    std::string text;
    std::string patterns;
    bool programsOnly = false;  // of the files the patterns match, only those one may run
};

struct FileDialogRequest {
    std::string caption;  // empty: the platform's default caption
    std::vector<FileFilter> filters;
    int filterIndex = 0;  // 0-based entry shown first
    std::string initialName;
    // Added to a name typed without one ("txt"); with several filters in a save dialog, the
    // extension of the first pattern of the filter chosen, once the user chooses one.
    std::string defaultExtension;
    bool multiSelect = false;
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool overwritePrompt = false;
};

struct FileDialogResult {
    std::vector<std::string> paths;  // full paths, in the order chosen; never empty
    int filterIndex = 0;             // 0-based entry the user left the dialog with
};

// What the help viewer is asked to do.
enum class HelpCommand { Contents, PartialKey, HelpOnHelp, Context, Quit };

// A modal dialog of the program's own (an option dialog), handed to the desktop to run, so that
// in tests a script answers it instead of a user.
class ModalDialog {
public:
    virtual ~ModalDialog() = default;
    // Runs the dialog modally and returns its result: kIdOk or kIdCancel.
    virtual int RunModal() = 0;
};

// The results of a modal dialog, the old button ids.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Every modal window and every hand-over to the outside world goes through here, so that the
// program's logic runs in tests against a scripted desktop and never opens a window there.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual MessageAnswer MessageBox(const std::string& text, const std::string& caption,
                                     MessageStyle style) = 0;

    // Empty: cancelled.
    virtual std::optional<FileDialogResult> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> SaveFile(const FileDialogRequest& request) = 0;

    // The colour chooser, offering and editing the sixteen custom colours. Empty: cancelled.
    virtual std::optional<Colour> ChooseColour(Colour initial,
                                               std::array<Colour, 16>& customColours) = 0;

    // The font chooser, starting from the given font (or the default one). Empty: cancelled.
    virtual std::optional<FontDesc> ChooseFont(const std::optional<FontDesc>& initial) = 0;

    // The help viewer on a help file. Returns nonzero when it could act; a missing help file is
    // reported by the viewer itself and gives 0. `key` is used by PartialKey, `context` by Context.
    virtual int Help(const std::string& helpFile, HelpCommand command, unsigned long context = 0,
                     const std::string& key = {}) = 0;

    // Starts a program detached with an argument list, never through a shell. False when it
    // could not be started.
    virtual bool Launch(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // The system colours of windows: their text and their background.
    virtual Colour WindowTextColour() const = 0;
    virtual Colour WindowColour() const = 0;
    // The system colours of selected lines: their text and their background.
    virtual Colour HighlightTextColour() const = 0;
    virtual Colour HighlightColour() const = 0;

    // Puts text (UTF-8) on the system clipboard.
    virtual void SetClipboardText(const std::string& text) = 0;

    // The system's warning sound: nothing happened where the user expected something.
    virtual void Beep() {}

    // Runs one of the program's own dialogs; the desktop of the running program just runs it.
    virtual int RunDialog(ModalDialog& dialog) { return dialog.RunModal(); }

    // --- Printing. The defaults describe a desktop without printers and open nothing.

    // Fills `settings` with the system's default printer; false when the desktop has no printer
    // at all. Printing to a PDF file counts as a printer.
    virtual bool DefaultPrinter(PrinterSettings& settings) {
        (void)settings;
        return false;
    }
    // The print dialog: printer, page range within `info`, copies. True when the user chose to
    // print; `settings` then holds the choices, otherwise it is left alone.
    virtual bool PrintDialog(PrinterSettings& settings, const PrintDialogInfo& info) {
        (void)settings;
        (void)info;
        return false;
    }
    // The printer set-up dialog: printer, paper, orientation. True on OK, with the choices in
    // `settings`; otherwise it is left alone.
    virtual bool PrintSetupDialog(PrinterSettings& settings) {
        (void)settings;
        return false;
    }
    // Shows the "Printing" dialog with its Cancel button for the job `document` on `printer`;
    // it closes when the result is destroyed. Null: no dialog, the job cannot be cancelled.
    virtual std::unique_ptr<PrintProgress> PrintingDialog(const std::string& document,
                                                          const std::string& printer) {
        (void)document;
        (void)printer;
        return nullptr;
    }
};

}  // namespace quelt
