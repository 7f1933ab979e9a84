// The scroll model: ranges, positions, pages and the row under a pixel.
#include <gtest/gtest.h>

#include "platform/scroller.h"

namespace quelt {
namespace {

TEST(Scroller, PositionsStayWithinZeroAndTheRange) {
    // Columns are 8 pixels wide and rows 16 high; the furthest position is 255 across and 79 down.
    Scroller s(8, 16, 255, 79);
    s.ScrollTo(-5, 500);
    EXPECT_EQ(s.XPos, 0);
    EXPECT_EQ(s.YPos, 79);
    // The step is relative to the clamped position, so 79 - 10 gives 69, not 500 - 10.
    s.ScrollBy(3, -10);
    EXPECT_EQ(s.XPos, 3);
    EXPECT_EQ(s.YPos, 69);
}

TEST(Scroller, ANegativeRangeMeansNoScrolling) {
    Scroller s(8, 16, 255, -12);
    EXPECT_EQ(s.MaxY(), 0);
    s.ScrollTo(0, 3);
    EXPECT_EQ(s.YPos, 0);
}

TEST(Scroller, ShrinkingTheRangePullsThePositionBack) {
    Scroller s(8, 16, 255, 100);
    int movedBy = 0;
    s.onScrolled = [&](int, int dy) { movedBy += dy; };
    s.ScrollTo(0, 90);
    s.SetRange(255, 40);
    EXPECT_EQ(s.YPos, 40);
    // 90 * 16 = 1440 pixels down less 50 * 16 = 800 back leaves 640.
    EXPECT_EQ(movedBy, 40 * 16) << "90 rows down, then 50 back";
}

TEST(Scroller, ThePageCountsWholeUnitsOfTheClientArea) {
    Scroller s(7, 17, 0, 0);
    // 700 / 7 is exactly 100, while 345 / 17 is a little over 20, and the partly visible row does
    // not count.
    s.SetPageSize(700, 345);
    EXPECT_EQ(s.XPage, 100);
    EXPECT_EQ(s.YPage, 20);
}

TEST(Scroller, MovesReportPixelsAndOnlyRealMovesAreReported) {
    Scroller s(8, 16, 255, 100);
    std::vector<std::pair<int, int>> moves;
    s.onScrolled = [&](int dx, int dy) { moves.emplace_back(dx, dy); };
    s.ScrollTo(2, 5);
    // Repeating the position must not call onScrolled, which is why two moves are expected from
    // three calls.
    s.ScrollTo(2, 5);
    s.ScrollTo(0, 4);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], (std::pair<int, int>{16, 80}));
    EXPECT_EQ(moves[1], (std::pair<int, int>{-16, -16}));
}

TEST(Scroller, TheRowUnderAPixelCountsFromThePosition) {
    Scroller s(8, 17, 255, 3000);
    s.ScrollTo(0, 500);
    EXPECT_EQ(s.RowAtPixel(0), 500);
    EXPECT_EQ(s.RowAtPixel(16), 500);
    // Rows are 17 pixels high, so pixels 0 to 16 belong to row 500 and pixel 17 starts the next.
    EXPECT_EQ(s.RowAtPixel(17), 501);
    EXPECT_EQ(s.Origin(), (Point{0, 500 * 17}));
}

}  // namespace
}  // namespace quelt
