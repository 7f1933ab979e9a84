// Bad words on quelt-cmp's command line: numbers too long to read, and names that look like
// options or shell syntax. Each is refused with its message or taken literally.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/cmp_arguments.h"
#include "settings/option_class.h"

namespace quelt::badinput {
namespace {

// Rows go through the same two steps as a command line: `ParseCmpArguments` turns the words into
// files and overrides, then `ApplyOverrides` puts the overrides into an `OptionClass`. A row with
// an `error` ends after the first step, and its `files` are not looked at. A row without one must
// give exactly its `files` and leave the comment styles unset. The words start after the program
// name.
struct WordsCase {
    const char* name;
    std::vector<std::string> words;
    std::optional<std::string> error;  // the whole message, or none
    std::vector<std::string> files;    // when there is no error
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class CmpCommandLine : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CmpCommandLine, IsRefusedOrTakenLiterally) {
    const WordsCase& c = GetParam();
    CmpArguments arguments;
    // The result is empty on success, so a value here means that the words were refused.
    const auto error = ParseCmpArguments(c.words, arguments);
    if (c.error) {
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message, *c.error);
        return;
    }
    // The message is streamed only when the assertion fails, and that is when `error` holds a
    // value to read.
    ASSERT_FALSE(error.has_value()) << error->message;
    EXPECT_EQ(arguments.files, c.files);
    OptionClass options;
    ASSERT_FALSE(ApplyOverrides(arguments.overrides, options).has_value());
    // None of the accepted rows sets a style, so all eight flags must still be 0. In the row with
    // "--", this shows that "--style" was kept as a file name and not acted on.
    EXPECT_EQ(options.Specific, (std::array<Flag, 8>{}));
}

// Ends the messages about a bad style and an unknown option. The message about a column out of
// range comes without it.
const std::string kHint = std::string("\n") + kCmpUsageHint;
// 2^64 + 3 and 2^64: read with wrap-around they would pass as 3 and 0.
const std::string kWrapsToThree = "18446744073709551619";
const std::string kWrapsToZero = "18446744073709551616";

// The wrapping numbers are chosen to land on allowed values: 3 is a valid style and 0 a valid
// column. A reader that lost the high bits would accept them in silence, so only the refusal shows
// that the whole number was read.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CmpCommandLine,
    ::testing::Values(WordsCase{"StyleNumberThatWrapsToASmallOne",
                                {"--style", kWrapsToThree, "a", "b"},
                                "quelt-cmp: --style takes a comment style from 0 to 7, not '" +
                                    kWrapsToThree + "'" + kHint,
                                {}},
                      WordsCase{"StyleNumberThatWrapsToANegativeOne",
                                {"--style", "52222222222222222222222222", "a", "b"},
                                "quelt-cmp: --style takes a comment style from 0 to 7, not "
                                "'52222222222222222222222222'" +
                                    kHint,
                                {}},
                      WordsCase{"ColumnThatWrapsToZero",
                                {"--columns", kWrapsToZero, "9", "a", "b"},
                                "quelt-cmp: Quelt for Windows: Value is not in the range 0 to 255.",
                                {}},
                      WordsCase{"FileNamesWithShellSyntaxAreFiles",
                                {"$(touch x)", "a; rm -rf b"},
                                std::nullopt,
                                {"$(touch x)", "a; rm -rf b"}},
                      WordsCase{"FileNamesWithALeadingDashAfterDoubleDash",
                                {"--", "-n", "--style"},
                                std::nullopt,
                                {"-n", "--style"}},
                      WordsCase{"ALeadingDashWithoutDoubleDashIsAnOption",
                                {"-n", "b"},
                                "quelt-cmp: unknown option '-n'" + kHint,
                                {}}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

// Leading zeros are still the small number they spell.
TEST(BadInput, StyleWithLeadingZerosIsThatStyle) {
    CmpArguments arguments;
    // Repeating --style adds to the styles already given instead of replacing them: "0007" sets
    // flag 7 and "000" sets flag 0, which gives the first and last of the eight flags below.
    ASSERT_FALSE(ParseCmpArguments({"--style", "0007", "--style", "000", "a", "b"}, arguments));
    OptionClass options;
    ASSERT_FALSE(ApplyOverrides(arguments.overrides, options));
    EXPECT_EQ(options.Specific, (std::array<Flag, 8>{1, 0, 0, 0, 0, 0, 0, 1}));
}

}  // namespace
}  // namespace quelt::badinput
