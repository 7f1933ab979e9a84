// The print calls of the scripted desktop and its runner of the program's own dialogs: the
// dialogs answer from the queue, the "Printing" dialog records the pages it shows and presses
// Cancel where the test asked.
#include <utility>

#include "tests/support/scripted_desktop.h"

namespace quelt {

namespace {

// Pages go straight into a vector held by reference, which belongs to the desktop, so the desktop
// has to outlive each dialog it hands out. Cancelling is sticky: after the chosen page, every
// further call returns false.
class ScriptedPrintProgress : public PrintProgress {
public:
    ScriptedPrintProgress(std::vector<int>& pages, int cancelAtPage)
        : pages_(pages), cancelAtPage_(cancelAtPage) {}

    bool Page(int page) override {
        // Pages asked for after the cancel are refused without being recorded.
        if (cancelled_) return false;
        pages_.push_back(page);
        // The page is recorded before this test, so the cancelled page is in the list too: with
        // cancelAtPage 2, Page(1) returns true, Page(2) returns false and the list reads 1, 2.
        if (page == cancelAtPage_) cancelled_ = true;
        return !cancelled_;
    }

private:
    std::vector<int>& pages_;
    int cancelAtPage_;
    bool cancelled_ = false;
};

}  // namespace

// With `ok` false, `choose` is never run; an empty `choose` leaves the settings as the program
// passed them.
void ScriptedDesktop::ExpectPrintDialog(bool ok, std::function<void(PrinterSettings&)> choose) {
    Answer a;
    a.kind = Kind::PrintDialog;
    a.printOk = ok;
    a.choosePrinter = std::move(choose);
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::ExpectPrintSetup(bool ok, std::function<void(PrinterSettings&)> choose) {
    Answer a;
    a.kind = Kind::PrintSetup;
    a.printOk = ok;
    a.choosePrinter = std::move(choose);
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::ExpectPrinting(int cancelAtPage) {
    Answer a;
    a.kind = Kind::Printing;
    a.cancelAtPage = cancelAtPage;
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::SetDefaultPrinter(std::optional<PrinterSettings> printer) {
    defaultPrinter_ = std::move(printer);
}

bool ScriptedDesktop::DefaultPrinter(PrinterSettings& settings) {
    if (!defaultPrinter_) return false;
    settings = *defaultPrinter_;
    return true;
}

bool ScriptedDesktop::PrintDialog(PrinterSettings& settings, const PrintDialogInfo& info) {
    Call call;
    call.kind = Kind::PrintDialog;
    // Copied before the answer can edit `settings`, so the call shows what the program offered,
    // not what was chosen.
    call.printer = settings;
    call.printInfo = info;
    calls_.push_back(call);
    auto answer = Take(Kind::PrintDialog, settings.printerName);
    if (!answer || !answer->printOk) return false;
    if (answer->choosePrinter) answer->choosePrinter(settings);
    return true;
}

bool ScriptedDesktop::PrintSetupDialog(PrinterSettings& settings) {
    Call call;
    call.kind = Kind::PrintSetup;
    call.printer = settings;
    calls_.push_back(call);
    auto answer = Take(Kind::PrintSetup, settings.printerName);
    if (!answer || !answer->printOk) return false;
    if (answer->choosePrinter) answer->choosePrinter(settings);
    return true;
}

std::unique_ptr<PrintProgress> ScriptedDesktop::PrintingDialog(const std::string& document,
                                                               const std::string& printer) {
    Call call;
    call.kind = Kind::Printing;
    call.text = document;
    call.caption = printer;
    calls_.push_back(call);
    auto answer = Take(Kind::Printing, document);
    // Take has already reported a missing answer; the caller still gets a dialog, with 0 as the
    // page to cancel at, so the result is never null.
    return std::make_unique<ScriptedPrintProgress>(printingPages_,
                                                   answer ? answer->cancelAtPage : 0);
}

}  // namespace quelt

namespace quelt {

void ScriptedDesktop::ExpectDialog(std::function<int(ModalDialog&)> script) {
    Answer a;
    a.kind = Kind::Dialog;
    a.dialogScript = std::move(script);
    queue_.push_back(std::move(a));
}

int ScriptedDesktop::RunDialog(ModalDialog& dialog) {
    Call call;
    call.kind = Kind::Dialog;
    calls_.push_back(call);
    auto answer = Take(Kind::Dialog, "one of the program's dialogs");
    if (!answer || !answer->dialogScript) return 2;
    // The answer has left the queue by now, so a script that makes the program open further
    // windows draws on the answers queued after this one.
    return answer->dialogScript(dialog);
}

}  // namespace quelt
