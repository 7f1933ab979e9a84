#pragma once

namespace quelt {

class LineStore;
class OptionClass;

// Gives every line of the store the status Comment (comment styles and user strings,
// ignored blank lines, lines too short for the column range) or Unmatched. Replaces earlier match
// results and hand marks. A block comment never carries over from one pass to the next. The caller
// repaints its window afterwards.
void ClassifyComments(LineStore& store, const OptionClass& options);

}  // namespace quelt
