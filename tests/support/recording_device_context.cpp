/*
 * Turns drawing calls into a list of records and computes text positions from fixed cell sizes
 * instead of a real font. A drawing or state call appends a record through Add, which copies the
 * current device state, and setters then change that state for the calls that follow. Text calls
 * take their cell size from CharWidth and CharHeight, which depend on the selected font and the
 * map mode, so a test has to set both before it draws. Saving and restoring go through the same
 * state stack, so a restore also affects later measurements.
 */
#include "tests/support/recording_device_context.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quelt {

RecordingDeviceContext::RecordingDeviceContext(RecordingMetrics metrics) : metrics_(metrics) {}

// The returned reference points into the vector and holds only until the next Add, so callers fill
// in one record before starting another. The state is copied here, which means a setter that calls
// Add first records the state it is about to replace.
RecordingDeviceContext::Record& RecordingDeviceContext::Add(Op op) {
    Record r;
    r.op = op;
    r.state = stack_.current;
    records_.push_back(std::move(r));
    return records_.back();
}

std::vector<RecordingDeviceContext::Record> RecordingDeviceContext::Texts() const {
    std::vector<Record> out;
    for (const Record& r : records_)
        if (r.op == Op::TextOut || r.op == Op::TabbedTextOut || r.op == Op::DrawText)
            out.push_back(r);
    return out;
}

std::vector<RecordingDeviceContext::Record> RecordingDeviceContext::Lines() const {
    std::vector<Record> out;
    for (const Record& r : records_)
        if (r.op == Op::LineTo) out.push_back(r);
    return out;
}

int RecordingDeviceContext::ToLogical(int pixels) const {
    // At 96 dpi a pixel is 15 twips, so a default cell of 8 by 16 pixels becomes 120 by 240. The
    // multiplication comes first because dividing first would lose the fraction at other
    // resolutions.
    if (stack_.current.mapMode == MapMode::Twips) return pixels * 1440 / metrics_.dpi;
    return pixels;
}

int RecordingDeviceContext::CharWidth() const {
    const auto& font = stack_.current.font;
    // A font height is already in logical units and is not converted again. Its sign is ignored:
    // -13 gives a width of 6. The lower bound of 1 keeps a font of height 1 from having cells of
    // no width.
    if (font && font->height != 0) return std::max(1, std::abs(font->height) / 2);
    return ToLogical(metrics_.charWidth);
}

int RecordingDeviceContext::CharHeight() const {
    const auto& font = stack_.current.font;
    if (font && font->height != 0) return std::abs(font->height);
    return ToLogical(metrics_.height);
}

int RecordingDeviceContext::SaveDC() {
    Add(Op::SaveDC);
    return stack_.Save();
}

bool RecordingDeviceContext::RestoreDC(int saved) {
    // The restore runs before the record is added, so this record carries the state after the
    // call, whereas the setters record the state before it.
    bool ok = stack_.Restore(saved);
    Record& r = Add(Op::RestoreDC);
    r.x = saved;
    r.result = ok;
    return ok;
}

Colour RecordingDeviceContext::SetTextColor(Colour colour) {
    // The new colour is in the record's `colour` field, while its `state` still holds the old one.
    Add(Op::SetTextColor).colour = colour;
    return std::exchange(stack_.current.textColour, colour);
}

Colour RecordingDeviceContext::SetBkColor(Colour colour) {
    Add(Op::SetBkColor).colour = colour;
    return std::exchange(stack_.current.bkColour, colour);
}

BackgroundMode RecordingDeviceContext::SetBkMode(BackgroundMode mode) {
    Add(Op::SetBkMode);
    return std::exchange(stack_.current.bkMode, mode);
}

TextAlign RecordingDeviceContext::SetTextAlign(TextAlign align) {
    Add(Op::SetTextAlign);
    return std::exchange(stack_.current.align, align);
}

std::optional<FontDesc> RecordingDeviceContext::SelectFont(const std::optional<FontDesc>& font) {
    Add(Op::SelectFont);
    auto previous = stack_.current.font;
    stack_.current.font = font;
    return previous;
}

Pen RecordingDeviceContext::SelectPen(const Pen& pen) {
    Add(Op::SelectPen);
    return std::exchange(stack_.current.pen, pen);
}

MapMode RecordingDeviceContext::SetMapMode(MapMode mode) {
    Add(Op::SetMapMode);
    return std::exchange(stack_.current.mapMode, mode);
}

Point RecordingDeviceContext::SetWindowOrg(Point origin) {
    Record& r = Add(Op::SetWindowOrg);
    r.x = origin.x;
    r.y = origin.y;
    return std::exchange(stack_.current.windowOrg, origin);
}

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text) {
    int cw = CharWidth();
    // Width counts bytes, so a character encoded in several bytes takes several cells.
    int width = cw * static_cast<int>(text.size());
    int left = x;
    // The record keeps the anchor `x` as given, and only `charX` shows the alignment. Three bytes
    // of width 8 at x 100 start at 76 when right-aligned and at 88 when centred.
    if (stack_.current.align == TextAlign::Right) left = x - width;
    if (stack_.current.align == TextAlign::Center) left = x - width / 2;
    Record& r = Add(Op::TextOut);
    r.x = x;
    r.y = y;
    r.text = std::string(text);
    for (std::size_t i = 0; i < text.size(); ++i)
        r.charX.push_back(left + cw * static_cast<int>(i));
}

