// The 128-bit sums and cross products the hold values are compared and totalled with: carries
// between the halves, the extremes of 64-bit factors, and signs.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Classes/cards/strategy/UInt128.h"

namespace {

// The size of kMin64 is 2^63, one more than kMax64, so its negation does not fit a signed 64-bit
// value.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

TEST(UInt128, ProductsCarryBetweenTheHalves) {
    struct Case {
        std::uint64_t a, b, hi, lo;
    } cases[] = {
        {0, kMax, 0, 0},
        {1, kMax, 0, kMax},
        {kMax, kMax, kMax - 1, 1},       // (2^64 - 1)^2 = 2^128 - 2^65 + 1
        {1ull << 32, 1ull << 32, 1, 0},  // 2^64
        {0xffffffffull, 0xffffffffull, 0, 0xfffffffe00000001ull},
        {1ull << 63, 2, 1, 0},
        {0x123456789abcdef0ull, 0x0fedcba987654321ull, 0x0121fa00ad77d742ull, 0x2236d88fe5618cf0ull},
    };
    // The halves are checked apart so that a failure shows which one is off; then the factors are
    // swapped, since their order must not change the result.
    for (const Case& c : cases) {
        const UInt128 p = UInt128::product(c.a, c.b);
        EXPECT_EQ(p.hi, c.hi) << c.a << " * " << c.b;
        EXPECT_EQ(p.lo, c.lo) << c.a << " * " << c.b;
        EXPECT_EQ(UInt128::product(c.b, c.a), p);
    }
}

TEST(UInt128, SumsAndWideProductsCarry) {
    UInt128 s(0, kMax);
    s += 1;
    EXPECT_EQ(s, UInt128(1, 0));
    // The low halves add up to 2^65 - 2, which leaves kMax - 1 and carries 1, so the high half is
    // 5 + 2 + 1 = 8.
    EXPECT_EQ(UInt128(5, kMax) + UInt128(2, kMax), UInt128(8, kMax - 1));
    // (2^64 + 3) * 5 = 5 * 2^64 + 15
    EXPECT_EQ(UInt128(1, 3) * 5, UInt128(5, 15));
    // the product of three factors as the totals are formed: weight * scale * paid
    EXPECT_EQ(UInt128::product(1ull << 40, 1ull << 40) * (1ull << 20), UInt128(1ull << 36, 0));
    // Both pairs are neighbouring values whose low halves alone would order them the other way
    // round, so the high half has to decide first.
    EXPECT_LT(UInt128(0, kMax), UInt128(1, 0));
    EXPECT_GT(UInt128(2, 0), UInt128(1, kMax));
}

// Exact equality holds because 2^64 and 3 * 2^64 need so few significant bits that nothing is
// rounded.
TEST(UInt128, ConvertsToTheNearestLongDouble) {
    EXPECT_EQ(UInt128(0, 12345).toLongDouble(), 12345.0L);
    EXPECT_EQ(UInt128(1, 0).toLongDouble(), 18446744073709551616.0L);
    EXPECT_EQ(UInt128(3, 0).toLongDouble() / UInt128(1, 0).toLongDouble(), 3.0L);
}

// The expected sign is that of a*b - c*d. Zero products are equal whatever the sign of the other
// factor, and kMin64 * -1 is 2^63, one above kMax64, so the products cannot be formed in 64 bits.
TEST(UInt128, ComparesProductsOfAnySign) {
    struct Case {
        std::int64_t a, b, c, d;
        int sign;
    } cases[] = {
        {2, 3, 3, 2, 0},
        {2, 3, 1, 5, 1},
        {1, 5, 2, 3, -1},
        {0, 7, 0, -9, 0},
        {-2, 3, 1, 1, -1},
        {-2, -3, 5, 1, 1},
        {kMax64, kMax64, kMax64 - 1, kMax64, 1},  // beyond 64 bits, one apart in a factor
        {kMin64, 1, kMax64, 1, -1},
        {kMin64, kMin64, kMax64, kMax64, 1},  // 2^126 against (2^63 - 1)^2
        {kMin64, -1, kMax64, 1, 1},
        {3000000000ll, 3000000000ll, 9000000000000000000ll, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareProducts(c.a, c.b, c.c, c.d), c.sign) << c.a << "*" << c.b << " vs " << c.c << "*" << c.d;
}

}  // namespace
