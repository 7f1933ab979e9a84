// The device context on QPainter, drawn into images: colours, opaque cells, the tab mark,
// tab stops, dash-dot pens, the twips mapping; and how bytes become text.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "platform/qt_desktop.h"
#include "platform/qt_device_context.h"
#include "platform/qt_text.h"

namespace quelt {
namespace {

constexpr Colour kRed = MakeColour(255, 0, 0);
constexpr Colour kYellow = MakeColour(255, 255, 0);

// A white image with a device context on it. The order of the members matters: the context uses
// the painter and the painter uses the image, and members are destroyed in reverse order, so a
// test that skips Done still ends cleanly.
struct Canvas {
    QImage image{400, 200, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<QtDeviceContext> dc;
    Canvas(int dpi = 96) {
        image.fill(Qt::white);
        // Converts dots per inch to dots per metre, rounded: 96 / 0.0254 is 3779.5, which gives
        // 3780, and 144 gives 5669.
        image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
        painter.begin(&image);
        dc =
            std::make_unique<QtDeviceContext>(painter, SystemFixedFont(), Size{400, 200}, dpi, dpi);
    }
    // Ends the drawing and hands out the image. The context goes first because it holds the
    // painter, and the painter must end before the pixels are read. Nothing can be drawn through
    // `dc` afterwards.
    QImage Done() {
        dc.reset();
        painter.end();
        return image;
    }
};

// Counts pixels of exactly this colour, leaving the alpha byte out of the comparison. Blended
// pixels at the edges of glyphs do not count.
int Count(const QImage& image, QRect box, QRgb colour) {
    int n = 0;
    // Keeps the box within the image, so that pixel is not asked for a point outside it; a box
    // wholly outside gives 0.
    box = box.intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Columns of `box` that hold any pixel other than white and the background colour.
std::pair<int, int> InkColumns(const QImage& image, QRect box, QRgb background) {
    // Both stay -1 when there is no ink. A check on `last` alone would then pass, so the tests
    // also check that `first` is large enough.
    int first = -1, last = -1;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y) {
            QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p != 0xFFFFFF && p != (background & 0xFFFFFF)) {
                if (first < 0) first = x;
                last = x;
                // One inked pixel is enough for a column, so the rest of it is skipped.
                break;
            }
        }
    return {first, last};
}

TEST(QtDeviceContext, OpaqueTextFillsItsCellsWithTheBackgroundAndDrawsInTheTextColour) {
    Canvas c;
    c.dc->SetTextColor(kRed);
    c.dc->SetBkColor(kYellow);
    Size extent = c.dc->GetTextExtent("HHHH");
    TextMetrics tm;
    ASSERT_TRUE(c.dc->GetTextMetrics(tm));
    c.dc->TextOut(10, 20, "HHHH");
    QImage image = c.Done();
    QRect cell(10, 20, extent.cx, tm.height);
    // The threshold is low because smoothed glyphs have few pixels of pure red. The yellow check
    // below asks for a third of the cell, which an unfilled background could not reach.
    EXPECT_GT(Count(image, cell, qRgb(255, 0, 0)), 10) << "red glyph pixels";
    EXPECT_GT(Count(image, cell, qRgb(255, 255, 0)), cell.width() * cell.height() / 3);
    EXPECT_EQ(Count(image, QRect(0, 0, 400, 19), qRgb(255, 255, 0)), 0) << "nothing above the cell";
}

TEST(QtDeviceContext, RightAlignedTextEndsAtX) {
    Canvas c;
    c.dc->SetTextColor(kRed);
    c.dc->SetBkMode(BackgroundMode::Transparent);
    c.dc->SetTextAlign(TextAlign::Right);
    c.dc->TextOut(200, 10, "0000");
    QImage image = c.Done();
    auto [first, last] = InkColumns(image, QRect(0, 0, 400, 60), 0xFFFFFF);
    EXPECT_GT(first, 100);
    EXPECT_LT(last, 200);
}

TEST(QtDeviceContext, ATabShowsAsAMarkOneCharacterWideAndTheTextFollowsIt) {
    Canvas c;
    c.dc->SetBkMode(BackgroundMode::Transparent);
    int w = c.dc->GetTextExtent("x").cx;
    // Advances may be fractional; the extents are rounded to whole pixels.
    EXPECT_NEAR(c.dc->GetTextExtent("a\tb").cx, 3 * w, 1);
    c.dc->TextOut(0, 0, "\t");
    QImage image = c.Done();
    auto [first, last] = InkColumns(image, QRect(0, 0, 400, 40), 0xFFFFFF);
    EXPECT_GE(first, 0) << "the mark is visible";
    EXPECT_LT(last, w + 1) << "within one character cell";
}

TEST(QtDeviceContext, TabbedTextGoesToTheNextStopFromTheOrigin) {
    Canvas c;
    c.dc->SetBkMode(BackgroundMode::Transparent);
    int w = c.dc->GetTextExtent("0").cx;
    Size size = c.dc->TabbedTextOut(20, 0, "a\tb", 4 * w, 20);
    // With the origin at 20 and stops every 4 characters, "a" takes one cell, the tab jumps to 4 *
    // w and "b" ends at 5 * w.
    EXPECT_EQ(size.cx, 5 * w) << "b starts at the stop 4 characters from the origin";
    // Drawn 40 pixels lower, so that the ink of the first text stays out of the box that is
    // measured.
    c.dc->TabbedTextOut(20, 40, "\tI", 4 * w, 20);
    QImage image = c.Done();
    auto [first, last] = InkColumns(image, QRect(0, 40, 400, 30), 0xFFFFFF);
    EXPECT_GE(first, 20 + 4 * w);
    EXPECT_LT(last, 20 + 5 * w + 1);
}

TEST(QtDeviceContext, DashDotLinesAreBrokenAndSolidLinesAreWhole) {
    Canvas c;
    c.dc->SelectPen(Pen{PenStyle::DashDot, 1, kRed});
    c.dc->MoveTo(0, 50);
    c.dc->LineTo(400, 50);
    c.dc->SelectPen(Pen{PenStyle::Solid, 1, kRed});
    // This line covers rows 0 to 39, which keeps it clear of rows 49 and 50, where the dashed line
    // is counted.
    c.dc->MoveTo(100, 0);
    c.dc->LineTo(100, 40);
    QImage image = c.Done();
    int dashed = Count(image, QRect(0, 50, 400, 1), qRgb(255, 0, 0));
    // A whole line would give 400 red pixels and a missing one 0; the range between leaves room
    // for the exact dash lengths.
    EXPECT_GT(dashed, 100);
    EXPECT_LT(dashed, 380);
    EXPECT_EQ(Count(image, QRect(0, 49, 400, 1), qRgb(255, 0, 0)), 0) << "one pixel wide";
    EXPECT_EQ(Count(image, QRect(100, 0, 1, 40), qRgb(255, 0, 0)), 40);
    EXPECT_EQ(Count(image, QRect(100, 40, 1, 1), qRgb(255, 0, 0)), 0)
        << "the end point is not drawn";
}

// A window scrolled to the right draws its separators from left of the surface; the dashes must
// fall where the same line drawn unscrolled and then moved would have them.
TEST(QtDeviceContext, DashesOfALineBeginningOffTheSurfaceKeepTheirPlace) {
    for (int scrolled : {1, 7, 13, 100}) {
        SCOPED_TRACE("scrolled by " + std::to_string(scrolled));
        Canvas whole;
        whole.dc->SelectPen(Pen{PenStyle::DashDot, 1, kRed});
        whole.dc->MoveTo(0, 50);
        whole.dc->LineTo(1000, 50);
        QImage unscrolled = whole.Done();
        Canvas moved;
        // Logical x equal to `scrolled` now falls on the left edge, so a line from logical 0
        // begins that many pixels outside the image.
        moved.dc->SetWindowOrg(Point{scrolled, 0});
        moved.dc->SelectPen(Pen{PenStyle::DashDot, 1, kRed});
        moved.dc->MoveTo(0, 50);
        moved.dc->LineTo(1000, 50);
        QImage image = moved.Done();
        // Pixel x here matches pixel x + scrolled in the other image, so the comparison stops
        // where that one ends: scrolled by 100, it covers 300 columns.
        for (int x = 0; x + scrolled < 400; ++x)
            ASSERT_EQ(image.pixel(x, 50), unscrolled.pixel(x + scrolled, 50)) << "x " << x;
    }
}

TEST(QtDeviceContext, TheWindowOriginShiftsTheDrawing) {
    Canvas c;
    c.dc->SetWindowOrg(Point{0, 1000});
    c.dc->FillRect(Rect{10, 1010, 20, 1020}, kRed);
    QImage image = c.Done();
    // Logical rows 1010 to 1020 land on 10 to 20. The right and bottom edges are excluded, so
    // exactly 10 * 10 pixels are red.
    EXPECT_EQ(Count(image, QRect(10, 10, 10, 10), qRgb(255, 0, 0)), 100);
}

TEST(QtDeviceContext, TwipsGrowUpwardAndMeasureInTwips) {
    Canvas c(144);  // 10 twips a pixel
    c.dc->SetMapMode(MapMode::Twips);
    Point p{40, 100};
    ASSERT_TRUE(c.dc->DPtoLP(&p, 1));
    EXPECT_EQ(p, (Point{400, -1000}));
    // At 10 twips a pixel this covers columns 10 to 20 and, with y growing upward, rows 10 to 30:
    // the 10 * 20 = 200 pixels counted at the end.
    c.dc->FillRect(Rect{100, -100, 200, -300}, kRed);
    FontDesc arial;
    arial.faceName = "Liberation Sans";
    arial.height = -200;
    c.dc->SelectFont(arial);
    TextMetrics tm;
    ASSERT_TRUE(c.dc->GetTextMetrics(tm));
    // A negative font height asks for the size of the characters without internal leading, so the
    // full line is taller than 200, within a bound loose enough for the font's own proportions.
    EXPECT_GT(tm.height, 200);
    EXPECT_LT(tm.height, 320);
    Rect box{10, 0, 2000, -5000};
    int height = c.dc->DrawText("Match Summary", box,
                                dt::NoPrefix | dt::NoClip | dt::WordBreak | dt::Center);
    // Downward is negative under this mapping, so the height of the text is too. The tolerance of
    // 15 twips is one and a half pixels.
    EXPECT_LT(height, 0);
    EXPECT_NEAR(-height, tm.height, 15);
    QImage image = c.Done();
    EXPECT_EQ(Count(image, QRect(10, 10, 10, 20), qRgb(255, 0, 0)), 200);
}

TEST(QtDeviceContext, WordBreakWrapsIntoSeveralLinesAndReportsTheirHeight) {
    Canvas c;
    TextMetrics tm;
    c.dc->GetTextMetrics(tm);
    int w = c.dc->GetTextExtent("x").cx;
    // The box is 12 characters wide and the text 22 long, so it needs two lines or more. CalcRect
    // measures without drawing and sets the bottom, which equals the height because the top is 0.
    Rect box{0, 0, 12 * w, 0};
    int height =
        c.dc->DrawText("alpha beta gamma delta", box, dt::WordBreak | dt::NoPrefix | dt::CalcRect);
    EXPECT_GE(height, 2 * tm.height);
    EXPECT_EQ(box.bottom, height);
}

TEST(QtDeviceContext, RestoreBringsBackTheDefaultFont) {
    Canvas c;
    TextMetrics before, big, after;
    c.dc->GetTextMetrics(before);
    c.dc->SaveDC();
    FontDesc f;
    f.height = -40;
    c.dc->SelectFont(f);
    c.dc->GetTextMetrics(big);
    // -1 means the most recent save. No font had been chosen at that point, so this covers going
    // back to the default and not to an earlier selected font.
    c.dc->RestoreDC(-1);
    c.dc->GetTextMetrics(after);
    EXPECT_GT(big.height, before.height);
    EXPECT_EQ(after.height, before.height);
}

struct BytesCase {
    const char* name;
    std::string bytes;
    QString shown;
};

class DisplayTextCase : public ::testing::TestWithParam<BytesCase> {};

// The choice is made for the string as a whole: in "a\xc3" the last byte begins a sequence that
// does not finish, so both bytes are read as Latin-1 and two characters are shown.
TEST_P(DisplayTextCase, ValidUtf8IsUtf8AndAnythingElseIsLatin1) {
    EXPECT_EQ(DisplayText(GetParam().bytes), GetParam().shown);
}

// The last argument names each case after its `name` field, which therefore holds just letters,
// digits and underscores, as test names require.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DisplayTextCase,
    ::testing::Values(BytesCase{"ascii", "plain", QStringLiteral("plain")},
                      BytesCase{"utf8", "caf\xc3\xa9", QString::fromUtf8("caf\xc3\xa9")},
                      BytesCase{"latin1", "caf\xe9", QString::fromLatin1("caf\xe9")},
                      BytesCase{"truncated_utf8_is_latin1", "a\xc3", QString::fromLatin1("a\xc3")},
                      BytesCase{"tab_kept", "a\tb", QStringLiteral("a\tb")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontConversion, ADescriptionSurvivesTheRoundTrip) {
    FontDesc d;
    d.faceName = "Liberation Mono";
    d.height = -17;
    d.weight = 700;
    d.italic = true;
    // The height -17 becomes a pixel size of 17 and is negated again on the way back; the second
    // argument supplies a base font.
    QFont font = FontFromDesc(d, SystemFixedFont());
    EXPECT_EQ(font.pixelSize(), 17);
    EXPECT_TRUE(font.italic());
    FontDesc back = DescFromFont(font);
    EXPECT_EQ(back.faceName, "Liberation Mono");
    EXPECT_EQ(back.height, -17);
    EXPECT_EQ(back.weight, 700);
    EXPECT_TRUE(back.italic);
}

// Each letter of a pattern becomes a pair such as [cC], and the semicolon becomes a blank. "*.*"
// turns into "*", because a pattern with a dot would leave out names such as "noext". Brackets in
// the text itself are kept.
TEST(FileDialogFilters, TheTextIsShownAndPatternsMatchAnyCase) {
    EXPECT_EQ(FileDialogNameFilter({"C source", "*.c;*.h"}), "C source (*.[cC] *.[hH])");
    EXPECT_EQ(FileDialogNameFilter({"All files (*.*)", "*.*"}), "All files (*.*) (*)");
}

}  // namespace
}  // namespace quelt
