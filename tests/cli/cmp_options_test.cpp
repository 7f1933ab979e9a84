// quelt-cmp's option table: the parser and --help made from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/cmp_arguments.h"
#include "cli/cmp_option_table.h"

namespace quelt {
namespace {

TEST(CmpHelp, FitsEightyColumnsAndShowsEveryOptionOfTheTable) {
    const std::string help = CmpUsageText();
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 80u) << line;
    // The long name is looked for anywhere in the help, the short one only after two spaces, so
    // that a hyphen inside a word or a long option cannot pass for it. An entry may lack either
    // name, hence the two tests.
    for (const CmpOption& o : CmpOptionTable()) {
        if (o.longName) {
            EXPECT_NE(help.find(std::string("--") + o.longName), std::string::npos) << o.longName;
        }
        if (o.shortName) {
            EXPECT_NE(help.find(std::string("  -") + o.shortName), std::string::npos)
                << o.shortName;
        }
    }
    // The spaces are part of the check. Six spaces before --columns put a long name without a
    // short one under the others, since "  -u, " is six characters wide. The newline before -U
    // shows that its entry starts the line.
    EXPECT_NE(help.find("  -u, --unified[=N]  "), std::string::npos);
    EXPECT_NE(help.find("\n  -U N  "), std::string::npos);
    EXPECT_NE(help.find("\n      --columns START END  "), std::string::npos);
}

TEST(CmpArguments, ChooseTheFormatAndItsContext) {
    struct Row {
        std::vector<std::string> words;
        CmpArguments::Format format;
        int context;
    };
    // Context is 3 unless a number is given, even in formats that print none. A later -u takes
    // back the 7 of -U, and -q beats -u without an error.
    const Row rows[] = {
        {{"a", "b"}, CmpArguments::Format::Summary, 3},
        {{"-u", "a", "b"}, CmpArguments::Format::Unified, 3},
        {{"-U", "7", "a", "b"}, CmpArguments::Format::Unified, 7},
        {{"--unified=0", "a", "b"}, CmpArguments::Format::Unified, 0},
        {{"-U", "7", "-u", "a", "b"}, CmpArguments::Format::Unified, 3},
        {{"--normal", "a", "b"}, CmpArguments::Format::Normal, 3},
        {{"-u", "-q", "a", "b"}, CmpArguments::Format::Brief, 3},
    };
    for (const Row& row : rows) {
        CmpArguments arguments;
        const auto error = ParseCmpArguments(row.words, arguments);
        ASSERT_FALSE(error) << error->message;
        EXPECT_EQ(arguments.format, row.format) << row.words[0];
        EXPECT_EQ(arguments.context, row.context) << row.words[0];
    }
}

// getopt_long would stop at the first file name under POSIXLY_CORRECT; options still stand
// anywhere, and the reading starts afresh on every call.
TEST(CmpArguments, TakeOptionsAfterTheFilesWhateverTheEnvironmentSays) {
    ::setenv("POSIXLY_CORRECT", "1", 1);
    for (int round = 0; round < 2; ++round) {
        CmpArguments arguments;
        // After "--" every word is a file, so "--style" lands in files instead of asking for a
        // value. The second round repeats the parse in the same process, where a reading position
        // left over from the first would show.
        const auto error = ParseCmpArguments({"a", "--look-ahead=7", "--", "--style"}, arguments);
        ASSERT_FALSE(error) << error->message;
        EXPECT_EQ(arguments.files, (std::vector<std::string>{"a", "--style"}));
        ASSERT_EQ(arguments.overrides.size(), 1u);
        EXPECT_EQ(arguments.overrides[0].number, 7);
    }
    ::unsetenv("POSIXLY_CORRECT");
}

TEST(CmpArguments, ReadTheWordAfterTheStartColumnAsTheEndColumn) {
    CmpArguments arguments;
    // "4" is the option's own value and "7" is taken from the next word. Were it not, "7" would
    // turn up among the files between a and b.
    ASSERT_FALSE(ParseCmpArguments({"a", "--columns", "4", "7", "b"}, arguments));
    ASSERT_EQ(arguments.overrides.size(), 1u);
    EXPECT_EQ(arguments.overrides[0].number, 4);
    EXPECT_EQ(arguments.overrides[0].number2, 7);
    EXPECT_EQ(arguments.files, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace quelt
