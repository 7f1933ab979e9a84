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
            if (letters[i] == 'C')
                file.Line(static_cast<int>(i)).status = LineStatus::Comment;
    }
};

// A row's name as a test name: its description with every other character an underscore.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};

inline MatchBlock Block(BlockKind kind, LineSpan one, LineSpan two) {
    return {kind, {one, two}};
}
inline constexpr LineSpan kNone{0, -1};

}  // namespace quelt::test
