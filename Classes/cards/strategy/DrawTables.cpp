#include "Classes/cards/strategy/DrawTables.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <thread>

#include "Classes/cards/strategy/SuitClasses.h"

namespace {

struct Binomials {
    std::int64_t c[53][7] = {};
    Binomials() {
        for (int n = 0; n <= 52; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 6; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};

const Binomials kBinom;

constexpr std::size_t kHands = 2598960;
constexpr std::size_t kQuads = 270725;
constexpr std::size_t kTriples = 22100;
constexpr std::size_t kPairs = 1326;

unsigned threadCount(unsigned threads) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    return std::min(threads, 64u);
}

// Runs fn(i) for i = 0 .. n - 1 on `threads` threads, handing out one i at a time, so items of
// unequal size still keep every thread busy. Items write to places of their own only.
template <class Fn> void parallelFor(unsigned threads, int n, Fn fn) {
    if (threads <= 1 || n <= 1) {
        for (int i = 0; i < n; ++i) fn(i);
        return;
    }
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < n;) fn(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::min<unsigned>(threads, static_cast<unsigned>(n)); ++t) pool.emplace_back(work);
    work();
    for (std::thread& th : pool) th.join();
}

// The colex ranks of a sorted set of k cards with one more card w put in its place, for every
// w not in the set: w lands after the p set cards below it, which keep their places, while the
// cards above it move up one place.
template <int K> struct Insertion {
    std::int64_t below[K + 1];  // sum of C(s[i], i + 1) for i < p
    std::int64_t above[K + 1];  // sum of C(s[i], i + 2) for i >= p
    explicit Insertion(const int* s) {
        below[0] = 0;
        for (int p = 0; p < K; ++p) below[p + 1] = below[p] + kBinom.c[s[p]][p + 1];
        above[K] = 0;
        for (int p = K - 1; p >= 0; --p) above[p] = above[p + 1] + kBinom.c[s[p]][p + 2];
    }
    // Calls fn(rank of the set with w) for each card w not in the set, in deck order.
    template <class Fn> void forEachCard(const int* s, Fn fn) const {
        int p = 0;
        for (int w = 0; w < 52; ++w) {
            if (p < K && w == s[p]) {
                ++p;
                continue;
            }
            fn(below[p] + kBinom.c[w][p + 1] + above[p]);
        }
    }
};

}  // namespace

std::int64_t DrawTables::choose(int n, int k) { return kBinom.c[n][k]; }

std::uint32_t DrawTables::rank(const int* sorted, int k) {
    std::uint32_t r = 0;
    for (int i = 0; i < k; ++i) r += static_cast<std::uint32_t>(kBinom.c[sorted[i]][i + 1]);
    return r;
}

std::unique_ptr<DrawTables> DrawTables::build(const VariantRules& rules, unsigned threads) {
    threads = threadCount(threads);
    std::unique_ptr<DrawTables> t(new DrawTables());
    t->m_rules = &rules;
    t->m_codes = rules.highestCode() + 1;
    assert(t->m_codes <= kMaxCodes && "a paytable with more result codes needs a larger kMaxCodes");
    // The code of every five-card hand, by colex rank. Hands that differ only by a renaming of the
    // suits rank alike, so the classifier runs once per suit class.
    std::vector<std::uint8_t>& code5 = t->m_code5;
    code5.assign(kHands, 0);
    const std::vector<SuitClass>& classes = SuitClass::all();
    const int chunk = 2048;
    const int chunks = static_cast<int>((classes.size() + chunk - 1) / chunk);
    parallelFor(threads, chunks, [&](int i) {
        const std::size_t end = std::min(classes.size(), static_cast<std::size_t>(i + 1) * chunk);
        for (std::size_t j = static_cast<std::size_t>(i) * chunk; j < end; ++j) {
            const SuitClass& k = classes[j];
            const std::uint8_t code = static_cast<std::uint8_t>(rules.award(k.hand()));
            k.forEachMember([&](const std::array<int, 5>& idx) { code5[rank(idx.data(), 5)] = code; });
        }
    });
    t->countSubsets(threads);
    t->sumPays(threads);
    return t;
}

