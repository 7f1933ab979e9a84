#pragma once

#include <optional>
#include <string_view>

#include "platform/types/colour.h"
#include "platform/types/font_desc.h"

namespace quelt {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Left <= right and top <= bottom.
    Rect Normalized() const;
    bool operator==(const Rect&) const = default;
};

// Where TextOut's x lies on the text: its left or right edge, or its middle. y is always the top.
enum class TextAlign { Left, Right, Center };

// Opaque text fills each text cell with the background colour first.
enum class BackgroundMode { Opaque, Transparent };

enum class PenStyle { Solid, DashDot };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour = MakeColour(0, 0, 0);
    bool operator==(const Pen&) const = default;
};

// Text: one logical unit is one device pixel, y grows downward.
// Twips: 1440 logical units per inch, y grows upward, so points below the origin have negative y.
enum class MapMode { Text, Twips };

struct TextMetrics {
    int height = 0;  // ascent + descent: the cell height
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;  // room the font asks for between rows, never negative
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

// Flags of DrawText; they combine with |.
namespace dt {
inline constexpr unsigned Left = 0x0000;
inline constexpr unsigned Center = 0x0001;
inline constexpr unsigned Right = 0x0002;
inline constexpr unsigned WordBreak = 0x0010;  // break lines between words to fit the rectangle
inline constexpr unsigned SingleLine = 0x0020;
inline constexpr unsigned ExpandTabs = 0x0040;  // tabs to every 8 average character widths
inline constexpr unsigned NoClip = 0x0100;
inline constexpr unsigned CalcRect = 0x0400;  // measure only: adjust rect.bottom, draw nothing
inline constexpr unsigned NoPrefix = 0x0800;  // '&' is an ordinary character
}  // namespace dt

// A drawing surface with the rules of the old device contexts: a current state (colours,
// alignment, font, pen, mapping, window origin) that SaveDC pushes and RestoreDC pops whole.
// Texts are the program's bytes: shown as UTF-8 when valid, otherwise as Latin-1.
// All coordinates are logical; the window origin is the logical point at the device's top left.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Returns the depth after the push (1 for the first).
    virtual int SaveDC() = 0;
    // Pops back to `saved` (1..depth), or one level for a negative value. False when there is
    // no such level.
    virtual bool RestoreDC(int saved = -1) = 0;

    // Each setter returns the previous value.
    virtual Colour SetTextColor(Colour colour) = 0;
    virtual Colour SetBkColor(Colour colour) = 0;
    virtual BackgroundMode SetBkMode(BackgroundMode mode) = 0;
    virtual TextAlign SetTextAlign(TextAlign align) = 0;
    // Empty: the surface's default font. Heights are in logical units of the current mapping.
    virtual std::optional<FontDesc> SelectFont(const std::optional<FontDesc>& font) = 0;
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual MapMode SetMapMode(MapMode mode) = 0;
    virtual Point SetWindowOrg(Point origin) = 0;

    // A tab shows as a visible mark one character wide; nothing after it is aligned.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Tabs advance to the next multiple of `tabWidth` measured from `tabOrigin` (a tabWidth of 0
    // or less means 8 average character widths). Returns the width and height drawn.
    virtual Size TabbedTextOut(int x, int y, std::string_view text, int tabWidth,
                               int tabOrigin) = 0;
    // Draws text inside `rect` with the dt flags; returns the height of what was drawn in logical
    // units (negative under the twips mapping, where down is negative). With dt::CalcRect only
    // rect.bottom is adjusted.
    virtual int DrawText(std::string_view text, Rect& rect, unsigned flags) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // A line with the current pen from the current position up to, not including, (x, y).
    virtual void LineTo(int x, int y) = 0;
    virtual void FillRect(const Rect& rect, Colour colour) = 0;

    // False when the surface cannot measure its font.
    virtual bool GetTextMetrics(TextMetrics& metrics) = 0;
    virtual Size GetTextExtent(std::string_view text) = 0;

    // The drawable size in device pixels (a printer's HORZRES by VERTRES).
    virtual Size DeviceSize() const = 0;
    // Device pixels to logical units in place, under the current mapping and origin.
    virtual bool DPtoLP(Point* points, int count) = 0;
};

}  // namespace quelt
