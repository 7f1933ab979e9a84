#pragma once

#include "platform/print_settings.h"

class QPrinter;

namespace quelt {

// Carries the printer choices into a QPrinter and back, for the printer object and the dialogs.
void ApplyPrinterSettings(QPrinter& printer, const PrinterSettings& settings);
void ReadPrinterSettings(const QPrinter& printer, PrinterSettings& settings);

}  // namespace quelt
