/*
 * Translates between the plain PrinterSettings and a QPrinter, in both directions. An empty
 * printer name stands for PDF output both ways, so settings applied to a printer and read back
 * name the same kind of target.
 */
#include "platform/print_qt_settings.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

namespace quelt {

namespace {

// The page size whose key ("A4", "Letter") is `key`; invalid when there is none.
QPageSize PageSizeFromKey(const std::string& key) {
    const QString wanted = QString::fromStdString(key);
    // Qt offers no lookup by key here, so every known size id is tried in turn; case is ignored,
    // so "a4" finds A4.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(sizeId).compare(wanted, Qt::CaseInsensitive) == 0)
            return QPageSize(sizeId);
    }
    return QPageSize();
}

}  // namespace

void ApplyPrinterSettings(QPrinter& printer, const PrinterSettings& settings) {
    if (settings.printerName.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(settings.outputFile));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(settings.printerName));
    }
    if (!settings.paper.empty()) {
        QPageSize size = PageSizeFromKey(settings.paper);
        // An unknown key leaves the printer with the page size it already had.
        if (size.isValid()) printer.setPageSize(size);
    }
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A count of 0 or less becomes 1; ReadPrinterSettings keeps the same lower limit.
    printer.setCopyCount(settings.copies > 0 ? settings.copies : 1);
    printer.setCollateCopies(settings.collate);
    if (settings.pageRange) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(settings.fromPage, settings.toPage);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
}

void ReadPrinterSettings(const QPrinter& printer, PrinterSettings& settings) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        settings.printerName.clear();
        settings.outputFile = printer.outputFileName().toStdString();
    } else {
        // outputFile is not touched here, so the last PDF name survives a change to a real
        // printer.
        settings.printerName = printer.printerName().toStdString();
    }
    settings.paper = printer.pageLayout().pageSize().key().toStdString();
    settings.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    settings.copies = printer.copyCount() > 0 ? printer.copyCount() : 1;
    settings.collate = printer.collateCopies();
    settings.pageRange = printer.printRange() == QPrinter::PageRange;
    // Without a range the former fromPage and toPage stay in the settings, where pageRange being
    // false makes ApplyPrinterSettings ignore them.
    if (settings.pageRange) {
        settings.fromPage = printer.fromPage();
        settings.toPage = printer.toPage();
    }
}

}  // namespace quelt
