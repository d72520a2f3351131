#include "Classes/cards/strategy/HoldAnalysis.h"

#include "Classes/cards/strategy/UInt128.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// A common multiple of the final-hand counts of every hold size under a rule, so that values
// compare as whole numbers: lcm of C(52 - k, 5 - k) and of C(47, 5 - k), k = 0 .. 5.
constexpr std::int64_t kTableCommon = 12994800;
constexpr std::int64_t kCasinoCommon = 7669695;

// The hand's deck indexes in ascending order, with the slot each came from.
struct Sorted {
    std::array<int, 5> idx{}, slotOf{};
    explicit Sorted(const Hand& hand) {
        for (int i = 0; i < 5; ++i) {
            // Insertion sort: five cards.
            const int d = hand[i].deckIndex();
            int j = i;
            for (; j > 0 && idx[j - 1] > d; --j) {
                idx[j] = idx[j - 1];
                slotOf[j] = slotOf[j - 1];
            }
            idx[j] = d;
            slotOf[j] = i;
        }
    }
};

// C(n, k) for n <= 52, k <= 5, and the final hands of each hold size under each rule, as
// tables the compiler can see.
struct Counts {
    std::int64_t choose[53][6] = {};
    std::int64_t draws[2][6] = {};
    constexpr Counts() {
        for (int n = 0; n <= 52; ++n) {
            choose[n][0] = 1;
            for (int k = 1; k <= 5; ++k) choose[n][k] = n == 0 ? 0 : choose[n - 1][k - 1] + choose[n - 1][k];
        }
        for (int held = 0; held <= 5; ++held) {
            draws[0][held] = choose[52 - held][5 - held];
            draws[1][held] = choose[47][5 - held];
        }
    }
};
constexpr Counts kCounts;

// Batcher's odd-even merge network for 32 keys: the same 191 compare-exchanges for every hand,
// none of them a branch on the data.
struct Network {
    std::uint8_t lo[191] = {}, hi[191] = {};
    constexpr Network() {
        int n = 0;
        for (int p = 1; p < 32; p <<= 1)
            for (int k = p; k >= 1; k >>= 1)
                for (int j = k % p; j + k < 32; j += 2 * k)
                    for (int i = 0; i < k && i + j + k < 32; ++i)
                        if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) {
                            lo[n] = static_cast<std::uint8_t>(i + j);
                            hi[n] = static_cast<std::uint8_t>(i + j + k);
                            ++n;
                        }
    }
};
constexpr Network kNetwork;

// Sorts 32 keys, largest first.
void sortDescending(std::uint64_t* a) {
    for (int c = 0; c < 191; ++c) {
        std::uint64_t& x = a[kNetwork.lo[c]];
        std::uint64_t& y = a[kNetwork.hi[c]];
        const std::uint64_t big = x > y ? x : y, small = x > y ? y : x;
        x = big;
        y = small;
    }
}

// Cards in each of the 32 holds (a table: the builtin is a library call on plain x86-64).
constexpr int kHeld[32] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                           1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};

}  // namespace

bool HoldValue::sameValue(const HoldValue& o) const { return compareProducts(paid, o.draws, o.paid, draws) == 0; }

bool HoldValue::better(const HoldValue& o) const {
    // Exact comparison of paid / draws (draws > 0) by the cross products.
    const int cmp = compareProducts(paid, o.draws, o.paid, draws);
    if (cmp != 0) return cmp > 0;
    if (held != o.held) return held < o.held;
    return mask < o.mask;
}

HoldAnalysis HoldAnalysis::of(const DrawTables& tables, const Hand& hand, int bet, int maxBet, DrawRule draw) {
    HoldAnalysis a;
    std::uint64_t keys[32];
    valueAll(tables, hand, bet, maxBet, draw, a, keys);
    sortDescending(keys);
    for (int i = 0; i < 32; ++i) a.order[i] = (255 - static_cast<int>(keys[i] & 0xff)) & 31;
    return a;
}

int HoldAnalysis::bestOf(const DrawTables& tables, const Hand& hand, int bet, int maxBet, DrawRule draw,
                         HoldValue& best) {
    HoldAnalysis a;
    std::uint64_t keys[32];
    valueAll(tables, hand, bet, maxBet, draw, a, keys);
    std::uint64_t top = keys[0];
    for (int i = 1; i < 32; ++i) top = keys[i] > top ? keys[i] : top;
    const int mask = (255 - static_cast<int>(top & 0xff)) & 31;
    best = a.holds[mask];
    return mask;
}

