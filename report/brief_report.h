#pragma once

#include <string>

namespace quelt {

class DiffScript;

// The one line of a brief report, "Files NAME1 and NAME2 differ" with its line feed, when a
// change of `script` counts; empty when the files are the same for the comparison.
std::string BriefReport(const DiffScript& script, const std::string& name1,
                        const std::string& name2);

}  // namespace quelt
