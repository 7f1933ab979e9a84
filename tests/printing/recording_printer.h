#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "tests/support/recording_device_context.h"
#include "views/summary_printout.h"

namespace quelt::testing {

// What a job left on a recording surface: every call, and where each page began.
struct RecordedJob {
    explicit RecordedJob(RecordingMetrics metrics) : dc(metrics) {}
    RecordingDeviceContext dc;
    std::vector<std::size_t> pageStarts;  // index into dc.Records() where each page began
    bool makesCopies = false;
    bool opened = false;
    bool finished = false;
    bool aborted = false;

    // The texts each page drew (measuring calls left out), page by page.
    std::vector<std::vector<RecordingDeviceContext::Record>> Pages() const;
    // The same, as the drawn strings.
    std::vector<std::vector<std::string>> PageTexts() const;
    // Calls that drew something before the first page began.
    int DrawnBeforeFirstPage() const;
};

// A printer whose jobs go to a RecordedJob instead of a device.
class RecordingPrinter : public Printer {
public:
    RecordingPrinter(Desktop& desktop, RecordedJob& job) : Printer(desktop), job_(job) {}

protected:
    std::unique_ptr<PrintSurface> OpenSurface(const std::string& jobName,
                                              std::string& problem) override;

private:
    RecordedJob& job_;
};

// A summary held in plain vectors.
class VectorSummary : public SummaryPrintout {
public:
    explicit VectorSummary(const OptionClass* options) : SummaryPrintout(options) {}

    std::vector<std::string> lines;
    std::string header1 = "first header line";
    std::string header2 = "second header line";

    int LineCount() const override { return static_cast<int>(lines.size()); }
    int GetLine(int index, std::string& text) const override {
        if (index < 0 || index >= LineCount()) return -1;
        text = lines[static_cast<std::size_t>(index)];
        return static_cast<int>(text.size()) + 1;
    }
    const std::string& PrintHeaderLine1() const override { return header1; }
    const std::string& PrintHeaderLine2() const override { return header2; }
};

// "line 1", "line 2", ...
std::vector<std::string> NumberedLines(int count);

}  // namespace quelt::testing
