/*
 * Turns an edit script into unified diff text. WriteUnifiedDiff gathers the change runs that count
 * into hunks, widens each with kept lines, then prints the header ranges and the edits. Hunk
 * bounds are positions in the edit list, end exclusive; CountBefore converts them to line counts
 * only for the "@@" header. The name and time helpers format the two file header lines.
 */
#include "report/unified_diff.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "report/change_runs.h"
#include "report/diff_script.h"

namespace quelt {

namespace {

// Each count is also the zero-based index of the file's next line, which is why Range adds 1.
struct LinesBefore {
    int file1;
    int file2;
};

// How many lines of each file the edits before `pos` hold; `pos` is never inside a run.
LinesBefore CountBefore(const std::vector<ChangeRun>& runs, std::size_t pos) {
    // Finds the first run that ends after `pos`; the run before it is the last one wholly passed.
    // This relies on the runs being in edit order.
    auto after = std::upper_bound(runs.begin(), runs.end(), pos,
                                  [](std::size_t p, const ChangeRun& r) { return p < r.end; });
    if (after == runs.begin()) {
        // With no run passed, each edit so far is a kept line and counts once in both files.
        return {static_cast<int>(pos), static_cast<int>(pos)};
    }
    const ChangeRun& r = *(after - 1);
    // Only kept lines lie between that run and `pos`. A run with line1 and line2 at 4, 2 deletes
    // and 1 insert ends at 7; position 10 adds 3 keeps and gives 9 and 8.
    const int keeps = static_cast<int>(pos - r.end);
    return {r.line1 + r.deletes + keeps, r.line2 + r.inserts + keeps};
}

// "l,s" of a hunk header: a range of no lines names the line before it.
std::string Range(int before, int count) {
    // With 4 lines before, counts 0, 1 and 3 give "4,0", "5" and "5,3".
    if (count == 0) return std::to_string(before) + ",0";
    if (count == 1) return std::to_string(before + 1);
    return std::to_string(before + 1) + "," + std::to_string(count);
}

void WriteHeader(std::ostream& out, const char* mark, const DiffFileLabel& label) {
    out << mark << ' ' << DiffNameText(label.name) << '\t'
        << DiffTimeText(label.seconds, label.nanoseconds) << '\n';
}

}  // namespace

void WriteUnifiedDiff(const DiffScript& script, const DiffFileLabel& file1,
                      const DiffFileLabel& file2, int context, std::ostream& out) {
    // Must come before the headers, so that a script whose changes do not count leaves the output
    // empty.
    if (!script.HasChanges()) return;
    // A negative context becomes 0 here; cast as it is, it would turn into a huge unsigned reach.
    const std::size_t reach = static_cast<std::size_t>(std::max(context, 0));
    const std::vector<ChangeRun> runs = ChangeRunsOf(script);
    const std::vector<DiffEdit>& edits = script.Edits();
    const DiffFile& one = script.File(0);
    const DiffFile& two = script.File(1);
    WriteHeader(out, "---", file1);
    WriteHeader(out, "+++", file2);

    std::string scratch;
    std::size_t r = 0;
    while (r < runs.size()) {
        if (!runs[r].counts) {
            ++r;
            continue;
        }
        // The runs first..last that count make one hunk while at most 2 * context kept lines
        // stand between one and the next; the runs that do not count between them go along.
        const std::size_t first = r;
        std::size_t last = r;
        std::size_t keeps = 0;
        for (std::size_t k = r + 1; k < runs.size(); ++k) {
            // The sum runs on across runs that do not count and restarts only at one that does.
            // With a context of 3, gaps of 4 and 2 around such a run total 6 and join the hunks; 4
            // and 3 total 7 and part them.
            keeps += runs[k].begin - runs[k - 1].end;
            if (keeps > 2 * reach) break;
            if (runs[k].counts) {
                last = k;
                keeps = 0;
            }
        }
        // The next search starts after the last counting run, not after the trailing context. More
        // than 2 * reach kept lines lie before the next counting run, so the two contexts cannot
        // overlap.
        r = last + 1;

        // Context before: up to `reach` kept lines, and any whole run among them.
        std::size_t begin = runs[first].begin;
        // `taken` counts kept lines only. With a reach of 3 and 2 kept lines back to an earlier
        // run, that whole run is taken and 1 more line is sought before it. Once the context is
        // full the walk stops, so a run just touching it stays out.
        std::size_t taken = 0;
        for (std::size_t k = first;;) {
            const std::size_t previousEnd = k > 0 ? runs[k - 1].end : 0;
            const std::size_t available = begin - previousEnd;
            if (taken + available >= reach || k == 0) {
                begin -= std::min(available, reach - taken);
                break;
            }
            taken += available;
            --k;
            begin = runs[k].begin;
        }
        std::size_t end = runs[last].end;
        taken = 0;
        // The same walk toward the end of the script, where edits.size() bounds the last gap.
        for (std::size_t k = last;;) {
            const std::size_t nextBegin = k + 1 < runs.size() ? runs[k + 1].begin : edits.size();
            const std::size_t available = nextBegin - end;
            if (taken + available >= reach || k + 1 == runs.size()) {
                end += std::min(available, reach - taken);
                break;
            }
            taken += available;
            ++k;
            end = runs[k].end;
        }

        // Both bounds were moved only through kept lines or to the edge of a run, so neither is
        // inside one, as CountBefore requires.
        const LinesBefore at = CountBefore(runs, begin);
        const LinesBefore upTo = CountBefore(runs, end);
        out << "@@ -" << Range(at.file1, upTo.file1 - at.file1) << " +"
            << Range(at.file2, upTo.file2 - at.file2) << " @@\n";
        for (std::size_t k = begin; k < end;) {
            if (edits[k].kind == DiffEditKind::Keep) {
                WriteDiffLine(out, " ", one, edits[k].line1, scratch);
                ++k;
                continue;
            }
            // A run of changes: what leaves file 1 first, then what comes from file 2.
            std::size_t stop = k;
            while (stop < end && edits[stop].kind != DiffEditKind::Keep) ++stop;
            // Two passes over the same edits, since deletes and inserts may alternate within a
            // run; each pass keeps its own lines in order.
            for (std::size_t d = k; d < stop; ++d) {
                if (edits[d].kind == DiffEditKind::Delete)
                    WriteDiffLine(out, "-", one, edits[d].line1, scratch);
            }
            for (std::size_t i = k; i < stop; ++i) {
                if (edits[i].kind == DiffEditKind::Insert)
                    WriteDiffLine(out, "+", two, edits[i].line2, scratch);
            }
            k = stop;
        }
    }
}

std::string DiffTimeText(std::int64_t seconds, std::int64_t nanoseconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time that cannot be broken down into a date is shown as the epoch in UTC, so the header
    // keeps its form.
    if (localtime_r(&when, &local) == nullptr) return "1970-01-01 00:00:00.000000000 +0000";
    char date[64];
    char zone[16];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char text[96];
    // The clamp holds the fraction to nine digits: 5 becomes .000000005, and a negative value
    // becomes zeros.
    std::snprintf(text, sizeof text, "%s.%09lld %s", date,
                  static_cast<long long>(std::clamp<std::int64_t>(nanoseconds, 0, 999999999)),
                  zone);
    return text;
}

std::string DiffNameText(const std::string& name) {
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; unsigned, they leave a UTF-8 name unquoted.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || c == '"' || c == '\\';
    });
    if (plain) return name;
    std::string quoted = "\"";
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '\n':
                quoted += "\\n";
                break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    char octal[8];
                    // Always three digits, so that a digit following in the name is not read as
                    // part of the escape: byte 1 followed by "7" gives \0017.
                    std::snprintf(octal, sizeof octal, "\\%03o", u);
                    quoted += octal;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

}  // namespace quelt
