#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine/match_result.h"
#include "engine/match_run.h"
#include "settings/option_class.h"
#include "tests/support/engine_fakes.h"

namespace quelt::test {

using Lines = std::vector<std::string>;

// Two files made in memory, and blocks written by hand: a result as a match run could leave it.
struct ReportFixture {
    FakeOwner owner;
    LineStore file1{"one.txt", owner};
    LineStore file2{"two.txt", owner};
    MatchResult result;

    ReportFixture(const std::string& text1, const std::string& text2) {
        file1.LoadFromMemory(text1);
        file2.LoadFromMemory(text2);
    }
    // The result of a real match run over both files under `options`, comments classified.
    void Match(const OptionClass& options) {
        ClassifyComments(file1, options);
        ClassifyComments(file2, options);
        bool matchDone = false;
        FakeHost host;
        RunMatch(file1, file2, options, matchDone, result, host);
        summary = host.summary;
    }
    SummaryDocument summary;

    // Marks lines Comment: `letters` holds one letter a line, C for a comment.
    static void MarkComments(LineStore& file, const std::string& letters) {
        for (std::size_t i = 0; i < letters.size(); ++i)
            if (letters[i] == 'C') file.Line(static_cast<int>(i)).status = LineStatus::Comment;
    }
    // Lists the Comment lines in the result as a run would have met them: all of them, or
    // those before abandonedAt.
    void RecordComments() {
        const LineStore* files[2] = {&file1, &file2};
        for (int f = 0; f < 2; ++f) {
            result.comments[f].clear();
            const int end = result.end == RunEnd::Abandoned ? result.abandonedAt[f]
                            : result.end == RunEnd::Stopped ? result.stoppedAt[f]
                                                            : files[f]->lastIndex + 1;
            for (int i = 0; i < end; ++i)
                if (files[f]->Line(i).status == LineStatus::Comment)
                    result.comments[f].push_back(i);
        }
    }
};

// A row's name as a test name: its description with every other character an underscore.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

// A file of `count` lines "0", "1", ...
inline std::string NumberedText(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i) + (i + 1 < count ? "\n" : "");
    return text;
}

inline MatchBlock Block(BlockKind kind, LineSpan one, LineSpan two) { return {kind, {one, two}}; }
inline constexpr LineSpan kNone{0, -1};

}  // namespace quelt::test
