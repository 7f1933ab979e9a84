#include "settings/number_text.h"

namespace quelt {

std::int64_t ReadNumber(std::string_view text) {
    std::size_t i = 0;
    // White space as isspace() knows it in the C locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t value = 0;  // unsigned, so that overflow wraps
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (negative) value = ~value + 1;
    return static_cast<std::int64_t>(value);
}

}  // namespace quelt