void DrawTables::countSubsets(unsigned threads) {
    const std::vector<std::uint8_t>& code5 = m_code5;
    const std::size_t nc = static_cast<std::size_t>(m_codes);
    const auto& C = kBinom.c;
    // Each set of four cards counts the codes of the 48 hands that add one card to it. The sets
    // are handed out by their highest card, the largest groups first.
    m_count4.assign(kQuads * nc, 0);
    std::uint8_t* q = m_count4.data();
    parallelFor(threads, 49, [&](int i) {
        const int d = 51 - i;
        for (int c = 2; c < d; ++c)
            for (int b = 1; b < c; ++b)
                for (int a = 0; a < b; ++a) {
                    const int s[4] = {a, b, c, d};
                    std::uint8_t* out = &q[(C[a][1] + C[b][2] + C[c][3] + C[d][4]) * nc];
                    Insertion<4>(s).forEachCard(s, [&](std::int64_t r5) { ++out[code5[r5]]; });
                }
    });
    // A hand holding a set of k cards holds 5 - k sets of k + 1 cards that contain it: sum over the
    // sets one card larger and divide.
    m_count3.assign(kTriples * nc, 0);
    parallelFor(threads, 50, [&](int i) {
        const int z = 51 - i;
        std::uint32_t sum[kMaxCodes];
        for (int y = 1; y < z; ++y)
            for (int x = 0; x < y; ++x) {
                const int s[3] = {x, y, z};
                std::fill(sum, sum + nc, 0);
                Insertion<3>(s).forEachCard(s, [&](std::int64_t r4) {
                    const std::uint8_t* in = &q[r4 * nc];
                    for (std::size_t k = 0; k < nc; ++k) sum[k] += in[k];
                });
                std::uint16_t* out = &m_count3[(C[x][1] + C[y][2] + C[z][3]) * nc];
                for (std::size_t k = 0; k < nc; ++k) out[k] = static_cast<std::uint16_t>(sum[k] / 2);
            }
    });
    m_count2.assign(kPairs * nc, 0);
    for (int y = 1; y < 52; ++y)
        for (int x = 0; x < y; ++x) {
            const int s[2] = {x, y};
            std::uint32_t* out = &m_count2[(C[x][1] + C[y][2]) * nc];
            Insertion<2>(s).forEachCard(s, [&](std::int64_t r3) {
                const std::uint16_t* in = &m_count3[r3 * nc];
                for (std::size_t k = 0; k < nc; ++k) out[k] += in[k];
            });
            for (std::size_t k = 0; k < nc; ++k) out[k] /= 3;
        }
    m_count1.assign(52 * nc, 0);
    for (int x = 0; x < 52; ++x) {
        std::uint32_t* out = &m_count1[x * nc];
        for (int y = 0; y < 52; ++y) {
            if (y == x) continue;
            const int s[2] = {std::min(x, y), std::max(x, y)};
            const std::uint32_t* in = &m_count2[rank(s, 2) * nc];
            for (std::size_t k = 0; k < nc; ++k) out[k] += in[k];
        }
        for (std::size_t k = 0; k < nc; ++k) out[k] /= 4;
    }
    m_count0.assign(nc, 0);
    for (int x = 0; x < 52; ++x)
        for (std::size_t k = 0; k < nc; ++k) m_count0[k] += m_count1[x * nc + k];
    for (std::size_t k = 0; k < nc; ++k) m_count0[k] /= 5;
}

void DrawTables::sumPays(unsigned threads) {
    const int nc = m_codes;
    std::int64_t multiple[kMaxCodes] = {};
    for (int c = 2; c < nc; ++c)
        if (const PaytableRow* row = m_rules->row(c)) multiple[c] = row->multiplier;
    m_pay.assign(kLevelStart[4] + kQuads, PaySum{});
    auto sum = [&](const std::int64_t* counts, PaySum& out) {
        std::int64_t m = 0;
        for (int c = 2; c < nc; ++c) m += multiple[c] * counts[c];
        // Every paytable keeps this far below 2^32: 2 598 960 hands at most 1652 times the stake.
        assert(m >= 0 && m <= 0xffffffffLL);
        out.multiples = static_cast<std::uint32_t>(m);
        out.royals = static_cast<std::uint32_t>(nc > 1 ? counts[1] : 0);
    };
    const std::int64_t sizes[4] = {1, 52, static_cast<std::int64_t>(kPairs), static_cast<std::int64_t>(kTriples)};
    std::int64_t counts[kMaxCodes];
    for (int k = 0; k < 4; ++k)
        for (std::int64_t r = 0; r < sizes[k]; ++r) {
            const std::uint32_t* in32 = k == 0 ? m_count0.data() : k == 1 ? &m_count1[r * nc] : &m_count2[r * nc];
            for (int c = 0; c < nc; ++c) counts[c] = k == 3 ? m_count3[r * nc + c] : in32[c];
            sum(counts, m_pay[kLevelStart[k] + r]);
        }
    const int chunk = 16384;
    parallelFor(threads, static_cast<int>((kQuads + chunk - 1) / chunk), [&](int i) {
        std::int64_t c4[kMaxCodes];
        const std::size_t end = std::min(kQuads, static_cast<std::size_t>(i + 1) * chunk);
        for (std::size_t r = static_cast<std::size_t>(i) * chunk; r < end; ++r) {
            for (int c = 0; c < nc; ++c) c4[c] = m_count4[r * nc + c];
            sum(c4, m_pay[kLevelStart[4] + r]);
        }
    });
}

void DrawTables::countsContaining(const int* sorted, int k, std::int64_t* out) const {
    const std::size_t nc = static_cast<std::size_t>(m_codes);
    const std::size_t r = rank(sorted, k);
    switch (k) {
    case 0:
        for (std::size_t i = 0; i < nc; ++i) out[i] = m_count0[i];
        break;
    case 1:
        for (std::size_t i = 0; i < nc; ++i) out[i] = m_count1[r * nc + i];
        break;
    case 2:
        for (std::size_t i = 0; i < nc; ++i) out[i] = m_count2[r * nc + i];
        break;
    case 3:
        for (std::size_t i = 0; i < nc; ++i) out[i] = m_count3[r * nc + i];
        break;
    default:
        for (std::size_t i = 0; i < nc; ++i) out[i] = m_count4[r * nc + i];
        break;
    }
}

std::size_t DrawTables::bytes() const {
    return m_code5.size() + m_count4.size() * sizeof(m_count4[0]) + m_count3.size() * sizeof(m_count3[0]) +
           m_count2.size() * sizeof(m_count2[0]) + m_count1.size() * sizeof(m_count1[0]) +
           m_count0.size() * sizeof(m_count0[0]) + m_pay.size() * sizeof(m_pay[0]) + sizeof(*this);
}
