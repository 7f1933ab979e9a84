// The print dialogs of the running program's desktop.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/print_qt_settings.h"
#include "platform/qt_desktop.h"

namespace quelt {

namespace {

// The "Printing" dialog: application-modal, so nothing can change the printout while its pages
// print; Cancel ends the job at the next page.
class QtPrintProgress : public PrintProgress {
public:
    // hadKeys_ is read in the initializer list, before the dialog exists; once the dialog is shown
    // it may be the active window itself.
    QtPrintProgress(QWidget* parent, const std::string& document, const std::string& printer)
        : document_(QString::fromStdString(document)),
          printer_(QString::fromStdString(printer)),
          hadKeys_(QApplication::activeWindow()) {
        dialog_ = new QDialog(parent);
        dialog_->setWindowTitle(QStringLiteral("Printing"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(dialog_);
        label_ = new QLabel(dialog_);
        layout->addWidget(label_);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog_);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        // The handlers capture this without a context object. That holds because the destructor
        // deletes the dialog, and the button with it, before the members go.
        QObject::connect(cancel, &QPushButton::clicked, [this] { cancelled_ = true; });
        // Closing the window is pressing Cancel.
        QObject::connect(dialog_, &QDialog::rejected, [this] { cancelled_ = true; });
        // Both names go in with one arg call, so a "%2" inside a document name is not taken for a
        // place to fill.
        label_->setText(QStringLiteral("Preparing \"%1\" for %2").arg(document_, printer_));
        dialog_->show();
        // The job runs without returning to the event loop, so events are handled here to let the
        // dialog appear before the first page.
        QApplication::processEvents();
    }

    // A window destroyed while it has the keys hands them to nobody: the window that had them
    // before the job gets them back, with the control that had the focus inside it. The job is
    // application-modal, so no other window can have taken them meanwhile.
    ~QtPrintProgress() override {
        // The dialog goes first, so that the activation afterwards is not undone by its closing.
        // QPointer makes this harmless when the parent has already deleted the dialog.
        delete dialog_;
        // Null when no window of the program was active at the start or when that window has been
        // destroyed since; a hidden window is left alone.
        if (hadKeys_ && hadKeys_->isVisible()) hadKeys_->activateWindow();
    }

    bool Page(int page) override {
        // label_ is a child of the dialog and has no guard of its own, so the dialog's pointer
        // tells whether the label still exists.
        if (dialog_)
            label_->setText(QStringLiteral("Printing page %1 of \"%2\" on %3")
                                .arg(page)
                                .arg(document_, printer_));
        // Delivers a waiting click on Cancel, so it must run before cancelled_ is read. Without it
        // the button would not react while pages print.
        QApplication::processEvents();
        return !cancelled_;
    }

private:
    QString document_;
    QString printer_;
    QPointer<QWidget> hadKeys_;
    QPointer<QDialog> dialog_;
    QLabel* label_ = nullptr;
    // Never reset: after one Cancel each later call of Page returns false.
    bool cancelled_ = false;
};

// The page sizes the set-up dialog offers.
const QPageSize::PageSizeId kPaperSizes[] = {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,
                                             QPageSize::A3, QPageSize::A5,     QPageSize::Executive,
                                             QPageSize::B5};

}  // namespace

// Starts from fresh settings, dropping earlier choices of paper, copies and range. Without a
// system printer the name stays empty, which means the PDF file, so there is always a default and
// the result is true.
bool QtDesktop::DefaultPrinter(PrinterSettings& settings) {
    settings = PrinterSettings{};
    QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull()) settings.printerName = system.printerName().toStdString();
    return true;
}

// The dialog works on a temporary QPrinter loaded from the settings. They are written back only
// after OK, so Cancel leaves them untouched.
bool QtDesktop::PrintDialog(PrinterSettings& settings, const PrintDialogInfo& info) {
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinterSettings(printer, settings);
    QPrintDialog dialog(&printer, parent_);
    dialog.setMinMax(info.minPage, info.maxPage);
    // PrinterSettings can express all pages or a from-to range and nothing else. A selection or
    // the current page would come back from ReadPrinterSettings as all pages, so neither is
    // offered.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    ReadPrinterSettings(printer, settings);
    return true;
}

// Builds the dialog by hand and writes to the settings only after OK. The widgets belong to the
// dialog on the stack and go with it, so their values have to be read before the function returns.
bool QtDesktop::PrintSetupDialog(PrinterSettings& settings) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    auto* form = new QFormLayout;

