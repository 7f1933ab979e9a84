#pragma once

#include <string>
#include <utility>

#include "platform/device_context.h"

namespace quelt {

// Something the printer object can print, page by page. The printer calls, in this order:
// GetDialogInfo once, SetPrintParams once, BeginPrinting once; then for each document of the job
// (one, or one per copy when the printer does not make copies itself) BeginDocument, PrintPage for
// each page number from the first to the last chosen while HasPage answers true, EndDocument;
// finally EndPrinting. There is no banding: each page is printed by one PrintPage call.
class Printout {
public:
    explicit Printout(std::string title) : title_(std::move(title)) {}
    virtual ~Printout() = default;
    Printout(const Printout&) = delete;
    Printout& operator=(const Printout&) = delete;

    // The print job is named after it.
    const std::string& Title() const { return title_; }

    // The page numbers the print dialog offers: 1 to 32767 unless overridden. `selFromPage` and
    // `selToPage` are 0: printing a selection is not offered.
    virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
    // The printer's drawing surface and its page size in device pixels; both stay valid until
    // EndPrinting returns.
    virtual void SetPrintParams(DeviceContext* dc, Size pageSize);
    virtual void BeginPrinting() {}
    virtual void BeginDocument(int startPage, int endPage, unsigned flags) {
        (void)startPage;
        (void)endPage;
        (void)flags;
    }
    // By default a printout has one page.
    virtual bool HasPage(int pageNumber) { return pageNumber == 1; }
    // `rect` is the whole page in device pixels.
    virtual void PrintPage(int page, Rect& rect, unsigned flags) = 0;
    virtual void EndDocument() {}
    virtual void EndPrinting() {}

protected:
    DeviceContext* DC = nullptr;  // null outside a print job
    Size PageSize;                // device pixels

private:
    std::string title_;
};

}  // namespace quelt
