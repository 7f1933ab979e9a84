#pragma once

#include <cstdlib>

namespace quelt {

// a * b / c rounded to the nearest whole number, halves away from zero, as the system's MulDiv
// computes it: the product is taken in 64 bits, so it does not overflow. -1 for a c of 0.
inline int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long n = static_cast<long long>(a) * b;
    long long d = c;
    const bool negative = (n < 0) != (d < 0);
    n = std::llabs(n);
    d = std::llabs(d);
    const long long q = (n + d / 2) / d;
    return static_cast<int>(negative ? -q : q);
}

}  // namespace quelt
