/*
 * Lets tests look at what a print job draws without a device. RecordingPrinter hands the job a
 * surface that writes the drawing calls, the page starts and the way the job ended into one
 * RecordedJob. Afterwards that record cuts its single list of calls into pages and leaves out the
 * calls that only measured text. Printer and surface hold the record by reference, so it must
 * outlive them both.
 */
#include "tests/printing/recording_printer.h"

namespace quelt::testing {

namespace {

class RecordingSurface : public PrintSurface {
public:
    explicit RecordingSurface(RecordedJob& job) : job_(job) { job_.opened = true; }

    DeviceContext& DC() override { return job_.dc; }
    Size PageSize() const override { return job_.dc.DeviceSize(); }
    bool MakesCopies() const override { return job_.makesCopies; }
    bool StartPage() override {
        // Stores the index the next call will get; calls recorded earlier belong to the page
        // before.
        job_.pageStarts.push_back(job_.dc.Records().size());
        return true;
    }
    bool Finish() override {
        job_.finished = true;
        return true;
    }
    void Abort() override { job_.aborted = true; }

private:
    RecordedJob& job_;
};

bool Drawn(const RecordingDeviceContext::Record& r) {
    // With CalcRect set, DrawText only measures and puts nothing on the page.
    return r.op == RecordingDeviceContext::Op::DrawText && !(r.flags & dt::CalcRect);
}

}  // namespace

std::vector<std::vector<RecordingDeviceContext::Record>> RecordedJob::Pages() const {
    std::vector<std::vector<RecordingDeviceContext::Record>> pages;
    const auto& records = dc.Records();
    for (std::size_t p = 0; p < pageStarts.size(); ++p) {
        // A page ends where the next begins, the last one at the end of the list: starts {2, 5}
        // with 9 records give 2 to 4 and 5 to 8.
        std::size_t end = p + 1 < pageStarts.size() ? pageStarts[p + 1] : records.size();
        std::vector<RecordingDeviceContext::Record> page;
        for (std::size_t i = pageStarts[p]; i < end; ++i)
            if (Drawn(records[i])) page.push_back(records[i]);
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<std::vector<std::string>> RecordedJob::PageTexts() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& page : Pages()) {
        std::vector<std::string> texts;
        for (const auto& r : page) texts.push_back(r.text);
        out.push_back(std::move(texts));
    }
    return out;
}

int RecordedJob::DrawnBeforeFirstPage() const {
    // If no page was begun, all records count as before the first.
    std::size_t end = pageStarts.empty() ? dc.Records().size() : pageStarts.front();
    int drawn = 0;
    for (std::size_t i = 0; i < end; ++i) drawn += Drawn(dc.Records()[i]) ? 1 : 0;
    return drawn;
}

std::unique_ptr<PrintSurface> RecordingPrinter::OpenSurface(const std::string& jobName,
                                                            std::string& problem) {
    (void)jobName;
    (void)problem;
    return std::make_unique<RecordingSurface>(job_);
}

std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

}  // namespace quelt::testing
