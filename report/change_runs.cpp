/*
 * Groups a script's edits into runs of changes and writes single diff lines. One pass counts the
 * lines gone by: a Keep advances both files, a Delete file 1, other edits file 2.
 */
#include "report/change_runs.h"

#include "report/diff_script.h"

namespace quelt {

std::vector<ChangeRun> ChangeRunsOf(const DiffScript& script) {
    std::vector<ChangeRun> runs;
    const std::vector<DiffEdit>& edits = script.Edits();
    int line1 = 0;
    int line2 = 0;
    for (std::size_t k = 0; k < edits.size();) {
        if (edits[k].kind == DiffEditKind::Keep) {
            ++line1;
            ++line2;
            ++k;
            continue;
        }
        // Keep, Delete, Insert, Insert, Keep gives edits [1, 4), line1 1, line2 1, 1 delete and 2
        // inserts.
        ChangeRun run;
        run.begin = k;
        run.line1 = line1;
        run.line2 = line2;
        for (; k < edits.size() && edits[k].kind != DiffEditKind::Keep; ++k) {
            if (edits[k].kind == DiffEditKind::Delete) {
                ++run.deletes;
            } else {
                ++run.inserts;
            }
            run.counts = run.counts || edits[k].counts;
        }
        run.end = k;
        line1 += run.deletes;
        line2 += run.inserts;
        runs.push_back(run);
    }
    return runs;
}

void WriteDiffLine(std::ostream& out, const char* prefix, const DiffFile& file, int line,
                   std::string& scratch) {
    // Clearing drops the previous line's text; a caller passing the same string again can reuse
    // its storage.
    scratch.clear();
    scratch += prefix;
    file.AppendText(line, scratch);
    scratch += '\n';
    if (file.IsLastWithoutNewline(line)) scratch += "\\ No newline at end of file\n";
    out.write(scratch.data(), static_cast<std::streamsize>(scratch.size()));
}

}  // namespace quelt
