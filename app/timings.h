#pragma once

namespace quelt {

// With QUELT_TIMINGS set in the environment, the desktop program tells on standard error how
// many milliseconds after its start it reached a stage ("queltwin: result shown 123 ms");
// without it these do nothing. For measuring the whole program by hand: no test relies on it.
// The stages: "first paint" (the frame is on the screen, before any file is read), "progress
// shown: Reading file 1... 40%" (a long run put its progress into the hint bar, or went on to
// another file or to matching), "match started", "Esc seen", "run ended" (a read or match
// that reported its progress is over), "result shown" (a match's result is painted).

// The moment the program started; called first thing in main(). Tells the wall-clock time of
// it ("queltwin: main at 1766000000000 ms since the epoch").
void NoteProgramStart();
// True when QUELT_TIMINGS is set.
bool TimingsWanted();
// Writes the line for `stage` now.
void ReportStage(const char* stage);

}  // namespace quelt
