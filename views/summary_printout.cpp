/*
 * Lays out summary lines page by page, keeping its place in nextPrintLine between calls.
 * BeginPrinting and BeginDocument reset that place, HasPage tells whether lines remain, and
 * PrintPage draws whatever page comes next. Pages must therefore be requested in ascending order,
 * since the page number passed in is ignored.
 */
#include "views/summary_printout.h"

#include <cstdlib>

#include "platform/mul_div.h"

namespace quelt {

namespace {

constexpr const char* kTitle = "Match Summary";
constexpr int kFallbackLineHeight = 10;
constexpr int kMargin = 10;  // twips at either side
constexpr unsigned kTitleFlags = dt::NoPrefix | dt::NoClip | dt::WordBreak | dt::Center;
constexpr unsigned kLineFlags = dt::NoPrefix | dt::NoClip | dt::ExpandTabs | dt::WordBreak;

}  // namespace

SummaryPrintout::SummaryPrintout(const OptionClass* options)
    : Printout(kTitle), printOptions(options) {}

FontDesc SummaryPrintout::PrintFont() {
    FontDesc font;
    font.faceName = "Arial";
    font.height = -200;  // 10 points at 20 twips a point
    font.width = 0;
    font.weight = 400;
    font.charSet = 1;
    return font;
}

void SummaryPrintout::StartAtFirstLine() {
    nextPrintLine = 0;
    morePages = true;
    headingDone = false;
}

void SummaryPrintout::BeginPrinting() { StartAtFirstLine(); }

void SummaryPrintout::BeginDocument(int startPage, int endPage, unsigned flags) {
    (void)endPage;
    (void)flags;
    StartAtFirstLine();
    // With startPage 3, pages 1 and 2 are measured here, so the first PrintPage call draws page 3.
    // The loop ends early when the lines run out.
    for (int page = 1; page < startPage && morePages && DC; ++page) LayOutPage(false);
}

bool SummaryPrintout::HasPage(int pageNumber) {
    (void)pageNumber;
    return morePages;
}

void SummaryPrintout::PrintPage(int page, Rect& rect, unsigned flags) {
    (void)page;
    (void)rect;
    (void)flags;
    if (DC) LayOutPage(true);
}

void SummaryPrintout::LayOutPage(bool draw) {
    DeviceContext& dc = *DC;
    dc.SaveDC();
    dc.SetMapMode(MapMode::Twips);
    dc.SelectFont(PrintFont());

    int lineHeight = kFallbackLineHeight;
    TextMetrics tm;
    if (dc.GetTextMetrics(tm) && tm.height + tm.externalLeading > 0)
        lineHeight = tm.height + tm.externalLeading;

    Point corner{PageSize.cx, PageSize.cy};
    int pageHeight = PageSize.cy;
    int pageWidth = PageSize.cx;
    // In twips mode y grows upwards, so the bottom corner has a negative y and its sign is turned
    // to give a height. If the conversion fails, the unconverted page size stays in use.
    if (dc.DPtoLP(&corner, 1)) {
        pageHeight = -corner.y;
        pageWidth = corner.x;
    }
    if (pageWidth == 0) pageWidth = PageSize.cx;

    int linesPerPage = MulDiv(pageHeight, 1, lineHeight);
    if (linesPerPage < 0) linesPerPage = 0;
    int printed = 0;
    if (linesPerPage > 0) {
        int y = 0;  // the top of the page; positions below it are negative
        int slots = 0;
        // CalcRect makes DrawText return the height without drawing, so a skipped page goes
        // through the same layout steps as a drawn one.
        const unsigned measure = draw ? 0u : dt::CalcRect;
        // Draws one text at y, moves y below it and counts the slots it took.
        auto put = [&](const std::string& text, unsigned textFlags) {
            Rect box{kMargin, y, pageWidth - kMargin, -pageHeight};
            int height = dc.DrawText(text, box, textFlags | measure);
            y += height;
            slots += std::abs(height) / lineHeight + 1;
        };

        if (printOptions && printOptions->ShortSummary && nextPrintLine == 0 && !headingDone) {
            put(kTitle, kTitleFlags);
            put(PrintHeaderLine1(), kLineFlags);
            put(PrintHeaderLine2(), kLineFlags);
        }
        headingDone = true;
        std::string text;
        while (slots < linesPerPage) {
            // A negative result means there are no more lines and ends a page that is not yet
            // full. An empty line returns 1 and is still put on the page.
            if (GetLine(nextPrintLine + printed, text) < 0) break;
            put(text, kLineFlags);
            ++printed;
        }
    }

    nextPrintLine += printed;
    dc.RestoreDC(-1);
    // A page with no room for even one line ends the job: nextPrintLine would not advance, and
    // HasPage would stay true forever.
    morePages = linesPerPage != 0 && nextPrintLine < LineCount();
}

}  // namespace quelt
