// A match run on two fuzzed files under fuzzed settings. Whatever the input, the run ends and
// leaves the engine's promises kept: every line has a valid status, Comment lines stay as
// classification left them, matched lines pair up in order and are equal, display lists hold
// valid indices of Differing lines or -1, a completed run reaches every line, and summary
// lines stay within their length; the diffs and the aligned rows made from the result hold
// every line of both files once. A third part of the input, when present, replaces file 1 on
// disk before a second run.
//
// Input: 10 bytes of settings, six user strings (a length byte and its bytes each), then
// file 1, file 2 and the replacement of file 1 separated by the marker "\n#%#\n". Without a
// marker file 2 is a copy of file 1.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/comment_classifier.h"
#include "engine/dos_text.h"
#include "engine/line_equivalence.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "report/aligned_rows.h"
#include "report/diff_script.h"
#include "report/difference_rows.h"
#include "report/html_report.h"
#include "report/normal_diff.h"
#include "report/summary_writer.h"
#include "report/unified_diff.h"
#include "settings/option_class.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using quelt::LineStatus;
using quelt::LineStore;
using quelt::fuzz::Check;

class Owner : public quelt::LineStoreOwner {
public:
    explicit Owner(bool yes) : yes_(yes) {}
    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    // Only a yes/no question can return true, and only when yes_ is set; every other kind returns
    // false. The text is stored before the kind is looked at.
    bool MessageBox(const std::string& text, const std::string&, quelt::MessageKind kind) override {
        messages.push_back(text);
        return kind == quelt::MessageKind::YesNoQuestion && yes_;
    }
    std::string ApplicationName() const override { return "Quelt for Windows"; }
    void SetCaption(const std::string&) override {}
    std::vector<std::string> messages;

private:
    bool yes_;
};

// Presents each result as the desktop program does: the summary and the differences-only rows.
class Host : public quelt::MatchHost {
public:
    void CloseFile(int slot) override { closed.push_back(slot); }
    void RepaintAll() override {}
    void ShowWaitCursor() override { ++cursor; }
    void RestoreCursor() override { --cursor; }
    void ForgetResult() override { summary.lines.clear(); }
    void PresentResult(const quelt::MatchResult& result, LineStore& file1, LineStore& file2,
                       const quelt::OptionClass& options) override {
        quelt::WriteSummary(result, file1, file2, options, summary);
        quelt::FillDifferenceRows(result, 0, file1);
        quelt::FillDifferenceRows(result, 1, file2);
    }
    std::vector<int> closed;
    int cursor = 0;
    quelt::SummaryDocument summary;
};

bool Valid(LineStatus s) {
    return s == LineStatus::Unmatched || s == LineStatus::Matched || s == LineStatus::Differing ||
           s == LineStatus::Comment;
}

std::vector<LineStatus> StatusesOf(const LineStore& store) {
    std::vector<LineStatus> out;
    for (const auto& line : store.lines) out.push_back(line.status);
    return out;
}

// What one run must leave behind, given the statuses classification gave before it. After an
// abandoned run that followed another, lines it never reached keep the earlier run's marks, so
// only a first run or a completed one is held to the pairing and display promises.
void CheckRun(quelt::MatchOutcome outcome, LineStore* files[2],
              const std::vector<LineStatus> before[2], const quelt::SummaryDocument& summary,
              const quelt::OptionClass& options, bool firstRun) {
    const bool fresh = firstRun || outcome == quelt::MatchOutcome::Completed;
    for (const auto& line : summary.lines)
        Check(line.size() <= quelt::kMaxSummaryLine, "summary line within 334 characters");

    std::vector<int> matched[2];
    for (int f = 0; f < 2; ++f) {
        const LineStore& store = *files[f];
        Check(store.lastIndex == store.LineCount() - 1, "lastIndex follows the lines");
        Check(store.displayCount >= 0 &&
                  static_cast<std::size_t>(store.displayCount) <= store.displayList.size(),
              "displayCount within the display list");
        for (int i = 0; i < store.LineCount(); ++i) {
            const LineStatus now = store.Line(i).status;
            Check(Valid(now), "every line has a valid status");
            Check(store.Line(i).number == i + 1, "line numbers follow the indices");
            const bool wasComment = before[f][static_cast<std::size_t>(i)] == LineStatus::Comment;
            Check(wasComment == (now == LineStatus::Comment),
                  "the run neither sets nor clears Comment");
            if (now == LineStatus::Unmatched)
                Check(outcome != quelt::MatchOutcome::Completed,
                      "a completed run reaches every line");
            if (now == LineStatus::Matched) matched[f].push_back(i);
        }
        int last = -1;
        int differing = 0;
        for (int k = 0; k < store.displayCount; ++k) {
            const int entry = store.displayList[static_cast<std::size_t>(k)];
            if (entry == -1) {
                Check(k > 0, "no separator before the first block");
                continue;
            }
            Check(entry >= 0 && entry <= store.lastIndex, "display entries are line indices");
            Check(entry > last, "display entries in file order");
            Check(store.Line(entry).status == LineStatus::Differing,
                  "display entries are Differing lines");
            last = entry;
            ++differing;
        }
        int differingLines = 0;
        for (const auto& line : store.lines) differingLines += line.status == LineStatus::Differing;
        if (fresh)
            Check(differing == differingLines, "every Differing line is in the display list");
    }
    if (!fresh) return;
    Check(matched[0].size() == matched[1].size(), "matched lines pair up");
    for (std::size_t k = 0; k < matched[0].size(); ++k) {
        Check(quelt::LinesEqual(files[0]->Line(matched[0][k]), files[1]->Line(matched[1][k]),
                                options),
              "matched pairs are equal");
    }
    if (outcome == quelt::MatchOutcome::Abandoned) {
        Check(!summary.lines.empty() && summary.lines.back() == "Match abandoned ",
              "an abandoned run says so last");
    }
}

