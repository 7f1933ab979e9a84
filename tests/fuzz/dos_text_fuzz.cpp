// Reading a file into lines, from any bytes: the splitter fed whole, the splitter fed in
// blocks, and a line store loading the bytes from a file must all give the lines that a plain
// character-by-character reading of DOS text gives.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dos_text.h"
#include "engine/line_store.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using quelt::fuzz::Check;

// DOS text read one character at a time: CRs vanish, a Ctrl-Z ends the text, an LF ends a
// line, a read stores at most 254 characters and stops there without consuming more, a
// line's text stops at its first NUL, and the read that meets the end is kept even when
// empty, unless the text has no characters at all.
std::vector<std::string> ReadByHand(const std::string& bytes) {
    std::string chars;
    for (char c : bytes) {
        if (c == '\x1A') break;
        if (c != '\r') chars += c;
    }
    std::vector<std::string> lines;
    if (chars.empty()) return lines;
    std::size_t pos = 0;
    bool atEnd = false;
    while (!atEnd) {
        std::string stored;
        for (;;) {
            if (stored.size() == static_cast<std::size_t>(quelt::kMaxStoredLine)) break;
            if (pos == chars.size()) {
                atEnd = true;
                break;
            }
            const char c = chars[pos++];
            if (c == '\n') break;
            stored += c;
        }
        lines.push_back(stored.substr(0, stored.find('\0')));
    }
    return lines;
}

void CheckLines(const std::vector<quelt::matchline>& got, const std::vector<std::string>& want,
                const char* how) {
    Check(got.size() == want.size(), std::string(how) + ": line count " +
                                         std::to_string(got.size()) + " instead of " +
                                         std::to_string(want.size()));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const quelt::matchline& line = got[i];
        Check(line.number == static_cast<int>(i) + 1, std::string(how) + ": numbering");
        Check(line.status == quelt::LineStatus::Unmatched, std::string(how) + ": status");
        Check(line.text() == want[i], std::string(how) + ": text of line " + std::to_string(i + 1));
    }
}

class SilentOwner : public quelt::LineStoreOwner {
public:
    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string& text, const std::string&, quelt::MessageKind) override {
        messages.push_back(text);
        return false;
    }
    std::string ApplicationName() const override { return "Quelt for Windows"; }
    void SetCaption(const std::string&) override {}
    std::vector<std::string> messages;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> want = ReadByHand(bytes);

    std::vector<quelt::matchline> whole;
    quelt::TextBuffer wholeTexts;
    quelt::SplitDosText(bytes, whole, wholeTexts);
    CheckLines(whole, want, "whole");

    // Block boundaries taken from the data itself, so that they fall inside CR LF pairs,
    // inside long lines and right after a Ctrl-Z.
    std::vector<quelt::matchline> blocks;
    quelt::TextBuffer blockTexts;
    {
        quelt::DosTextSplitter splitter(blocks, blockTexts);
        std::size_t pos = 0;
        std::size_t step = size == 0 ? 1 : (data[0] % 17) + 1;
        while (pos < size) {
            const std::size_t n = std::min(step, size - pos);
            if (!splitter.Feed(std::string_view(bytes).substr(pos, n))) break;
            pos += n;
            step = (data[pos % size] % 300) + 1;
        }
        splitter.Finish();
    }
    CheckLines(blocks, want, "blocks");

    // The same bytes through a file: a store refuses only the text without lines.
    const auto path = quelt::fuzz::ScratchFolder() / "lines.txt";
    quelt::fuzz::WriteFile(path, bytes);
    SilentOwner owner;
    quelt::LineStore store(path.string(), owner);
    store.Load();
    if (want.empty()) {
        Check(store.lastIndex == -1, "a text without lines must be refused");
        Check(owner.messages == std::vector<std::string>{"File is empty - cannot use in Quelt"},
              "the message for a text without lines");
    } else {
        Check(owner.messages.empty(), "no message for a readable file");
        Check(store.loaded && store.lastIndex == static_cast<int>(want.size()) - 1, "lastIndex");
        Check(store.displayList.capacity() >= 2 * want.size(), "display list room");
        CheckLines(store.lines, want, "file");
    }
    return 0;
}