void HoldAnalysis::valueAll(const DrawTables& tables, const Hand& hand, int bet, int maxBet, DrawRule draw,
                            HoldAnalysis& a, std::uint64_t* keys) {
    a.draw = draw;
    const Sorted s(hand);
    const VariantRules& rules = tables.rules();

    // Pay sums of the final hands that contain each subset of the hand (by mask over the sorted
    // places). A subset's colex rank is its smaller part's rank plus its highest card's term.
    std::int64_t multiples[32], royals[32];
    std::uint32_t rank[32];
    int slots[32];
    rank[0] = 0;
    slots[0] = 0;
    for (int m = 1; m < 32; ++m) {
        const int top = 31 - __builtin_clz(static_cast<unsigned>(m));
        rank[m] = rank[m & ~(1 << top)] + static_cast<std::uint32_t>(kCounts.choose[s.idx[top]][kHeld[m]]);
        slots[m] = slots[m & ~(1 << top)] | 1 << s.slotOf[top];
    }
    for (int m = 0; m < 31; ++m) {
        const DrawTables::PaySum& p = tables.paySum(kHeld[m], rank[m]);
        multiples[m] = p.multiples;
        royals[m] = p.royals;
    }
    const int code = tables.codeOf(rank[31]);
    const PaytableRow* row = rules.row(code);
    multiples[31] = code > 1 && row ? row->multiplier : 0;
    royals[31] = code == 1 ? 1 : 0;
    if (draw == DrawRule::Casino) {
        // Inclusion-exclusion over the discarded cards: keep only the final hands that contain
        // none of them, i.e. the draws from the 47 unseen cards.
        for (int bit = 1; bit < 32; bit <<= 1)
            for (int m = 0; m < 32; ++m)
                if (!(m & bit)) {
                    multiples[m] -= multiples[m | bit];
                    royals[m] -= royals[m | bit];
                }
    }

    const std::int64_t royalPay = rules.settle(1, bet, maxBet).win;
    const std::int64_t common = draw == DrawRule::Casino ? kCasinoCommon : kTableCommon;
    std::int64_t draws[6], scale[6];
    for (int k = 0; k <= 5; ++k) {
        draws[k] = kCounts.draws[draw == DrawRule::Casino][k];
        scale[k] = common / draws[k];
    }
    // One sort key per hold: its value times the common count (a whole number), then fewer held
    // cards, then the lower mask. Keys stay below 2^56 for any pay below 5 * 10^9 coins.
    for (int m = 0; m < 32; ++m) {
        const int mask = slots[m];
        HoldValue& h = a.holds[mask];
        h.mask = mask;
        h.held = kHeld[m];
        h.draws = draws[h.held];
        h.paid = multiples[m] * bet + royals[m] * royalPay;
        const std::uint64_t value = static_cast<std::uint64_t>(h.paid * scale[h.held]);
        keys[m] = value << 8 | static_cast<std::uint64_t>(255 - (h.held * 32 + mask));
    }
}

std::array<std::int64_t, DrawTables::kMaxCodes> HoldAnalysis::finals(const DrawTables& tables, const Hand& hand,
                                                                     int mask, DrawRule draw) {
    std::array<std::int64_t, DrawTables::kMaxCodes> out{};
    const Sorted s(hand);
    int keptSorted = 0;
    for (int i = 0; i < 5; ++i)
        if (mask >> s.slotOf[i] & 1) keptSorted |= 1 << i;
    const int nc = tables.codes();
    // At the table: the final hands that contain the held cards. Under the casino rule, by
    // inclusion-exclusion, those of them that contain no discarded card.
    const int discards = 31 & ~keptSorted;
    for (int extra = discards;; extra = (extra - 1) & discards) {
        if (draw == DrawRule::Casino || extra == 0) {
            const int m = keptSorted | extra;
            const int sign = kHeld[extra] % 2 ? -1 : 1;
            if (m == 31) {
                out[tables.rules().award(hand)] += sign;
            } else {
                int held[5], k = 0;
                for (int i = 0; i < 5; ++i)
                    if (m >> i & 1) held[k++] = s.idx[i];
                std::int64_t counts[DrawTables::kMaxCodes];
                tables.countsContaining(held, k, counts);
                for (int c = 0; c < nc; ++c) out[c] += sign * counts[c];
            }
        }
        if (extra == 0) break;
    }
    return out;
}

std::string holdLines(const HoldAnalysis& a, const Hand& hand) {
    std::string out;
    for (int mask : a.order) {
        std::string held;
        for (int i = 0; i < 5; ++i)
            if (mask >> i & 1) held += (held.empty() ? "" : " ") + cardNotation(hand[i]);
        char value[48];
        std::snprintf(value, sizeof value, " %.6f\n", a.holds[mask].ev());
        out += (held.empty() ? "-" : held) + value;
    }
    return out;
}

bool parseCardNotation(const std::string& text, CardValue& out) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "HSCD";  // the order of Suit
    std::string t;
    for (char ch : text) t += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (t.size() == 3 && t.compare(0, 2, "10") == 0) t = "T" + t.substr(2);
    if (t.size() != 2) return false;
    const std::size_t r = ranks.find(t[0]), s = suits.find(t[1]);
    if (r == std::string::npos || s == std::string::npos) return false;
    out = CardValue{static_cast<int>(r) + 1, static_cast<int>(s)};
    return true;
}

std::string cardNotation(const CardValue& c) {
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "HSCD";
    return std::string{ranks[c.number - 1], suits[c.suit]};
}
