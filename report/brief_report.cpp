/*
 * Builds its one line from HasChanges and the two names, without walking the edits here.
 */
#include "report/brief_report.h"

#include "report/diff_script.h"

namespace quelt {

std::string BriefReport(const DiffScript& script, const std::string& name1,
                        const std::string& name2) {
    if (!script.HasChanges()) return {};
    return "Files " + name1 + " and " + name2 + " differ\n";
}

}  // namespace quelt
