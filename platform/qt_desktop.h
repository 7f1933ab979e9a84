#pragma once

#include "platform/desktop.h"

class QWidget;

namespace quelt {

// The desktop of the running program: real Qt dialogs over `parent` (may be null).
class QtDesktop : public Desktop {
public:
    explicit QtDesktop(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageStyle style) override;
    std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
    std::optional<Colour> chooseColour(Colour initial,
                                       std::array<Colour, 16>& customColours) override;
    std::optional<FontDesc> chooseFont(const std::optional<FontDesc>& initial) override;
    int help(const std::string& helpFile, HelpCommand command, unsigned long context,
             const std::string& key) override;
    bool launch(const std::string& program, const std::vector<std::string>& arguments) override;
    Colour windowTextColour() const override;
    Colour windowColour() const override;
    void beep() override;
    // Printing (print_qt_desktop.cpp): the PDF file stand-in is always there.
    bool defaultPrinter(PrinterSettings& settings) override;
    bool printDialog(PrinterSettings& settings, const PrintDialogInfo& info) override;
    bool printSetupDialog(PrinterSettings& settings) override;
    std::unique_ptr<PrintProgress> printProgress(const std::string& document,
                                                 const std::string& printer) override;

private:
    std::optional<FileDialogResult> RunFileDialog(const FileDialogRequest& request, bool save);

    QWidget* parent_;
};

// The name filter a file dialog shows for one filter entry: its text and, in parentheses, its
// patterns, which the dialog matches without regard to case. "*.*" matches every file.
std::string FileDialogNameFilter(const FileFilter& filter);

}  // namespace quelt
