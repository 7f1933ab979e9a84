#include "report/summary_writer.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_store.h"
#include "settings/option_class.h"

namespace quelt {

namespace {

// Writes the lines one after another into `text`, each followed by `lineEnd`: numbers through
// std::to_chars, nothing built on the side. A line is cut to kMaxSummaryLine when it ends.
class SummaryComposer {
public:
    SummaryComposer(std::string& text, std::string_view lineEnd)
        : text_(text), lineEnd_(lineEnd), lineStart_(text.size()) {}
    // Each line becomes the next line of `lines` instead, `text` serving as the line's room.
    SummaryComposer(std::string& room, std::vector<std::string>& lines)
        : text_(room), lines_(&lines), lineStart_(0) {
        room.clear();
    }

    SummaryComposer& operator<<(std::string_view part) {
        text_.append(part);
        return *this;
    }
    SummaryComposer& operator<<(long long number) {
        char digits[24];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        (void)error;  // 24 characters hold any 64-bit number
        text_.append(digits, end);
        return *this;
    }
    SummaryComposer& operator<<(int number) { return *this << static_cast<long long>(number); }
    SummaryComposer& operator<<(unsigned number) { return *this << static_cast<long long>(number); }

    // How many lines have ended so far.
    int LinesWritten() const { return written_; }

    // The line written since the last one ends here.
    void EndLine() {
        ++written_;
        if (text_.size() - lineStart_ > kMaxSummaryLine) text_.resize(lineStart_ + kMaxSummaryLine);
        if (lines_ != nullptr) {
            lines_->push_back(text_);
            text_.clear();
            return;
        }
        text_.append(lineEnd_);
        lineStart_ = text_.size();
    }
    void Blank() {
        text_.push_back(' ');
        EndLine();
    }

private:
    std::string& text_;
    std::vector<std::string>* lines_ = nullptr;
    std::string_view lineEnd_;
    std::size_t lineStart_;
    int written_ = 0;
};

// Notes in `blockLines`, when given, the line where each block's account starts.
void Compose(const MatchResult& result, const LineStore& file1, const LineStore& file2,
             const OptionClass& options, SummaryComposer& out, std::vector<int>* blockLines) {
    if (blockLines != nullptr) {
        blockLines->clear();
        blockLines->reserve(result.blocks.size());
    }
    const bool shortLabels = options.ShortSummary != 0;
    const std::string_view labels[2] = {shortLabels ? std::string_view("File1. ") : file1.fileName,
                                        shortLabels ? std::string_view("File2. ") : file2.fileName};
    const LineStore* files[2] = {&file1, &file2};
    auto differing = [&](int f, const LineSpan& span) {
        for (int r = span.first; r <= span.last; ++r) {
            const matchline& line = files[f]->Line(r);
            if (line.status == LineStatus::Comment) continue;
            out << labels[f] << " " << r + 1 << ": " << line.text();
            out.EndLine();
        }
    };

    for (const MatchBlock& block : result.blocks) {
        const LineSpan& one = block.lines[0];
        const LineSpan& two = block.lines[1];
        if (blockLines != nullptr) {
            const int next = out.LinesWritten();
            blockLines->push_back(block.kind == BlockKind::Matched ? next + 1 : next);
        }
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
    if (result.end == RunEnd::Stopped) {
        out.Blank();
        out << "Match stopped";
        out.EndLine();
    }
}

}  // namespace

void WriteSummary(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                  const OptionClass& options, SummaryDocument& document) {
    document.headerLine1 = "File1 is" + file1.fileName;
    document.headerLine2 = "File2 is" + file2.fileName;
    document.lines.clear();
    std::string room;
    room.reserve(kMaxSummaryLine + 32);
    SummaryComposer out(room, document.lines);
    Compose(result, file1, file2, options, out, &document.blockLines);
}

void AppendSummaryText(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                       const OptionClass& options, std::string_view lineEnd, std::string& text) {
    SummaryComposer out(text, lineEnd);
    Compose(result, file1, file2, options, out, nullptr);
}

}  // namespace quelt
