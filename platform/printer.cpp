/*
 * Runs a print job from the dialog to the device. Printer::Print settles the page range, opens a
 * surface, drives the printout through its documents and pages, and then finishes or aborts the
 * surface. The surface keeps one painter active on its QPrinter throughout, so the pages of
 * repeated documents follow one another in a single job. The dialogs, the surface and the messages
 * share the settings, in which an empty printer name stands for output to a PDF file.
 */
#include "platform/printer.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/print_qt_settings.h"
#include "platform/qt_device_context.h"

namespace quelt {

namespace {

// A job on a QPrinter: a printer of the print system or a PDF file.
class QtPrintSurface : public PrintSurface {
public:
    explicit QtPrintSurface(const PrinterSettings& settings) : printer_(QPrinter::HighResolution) {
        // The settings go in before Open() begins the painter, since Qt does not let many of them
        // change on an active printer.
        ApplyPrinterSettings(printer_, settings);
        // The device makes copies itself only where it can; otherwise the job prints one
        // document per copy and the device must not multiply them again.
        makesCopies_ = settings.copies > 1 && printer_.supportsMultipleCopies();
        if (!makesCopies_) printer_.setCopyCount(1);
    }

    bool Open(const std::string& jobName) {
        printer_.setDocName(QString::fromStdString(jobName));
        if (!painter_.begin(&printer_)) return false;
        size_ = Size{printer_.width(), printer_.height()};
        dc_ = std::make_unique<QtDeviceContext>(painter_, QFont(), size_, printer_.resolution(),
                                                printer_.resolution());
        return true;
    }

    DeviceContext& DC() override { return *dc_; }
    Size PageSize() const override { return size_; }
    bool MakesCopies() const override { return makesCopies_; }

    bool StartPage() override {
        // Beginning the painter has already opened the first page, so newPage() here would leave
        // an empty sheet in front. The count runs across documents: the first page of a second
        // copy does call newPage().
        if (pages_++ == 0) return printer_.printerState() != QPrinter::Error;
        return printer_.newPage();
    }

    bool Finish() override {
        dc_.reset();
        bool ended = painter_.end();
        return ended && printer_.printerState() != QPrinter::Error;
    }

    void Abort() override {
        dc_.reset();
        // Aborting comes before end(), which would otherwise complete the job normally.
        printer_.abort();
        if (painter_.isActive()) painter_.end();
    }

private:
    QPrinter printer_;
    QPainter painter_;
    // Built on painter_, which paints on printer_. Members are destroyed in reverse order, so a
    // surface dropped without Finish() or Abort() still takes them down from the top.
    std::unique_ptr<QtDeviceContext> dc_;
    Size size_;
    bool makesCopies_ = false;
    int pages_ = 0;
};

}  // namespace

Printer::Printer(Desktop& desktop) : desktop_(desktop) {
    error_ = desktop_.DefaultPrinter(settings_) ? 0 : 1;
}

Printer::~Printer() = default;

std::string Printer::DeviceName() const {
    return settings_.printerName.empty() ? std::string(kPdfPrinterName) : settings_.printerName;
}

void Printer::Report(const std::string& text) {
    desktop_.MessageBox(text, kPrintErrorCaption, MessageStyle::OkExclamation);
}

std::unique_ptr<PrintSurface> Printer::OpenSurface(const std::string& jobName,
                                                   std::string& problem) {
    auto surface = std::make_unique<QtPrintSurface>(settings_);
    if (!surface->Open(jobName)) {
        problem = settings_.printerName.empty()
                      ? "Unable to write the file " + settings_.outputFile + "."
                      : "Unable to open the printer " + settings_.printerName + ".";
        return nullptr;
    }
    return surface;
}

bool Printer::Setup() {
    if (error_ != 0) return false;
    return desktop_.PrintSetupDialog(settings_);
}

bool Printer::Print(Printout& printout, bool prompt) {
    if (error_ != 0) {
        Report("No printer is available.");
        return false;
    }

    PrintDialogInfo info;
    int selFrom = 0;
    int selTo = 0;
    printout.GetDialogInfo(info.minPage, info.maxPage, selFrom, selTo);
    // std::clamp below needs its lower bound not to exceed its upper one.
    if (info.maxPage < info.minPage) info.maxPage = info.minPage;

    // A PDF file without a name yet is named after the job, where the user will look for it.
    if (settings_.printerName.empty() && settings_.outputFile.empty())
        settings_.outputFile =
            QDir::home().filePath(QString::fromStdString(printout.Title() + ".pdf")).toStdString();

    if (prompt) {
        if (!settings_.pageRange) {
            settings_.fromPage = info.minPage;
            settings_.toPage = info.maxPage;
        }
        if (!desktop_.PrintDialog(settings_, info)) return false;
    }
    int from = info.minPage;
    int to = info.maxPage;
    if (settings_.pageRange) {
        // With pages 1 to 10 offered, a choice of 8 to 3 gives from = 8 and to = clamp(3, 8, 10) =
        // 8, so page 8 alone is asked for. Using `from` as the lower bound of `to` keeps the range
        // from being empty.
        from = std::clamp(settings_.fromPage, info.minPage, info.maxPage);
        to = std::clamp(settings_.toPage, from, info.maxPage);
    }
    // A range is chosen for one print only, as the dialog offers it afresh each time.
    settings_.pageRange = false;

    std::string problem;
    std::unique_ptr<PrintSurface> surface = OpenSurface(printout.Title(), problem);
    if (!surface) {
        Report(problem);
        return false;
    }

    // Three copies on a device that cannot multiply them make three passes of the loop below; a
    // count of zero or less still makes one.
    const int documents = surface->MakesCopies() ? 1 : std::max(1, settings_.copies);
    std::unique_ptr<PrintProgress> progress =
        desktop_.PrintingDialog(printout.Title(), DeviceName());
    bool cancelled = false;
    bool failed = false;
    int printed = 0;

    printout.SetPrintParams(&surface->DC(), surface->PageSize());
    printout.BeginPrinting();
    for (int document = 0; document < documents && !cancelled && !failed; ++document) {
        printout.BeginDocument(from, to, 0);
        for (int page = from; page <= to && printout.HasPage(page); ++page) {
            if (progress && !progress->Page(page)) {
                cancelled = true;
                break;
            }
            if (!surface->StartPage()) {
                failed = true;
                break;
            }
            // Made anew for each page because PrintPage takes it by reference and may change it.
            Rect band{0, 0, surface->PageSize().cx, surface->PageSize().cy};
            printout.PrintPage(page, band, 0);
            ++printed;
        }
        // Reached after a break as well, so BeginDocument is paired with EndDocument even when the
        // job stops midway.
        printout.EndDocument();
    }
    printout.EndPrinting();
    // The printout lets go of the context before Finish() or Abort() destroys it.
    printout.SetPrintParams(nullptr, Size{});
    progress.reset();

    if (cancelled) {
        surface->Abort();
        Report("Printing was cancelled.");
        return false;
    }
    if (failed || printed == 0) {
        surface->Abort();
        Report(failed ? "Printing failed on " + DeviceName() + "."
                      : "The chosen pages hold nothing to print.");
        return false;
    }
    if (!surface->Finish()) {
        Report("Printing failed on " + DeviceName() + ".");
        return false;
    }
    return true;
}

}  // namespace quelt