Size RecordingDeviceContext::TabbedTextOut(int x, int y, std::string_view text, int tabWidth,
                                           int tabOrigin) {
    int cw = CharWidth();
    // A tab width of zero or less falls back to eight cells, which also keeps the division below
    // from dividing by zero.
    int step = tabWidth > 0 ? tabWidth : 8 * cw;
    Record& r = Add(Op::TabbedTextOut);
    r.x = x;
    r.y = y;
    r.text = std::string(text);
    r.tabWidth = tabWidth;
    r.tabOrigin = tabOrigin;
    int pos = x;
    for (char c : text) {
        r.charX.push_back(pos);
        // A tab moves to the next stop even when it already stands on one. With origin and x at 0,
        // cells of 8 and a step of 64, "ab\tc" records 0, 8, 16 and 64 and returns a width of 72.
        if (c == '\t')
            pos = tabOrigin + ((pos - tabOrigin) / step + 1) * step;
        else
            pos += cw;
    }
    return Size{pos - x, CharHeight()};
}

int RecordingDeviceContext::DrawText(std::string_view text, Rect& rect, unsigned flags) {
    int cw = CharWidth();
    int width = std::abs(rect.right - rect.left);
    // Expand tabs first, then wrap greedily at blanks; a word wider than the rectangle overflows.
    std::string expanded;
    for (char c : text) {
        if (c == '\t' && (flags & dt::ExpandTabs)) {
            // At least one blank is added, so a tab after eight characters adds eight more.
            // Columns count from the start of the whole text.
            do expanded += ' ';
            while (expanded.size() % 8 != 0);
        } else {
            expanded += c;
        }
    }
    std::vector<std::string> lines;
    std::string current;
    auto fits = [&](const std::string& s) { return static_cast<int>(s.size()) * cw <= width; };
    std::size_t i = 0;
    // The bound includes the end position so that an empty text still passes through once; `i`
    // then becomes one past the size and the loop ends.
    while (i <= expanded.size()) {
        std::size_t end = expanded.find(' ', i);
        if (end == std::string::npos) end = expanded.size();
        std::string word = expanded.substr(i, end - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        // With a width of 64 and cells of 8, "the quick of" breaks after "the", because "the
        // quick" needs 72, while "quick of" needs exactly 64 and stays together. The test for an
        // empty `current` stops an overlong first word from pushing an empty line ahead of it.
        if ((flags & dt::WordBreak) && !current.empty() && !fits(candidate)) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        i = end + 1;
    }
    lines.push_back(current);

    int height = CharHeight() * static_cast<int>(lines.size());
    // In the twips mapping y grows upwards, so the height is negative and the bottom computed
    // below lies under the top: two lines of 240 give -480.
    if (stack_.current.mapMode == MapMode::Twips) height = -height;
    Record& r = Add(Op::DrawText);
    r.text = std::string(text);
    // Stored before CalcRect may move the bottom edge, so the record shows the rectangle as the
    // caller passed it.
    r.rect = rect;
    r.flags = flags;
    r.wrapped = lines;
    r.result = height;
    r.x = rect.left;
    r.y = rect.top;
    if (flags & dt::CalcRect) rect.bottom = rect.top + height;
    return height;
}

void RecordingDeviceContext::MoveTo(int x, int y) {
    Record& r = Add(Op::MoveTo);
    r.x = x;
    r.y = y;
    stack_.current.position = Point{x, y};
}

void RecordingDeviceContext::LineTo(int x, int y) {
    Record& r = Add(Op::LineTo);
    // The start is taken before the position moves on, so consecutive LineTo calls join up.
    r.from = stack_.current.position;
    r.x = x;
    r.y = y;
    stack_.current.position = Point{x, y};
}

void RecordingDeviceContext::FillRect(const Rect& rect, Colour colour) {
    Record& r = Add(Op::FillRect);
    r.rect = rect;
    r.colour = colour;
}

bool RecordingDeviceContext::GetTextMetrics(TextMetrics& m) {
    Add(Op::GetTextMetrics);
    int h = CharHeight();
    m.height = h;
    m.ascent = h * 3 / 4;
    // Taken as the remainder so that ascent and descent add up to the height despite rounding: 15
    // splits into 11 and 4.
    m.descent = h - m.ascent;
    m.internalLeading = 0;
    m.externalLeading = ToLogical(metrics_.externalLeading);
    m.aveCharWidth = CharWidth();
    m.maxCharWidth = CharWidth();
    return true;
}

Size RecordingDeviceContext::GetTextExtent(std::string_view text) {
    Record& r = Add(Op::GetTextExtent);
    r.text = std::string(text);
    return Size{CharWidth() * static_cast<int>(text.size()), CharHeight()};
}

// Converts in place and adds no record. In twips at 96 dpi with the origin at 0, 0, the pixel 96,
// 96 becomes 1440, -1440, since device y runs down and logical y runs up.
bool RecordingDeviceContext::DPtoLP(Point* points, int count) {
    const DeviceState& s = stack_.current;
    for (int i = 0; i < count; ++i) {
        Point& p = points[i];
        if (s.mapMode == MapMode::Twips) {
            p = Point{p.x * 1440 / metrics_.dpi + s.windowOrg.x,
                      s.windowOrg.y - p.y * 1440 / metrics_.dpi};
        } else {
            p = Point{p.x + s.windowOrg.x, p.y + s.windowOrg.y};
        }
    }
    return true;
}

}  // namespace quelt
