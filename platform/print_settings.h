#pragma once

#include <string>

namespace quelt {

// The printer a job goes to and what the print dialogs chose for it. Plain data: only the
// printer object and the desktop's dialogs interpret it. Kept by the printer object for the rest
// of the run, never saved.
struct PrinterSettings {
    std::string printerName;  // empty: printing to a PDF file, which is always possible
    std::string outputFile;   // the PDF file; empty: named after the job in the home folder
    std::string paper;        // page size key such as "A4" or "Letter"; empty: the default
    bool landscape = false;
    int copies = 1;
    bool collate = true;
    bool pageRange = false;  // false: all pages; true: fromPage to toPage
    int fromPage = 1;
    int toPage = 1;

    bool operator==(const PrinterSettings&) const = default;
};

// The limits the print dialog offers for a page range.
struct PrintDialogInfo {
    int minPage = 1;
    int maxPage = 32767;
};

// The "Printing" dialog shown while a job's pages are printed; closing it is the object's
// destruction.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // Shows that `page` is printing now. False once the user has pressed Cancel.
    virtual bool Page(int page) = 0;
};

// How the dialogs name the PDF file printer, and the caption of every printing failure.
inline constexpr const char* kPdfPrinterName = "Print to File (PDF)";
inline constexpr const char* kPrintErrorCaption = "Print Error";

}  // namespace quelt
