#include "Classes/cards/strategy/DrawTables.h"

#include <algorithm>
#include <cassert>

#include "Classes/cards/strategy/SuitClasses.h"

namespace {

struct Binomials {
    std::int64_t c[53][6] = {};
    Binomials() {
        for (int n = 0; n <= 52; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 5; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};

const Binomials kBinom;

constexpr std::size_t kHands = 2598960;
constexpr std::size_t kQuads = 270725;
constexpr std::size_t kTriples = 22100;
constexpr std::size_t kPairs = 1326;

}  // namespace

std::int64_t DrawTables::choose(int n, int k) { return kBinom.c[n][k]; }

std::uint32_t DrawTables::rank(const int* sorted, int k) {
    std::uint32_t r = 0;
    for (int i = 0; i < k; ++i) r += static_cast<std::uint32_t>(kBinom.c[sorted[i]][i + 1]);
    return r;
}

std::unique_ptr<DrawTables> DrawTables::build(const VariantRules& rules) {
    std::unique_ptr<DrawTables> t(new DrawTables());
    t->m_rules = &rules;
    t->m_codes = rules.highestCode() + 1;
    assert(t->m_codes <= kMaxCodes && "a paytable with more result codes needs a larger kMaxCodes");
    // The code of every five-card hand, by colex rank. Hands that differ only by a renaming of the
    // suits rank alike, so the classifier runs once per suit class.
    std::vector<std::uint8_t> code5(kHands, 0);
    for (const SuitClass& k : SuitClass::all()) {
        const std::uint8_t code = static_cast<std::uint8_t>(rules.award(k.hand()));
        k.forEachMember([&](const std::array<int, 5>& idx) { code5[rank(idx.data(), 5)] = code; });
    }
    t->countSubsets(code5);
    return t;
}

void DrawTables::countSubsets(const std::vector<std::uint8_t>& code5) {
    const std::size_t nc = static_cast<std::size_t>(m_codes);
    const auto& C = kBinom.c;
    // Every hand adds its code to each of its five four-card subsets. The loops walk the hands in
    // colex order, so the hand's rank is a running counter.
    m_count4.assign(kQuads * nc, 0);
    std::uint8_t* q = m_count4.data();
    std::uint32_t r5 = 0;
    for (int e = 4; e < 52; ++e)
        for (int d = 3; d < e; ++d)
            for (int c = 2; c < d; ++c)
                for (int b = 1; b < c; ++b) {
                    const std::int64_t bcde = C[b][1] + C[c][2] + C[d][3] + C[e][4];
                    const std::int64_t bcd = C[b][2] + C[c][3] + C[d][4];
                    const std::int64_t bce = C[b][2] + C[c][3] + C[e][4];
                    const std::int64_t bde = C[b][2] + C[d][3] + C[e][4];
                    const std::int64_t cde = C[c][2] + C[d][3] + C[e][4];
                    for (int a = 0; a < b; ++a, ++r5) {
                        const std::size_t code = code5[r5];
                        ++q[(a + bcd) * nc + code];
                        ++q[(a + bce) * nc + code];
                        ++q[(a + bde) * nc + code];
                        ++q[(a + cde) * nc + code];
                        ++q[bcde * nc + code];
                    }
                }
    // A hand holding a set of k cards holds 5 - k sets of k + 1 cards that contain it: sum over the
    // sets one card larger and divide.
    m_count3.assign(kTriples * nc, 0);
    std::vector<std::uint32_t> sum(nc);
    for (int z = 2; z < 52; ++z)
        for (int y = 1; y < z; ++y)
            for (int x = 0; x < y; ++x) {
                std::fill(sum.begin(), sum.end(), 0);
                for (int w = 0; w < 52; ++w) {
                    if (w == x || w == y || w == z) continue;
                    int s[4] = {x, y, z, w};
                    std::sort(s, s + 4);
                    const std::uint8_t* in = &q[rank(s, 4) * nc];
                    for (std::size_t k = 0; k < nc; ++k) sum[k] += in[k];
                }
                std::uint16_t* out = &m_count3[(C[x][1] + C[y][2] + C[z][3]) * nc];
                for (std::size_t k = 0; k < nc; ++k) out[k] = static_cast<std::uint16_t>(sum[k] / 2);
            }
    m_count2.assign(kPairs * nc, 0);
    for (int y = 1; y < 52; ++y)
        for (int x = 0; x < y; ++x) {
            std::uint32_t* out = &m_count2[(C[x][1] + C[y][2]) * nc];
            for (int z = 0; z < 52; ++z) {
                if (z == x || z == y) continue;
                int s[3] = {x, y, z};
                std::sort(s, s + 3);
                const std::uint16_t* in = &m_count3[rank(s, 3) * nc];
                for (std::size_t k = 0; k < nc; ++k) out[k] += in[k];
            }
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
    return m_count4.size() * sizeof(m_count4[0]) + m_count3.size() * sizeof(m_count3[0]) +
           m_count2.size() * sizeof(m_count2[0]) + m_count1.size() * sizeof(m_count1[0]) +
           m_count0.size() * sizeof(m_count0[0]) + sizeof(*this);
}
