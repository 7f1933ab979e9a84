// Room for the line array: what a file's bytes say about the lines they make, and how much
// room a file gets from its first block and from the whole of it.
#include "engine/line_room.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/dos_text.h"

namespace quelt {
namespace {

LineTally Tally(const std::string& text) {
    LineTally tally;
    tally.Add(text);
    return tally;
}

std::size_t LinesOf(const std::string& text) {
    std::vector<matchline> lines;
    TextBuffer texts;
    SplitDosText(text, lines, texts);
    return lines.size();
}

struct TallyRow {
    const char* name;
    std::string text;
    std::uintmax_t bytes, feeds, returns;
    bool ended;
    std::uintmax_t mostLines;
};

void PrintTo(const TallyRow& r, std::ostream* os) { *os << r.name; }

class Tallies : public ::testing::TestWithParam<TallyRow> {};

TEST_P(Tallies, CountWhatMakesLines) {
    const TallyRow& r = GetParam();
    const LineTally t = Tally(r.text);
    EXPECT_EQ(t.bytes, r.bytes);
    EXPECT_EQ(t.feeds, r.feeds);
    EXPECT_EQ(t.carriageReturns, r.returns);
    EXPECT_EQ(t.ended, r.ended);
    EXPECT_EQ(t.MostLines(), r.mostLines);
    EXPECT_GE(t.MostLines(), LinesOf(r.text)) << "not a bound";
}

const TallyRow kTallies[] = {
    {"no bytes make no line", "", 0, 0, 0, false, 0},
    {"CRs alone make no line", std::string(40, '\r'), 40, 0, 40, false, 0},
    {"two lines ended by LF make three", "a\nb\n", 4, 2, 0, false, 3},
    {"CR LF ends count the LFs", "ab\r\ncd\r\n", 8, 2, 2, false, 3},
    {"a Ctrl-Z ends the count", "a\nb\n\x1A\n\n\n", 4, 2, 0, true, 3},
    {"254 characters make one line more", std::string(508, 'x'), 508, 0, 0, false, 3},
    {"more than sixteen bytes are counted in wide steps", std::string(4000, '\n') + "x\r\n", 4003,
     4001, 1, false, 4002},
};

INSTANTIATE_TEST_SUITE_P(Cases, Tallies, ::testing::ValuesIn(kTallies));

// Fed in pieces, a tally comes out as the whole text's, also where a piece splits a run.
TEST(Tallies, AddUpOverBlocks) {
    std::string text;
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) text += "ab\r\n\n x"[random() % 8];
    LineTally pieces;
    for (std::size_t at = 0; at < text.size(); at += 777)
        pieces.Add(std::string_view(text).substr(at, 777));
    const LineTally whole = Tally(text);
    EXPECT_EQ(pieces.bytes, whole.bytes);
    EXPECT_EQ(pieces.feeds, whole.feeds);
    EXPECT_EQ(pieces.carriageReturns, whole.carriageReturns);
}

// Whatever a text holds, its most lines are at least the lines it makes, and at most twice
// that and one.
TEST(Tallies, MostLinesIsATightBound) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 3000);
        const unsigned feedOdds = 1 + random() % 400;  // 1 in feedOdds bytes is a line feed
        for (int i = 0; i < length; ++i) {
            const unsigned pick = random() % feedOdds;
            text += pick == 0 ? '\n' : pick == 1 ? '\r' : 'x';
        }
        const std::size_t lines = LinesOf(text);
        const std::uintmax_t most = Tally(text).MostLines();
        EXPECT_GE(most, lines) << text.size() << " bytes, 1 in " << feedOdds;
        EXPECT_LE(most, 2 * lines + 1) << text.size() << " bytes, 1 in " << feedOdds;
    }
}

struct RoomRow {
    const char* name;
    std::string firstBlock;
    std::string rest;
};

void PrintTo(const RoomRow& r, std::ostream* os) { *os << r.name; }

class Rooms : public ::testing::TestWithParam<RoomRow> {};

// The room holds every line the file makes and overshoots them by at most a factor of two.
TEST_P(Rooms, HoldTheLinesWithoutOvershooting) {
    const RoomRow& r = GetParam();
    const std::string text = r.firstBlock + r.rest;
    const std::size_t room = LineRoom(Tally(r.firstBlock), Tally(text));
    const std::size_t lines = LinesOf(text);
    EXPECT_GE(room, lines);
    EXPECT_LE(room, 2 * lines + 1);
}

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
}

const RoomRow kRooms[] = {
    {"a file alike throughout", Repeat("int x = 1;\n", 65536), Repeat("int x = 1;\n", 3'000'000)},
    {"line feeds alone, then long lines", std::string(65536, '\n'),
     Repeat(std::string(200, 'x') + "\n", 3'000'000)},
    {"long lines, then line feeds alone", Repeat(std::string(200, 'x') + "\n", 65536),
     std::string(3'000'000, '\n')},
    {"line feeds alone, then CRs alone", std::string(65536, '\n'), std::string(3'000'000, '\r')},
    {"a Ctrl-Z after the first block", Repeat("x\n", 65536), "\x1A" + std::string(3'000'000, '\n')},
};

INSTANTIATE_TEST_SUITE_P(Cases, Rooms, ::testing::ValuesIn(kRooms));

}  // namespace
}  // namespace quelt
