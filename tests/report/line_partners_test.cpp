/*
 * Checks two ways of finding the line of one file that goes with a line of the other.
 * ScrollPartner gives a line to scroll to for each line tested, even one without a counterpart,
 * while ChangePartner gives only the line paired with it inside a differing block, or -1. Both
 * work from a result and the BlockExtents built from it, so the blocks must be in place, and
 * comment lines marked and recorded, before the extents are made.
 */
#include "report/line_partners.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

// One result shape for every row: file 1 has 10 lines, file 2 has 12.
//   matched 0-3 / 0-3 (file 1 line 1 and file 2 line 2 are Comment lines)
//   differing 4-5 / 4-7
//   matched 6-9 / 8-11
struct PartnerFixture : ReportFixture {
    PartnerFixture() : ReportFixture(NumberedText(10), NumberedText(12)) {
        MarkComments(file1, "UC");
        MarkComments(file2, "UUC");
        result.blocks = {Block(BlockKind::Matched, {0, 3}, {0, 3}),
                         Block(BlockKind::Differing, {4, 5}, {4, 7}),
                         Block(BlockKind::Matched, {6, 9}, {8, 11})};
        RecordComments();
        extents = BlockExtents(result, 10, 12);
    }
    // Starts out empty and is assigned at the end of the constructor, as it can't be built before
    // the blocks are there.
    BlockExtents extents;
};

struct ScrollCase {
    const char* name;
    int side;
    int line;
    int partner;
};

class ScrollPartners : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollPartners, FollowTheResult) {
    const ScrollCase& c = GetParam();
    PartnerFixture f;
    EXPECT_EQ(ScrollPartner(f.result, f.extents, c.side, c.line), c.partner);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScrollPartners,
    ::testing::Values(ScrollCase{"a matched pair", 0, 0, 0},
                      ScrollCase{"a pair after a comment line of file 1", 0, 2, 1},
                      ScrollCase{"the same pair from file 2", 1, 1, 2},
                      ScrollCase{"a comment line goes with the next pair", 0, 1, 1},
                      ScrollCase{"the comment line of file 2 likewise", 1, 2, 3},
                      ScrollCase{"the start of a differing block", 0, 4, 4},
                      ScrollCase{"halfway through the shorter side of a differing block", 0, 5, 6},
                      ScrollCase{"three quarters through the longer side", 1, 7, 5},
                      ScrollCase{"after the block again line by line", 0, 9, 11},
                      ScrollCase{"from file 2 too", 1, 8, 6}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ScrollPartnerEnds, PastTheOtherFilesEndItsLastLineAnInsertionItsPlace) {
    // File 2 ends where file 1 goes on; one line of file 1 has no counterpart.
    ReportFixture f(NumberedText(10), NumberedText(4));
    f.result.blocks = {
        Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 1}, kNone),
        Block(BlockKind::Matched, {2, 4}, {1, 3}), Block(BlockKind::Leftover, {5, 9}, kNone)};
    f.RecordComments();
    BlockExtents extents(f.result, 10, 4);
    EXPECT_EQ(ScrollPartner(f.result, extents, 0, 1), 1) << "the line after the insertion point";
    EXPECT_EQ(ScrollPartner(f.result, extents, 0, 7), 3) << "past the end: the last line";
    EXPECT_EQ(ScrollPartner(f.result, extents, 1, 3), 4);
}

TEST(ScrollPartnerEnds, UnreachedLinesFollowLineByLineFromWhereTheRunStopped) {
    ReportFixture f(NumberedText(20), NumberedText(12));
    f.result.blocks = {Block(BlockKind::Matched, {0, 2}, {0, 2})};
    f.result.end = RunEnd::Abandoned;
    f.result.abandonedAt[0] = 3;
    f.result.abandonedAt[1] = 3;
    BlockExtents extents(f.result, 20, 12);
    EXPECT_EQ(ScrollPartner(f.result, extents, 0, 5), 5);
    // 3 + (18 - 3) = 18 is past file 2's twelve lines, so the last one, 11, is given.
    EXPECT_EQ(ScrollPartner(f.result, extents, 0, 18), 11);
    EXPECT_EQ(ScrollPartner(f.result, extents, 1, 11), 11);
}

struct ChangeCase {
    const char* name;
    int side;
    int line;
    // The line expected in the other file, or -1 for none.
    int partner;
};

class ChangePartners : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangePartners, PairTheLinesOfADifferingBlockInOrder) {
    const ChangeCase& c = GetParam();
    // Differing 4-6 / 4-7 with file 1's line 5 a Comment line; the rest as before.
    ReportFixture f(NumberedText(10), NumberedText(11));
    ReportFixture::MarkComments(f.file1, "UUUUUC");
    f.result.blocks = {
        Block(BlockKind::Matched, {0, 3}, {0, 3}), Block(BlockKind::Differing, {4, 6}, {4, 7}),
        Block(BlockKind::Matched, {7, 8}, {8, 9}), Block(BlockKind::Leftover, {9, 9}, kNone)};
    f.RecordComments();
    BlockExtents extents(f.result, 10, 11);
    EXPECT_EQ(ChangePartner(f.result, extents, c.side, c.line), c.partner);
}

INSTANTIATE_TEST_SUITE_P(Lines, ChangePartners,
                         ::testing::Values(ChangeCase{"first with first", 0, 4, 4},
                                           ChangeCase{"a comment line has none", 0, 5, -1},
                                           ChangeCase{"the next line skips the comment line", 0, 6,
                                                      5},
                                           ChangeCase{"and back from file 2", 1, 5, 6},
                                           ChangeCase{"the longer side's rest has none", 1, 6, -1},
                                           ChangeCase{"matched lines have none", 0, 2, -1},
                                           ChangeCase{"a leftover has none", 0, 9, -1}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ChangePartnerCap, ABlockAboveTheCapPairsNothing) {
    // One line more than a block may have on a side and still be paired.
    const int big = kMaxPairedLines + 1;
    ReportFixture f(NumberedText(big), NumberedText(big));
    f.result.blocks = {Block(BlockKind::Differing, {0, big - 1}, {0, big - 1})};
    BlockExtents extents(f.result, big, big);
    EXPECT_EQ(ChangePartner(f.result, extents, 0, 0), -1);
    // The block now ends one line earlier and has exactly kMaxPairedLines lines on each side; the
    // line left over goes into a matched block.
    f.result.blocks = {Block(BlockKind::Differing, {0, big - 2}, {0, big - 2}),
                       Block(BlockKind::Matched, {big - 1, big - 1}, {big - 1, big - 1})};
    // The extents describe the blocks they were built from, so new blocks need new extents.
    extents = BlockExtents(f.result, big, big);
    EXPECT_EQ(ChangePartner(f.result, extents, 0, 7), 7) << "at the cap they still pair";
}

}  // namespace
}  // namespace quelt::test
