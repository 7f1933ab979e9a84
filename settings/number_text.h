#pragma once

#include <cstdint>
#include <string_view>

namespace quelt {

// A decimal number read the way the C library's atol reads it: leading white space skipped, an
// optional '+' or '-', then digits up to the first other character; no digits give 0. Overflow
// wraps instead of being undefined, so the low 16 or 32 bits of the result are those of the
// full number.
std::int64_t ReadNumber(std::string_view text);

// The low 16 bits of a number, as a signed or unsigned 16-bit field keeps them.
constexpr std::int16_t Low16Signed(std::int64_t n) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n & 0xFFFF));
}
constexpr std::uint16_t Low16Unsigned(std::int64_t n) {
    return static_cast<std::uint16_t>(n & 0xFFFF);
}

}  // namespace quelt
