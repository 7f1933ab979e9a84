#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/line_source.h"

namespace quelt {

// The summary's lines as the summary window selects, copies and searches them: the same lines
// Save Text writes, in the same order.
class SummaryRows : public LineSource {
public:
    explicit SummaryRows(const std::vector<std::string>& lines) : lines_(lines) {}

    int LineCount() const override { return static_cast<int>(lines_.size()); }
    std::string_view LineText(int index) const override {
        return lines_[static_cast<std::size_t>(index)];
    }

private:
    const std::vector<std::string>& lines_;
};

}  // namespace quelt
