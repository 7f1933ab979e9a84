#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <string>

namespace quelt {

// The frame's placement from the stored "Window" "Size" value: x, y, width and height read in
// that order (numbers not read count 0), then kept inside `screen` (the full-screen area) with
// at least `minimum` room. Empty for the value "DEFAULT": the platform places the frame.
std::optional<QRect> PlacementFromStored(const std::string& stored, const QRect& screen,
                                         const QSize& minimum);

// The stored form of a placement: four decimal numbers separated by single blanks.
std::string StoredPlacement(const QRect& placement);

// Where Layout puts the three windows in a client area: the files side by side over the top
// two thirds, the summary across the bottom third.
struct LayoutRects {
    QRect summary;
    QRect file1;
    QRect file2;
};
LayoutRects LayoutFor(const QRect& client);

}  // namespace quelt
