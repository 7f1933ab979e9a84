#pragma once

#include <ostream>

namespace quelt {

class DiffScript;

// Writes `script` in diff's normal format: for each run of changes that counts, "l1,l2cr1,r2",
// "l1,l2dr" or "lar1,r2", the lines of file 1 as "< text", "---", the lines of file 2 as
// "> text". A run whose changes do not count is left out. Writes nothing when no change counts.
void WriteNormalDiff(const DiffScript& script, std::ostream& out);

}  // namespace quelt
