/*
 * Writes each run of changes that counts as a command line followed by its text. The edits of a
 * run are gone through twice, so that the deleted lines come before the inserted ones whatever
 * their order in the script.
 */
#include "report/normal_diff.h"

#include <string>
#include <vector>

#include "report/change_runs.h"
#include "report/diff_script.h"

namespace quelt {

namespace {

// Lines first to first + count - 1 (1-based) as "a" or "a,b".
std::string Range(int first, int count) {
    if (count <= 1) return std::to_string(first);
    // The end is inclusive: first 5 and count 3 give "5,7".
    return std::to_string(first) + "," + std::to_string(first + count - 1);
}

}  // namespace

void WriteNormalDiff(const DiffScript& script, std::ostream& out) {
    const std::vector<DiffEdit>& edits = script.Edits();
    std::string scratch;
    for (const ChangeRun& run : ChangeRunsOf(script)) {
        if (!run.counts) continue;
        if (run.deletes > 0 && run.inserts > 0) {
            out << Range(run.line1 + 1, run.deletes) << 'c' << Range(run.line2 + 1, run.inserts);
        } else if (run.deletes > 0) {
            // A 0-based index equals the 1-based number of the line before it, so line2 goes out
            // without + 1: it names the line of file 2 that the deleted lines would follow, 0
            // being the top of the file.
            out << Range(run.line1 + 1, run.deletes) << 'd' << run.line2;
        } else {
            out << run.line1 << 'a' << Range(run.line2 + 1, run.inserts);
        }
        out << '\n';
        for (std::size_t k = run.begin; k < run.end; ++k) {
            if (edits[k].kind == DiffEditKind::Delete)
                WriteDiffLine(out, "< ", script.File(0), edits[k].line1, scratch);
        }
        if (run.deletes > 0 && run.inserts > 0) out << "---\n";
        for (std::size_t k = run.begin; k < run.end; ++k) {
            if (edits[k].kind == DiffEditKind::Insert)
                WriteDiffLine(out, "> ", script.File(1), edits[k].line2, scratch);
        }
    }
}

}  // namespace quelt
