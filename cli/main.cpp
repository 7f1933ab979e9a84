// quelt-cmp: the comparison of two files without any window, for scripts, for checking results
// and for measuring speed. Loading, comment classification and the match run are the engine's.

#include <malloc.h>
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/cmp_arguments.h"
#include "cli/cmp_messages.h"
#include "cli/compared_input.h"
#include "cli/console_host.h"
#include "cli/output_file.h"
#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "report/brief_report.h"
#include "report/diff_script.h"
#include "report/normal_diff.h"
#include "report/summary_writer.h"
#include "report/unified_diff.h"
#include "settings/option_class.h"
#include "settings/settings_file.h"

namespace quelt {
namespace {

constexpr int kSame = 0;
constexpr int kDiffer = 1;
constexpr int kTrouble = 2;

std::string StatusDigits(const LineStore& store) {
    std::string digits;
    digits.reserve(store.lines.size());
    for (const matchline& line : store.lines)
        digits += static_cast<char>('0' + static_cast<int>(line.status));
    return digits;
}

std::string DisplayEntries(const LineStore& store) {
    std::string text;
    for (int k = 0; k < store.displayCount; ++k) {
        if (k > 0) text += ' ';
        text += std::to_string(store.displayList[static_cast<std::size_t>(k)]);
    }
    return text;
}

// The process ends right after the run: handing every stored line back to the allocator one by
// one would only cost time. Sanitizer builds free them, so that their leak check stays useful.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeLinesAtExit = true;
#else
constexpr bool kFreeLinesAtExit = false;
#endif

struct LoadedFile {
    std::unique_ptr<LineStore> store;
    LoadedFile(const std::string& name, LineStoreOwner& owner)
        : store(std::make_unique<LineStore>(name, owner)) {}
    ~LoadedFile() {
        if (!kFreeLinesAtExit) static_cast<void>(store.release());
    }
};

// Whether `name` is a regular file large enough that reading it beside the other one pays for
// the thread: below that, starting a thread costs about what it saves.
bool WorthReadingBeside(const std::string& name) {
    constexpr off_t kLargeFile = off_t{4} << 20;
    struct stat found {};
    return name != "-" && ::stat(name.c_str(), &found) == 0 && S_ISREG(found.st_mode) &&
           found.st_size >= kLargeFile;
}

// Whether the summary reports a differing line: a line of a differing or leftover block that
// is not a Comment line.
bool ReportedDifferingLine(const MatchResult& result, const LineStore& file1,
                           const LineStore& file2) {
    const LineStore* files[2] = {&file1, &file2};
    for (const MatchBlock& block : result.blocks) {
        if (block.kind == BlockKind::Matched) continue;
        for (int f = 0; f < 2; ++f) {
            for (int r = block.lines[f].first; r <= block.lines[f].last; ++r)
                if (files[f]->Line(r).status != LineStatus::Comment) return true;
        }
    }
    return false;
}

int Run(const std::vector<std::string>& words) {
    CmpArguments args;
    if (auto error = ParseCmpArguments(words, args)) {
        std::cerr << error->message << '\n';
        return kTrouble;
    }
    if (args.action == CmpArguments::Action::Help) {
        std::cout << CmpUsageText();
        return std::cout.flush() ? kSame : kTrouble;
    }
    if (args.action == CmpArguments::Action::Version) {
        std::cout << "quelt-cmp (Quelt for Windows) " << QUELT_PRODUCT_VERSION << '\n';
        return std::cout.flush() ? kSame : kTrouble;
    }

    if (args.outputFile) {
        if (auto refusal = RefuseOutputFile(*args.outputFile, args.files)) {
            std::cerr << *refusal << '\n';
            return kTrouble;
        }
    }

    OptionClass options;
    if (args.settings != CmpArguments::Settings::None) {
        if (args.settings == CmpArguments::Settings::Path) {
            // Made absolute, so that a bare name is not looked for in the settings directory.
            std::error_code ec;
            const auto path = std::filesystem::absolute(args.settingsPath, ec);
            options.IniFileName = ec ? args.settingsPath : path.string();
        }
        LoadSettings(options);  // read only: this command never writes a settings file
    }
    if (auto error = ApplyOverrides(args.overrides, options)) {
        std::cerr << error->message << '\n';
        return kTrouble;
    }

    ConsoleFileOwner owner(std::cerr);
    ComparedInputs inputs;
    LoadedFile loaded1(args.files[0], owner);
    LineStore& file1 = *loaded1.store;
    // A large file 2 is read beside file 1 when it is a regular file; its messages wait until
    // file 1 has loaded, so that they come as they would one by one. Anything else (standard
    // input, a pipe that may wait for its writer) is read after.
    std::ostringstream laterErrors;
    ConsoleFileOwner owner2(laterErrors);
    ComparedInputs inputs2;
    LoadedFile loaded2(args.files[1], owner2);
    LineStore& file2 = *loaded2.store;
    bool loaded2Ok = false;
    DiffFileLabel label2;
    std::thread reader;
    if (WorthReadingBeside(args.files[1]) && args.files[0] != "-") {
        try {
            reader = std::thread([&] {
                loaded2Ok = inputs2.Load(file2);
                label2 = inputs2.LastLabel();
                if (loaded2Ok) ClassifyComments(file2, options);
            });
        } catch (const std::system_error&) {
            // No thread to be had: file 2 is read after file 1.
        }
    }
    const bool loaded1Ok = inputs.Load(file1);
    const DiffFileLabel label1 = inputs.LastLabel();
    if (loaded1Ok) ClassifyComments(file1, options);
    if (reader.joinable()) {
        reader.join();
    } else if (loaded1Ok) {
        // The same inputs: standard input named twice is read once.
        owner2.SetErrors(std::cerr);
        loaded2Ok = inputs.Load(file2);
        label2 = inputs.LastLabel();
        if (loaded2Ok) ClassifyComments(file2, options);
    }
    if (!loaded1Ok) return kTrouble;
    std::cerr << laterErrors.str();
    owner2.SetErrors(std::cerr);
    if (!loaded2Ok) return kTrouble;

    ConsoleMatchHost host;
    host.summaryAsText = true;
    host.differenceRows = args.statuses;
    MatchResult result;
    bool matchDone = false;
    const MatchOutcome outcome = RunMatch(file1, file2, options, matchDone, result, host);
    if (outcome == MatchOutcome::FileClosed || host.fileClosed) return kTrouble;

    if (args.statuses) {
        std::cout << "file1 statuses: " << StatusDigits(file1) << '\n'
                  << "file2 statuses: " << StatusDigits(file2) << '\n'
                  << "file1 display: " << DisplayEntries(file1) << '\n'
                  << "file2 display: " << DisplayEntries(file2) << '\n';
        if (!args.outputFile && args.format == CmpArguments::Format::Summary)
            std::cout << "summary:\n";
    }
    if (args.format != CmpArguments::Format::Summary) {
        // The diff formats and the brief report: 1 exactly when there is something to print.
        const DiffScript script(result, file1, file2);
        if (args.format == CmpArguments::Format::Unified) {
            WriteUnifiedDiff(script, label1, label2, args.context, std::cout);
        } else if (args.format == CmpArguments::Format::Normal) {
            WriteNormalDiff(script, std::cout);
        } else {
            std::cout << BriefReport(script, args.files[0], args.files[1]);
        }
        if (!std::cout.flush()) {
            std::cerr << kCmpMessagePrefix << "cannot write the standard output\n";
            return kTrouble;
        }
        return script.HasChanges() ? kDiffer : kSame;
    }
    // The Save Text format ends every summary line in CR LF.
    const std::string_view lineEnd = args.outputFile || args.crlf ? "\r\n" : "\n";
    if (args.outputFile) {
        std::string text;
        AppendSummaryText(result, file1, file2, options, lineEnd, text);
        if (!WriteOutputFile(*args.outputFile, text)) {
            // The message Save Text gives, with the chosen file name as its caption.
            std::cerr << kCmpMessagePrefix << *args.outputFile << ": Error writing file\n";
            return kTrouble;
        }
    } else {
        // Written as it is composed, in blocks the stream hands straight to the system.
        WriteSummaryText(result, file1, file2, options, lineEnd, [](std::string_view block) {
            std::cout.write(block.data(), static_cast<std::streamsize>(block.size()));
        });
    }
    if (!std::cout.flush()) {
        std::cerr << kCmpMessagePrefix << "cannot write the standard output\n";
        return kTrouble;
    }

    const bool differ =
        outcome == MatchOutcome::Abandoned || ReportedDifferingLine(result, file1, file2);
    return differ ? kDiffer : kSame;
}

}  // namespace
}  // namespace quelt

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
#if defined(M_ARENA_MAX)
    // The reading thread allocates from the same heap: a heap of its own would take 64 MiB of
    // address space, which under a limit of it is room the files no longer have.
    ::mallopt(M_ARENA_MAX, 1);
#endif
    try {
        std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
        return quelt::Run(words);
    } catch (const std::bad_alloc&) {
        // Past the reading of the files, which says so itself: the match or the output.
        std::cout.flush();
        std::cerr << quelt::kCmpMessagePrefix << quelt::kAppName
                  << ": Insufficient memory to compare the files\n";
        return quelt::kTrouble;
    }
}
