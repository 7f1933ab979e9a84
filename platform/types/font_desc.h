#pragma once

#include <cstdint>
#include <string>

namespace quelt {

// A plain description of a font, the fields of a logical font. Height is in the logical units of
// the surface the font is made for: negative means character height, positive cell height.
struct FontDesc {
    std::string faceName;  // at most 31 characters are kept by the settings file
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;

    bool operator==(const FontDesc&) const = default;
};

}  // namespace quelt
