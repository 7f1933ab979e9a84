#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/print_settings.h"
#include "platform/print_surface.h"
#include "platform/printout.h"

namespace quelt {

// The printer object: it knows the printer chosen for this run, shows the print dialogs and runs
// a printout through the printout protocol. It takes the desktop's default printer when it is
// made; printing to a PDF file counts as one, so only a desktop without any printer leaves it
// with an error. All its dialogs and messages go through the desktop; every failure is reported
// by the printer itself with the caption "Print Error".
class Printer {
public:
    explicit Printer(Desktop& desktop);
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // 0 when a default printer was found; nonzero when there is none, and nothing prints.
    int Error() const { return error_; }

    // The printer chosen and the choices of the last dialogs; kept for the rest of the run.
    PrinterSettings& Settings() { return settings_; }
    const PrinterSettings& Settings() const { return settings_; }
    // How the dialogs and messages name the chosen printer.
    std::string DeviceName() const;

    // Shows the print dialog when `prompt` is set, then prints `printout`, showing the
    // "Printing" dialog while pages print. False when nothing was printed: cancelled in the
    // print dialog (silently) or failed or cancelled while printing (reported).
    bool Print(Printout& printout, bool prompt);

    // The printer set-up dialog; its choices stay for later prints. True on OK.
    bool Setup();

protected:
    // Opens the surface for one job named `jobName` on the chosen printer. Null on failure, with
    // `problem` saying what went wrong in the user's terms.
    virtual std::unique_ptr<PrintSurface> OpenSurface(const std::string& jobName,
                                                      std::string& problem);

private:
    void Report(const std::string& text);

    Desktop& desktop_;
    PrinterSettings settings_;
    int error_ = 0;
};

}  // namespace quelt
