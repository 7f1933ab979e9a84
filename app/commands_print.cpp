// The printing commands of the File menu: they hand the summary window, which is also the
// printout of the summary, to the printer object.
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/mdi_client.h"
#include "platform/printer.h"
#include "views/summary_window.h"

namespace quelt {

void queltMDIClient::BindPrintCommands(CommandTable& commands) {
    const auto enabler = [this](CommandEnabler& ce) { CePrint(ce); };
    commands.Bind(
        CM_PRINT, [this] { CmPrint(); }, enabler);
    commands.Bind(
        CM_PRINTERSETUP, [this] { CmPrinterSetup(); }, enabler);
}

// Made on first use: the printer object looks for the default printer when it is made.
Printer& queltMDIClient::ThePrinter() {
    if (!ClientPrinter) ClientPrinter = std::make_unique<Printer>(GetDesktop());
    return *ClientPrinter;
}

void queltMDIClient::CmPrint() {
    Printer& printer = ThePrinter();
    if (!SummaryText) return;
    // The printer shows its dialogs and reports its failures itself.
    printer.Print(*SummaryText, true);
}

void queltMDIClient::CmPrinterSetup() { ThePrinter().Setup(); }

void queltMDIClient::CePrint(CommandEnabler& ce) {
    if (!matchDone) {
        ce.Enable(false);
        return;
    }
    ce.Enable(ThePrinter().Error() == 0);
}

}  // namespace quelt
