#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quelt {

// A desktop for tests: every call is recorded, and every modal window or hand-over must have
// been queued with its answer, in the order the program will ask. A call that does not match the
// head of the queue, or finds it empty, is an error; so is an answer still queued at Verify() or
// destruction. Errors are collected and also handed to `onError` (a test sets it to ADD_FAILURE
// or QFAIL's equivalent) as soon as they happen.
class ScriptedDesktop : public Desktop {
public:
    enum class Kind {
        MessageBox,
        OpenFile,
        SaveFile,
        ChooseColour,
        ChooseFont,
        Help,
        Launch,
        PrintDialog,
        PrintSetup,
        Printing,
        Dialog
    };

    // One call as the program made it.
    struct Call {
        Kind kind = Kind::MessageBox;
        std::string text;     // message text, help file, program
        std::string caption;  // message caption, help key
        MessageStyle style = MessageStyle::Ok;
        FileDialogRequest request;
        Colour colour = 0;  // initial colour of the colour chooser
        std::optional<FontDesc> font;
        HelpCommand helpCommand = HelpCommand::Contents;
        unsigned long helpContext = 0;
        std::vector<std::string> arguments;
        PrinterSettings printer;  // the print dialogs: the settings they were shown
        PrintDialogInfo printInfo;
    };

    ScriptedDesktop() = default;
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;
    ~ScriptedDesktop() override;

    // Queue the next answers. A non-empty `text` or `caption` must match the call exactly.
    void ExpectMessageBox(MessageAnswer answer, std::string text = {}, std::string caption = {});
    void ExpectOpenFile(std::optional<FileDialogResult> answer);
    void ExpectSaveFile(std::optional<FileDialogResult> answer);
    // The chooser also leaves `customColours` (when given) in the caller's array, as a user would
    // who defined them, even when it is cancelled.
    void ExpectChooseColour(std::optional<Colour> answer,
                            std::optional<std::array<Colour, 16>> customColours = {});
    void ExpectChooseFont(std::optional<FontDesc> answer);
    void ExpectHelp(int answer);
    void ExpectLaunch(bool answer);
    // The print and printer set-up dialogs: `ok` is print or OK; `choose` makes the user's
    // choices in the settings shown, and they are kept only when `ok`.
    void ExpectPrintDialog(bool ok, std::function<void(PrinterSettings&)> choose = {});
    void ExpectPrintSetup(bool ok, std::function<void(PrinterSettings&)> choose = {});
    // The "Printing" dialog of one job; Cancel is pressed when page `cancelAtPage` (0: never)
    // comes up.
    void ExpectPrinting(int cancelAtPage = 0);
    // One of the program's own dialogs; `script` acts on it as the user would and returns its
    // result (kIdOk or kIdCancel).
    void ExpectDialog(std::function<int(ModalDialog&)> script);

    // The default printer the desktop reports; empty: no printer at all. At first a PDF file.
    void SetDefaultPrinter(std::optional<PrinterSettings> printer);
    // The pages the "Printing" dialogs showed, in order.
    const std::vector<int>& PrintingPages() const { return printingPages_; }

    // The system colours the desktop reports.
    void SetWindowColours(Colour text, Colour background);
    void SetHighlightColours(Colour text, Colour background);

    // What the program last put on the clipboard; empty while it put nothing there.
    const std::optional<std::string>& Clipboard() const { return clipboard_; }

    const std::vector<Call>& Calls() const { return calls_; }
    // How often the program beeped: a beep needs no answer and is no call.
    int Beeps() const { return beeps_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    std::size_t Pending() const { return queue_.size(); }
    // Reports each queued answer left unused as an error and drops it; true when there has been
    // no error at all.
    bool Verify();

    std::function<void(const std::string&)> onError;

    // Desktop
    MessageAnswer MessageBox(const std::string& text, const std::string& caption,
                             MessageStyle style) override;
    std::optional<FileDialogResult> OpenFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> SaveFile(const FileDialogRequest& request) override;
    std::optional<Colour> ChooseColour(Colour initial,
                                       std::array<Colour, 16>& customColours) override;
    std::optional<FontDesc> ChooseFont(const std::optional<FontDesc>& initial) override;
    int Help(const std::string& helpFile, HelpCommand command, unsigned long context,
             const std::string& key) override;
    bool Launch(const std::string& program, const std::vector<std::string>& arguments) override;
    Colour WindowTextColour() const override { return windowText_; }
    Colour WindowColour() const override { return window_; }
    Colour HighlightTextColour() const override { return highlightText_; }
    Colour HighlightColour() const override { return highlight_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    void Beep() override { ++beeps_; }
    bool DefaultPrinter(PrinterSettings& settings) override;
    bool PrintDialog(PrinterSettings& settings, const PrintDialogInfo& info) override;
    bool PrintSetupDialog(PrinterSettings& settings) override;
    std::unique_ptr<PrintProgress> PrintingDialog(const std::string& document,
                                                  const std::string& printer) override;
    int RunDialog(ModalDialog& dialog) override;

    static const char* KindName(Kind kind);

private:
    struct Answer {
        Kind kind = Kind::MessageBox;
        MessageAnswer message = MessageAnswer::Ok;
        std::string text;
        std::string caption;
        std::optional<FileDialogResult> file;
        std::optional<Colour> colour;
        std::optional<std::array<Colour, 16>> customColours;
        std::optional<FontDesc> font;
        int help = 0;
        bool launched = false;
        bool printOk = false;
        std::function<void(PrinterSettings&)> choosePrinter;
        int cancelAtPage = 0;
        std::function<int(ModalDialog&)> dialogScript;
    };

    // The head answer when it is of `kind`; otherwise records the error and returns empty.
    std::optional<Answer> Take(Kind kind, const std::string& what);
    void Error(const std::string& message);

    std::deque<Answer> queue_;
    std::vector<Call> calls_;
    std::vector<std::string> errors_;
    Colour windowText_ = MakeColour(0, 0, 0);
    Colour window_ = MakeColour(255, 255, 255);
    Colour highlightText_ = MakeColour(255, 255, 255);
    Colour highlight_ = MakeColour(0, 0, 128);
    std::optional<std::string> clipboard_;
    std::optional<PrinterSettings> defaultPrinter_ = PrinterSettings{};
    std::vector<int> printingPages_;
    int beeps_ = 0;
};

}  // namespace quelt
