// How a file window decodes its file for display: once per file, UTF-8 only when the whole file
// is, with a character cut by the 254-character split shown whole where it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dos_text.h"
#include "views/file_text.h"

namespace quelt::testing {
namespace {

std::vector<matchline> Split(const std::string& bytes) {
    // The texts stay for the whole test program: the records point into them.
    static TextBuffer texts;
    std::vector<matchline> lines;
    SplitDosText(bytes, lines, texts);
    return lines;
}

std::vector<std::string> Shown(const std::vector<matchline>& lines) {
    const bool utf8 = StoredLinesAreUtf8(lines);
    std::vector<std::string> shown;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        shown.push_back(DisplayPiece(lines, i, utf8));
    return shown;
}

const std::string kE = "\xC3\xA9";             // e with acute, two bytes
const std::string kEuro = "\xE2\x82\xAC";      // the euro sign, three bytes
const std::string kClef = "\xF0\x9D\x84\x9E";  // the G clef, four bytes

struct DecodeCase {
    const char* name;
    std::string file;
    bool utf8;
    std::vector<std::string> shown;  // per stored line, as UTF-8
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, ShowsEveryStoredLine) {
    const DecodeCase& c = GetParam();
    const std::vector<matchline> lines = Split(c.file);
    EXPECT_EQ(StoredLinesAreUtf8(lines), c.utf8);
    EXPECT_EQ(Shown(lines), c.shown);
}

const std::string k253(253, 'a');
const std::string k252(252, 'a');
const std::string k251(251, 'a');

INSTANTIATE_TEST_SUITE_P(
    Files, Decoding,
    ::testing::Values(
        DecodeCase{"PlainAsciiIsUtf8", "one\ntwo", true, {"one", "two"}},
        DecodeCase{"Utf8FileShowsItsCharacters",
                   "caf" + kE + "\n" + kEuro + " 5",
                   true,
                   {"caf" + kE, kEuro + " 5"}},
        DecodeCase{"Latin1FileShowsItsBytesAsLatin1",
                   "caf\xE9\nna\xEFve",
                   false,
                   {"caf" + kE, "na\xC3\xAFve"}},
        // One stray byte makes the whole file Latin-1, also its lines that would read as UTF-8.
        DecodeCase{"OneStrayByteMakesTheWholeFileLatin1",
                   "caf" + kE + "\nstray \x80 byte",
                   false,
                   {"caf\xC3\x83\xC2\xA9", "stray \xC2\x80 byte"}},
        DecodeCase{"TwoByteCharacterCutByTheSplit", k253 + kE + "bc", true, {k253 + kE, "bc"}},
        DecodeCase{
            "ThreeByteCharacterCutAfterOneByte", k253 + kEuro + "x", true, {k253 + kEuro, "x"}},
        DecodeCase{
            "ThreeByteCharacterCutAfterTwoBytes", k252 + kEuro + "x", true, {k252 + kEuro, "x"}},
        DecodeCase{
            "FourByteCharacterCutAfterThreeBytes", k251 + kClef + "x", true, {k251 + kClef, "x"}},
        DecodeCase{"CutCharacterWithNothingAfterIt", k253 + kE, true, {k253 + kE, ""}},
        DecodeCase{"CharacterThatFitsIsNotCut", k252 + kE + "z", true, {k252 + kE, "z"}},
        // A line end inside a character is no split: the file is not UTF-8.
        DecodeCase{
            "LineEndInsideACharacterIsLatin1", "ab\xC3\n\xA9z", false, {"ab\xC3\x83", "\xC2\xA9z"}},
        DecodeCase{"FileEndingInsideACharacterIsLatin1",
                   "ok\nab\xE2\x82",
                   false,
                   {"ok", "ab\xC3\xA2\xC2\x82"}},
        DecodeCase{"OverlongFormIsLatin1", "\xC0\xAF", false, {"\xC3\x80\xC2\xAF"}},
        DecodeCase{"SurrogateIsLatin1", "\xED\xA0\x80", false, {"\xC3\xAD\xC2\xA0\xC2\x80"}},
        DecodeCase{"BeyondTheLastCharacterIsLatin1",
                   "\xF4\x90\x80\x80",
                   false,
                   {"\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Decoding, TheLinesKeepTheirBytes) {
    const std::vector<matchline> lines = Split(k253 + kE + "bc\ncaf\xE9");
    ASSERT_EQ(lines.size(), 3u);
    Shown(lines);
    EXPECT_EQ(lines[0].text(), k253 + "\xC3");
    EXPECT_EQ(lines[1].text(),
              "\xA9"
              "bc");
    EXPECT_EQ(lines[2].text(), "caf\xE9");
}

}  // namespace
}  // namespace quelt::testing
