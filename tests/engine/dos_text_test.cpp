/*
 * Checks how raw file bytes become numbered lines, both through SplitDosText with the bytes in one
 * piece and through DosTextSplitter fed block by block. A table of byte strings and expected lines
 * sets the rules. A second test takes the whole-input result as the reference for the same bytes
 * cut into three blocks, and the last one starts from a list that already holds lines.
 */
#include "engine/dos_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelt {
namespace {

struct SplitCase {
    const char* name;
    // May hold NUL bytes, so such cases build the string with an explicit length; made from a
    // plain literal it would end at the first NUL.
    std::string bytes;
    // An empty list means no line at all, which differs from a list with one empty text.
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

class DosTextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DosTextSplit, StoresTheLinesOfTheFile) {
    const SplitCase& c = GetParam();
    std::vector<matchline> lines;
    TextBuffer kept;
    SplitDosText(c.bytes, lines, kept);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        texts.emplace_back(lines[i].text());
        // Numbers count from 1 because the list starts empty.
        EXPECT_EQ(lines[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(lines[i].status, LineStatus::Unmatched);
    }
    EXPECT_EQ(texts, c.lines);
}

// A line is closed as soon as it holds 254 characters: 300 give 254 and 46, and exactly 254 are
// followed by an empty line, whether a line feed or the end comes next. A NUL takes up a place but
// cuts the text, so a NUL and 260 letters, 261 in all, give a line that reads as empty and a rest
// of 7. CRs vanish uncounted. One literal is split after \x1A because the letters abc would
// otherwise be read as hex digits of the escape.
INSTANTIATE_TEST_SUITE_P(
    Rules, DosTextSplit,
    ::testing::Values(SplitCase{"LastLineFeedGivesEmptyLastLine", "a\nb\n", {"a", "b", ""}},
                      SplitCase{"NoLastLineFeed", "a\nb", {"a", "b"}},
                      SplitCase{"NoBytesNoLines", "", {}},
                      SplitCase{"OnlyCarriageReturnsNoLines", "\r\r", {}},
                      SplitCase{"CrLfSameAsLf", "one\r\ntwo\r\n", {"one", "two", ""}},
                      SplitCase{"LoneCrInsideLineDisappears", "ab\rcd\nx", {"abcd", "x"}},
                      SplitCase{
                          "CtrlZEndsTheFile", "keep\nthis\x1Alost\nlost too\n", {"keep", "this"}},
                      SplitCase{"CtrlZFirstGivesNoLines",
                                "\x1A"
                                "abc\n",
                                {}},
                      SplitCase{"CtrlZAfterLineFeed", "a\n\x1A", {"a", ""}},
                      SplitCase{"LongLineSplitAt254",
                                Repeat('x', 300) + "\nnext",
                                {Repeat('x', 254), Repeat('x', 46), "next"}},
                      SplitCase{"Exactly254ThenLineFeedGivesEmptyLine",
                                Repeat('y', 254) + "\nnext",
                                {Repeat('y', 254), "", "next"}},
                      SplitCase{"Exactly254AtTheEndIsFollowedByAnEmptyLastLine",
                                Repeat('e', 254),
                                {Repeat('e', 254), ""}},
                      SplitCase{"TwoFullPiecesAndRest",
                                Repeat('z', 600),
                                {Repeat('z', 254), Repeat('z', 254), Repeat('z', 92)}},
                      SplitCase{"CrDoesNotCountTowardTheSplit",
                                Repeat('c', 200) + "\r\r" + Repeat('c', 54) + "d",
                                {Repeat('c', 254), "d"}},
                      SplitCase{"NulCutsTheText", std::string("ab\0cd\nef", 8), {"ab", "ef"}},
                      SplitCase{"NulCountsTowardTheSplit",
                                std::string("\0", 1) + Repeat('n', 260),
                                {"", Repeat('n', 7)}},
                      SplitCase{"EmptyLinesKept", "\n\n", {"", "", ""}},
                      SplitCase{"TabsAndBlanksKept", "\t a \t\n", {"\t a \t", ""}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(DosTextSplitter, BlocksSplitAnywhereGiveTheSameLines) {
    // Gives seven lines and holds CR LF, a lone CR, a run of 400 that is split at 254, an empty
    // line, a NUL and a Ctrl-Z with text behind it, so that cuts fall next to each of these.
    std::string bytes = "first\r\nsec\rond\n" + Repeat('w', 400) + "\n\n" +
                        std::string("nu\0l\r\n", 6) + "last\x1Aignored\n";
    std::vector<matchline> whole;
    TextBuffer wholeTexts;
    SplitDosText(bytes, whole, wholeTexts);
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        // Starting at cut makes the middle block empty on the first step. Steps of 37 keep the
        // number of runs down, while the first cut still visits each position.
        for (std::size_t cut2 = cut; cut2 <= bytes.size(); cut2 += 37) {
            std::vector<matchline> pieces;
            TextBuffer pieceTexts;
            DosTextSplitter splitter(pieces, pieceTexts);
            std::string_view all(bytes);
            // Once Feed returns false no further block is passed on; Finish is still called, and
            // the lines must come out the same.
            if (splitter.Feed(all.substr(0, cut)) && splitter.Feed(all.substr(cut, cut2 - cut))) {
                splitter.Feed(all.substr(cut2));
            }
            splitter.Finish();
            // Stops on a different count, since the loop below indexes pieces up to whole.size().
            ASSERT_EQ(pieces.size(), whole.size()) << "cut at " << cut << " and " << cut2;
            for (std::size_t i = 0; i < whole.size(); ++i) {
                EXPECT_EQ(pieces[i].text(), whole[i].text()) << "cut at " << cut << ", line " << i;
            }
        }
    }
}

TEST(DosTextSplitter, NumbersContinueFromLinesAlreadyThere) {
    // Two default lines stand in the list already, so the new ones land at index 2 and 3 and take
    // their numbers from that position, 3 and 4.
    std::vector<matchline> lines(2);
    TextBuffer texts;
    SplitDosText("c\nd", lines, texts);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].number, 3);
    EXPECT_EQ(lines[3].number, 4);
    EXPECT_EQ(lines[3].text(), "d");
}

}  // namespace
}  // namespace quelt
