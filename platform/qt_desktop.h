#pragma once

#include "platform/desktop.h"

class QWidget;

namespace quelt {

// The desktop of the running program: real Qt dialogs over `parent` (may be null).
class QtDesktop : public Desktop {
public:
    explicit QtDesktop(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer MessageBox(const std::string& text, const std::string& caption,
                             MessageStyle style) override;
    std::optional<FileDialogResult> OpenFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> SaveFile(const FileDialogRequest& request) override;
    std::optional<Colour> ChooseColour(Colour initial,
                                       std::array<Colour, 16>& customColours) override;
    std::optional<FontDesc> ChooseFont(const std::optional<FontDesc>& initial) override;
    int Help(const std::string& helpFile, HelpCommand command, unsigned long context,
             const std::string& key) override;
    bool Launch(const std::string& program, const std::vector<std::string>& arguments) override;
    Colour WindowTextColour() const override;
    Colour WindowColour() const override;
    Colour HighlightTextColour() const override;
    Colour HighlightColour() const override;
    void SetClipboardText(const std::string& text) override;
    void Beep() override;
    // Printing (print_qt_desktop.cpp): the PDF file stand-in is always there.
    bool DefaultPrinter(PrinterSettings& settings) override;
    bool PrintDialog(PrinterSettings& settings, const PrintDialogInfo& info) override;
    bool PrintSetupDialog(PrinterSettings& settings) override;
    std::unique_ptr<PrintProgress> PrintingDialog(const std::string& document,
                                                  const std::string& printer) override;

private:
    std::optional<FileDialogResult> RunFileDialog(const FileDialogRequest& request, bool save);

    QWidget* parent_;
};

// The name filter a file dialog shows for one filter entry: its text and, in parentheses, its
// patterns, which the dialog matches without regard to case. "*.*" matches every file.
std::string FileDialogNameFilter(const FileFilter& filter);

}  // namespace quelt
