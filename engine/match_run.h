#pragma once

#include <cstdint>

#include "engine/match_result.h"

namespace quelt {

class LineStore;
class OptionClass;

// What the match run needs from the MDI client around it.
class MatchHost {
public:
    virtual ~MatchHost() = default;
    // The reread of file `slot` (0: file 1, 1: file 2) failed: close and destroy its window and
    // empty its slot. The run touches that line store no more afterwards.
    virtual void CloseFile(int slot) = 0;
    // Repaint both file windows, the summary window and the client area.
    virtual void RepaintAll() = 0;
    // The hourglass for the duration of the run, and back to the previous cursor.
    virtual void ShowWaitCursor() = 0;
    virtual void RestoreCursor() = 0;
    // A comparison starts: what shows the previous result (the summary lines) goes now, before
    // a changed file is reread and perhaps asked about.
    virtual void ForgetResult() = 0;
    // The comparison is complete and the statuses are set: make what shows `result` (the
    // summary, the differences-only rows). Called before the file windows' scroll ranges are
    // updated and everything is repainted.
    virtual void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                               const OptionClass& options) = 0;
    // How far the comparison is (a ProgressReport: lines of both files walked past, of all
    // their lines), every few thousand lines; true stops it. Nobody watches by default.
    virtual bool MatchProgress(std::uint64_t done, std::uint64_t total) {
        (void)done;
        (void)total;
        return false;
    }
};

enum class MatchOutcome {
    Skipped,     // matchDone was set and neither file changed: nothing was done
    FileClosed,  // a reread failed; that file was closed and nothing was compared
    Completed,   // both files were walked to their end
    Abandoned,   // no equal pair within LookAhead lines; the rest kept its statuses
    Stopped,     // the host stopped the comparison; what was found is kept and presented
};

// Compares the two files into `result`: sets Matched and Differing on the lines it reaches
// (Comment lines take no part) and records the blocks in order; formats nothing. Refreshes both
// files from disk first. Skips all work when matchDone is set and neither file changed; sets
// matchDone when a comparison ran (abandoned included), clears it when a reread failed or the
// host stopped the comparison. The host forgets the old result before the refresh and presents
// the new one, a stopped one too, before the repaint.
MatchOutcome RunMatch(LineStore& file1, LineStore& file2, const OptionClass& options,
                      bool& matchDone, MatchResult& result, MatchHost& host);

}  // namespace quelt
