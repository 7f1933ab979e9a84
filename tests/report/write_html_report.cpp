// Writes the HTML report of two files, for the strict HTML5 check and for looking at the page
// in a browser: write_html_report [--c-comments] [--highlight-changes] FILE1 FILE2 OUT.html
// The built-in settings, with --c-comments the comment styles // and /* */ on, with
// --highlight-changes the changes within lines marked.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "report/difference_rows.h"
#include "report/html_report.h"
#include "report/summary_writer.h"
#include "settings/option_class.h"
#include "settings/program_name.h"

namespace {

// Lets a LineStore work without a window: messages go to the error stream, and the calls about
// display do nothing.
class Owner : public quelt::LineStoreOwner {
public:
    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string& text, const std::string& caption,
                    quelt::MessageKind) override {
        std::cerr << caption << ": " << text << '\n';
        // There is nobody to ask at the console, so each message gets the answer false.
        return false;
    }
    std::string ApplicationName() const override { return quelt::kAppName; }
    void SetCaption(const std::string&) override {}
};

// Receives the result of the match run and keeps its summary, which main hands to the report
// writer afterwards.
class Host : public quelt::MatchHost {
public:
    void CloseFile(int) override {}
    void RepaintAll() override {}
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}
    void ForgetResult() override { summary.lines.clear(); }
    void PresentResult(const quelt::MatchResult& result, quelt::LineStore& file1,
                       quelt::LineStore& file2, const quelt::OptionClass& options) override {
        quelt::WriteSummary(result, file1, file2, options, summary);
    }
    quelt::SummaryDocument summary;
};

}  // namespace

// Returns 0 when the report is written and 2 for a wrong call, a file without lines or a failed
// write.
int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    quelt::OptionClass options;
    // The options are taken in this order only. With --highlight-changes first, --c-comments stays
    // among the words, the count becomes four and the usage text is shown.
    if (!words.empty() && words[0] == "--c-comments") {
        options.Specific[4] = options.Specific[5] = 1;
        words.erase(words.begin());
    }
    if (!words.empty() && words[0] == "--highlight-changes") {
        options.HighlightChanges = 1;
        words.erase(words.begin());
    }
    if (words.size() != 3) {
        std::cerr << "usage: write_html_report [--c-comments] [--highlight-changes] FILE1 FILE2 "
                     "OUT.html\n";
        return 2;
    }
    Owner owner;
    quelt::LineStore file1(words[0], owner), file2(words[1], owner);
    file1.Load();
    file2.Load();
    // Ends before the output is opened, so an existing report is left as it was.
    if (file1.lastIndex < 0 || file2.lastIndex < 0) return 2;
    // Comments are classified before the run, which takes the line statuses as it finds them.
    quelt::ClassifyComments(file1, options);
    quelt::ClassifyComments(file2, options);
    Host host;
    quelt::MatchResult result;
    bool matchDone = false;
    quelt::RunMatch(file1, file2, options, matchDone, result, host);
    // Binary mode keeps the line ends as written, where text mode on Windows would change them.
    std::ofstream out(words[2], std::ios::binary);
    quelt::WriteHtmlReport(result, file1, file2, host.summary, options, out);
    // Closing flushes what is still buffered, and a failure there sets the stream's state. Testing
    // the stream before this would miss it.
    out.close();
    return out ? 0 : 2;
}
