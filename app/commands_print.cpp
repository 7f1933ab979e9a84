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
    commands.Bind(CM_PRINT, [this] { CmPrint(); }, enabler);
    commands.Bind(CM_PRINTERSETUP, [this] { CmPrinterSetup(); }, enabler);
}

void queltMDIClient::CmPrint() {
    if (!ClientPrinter) ClientPrinter = new Printer(desktop());
    if (!SummaryText) return;
    // The printer shows its dialogs and reports its failures itself.
    ClientPrinter->Print(*SummaryText, true);
}

void queltMDIClient::CmPrinterSetup() {
    if (!ClientPrinter) ClientPrinter = new Printer(desktop());
    ClientPrinter->Setup();
}

void queltMDIClient::CePrint(CommandEnabler& ce) {
    if (!matchDone) {
        ce.Enable(false);
        return;
    }
    if (!ClientPrinter) ClientPrinter = new Printer(desktop());
    ce.Enable(ClientPrinter->Error() == 0);
}

}  // namespace quelt
