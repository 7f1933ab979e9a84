#pragma once

#include <cstdint>
#include <string>

#include "platform/printout.h"
#include "platform/types/font_desc.h"
#include "settings/option_class.h"

namespace quelt {

// The printout side of the summary window: prints the stored summary lines top to bottom in
// 10-point Arial, as many as fit on each page, wrapping long lines, with the heading block (the
// title and the two header lines) at the top of the first page when ShortSummary is on. Text
// only: no page numbers, no running header, no colours. The summary window derives from it and
// supplies the lines.
class SummaryPrintout : public Printout {
public:
    explicit SummaryPrintout(const OptionClass* options);

    // The summary lines as the window holds them. GetLine returns -1 outside 0..LineCount()-1,
    // otherwise the length plus one with the line in `text`.
    virtual int LineCount() const = 0;
    virtual int GetLine(int index, std::string& text) const = 0;
    // The lines naming the two compared files, printed in the heading block.
    virtual const std::string& PrintHeaderLine1() const = 0;
    virtual const std::string& PrintHeaderLine2() const = 0;

    // Printout. Every document starts at summary line 0; pages before `startPage` are laid out
    // without drawing, so that a chosen range prints what those pages hold.
    void BeginPrinting() override;
    void BeginDocument(int startPage, int endPage, unsigned flags) override;
    bool HasPage(int pageNumber) override;
    void PrintPage(int page, Rect& rect, unsigned flags) override;

    // The font of the printed pages, in twips.
    static FontDesc PrintFont();

    // Index of the first summary line not yet printed.
    int NextPrintLine() const { return nextPrintLine; }

protected:
    const OptionClass* printOptions;
    // Not held to 16 bits: the summary window holds more lines than that after a long match,
    // and a count that wrapped would print blank pages up to the last page number.
    int nextPrintLine = 0;
    bool morePages = false;  // while lines remain to be printed

private:
    // Back to summary line 0 with the heading still to print.
    void StartAtFirstLine();
    // Lays out the page that starts at nextPrintLine and advances past it; draws it only when
    // `draw` is set, otherwise measures.
    void LayOutPage(bool draw);

    // The heading belongs to the first page of a document only, even on a page too small to
    // hold any summary line after it.
    bool headingDone = false;
};

}  // namespace quelt
