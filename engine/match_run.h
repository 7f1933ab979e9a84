#pragma once

#include <cstddef>
#include <string>

namespace quelt {

class LineStore;
class OptionClass;

// Where the match run writes its account of the differences: the summary window.
class SummarySink {
public:
    virtual ~SummarySink() = default;
    virtual void Clear() = 0;                              // removes every line
    virtual void AppendLine(const std::string& text) = 0;  // appends a copy of one line
    // The two heading texts used when the summary is printed.
    virtual void SetHeaderLines(const std::string& first, const std::string& second) = 0;
};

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
};

enum class MatchOutcome {
    Skipped,     // matchDone was set and neither file changed: nothing was done
    FileClosed,  // a reread failed; that file was closed and nothing was compared
    Completed,   // both files were walked to their end
    Abandoned,   // no equal pair within LookAhead lines; the rest kept its statuses
};

// Compares the two files: sets Matched and Differing on the lines it reaches (Comment lines
// take no part), fills both display lists and writes the summary. Refreshes both files from
// disk first. Skips all work when matchDone is set and neither file changed; sets matchDone
// when a comparison ran (abandoned included), clears it when a reread failed.
MatchOutcome RunMatch(LineStore& file1, LineStore& file2, const OptionClass& options,
                      bool& matchDone, SummarySink& summary, MatchHost& host);

// Summary lines are composed in a 335-character buffer: longer lines are cut at this length.
inline constexpr std::size_t kMaxSummaryLine = 334;

}  // namespace quelt
