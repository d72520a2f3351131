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

// Colex ranks by suit: at(s, o, m) is what the cards of suit s with numbers m add to the rank of
// a set in which o cards of lower suits come first. Deck indexes grow with the suit, so a set's
// rank is the sum over its four suits.
struct SuitRanks {
    std::vector<std::uint32_t> t;
    std::uint8_t bits[8192] = {};
    SuitRanks() : t(4 * 6 * 8192, 0) {
        for (unsigned m = 0; m < 8192; ++m) bits[m] = static_cast<std::uint8_t>(__builtin_popcount(m));
        for (int s = 0; s < 4; ++s)
            for (int o = 0; o <= 5; ++o)
                for (unsigned m = 0; m < 8192; ++m) {
                    if (o + bits[m] > 5) continue;
                    std::int64_t r = 0;
                    int j = 0;
                    for (int n = 0; n < 13; ++n)
                        if (m >> n & 1) r += kBinom.c[13 * s + n][o + ++j];
                    t[(static_cast<std::size_t>(s) * 6 + o) * 8192 + m] = static_cast<std::uint32_t>(r);
                }
    }
    std::uint32_t rank(const std::array<std::uint16_t, 4>& masks) const {
        std::uint32_t r = 0;
        int o = 0;
        for (int s = 0; s < 4; ++s) {
            r += t[(static_cast<std::size_t>(s) * 6 + o) * 8192 + masks[s]];
            o += bits[masks[s]];
        }
        return r;
    }
};

const SuitRanks& suitRanks() {
    static const SuitRanks r;
    return r;
}

// The sets of k cards grouped by suit symmetry, each group as its suits' number masks, largest
// first (the representative gives suit s masks[s]).
std::vector<std::array<std::uint16_t, 4>> suitClasses(int k) {
    std::vector<std::uint16_t> bySize[6];
    for (int m = (1 << 13) - 1; m >= 0; --m)
        if (__builtin_popcount(static_cast<unsigned>(m)) <= k)
            bySize[__builtin_popcount(static_cast<unsigned>(m))].push_back(static_cast<std::uint16_t>(m));
    std::vector<std::array<std::uint16_t, 4>> out;
    for (int p0 = 0; p0 <= k; ++p0)
        for (int p1 = 0; p0 + p1 <= k; ++p1)
            for (int p2 = 0; p0 + p1 + p2 <= k; ++p2)
                for (std::uint16_t a : bySize[p0])
                    for (std::uint16_t b : bySize[p1]) {
                        if (b > a) continue;
                        for (std::uint16_t c : bySize[p2]) {
                            if (c > b) continue;
                            for (std::uint16_t d : bySize[k - p0 - p1 - p2])
                                if (d <= c) out.push_back({a, b, c, d});
                        }
                    }
    return out;
}

// Calls fn(rank) for every set of the class (each distinct way of handing its masks to the suits).
template <class Fn> void forEachMemberRank(const std::array<std::uint16_t, 4>& masks, Fn fn) {
    const SuitRanks& ranks = suitRanks();
    std::array<std::uint16_t, 4> m = {masks[3], masks[2], masks[1], masks[0]};
    do {
        fn(ranks.rank(m));
    } while (std::next_permutation(m.begin(), m.end()));
}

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
            forEachMemberRank(k.masks, [&](std::uint32_t r) { code5[r] = code; });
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
    // Each set of four cards counts the codes of the 48 hands that add one card to it. Sets that
    // differ only by a renaming of the suits count alike: one count per suit class, copied to
    // every set of the class.
    m_count4.assign(kQuads * nc, 0);
    std::uint8_t* q = m_count4.data();
    {
        const std::vector<std::array<std::uint16_t, 4>> quads = suitClasses(4);
        const int chunk = 256;
        parallelFor(threads, static_cast<int>((quads.size() + chunk - 1) / chunk), [&](int i) {
            const std::size_t end = std::min(quads.size(), static_cast<std::size_t>(i + 1) * chunk);
            for (std::size_t j = static_cast<std::size_t>(i) * chunk; j < end; ++j) {
                const std::array<int, 5> idx = deckIndexesOf(quads[j]);
                std::uint8_t row[kMaxCodes] = {};
                Insertion<4>(idx.data()).forEachCard(idx.data(), [&](std::int64_t r5) { ++row[code5[r5]]; });
                forEachMemberRank(quads[j], [&](std::uint32_t r) { std::copy(row, row + nc, &q[r * nc]); });
            }
        });
    }
    // A hand holding a set of k cards holds 5 - k sets of k + 1 cards that contain it: sum over the
    // sets one card larger and divide.
    m_count3.assign(kTriples * nc, 0);
    {
        const std::vector<std::array<std::uint16_t, 4>> triples = suitClasses(3);
        const int chunk = 64;
        parallelFor(threads, static_cast<int>((triples.size() + chunk - 1) / chunk), [&](int i) {
            const std::size_t end = std::min(triples.size(), static_cast<std::size_t>(i + 1) * chunk);
            for (std::size_t j = static_cast<std::size_t>(i) * chunk; j < end; ++j) {
                const std::array<int, 5> idx = deckIndexesOf(triples[j]);
                std::uint32_t sum[kMaxCodes] = {};
                Insertion<3>(idx.data()).forEachCard(idx.data(), [&](std::int64_t r4) {
                    const std::uint8_t* in = &q[r4 * nc];
                    for (std::size_t k = 0; k < nc; ++k) sum[k] += in[k];
                });
                std::uint16_t row[kMaxCodes];
                for (std::size_t k = 0; k < nc; ++k) row[k] = static_cast<std::uint16_t>(sum[k] / 2);
                forEachMemberRank(triples[j], [&](std::uint32_t r) { std::copy(row, row + nc, &m_count3[r * nc]); });
            }
        });
    }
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
