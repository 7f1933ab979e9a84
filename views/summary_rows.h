#pragma once

#include <string_view>

#include "report/summary_document.h"
#include "views/line_source.h"

namespace quelt {

// The summary's lines as the summary window selects, copies and searches them: the lines of the
// document it shows, the same lines Save Text writes, in the same order. No document: no lines.
class SummaryRows : public LineSource {
public:
    void SetDocument(const SummaryDocument* document) { document_ = document; }

    int LineCount() const override {
        return document_ ? static_cast<int>(document_->lines.size()) : 0;
    }
    std::string_view LineText(int index) const override {
        return document_->lines[static_cast<std::size_t>(index)];
    }

private:
    const SummaryDocument* document_ = nullptr;
};

}  // namespace quelt
