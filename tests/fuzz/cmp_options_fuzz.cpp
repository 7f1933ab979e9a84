// quelt-cmp's command line: any words, split at NUL bytes of the input. Reading them never
// fails other than with a message; a command line that reads well names exactly two files,
// each one of the words, and a word that looks like an option is a file only after "--" (or
// as "-" itself). Its overrides apply to a loaded record without leaving any field out of
// what the record can hold, and a match under the result ends.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/cmp_arguments.h"
#include "cli/console_host.h"
#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "report/summary_writer.h"
#include "settings/option_class.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using quelt::fuzz::Check;

class Owner : public quelt::LineStoreOwner {
public:
    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string&, const std::string&, quelt::MessageKind) override {
        return false;
    }
    std::string ApplicationName() const override { return "Quelt for Windows"; }
    void SetCaption(const std::string&) override {}
};

// Two small files with tabs, blanks, comments and differing lines, written once per process.
const std::string& FixedFile(int which) {
    static const std::array<std::string, 2> paths = [] {
        const auto folder = quelt::fuzz::ScratchFolder();
        quelt::fuzz::WriteFile(folder / "a.txt", "REM x\n\tint a;\n  // c\n\nb\t\tc\nsame\n");
        quelt::fuzz::WriteFile(folder / "b.txt", "rem y\n        int a;\n\n--x\nb c\nsame\n");
        return std::array<std::string, 2>{(folder / "a.txt").string(), (folder / "b.txt").string()};
    }();
    return paths[which];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = quelt::fuzz::SplitAt(text, std::string(1, '\0'));
    if (words.size() > 64) return 0;

    quelt::CmpArguments arguments;
    const auto error = quelt::ParseCmpArguments(words, arguments);
    if (error) {
        Check(!error->message.empty() && error->message.back() != '\n',
              "a complaint is one message without a final line feed");
        return 0;
    }
    if (arguments.action != quelt::CmpArguments::Action::Compare) return 0;
    Check(arguments.files.size() == 2, "a command line that reads well names two files");
    const bool dashDash = std::find(words.begin(), words.end(), "--") != words.end();
    for (const std::string& file : arguments.files) {
        Check(std::find(words.begin(), words.end(), file) != words.end(),
              "a file is a word of the command line");
        if (!file.empty() && file[0] == '-' && file != "-")
            Check(dashDash, "a word that looks like an option is a file only after --");
    }

    quelt::OptionClass options;
    options.Value[2] = "--";  // a user string from the settings file keeps its slot
    options.SyncCustomStrings();
    if (quelt::ApplyOverrides(arguments.overrides, options)) return 0;
    Check(options.Value[2] == "--", "a user string from the settings file stays");
    for (int n = 0; n < quelt::OptionClass::kCustomCount; ++n) {
        Check(options.Value[n].size() < quelt::OptionClass::kValueSize, "user string length");
        Check(options.CustomLength[n] == static_cast<int>(options.Value[n].size()),
              "CustomLength follows Value");
    }
    if (options.RestrictColumns)
        Check(options.StartColumn < options.EndColumn && options.EndColumn <= 255,
              "a column range from the command line is a valid one");
    // A huge tab size is the command line's to give; keep each run quick.
    if (options.ExpandTabs && options.TabSize > 64) return 0;

    Owner owner1, owner2;
    quelt::LineStore file1(FixedFile(0), owner1), file2(FixedFile(1), owner2);
    file1.Load();
    file2.Load();
    quelt::ClassifyComments(file1, options);
    quelt::ClassifyComments(file2, options);
    bool matchDone = false;
    quelt::MatchResult result;
    quelt::ConsoleMatchHost host;
    const auto outcome = quelt::RunMatch(file1, file2, options, matchDone, result, host);
    Check(outcome == quelt::MatchOutcome::Completed || outcome == quelt::MatchOutcome::Abandoned,
          "the run compares");
    Check(!host.fileClosed, "no file changes during the run");
    for (const std::string& line : host.summary.lines)
        Check(line.size() <= quelt::kMaxSummaryLine, "summary line within its length");
    return 0;
}
