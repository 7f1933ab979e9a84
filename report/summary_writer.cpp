#include "report/summary_writer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_store.h"
#include "settings/option_class.h"

namespace quelt {

namespace {

// Every group of four digits, "0000" to "9999"; made by the compiler, so that the program
// starts with it in place.
struct FourDigits {
    char text[4 * 10000] = {};
    constexpr FourDigits() {
        for (unsigned v = 0; v < 10000; ++v) {
            text[4 * v] = static_cast<char>('0' + v / 1000);
            text[4 * v + 1] = static_cast<char>('0' + v / 100 % 10);
            text[4 * v + 2] = static_cast<char>('0' + v / 10 % 10);
            text[4 * v + 3] = static_cast<char>('0' + v % 10);
        }
    }
    // The group of `v`, under 10000.
    const char* Of(unsigned v) const { return text + 4 * v; }
};
constexpr FourDigits kFourDigits{};

// Composes the lines one after another into a buffer of its own: room for a whole line is made
// once, then its parts are copied in with no further checks. A line is cut to kMaxSummaryLine
// when it ends. Full lines leave the buffer in blocks of about kBlock bytes for the sink, or one
// by one as the lines of a document.
class SummaryComposer {
public:
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    static constexpr std::size_t kNumberRoom = 10;  // any unsigned 32-bit number

    SummaryComposer(std::string_view lineEnd, const SummaryTextSink& sink) : sink_(&sink) {
        endSize_ = std::min(lineEnd.size(), sizeof end_);
        std::memcpy(end_, lineEnd.data(), endSize_);
    }
    explicit SummaryComposer(std::vector<std::string>& lines) : lines_(&lines) {}
    ~SummaryComposer() = default;
    SummaryComposer(const SummaryComposer&) = delete;
    SummaryComposer& operator=(const SummaryComposer&) = delete;

    // Room for a line of at most `bound` characters; the line is written from the pointer it
    // returns and ended by End with the pointer just after it. The room has kSlack bytes more,
    // so that short parts can be copied in whole words.
    char* Begin(std::size_t bound) {
        const std::size_t need = used_ + bound + sizeof end_ + kSlack;
        if (need > capacity_) Grow(need);
        return buffer_.get() + used_;
    }
    [[gnu::always_inline]] void End(char* at) {
        ++written_;
        char* const start = buffer_.get() + used_;
        std::size_t length = static_cast<std::size_t>(at - start);
        if (length > kMaxSummaryLine) length = kMaxSummaryLine;
        if (lines_ != nullptr) {
            lines_->emplace_back(start, length);
            return;
        }
        start[length] = end_[0];
        start[length + 1] = end_[1];
        used_ += length + endSize_;
        if (used_ >= kBlock) Flush();
    }
    void Blank() {
        char* at = Begin(1);
        *at++ = ' ';
        End(at);
    }
    // Hands what is left in the buffer to the sink.
    void Flush() {
        if (used_ > 0 && sink_ != nullptr) (*sink_)(std::string_view(buffer_.get(), used_));
        used_ = 0;
    }

    // How many lines have ended so far.
    int LinesWritten() const { return written_; }

