#pragma once

#include <string_view>

namespace quelt {

// The lines a window shows, in the order of its rows, as Copy and Find read them: the file
// window's shown lines, or the summary's lines.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int LineCount() const = 0;
    // The bytes of line `index` (0 <= index < LineCount()); valid until the lines change.
    virtual std::string_view LineText(int index) const = 0;
};

}  // namespace quelt