    auto* printers = new QComboBox(&dialog);
    // Each row carries its printer name as data. The PDF row carries an empty one, matching the
    // meaning of an empty printerName.
    printers->addItem(QString::fromLatin1(kPdfPrinterName), QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames()) printers->addItem(name, name);
    int current = printers->findData(QString::fromStdString(settings.printerName));
    // A printer that is no longer installed is not found and gives -1; the choice then falls back
    // to row 0, the PDF file.
    printers->setCurrentIndex(current >= 0 ? current : 0);
    form->addRow(QStringLiteral("&Printer:"), printers);

    auto* file = new QLineEdit(QString::fromStdString(settings.outputFile), &dialog);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file, 1);
    fileRow->addWidget(browse);
    auto* fileLabel = new QLabel(QStringLiteral("Output &file:"), &dialog);
    fileLabel->setBuddy(file);
    form->addRow(fileLabel, fileRow);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        QString chosen = QFileDialog::getSaveFileName(&dialog, QString(), file->text(),
                                                      QStringLiteral("PDF files (*.pdf)"));
        // An empty result means the file dialog was cancelled; the name already entered stays.
        if (!chosen.isEmpty()) file->setText(chosen);
    });
    // The output file matters only for the PDF row, so its controls are disabled for a real
    // printer.
    auto pdfChosen = [&] {
        bool pdf = printers->currentData().toString().isEmpty();
        file->setEnabled(pdf);
        browse->setEnabled(pdf);
    };
    QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog, pdfChosen);
    // Called once by hand, because the row was selected before the signal was connected.
    pdfChosen();

    auto* paper = new QComboBox(&dialog);
    QString currentPaper = QString::fromStdString(settings.paper);
    // An empty paper means the default, so a fresh QPrinter is asked which size that is and the
    // box can show it.
    if (currentPaper.isEmpty()) {
        QPrinter probe;
        currentPaper = probe.pageLayout().pageSize().key();
    }
    for (QPageSize::PageSizeId id : kPaperSizes)
        paper->addItem(QPageSize::name(id), QPageSize::key(id));
    int paperIndex = paper->findData(currentPaper);
    // A size outside the seven offered, such as "A2", is added under its key as row 7 and
    // selected, so that OK does not change the paper unnoticed.
    if (paperIndex < 0) {
        paper->addItem(currentPaper, currentPaper);
        paperIndex = paper->count() - 1;
    }
    paper->setCurrentIndex(paperIndex);
    form->addRow(QStringLiteral("Paper &size:"), paper);

    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), &dialog);
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), &dialog);
    (settings.landscape ? landscape : portrait)->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(landscape);
    orientation->addStretch(1);
    form->addRow(QStringLiteral("Orientation:"), orientation);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted) return false;
    settings.printerName = printers->currentData().toString().toStdString();
    // With a real printer chosen the former output file is kept, ready for a later return to PDF.
    if (settings.printerName.empty()) settings.outputFile = file->text().toStdString();
    settings.paper = paper->currentData().toString().toStdString();
    settings.landscape = landscape->isChecked();
    return true;
}

std::unique_ptr<PrintProgress> QtDesktop::PrintingDialog(const std::string& document,
                                                         const std::string& printer) {
    // The caller owns the result, and the dialog stays open until that pointer is released.
    return std::make_unique<QtPrintProgress>(parent_, document, printer);
}

}  // namespace quelt