// The presentations made from a result: the steps of the diffs hold every line of both files
// once, in order; the aligned rows likewise; the unified, normal and HTML texts can be written.
void CheckPresentations(const quelt::MatchResult& result, LineStore* files[2],
                        const quelt::SummaryDocument& summary, const quelt::OptionClass& options) {
    const quelt::DiffScript script(result, *files[0], *files[1]);
    int next[2] = {0, 0};
    bool counts = false;
    for (const quelt::DiffEdit& e : script.Edits()) {
        if (e.kind != quelt::DiffEditKind::Insert)
            Check(e.line1 == next[0]++, "the diff steps hold file 1's lines in order");
        if (e.kind != quelt::DiffEditKind::Delete)
            Check(e.line2 == next[1]++, "the diff steps hold file 2's lines in order");
        counts = counts || e.counts;
    }
    Check(next[0] == script.File(0).LineCount() && next[1] == script.File(1).LineCount(),
          "the diff steps hold every line");
    Check(counts == script.HasChanges(), "a diff has changes when a step counts");
    int row[2] = {0, 0};
    for (const quelt::AlignedRow& r : quelt::AlignRows(result, *files[0], *files[1])) {
        Check(r.line[0] >= 0 || r.line[1] >= 0, "no row of two fillers");
        for (int f = 0; f < 2; ++f) {
            if (r.line[f] >= 0)
                Check(r.line[f] == row[f]++, "the aligned rows hold the lines in order");
        }
    }
    Check(row[0] == files[0]->LineCount() && row[1] == files[1]->LineCount(),
          "the aligned rows hold every line");
    std::ostringstream text;
    quelt::WriteUnifiedDiff(script, {files[0]->fileName}, {files[1]->fileName}, 3, text);
    Check(text.str().empty() != script.HasChanges(), "a unified diff is printed for changes");
    quelt::WriteNormalDiff(script, text);
    quelt::WriteHtmlReport(result, *files[0], *files[1], summary, options, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quelt::fuzz::FuzzInput in(data, size);
    quelt::OptionClass options;
    const std::uint8_t flags = in.Byte();
    options.Comments = in.Bit(flags, 0);
    options.IgnoreBlankLines = in.Bit(flags, 1);
    options.RestrictColumns = in.Bit(flags, 2);
    options.ExpandTabs = in.Bit(flags, 3);
    options.ShortSummary = in.Bit(flags, 4);
    const bool answerYes = in.Bit(flags, 5);
    const bool reloadSilently = in.Bit(flags, 6);
    const std::uint8_t specific = in.Byte();
    for (int n = 0; n < quelt::OptionClass::kSpecificCount; ++n)
        options.Specific[n] = in.Bit(specific, n);
    // -1 (a look-ahead of 65535 lines), 0 and 1 to 400.
    options.LookAhead = static_cast<std::int16_t>(in.Word() % 402 - 1);
    options.StartColumn = in.Byte();
    options.EndColumn = in.Byte();
    options.TabSize = static_cast<std::int16_t>(static_cast<std::int8_t>(in.Byte()) % 40);
    const std::uint8_t use = in.Byte();
    const std::uint8_t caseIgnore = in.Byte();
    const std::uint8_t leading = in.Byte();
    for (int n = 0; n < quelt::OptionClass::kCustomCount; ++n) {
        options.Use[n] = in.Bit(use, n);
        options.Caseignore[n] = in.Bit(caseIgnore, n);
        options.LeadingSubstring[n] = in.Bit(leading, n);
        options.Value[n] = in.Short(6);
    }
    options.SyncCustomStrings();

    std::vector<std::string> parts = quelt::fuzz::SplitAt(in.Rest(), "\n#%#\n");
    if (parts.size() == 1) parts.push_back(parts[0]);
    const bool identical = parts[0] == parts[1];

    const auto folder = quelt::fuzz::ScratchFolder();
    const auto path1 = folder / "file1.txt";
    const auto path2 = folder / "file2.txt";
    quelt::fuzz::WriteFile(path1, parts[0]);
    quelt::fuzz::WriteFile(path2, parts[1]);
    quelt::fuzz::SetWriteTime(path1, 1000);
    quelt::fuzz::SetWriteTime(path2, 1000);

    Owner owner1(answerYes), owner2(answerYes);
    LineStore store1(path1.string(), owner1);
    LineStore store2(path2.string(), owner2);
    store1.Load();
    store2.Load();
    if (store1.lastIndex < 0 || store2.lastIndex < 0)
        return 0;  // an empty file never reaches a match
    store1.reloadSilently = reloadSilently;
    quelt::ClassifyComments(store1, options);
    quelt::ClassifyComments(store2, options);

    LineStore* files[2] = {&store1, &store2};
    std::vector<LineStatus> before[2] = {StatusesOf(store1), StatusesOf(store2)};
    bool matchDone = false;
    quelt::MatchResult result;
    Host host;
    const quelt::SummaryDocument& summary = host.summary;
    quelt::MatchOutcome outcome = quelt::RunMatch(store1, store2, options, matchDone, result, host);
    Check(host.cursor == 0, "the cursor comes back");
    Check(outcome == quelt::MatchOutcome::Completed || outcome == quelt::MatchOutcome::Abandoned,
          "two unchanged files are compared");
    Check(matchDone, "a comparison sets matchDone");
    Check(owner1.messages.empty() && owner2.messages.empty(), "unchanged files raise no message");
    CheckRun(outcome, files, before, summary, options, true);
    CheckPresentations(result, files, summary, options);
    if (identical) {
        Check(outcome == quelt::MatchOutcome::Completed, "identical files complete");
        for (const LineStore* store : files) {
            for (const auto& line : store->lines)
                Check(line.status != LineStatus::Differing, "identical files have no difference");
        }
    }

    // Nothing changed: the next run does nothing.
    const std::vector<std::string> firstSummary = summary.lines;
    const std::vector<LineStatus> afterFirst = StatusesOf(store1);
    Check(quelt::RunMatch(store1, store2, options, matchDone, result, host) ==
              quelt::MatchOutcome::Skipped,
          "a second run without change is skipped");
    Check(summary.lines == firstSummary && StatusesOf(store1) == afterFirst,
          "a skipped run changes nothing");

    if (parts.size() < 3) return 0;
    quelt::fuzz::WriteFile(path1, parts[2]);
    quelt::fuzz::SetWriteTime(path1, 2000);
    const std::vector<quelt::matchline> oldLines = store1.lines;
    outcome = quelt::RunMatch(store1, store2, options, matchDone, result, host);
    Check(host.cursor == 0, "the cursor comes back after a reread");
    const bool reread = reloadSilently || answerYes;
    Check(owner1.messages.size() >= (reloadSilently ? 0u : 1u), "a changed file is asked about");
    if (!reread) {
        Check(store1.lines.size() == oldLines.size(), "a refused reload keeps the old lines");
        Check(outcome != quelt::MatchOutcome::FileClosed, "a refused reload still compares");
        return 0;
    }
    std::vector<quelt::matchline> want;
    quelt::TextBuffer wantTexts;
    quelt::SplitDosText(parts[2], want, wantTexts);
    if (want.empty()) {
        Check(outcome == quelt::MatchOutcome::FileClosed, "an emptied file is closed");
        Check(host.closed == std::vector<int>{0}, "only file 1 is closed");
        Check(!matchDone, "closing a file clears matchDone");
        Check(owner1.messages.back() == "Unable to reload file", "the reload failure is shown");
        return 0;
    }
    Check(outcome == quelt::MatchOutcome::Completed || outcome == quelt::MatchOutcome::Abandoned,
          "a reread file is compared");
    Check(store1.LineCount() == static_cast<int>(want.size()), "the reread holds the new lines");
    // The reread reclassified file 1; file 2 kept the classification of the first run.
    std::vector<LineStatus> classified1;
    {
        LineStore fresh(path1.string(), owner1);
        fresh.Load();
        quelt::ClassifyComments(fresh, options);
        classified1 = StatusesOf(fresh);
    }
    std::vector<LineStatus> before2[2] = {classified1, before[1]};
    CheckRun(outcome, files, before2, summary, options, false);
    return 0;
}
