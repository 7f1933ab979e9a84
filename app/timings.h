#pragma once

namespace quelt {

// With QUELT_TIMINGS set in the environment, the desktop program tells on standard error how
// many milliseconds after its start it reached a stage ("queltwin: result shown 123 ms");
// without it these do nothing. For measuring the whole program by hand: no test relies on it.

// The moment the program started; called first thing in main().
void NoteProgramStart();
// True when QUELT_TIMINGS is set.
bool TimingsWanted();
// Writes the line for `stage` now.
void ReportStage(const char* stage);

}  // namespace quelt
