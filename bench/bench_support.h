#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/pair_generator.h"
#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "report/difference_rows.h"
#include "report/summary_writer.h"
#include "settings/option_class.h"

namespace quelt::bench {

// The store's owner for measurements: says nothing, answers No.
class QuietOwner : public LineStoreOwner {
public:
    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string&, const std::string&, MessageKind) override { return false; }
    std::string ApplicationName() const override { return "Quelt for Windows"; }
    void SetCaption(const std::string&) override {}
};

// Presents each result as quelt-cmp does, so that a run costs what it costs there: the
// summary document and the differences-only rows.
class QuietHost : public MatchHost {
public:
    void CloseFile(int) override {}
    void RepaintAll() override {}
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}
    void ForgetResult() override { summary.lines.clear(); }
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override {
        WriteSummary(result, file1, file2, options, summary);
        FillDifferenceRows(result, 0, file1);
        FillDifferenceRows(result, 1, file2);
    }
    SummaryDocument summary;
};

// A file written once per process into the temporary folder, removed at exit.
class BenchFile {
public:
    // The process id keeps parallel runs apart, and the name keeps files within one run apart, as
    // in "quelt-bench-1234-match-1".
    BenchFile(const std::string& name, const Lines& lines) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("quelt-bench-" + std::to_string(::getpid()) + "-" + name))
                    .string();
        // Binary mode keeps the line ends exactly as generated. The stream closes when the
        // constructor ends, so the file is complete before a store opens it.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        std::string text = JoinLines(lines);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    ~BenchFile() {
        // The overload with an error code does not throw when the file cannot be removed, which
        // matters in a destructor.
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Two loaded and classified stores.
struct LoadedPair {
    // Must stay declared before the stores: members are built in this order and destroyed in
    // reverse, so the owner outlives both stores that were given it.
    QuietOwner owner;
    LineStore file1;
    LineStore file2;
    LoadedPair(const std::string& path1, const std::string& path2, const OptionClass& options)
        : file1(path1, owner), file2(path2, owner) {
        file1.Load();
        file2.Load();
        ClassifyComments(file1, options);
        ClassifyComments(file2, options);
    }
};

}  // namespace quelt::bench
