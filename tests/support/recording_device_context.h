#pragma once

#include <string>
#include <vector>

#include "platform/device_context.h"
#include "platform/device_state.h"

namespace quelt {

// Fixed, known font metrics for a recording surface. Every character of the default font is
// `charWidth` wide (a tab too, when it shows as its mark). A selected font with a nonzero height
// h is |h| high and |h|/2 wide instead. Under the twips mapping the pixel sizes are converted
// at `dpi` pixels per inch.
struct RecordingMetrics {
    int charWidth = 8;
    int height = 16;
    int externalLeading = 0;
    Size device{640, 480};
    int dpi = 96;
};

// A surface that draws nothing and records every call with the state it drew in, so that a test
// can read back which texts and lines a paint drew, where and in which colour.
class RecordingDeviceContext : public DeviceContext {
public:
    enum class Op {
        SaveDC,
        RestoreDC,
        SetTextColor,
        SetBkColor,
        SetBkMode,
        SetTextAlign,
        SelectFont,
        SelectPen,
        SetMapMode,
        SetWindowOrg,
        TextOut,
        TabbedTextOut,
        DrawText,
        MoveTo,
        LineTo,
        FillRect,
        GetTextMetrics,
        GetTextExtent
    };

    struct Record {
        Op op = Op::SaveDC;
        int x = 0;  // TextOut, TabbedTextOut, MoveTo, LineTo: the point given
        int y = 0;
        Point from;  // LineTo: where the line starts
        std::string text;
        Rect rect;           // DrawText, FillRect
        unsigned flags = 0;  // DrawText
        int tabWidth = 0;    // TabbedTextOut, as given
        int tabOrigin = 0;
        int result = 0;                    // RestoreDC success, DrawText height
        std::vector<int> charX;            // left edge of each byte of `text` as drawn
        std::vector<std::string> wrapped;  // DrawText: the printed lines
        Colour colour = 0;                 // FillRect colour, or the value set
        DeviceState state;                 // the state at the time of the call
    };

    explicit RecordingDeviceContext(RecordingMetrics metrics = {});

    const std::vector<Record>& Records() const { return records_; }
    // The drawing calls only: TextOut, TabbedTextOut and DrawText.
    std::vector<Record> Texts() const;
    // The lines drawn with LineTo.
    std::vector<Record> Lines() const;
    int Depth() const { return stack_.Depth(); }
    const DeviceState& State() const { return stack_.current; }
    const RecordingMetrics& Metrics() const { return metrics_; }
    void Clear() { records_.clear(); }

    int SaveDC() override;
    bool RestoreDC(int saved = -1) override;
    Colour SetTextColor(Colour colour) override;
    Colour SetBkColor(Colour colour) override;
    BackgroundMode SetBkMode(BackgroundMode mode) override;
    TextAlign SetTextAlign(TextAlign align) override;
    std::optional<FontDesc> SelectFont(const std::optional<FontDesc>& font) override;
    Pen SelectPen(const Pen& pen) override;
    MapMode SetMapMode(MapMode mode) override;
    Point SetWindowOrg(Point origin) override;
    void TextOut(int x, int y, std::string_view text) override;
    Size TabbedTextOut(int x, int y, std::string_view text, int tabWidth, int tabOrigin) override;
    int DrawText(std::string_view text, Rect& rect, unsigned flags) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRect(const Rect& rect, Colour colour) override;
    bool GetTextMetrics(TextMetrics& metrics) override;
    Size GetTextExtent(std::string_view text) override;
    Size DeviceSize() const override { return metrics_.device; }
    bool DPtoLP(Point* points, int count) override;

private:
    // Width and height of one character cell of the current font, in logical units.
    int CharWidth() const;
    int CharHeight() const;
    int ToLogical(int pixels) const;
    Record& Add(Op op);

    RecordingMetrics metrics_;
    DeviceStateStack stack_;
    std::vector<Record> records_;
};

}  // namespace quelt
