#pragma once
// An unsigned 128-bit integer for the exact sums of the hold values, the same on every processor.
#include <cmath>
#include <cstdint>

/// An unsigned 128-bit integer for the exact sums and cross products of the hold values, built
/// from two 64-bit halves so that it means the same on every processor (32-bit ARM has no
/// native 128-bit type). Only what those sums need: products of two 64-bit values, a product by
/// a 64-bit factor, sums, comparisons and the conversion to long double. Arithmetic wraps
/// modulo 2^128, as unsigned arithmetic does.
struct UInt128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    constexpr UInt128() = default;
    constexpr UInt128(std::uint64_t v) : lo(v) {}  // NOLINT: widening, like the built-in types
    constexpr UInt128(std::uint64_t high, std::uint64_t low) : hi(high), lo(low) {}

    /// The whole product of two 64-bit values.
    static constexpr UInt128 product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffffu)};
    }

    constexpr UInt128 operator*(std::uint64_t b) const {
        UInt128 r = product(lo, b);
        r.hi += hi * b;
        return r;
    }
    constexpr UInt128& operator+=(const UInt128& o) {
        lo += o.lo;
        hi += o.hi + (lo < o.lo ? 1 : 0);
        return *this;
    }
    constexpr UInt128 operator+(const UInt128& o) const {
        UInt128 r = *this;
        r += o;
        return r;
    }

    friend constexpr bool operator==(const UInt128& a, const UInt128& b) { return a.hi == b.hi && a.lo == b.lo; }
    friend constexpr bool operator!=(const UInt128& a, const UInt128& b) { return !(a == b); }
    friend constexpr bool operator<(const UInt128& a, const UInt128& b) {
        return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
    }
    friend constexpr bool operator>(const UInt128& a, const UInt128& b) { return b < a; }

    /// The nearest long double when the value fits in 64 bits; otherwise hi * 2^64 + lo with
    /// one rounding for the sum.
    long double toLongDouble() const {
        if (hi == 0) return static_cast<long double>(lo);
        return std::ldexp(static_cast<long double>(hi), 64) + static_cast<long double>(lo);
    }
};

/// The sign (-1, 0, 1) of a * b - c * d, exactly, for any 64-bit values.
inline int compareProducts(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    auto magnitude = [](std::int64_t v) {
        return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
    };
    const int left = (a == 0 || b == 0) ? 0 : ((a < 0) != (b < 0) ? -1 : 1);
    const int right = (c == 0 || d == 0) ? 0 : ((c < 0) != (d < 0) ? -1 : 1);
    if (left != right) return left < right ? -1 : 1;
    if (left == 0) return 0;
    const UInt128 l = UInt128::product(magnitude(a), magnitude(b));
    const UInt128 r = UInt128::product(magnitude(c), magnitude(d));
    if (l == r) return 0;
    // both products have the sign `left`: a larger magnitude is larger when positive
    return (l > r) == (left > 0) ? 1 : -1;
}
