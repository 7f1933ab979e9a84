#include "report/summary_writer.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/line_store.h"
#include "settings/option_class.h"

namespace quelt {

namespace {

// Builds every line in one buffer that keeps its room from line to line.
class SummaryComposer {
  public:
    explicit SummaryComposer(std::vector<std::string>& lines) : lines_(lines) {
        buffer_.reserve(kMaxSummaryLine + 32);
    }

    SummaryComposer& operator<<(std::string_view text) {
        buffer_.append(text);
        return *this;
    }
    SummaryComposer& operator<<(long long number) {
        char digits[24];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        (void)error;  // 24 characters hold any 64-bit number
        buffer_.append(digits, end);
        return *this;
    }
    SummaryComposer& operator<<(int number) { return *this << static_cast<long long>(number); }
    SummaryComposer& operator<<(unsigned number) { return *this << static_cast<long long>(number); }

    // The line built so far becomes the next summary line, cut to kMaxSummaryLine.
    void EndLine() {
        lines_.emplace_back(buffer_.data(), std::min(buffer_.size(), kMaxSummaryLine));
        buffer_.clear();
    }
    void Blank() { lines_.emplace_back(" "); }

  private:
    std::vector<std::string>& lines_;
    std::string buffer_;
};

}  // namespace

void WriteSummary(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                  const OptionClass& options, SummaryDocument& document) {
    document.headerLine1 = "File1 is" + file1.fileName;
    document.headerLine2 = "File2 is" + file2.fileName;
    document.lines.clear();
    document.blockLines.clear();
    document.blockLines.reserve(result.blocks.size());

    const bool shortLabels = options.ShortSummary != 0;
    const std::string_view labels[2] = {shortLabels ? std::string_view("File1. ") : file1.fileName,
                                        shortLabels ? std::string_view("File2. ") : file2.fileName};
    const LineStore* files[2] = {&file1, &file2};
    SummaryComposer out(document.lines);
    auto differing = [&](int f, const LineSpan& span) {
        for (int r = span.first; r <= span.last; ++r) {
            const matchline& line = files[f]->Line(r);
            if (line.status == LineStatus::Comment)
                continue;
            out << labels[f] << " " << r + 1 << ": " << line.text;
            out.EndLine();
        }
    };

    for (const MatchBlock& block : result.blocks) {
        const LineSpan& one = block.lines[0];
        const LineSpan& two = block.lines[1];
        const int next = static_cast<int>(document.lines.size());
        document.blockLines.push_back(block.kind == BlockKind::Matched ? next + 1 : next);
        switch (block.kind) {
            case BlockKind::Matched:
                out.Blank();
                out << labels[0] << ": " << one.first + 1 << " to " << one.last + 1 << " matches "
                    << labels[1] << ": " << two.first + 1 << " to " << two.last + 1;
                out.EndLine();
                out.Blank();
                break;
            case BlockKind::Differing:
                if (!one.Empty()) {
                    differing(0, one);
                    out.Blank();
                }
                differing(1, two);
                break;
            case BlockKind::Leftover:
                differing(0, one);
                differing(1, two);
                break;
        }
    }
    if (result.end == RunEnd::Abandoned) {
        out.Blank();
        out << "No match found in " << result.lookAhead << " lines ";
        out.EndLine();
        out << "Match abandoned ";
        out.EndLine();
    }
}

}  // namespace quelt