    // Copies `part`; a short one in two overlapping words, into the room's slack.
    static char* Put(char* at, std::string_view part) {
        const char* p = part.data();
        const std::size_t n = part.size();
        if (n >= 8 && n <= 16) {
            std::memcpy(at, p, 8);
            std::memcpy(at + n - 8, p + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(at, p, 4);
            std::memcpy(at + n - 4, p + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) at[i] = p[i];
        } else {
            std::memcpy(at, p, n);
        }
        return at + n;
    }
    // Line numbers and counts: never negative.
    static char* Put(char* at, int number) { return Put(at, static_cast<unsigned>(number)); }
    static char* Put(char* at, unsigned number) {
        // Four digits at a time from a table of every group of four.
        if (number < 10000) return PutShort(at, number);
        const unsigned high = number / 10000;
        if (high < 10000) {
            at = PutShort(at, high);
        } else {
            at = PutShort(at, high / 10000);
            std::memcpy(at, kFourDigits.Of(high % 10000), 4);
            at += 4;
        }
        std::memcpy(at, kFourDigits.Of(number % 10000), 4);
        return at + 4;
    }

private:
    static constexpr std::size_t kSlack = 16;

    // A number under 10000 without leading zeros. Four bytes are copied, the group's digits
    // and what follows them in the table, into the slack; only n of them count.
    static char* PutShort(char* at, unsigned number) {
        const std::size_t n = number < 10 ? 1 : number < 100 ? 2 : number < 1000 ? 3 : 4;
        std::memcpy(at, kFourDigits.Of(number) + 4 - n, 4);
        return at + n;
    }

    void Grow(std::size_t need) {
        std::size_t capacity = std::max<std::size_t>(capacity_ * 2, kBlock + 4096);
        while (capacity < need) capacity *= 2;
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (used_ > 0) std::memcpy(grown.get(), buffer_.get(), used_);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }

    const SummaryTextSink* sink_ = nullptr;
    std::vector<std::string>* lines_ = nullptr;
    char end_[2] = {'\n', '\0'};
    std::size_t endSize_ = 1;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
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
    using C = SummaryComposer;
    auto differing = [&](int f, const LineSpan& span) {
        const std::string_view label = labels[f];
        for (int r = span.first; r <= span.last; ++r) {
            const matchline& line = files[f]->Line(r);
            if (line.status == LineStatus::Comment) continue;
            const std::string_view text = line.text();
            char* at = out.Begin(label.size() + C::kNumberRoom + 3 + text.size());
            at = C::Put(at, label);
            *at++ = ' ';
            at = C::Put(at, r + 1);
            *at++ = ':';
            *at++ = ' ';
            at = C::Put(at, text);
            out.End(at);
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
            case BlockKind::Matched: {
                out.Blank();
                char* at = out.Begin(labels[0].size() + labels[1].size() + 4 * C::kNumberRoom + 21);
                at = C::Put(at, labels[0]);
                at = C::Put(at, ": ");
                at = C::Put(at, one.first + 1);
                at = C::Put(at, " to ");
                at = C::Put(at, one.last + 1);
                at = C::Put(at, " matches ");
                at = C::Put(at, labels[1]);
                at = C::Put(at, ": ");
                at = C::Put(at, two.first + 1);
                at = C::Put(at, " to ");
                at = C::Put(at, two.last + 1);
                out.End(at);
                out.Blank();
            } break;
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
        char* at = out.Begin(32 + C::kNumberRoom);
        at = C::Put(at, "No match found in ");
        at = C::Put(at, result.lookAhead);
        at = C::Put(at, " lines ");
        out.End(at);
        out.End(C::Put(out.Begin(16), "Match abandoned "));
    }
    if (result.end == RunEnd::Stopped) {
        out.Blank();
        out.End(C::Put(out.Begin(16), "Match stopped"));
    }
    out.Flush();
}

}  // namespace

void WriteSummary(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                  const OptionClass& options, SummaryDocument& document) {
    document.headerLine1 = "File1 is" + file1.fileName;
    document.headerLine2 = "File2 is" + file2.fileName;
    document.lines.clear();
    SummaryComposer out(document.lines);
    Compose(result, file1, file2, options, out, &document.blockLines);
}

void WriteSummaryText(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                      const OptionClass& options, std::string_view lineEnd,
                      const SummaryTextSink& sink) {
    SummaryComposer out(lineEnd, sink);
    Compose(result, file1, file2, options, out, nullptr);
}

void AppendSummaryText(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                       const OptionClass& options, std::string_view lineEnd, std::string& text) {
    const SummaryTextSink append = [&text](std::string_view block) { text.append(block); };
    WriteSummaryText(result, file1, file2, options, lineEnd, append);
}

}  // namespace quelt
