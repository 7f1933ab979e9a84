#pragma once

#include "engine/line_store.h"
#include "engine/match_run.h"
#include "settings/option_class.h"

namespace quelt::testing {

// RunMatch with the plain candidate-by-candidate look-ahead and LinesEqual on every pair in
// place of the engine's search; the walk, the hooks and the result are the engine's own.
MatchOutcome PlainRunMatch(LineStore& file1, LineStore& file2, const OptionClass& options,
                           bool& matchDone, MatchResult& result, MatchHost& host);

}  // namespace quelt::testing
