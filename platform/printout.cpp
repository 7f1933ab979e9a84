/*
 * Gives a printout its default page limits, and keeps or clears the surface its pages draw on.
 */
#include "platform/printout.h"

namespace quelt {

void Printout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
    minPage = 1;
    maxPage = 32767;
    selFromPage = 0;
    selToPage = 0;
}

void Printout::SetPrintParams(DeviceContext* dc, Size pageSize) {
    DC = dc;
    PageSize = pageSize;
}

}  // namespace quelt
