/*
 * Turns the ways of holding a five-card hand into packed 32-bit pattern keys, and those keys back
 * into readable names. The constructor derives the vocabulary from the paytable: it probes the
 * rules with sample hands and groups the numbers that pay alike into classes. fits() then tries
 * each non-empty hold, collects the keys holdKeys() gives it, and keeps one hold per key. name(),
 * generic() and known() work from a key alone and must read its fields just as holdKeys() wrote
 * them, so a change to one family touches all four.
 */
#include "Classes/cards/strategy/ChartPatterns.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "Classes/cards/rules/HandPredicates.h"

namespace {

using P = HandPredicates;

// A key packs the family (4 bits), the deuces it asks for (3 bits: 0 any number, d + 1 exactly d)
// and three small fields whose meaning depends on the family.
enum Family : std::uint32_t {
    kMade = 1,         // a: result code of the whole hand, kept as the advisor keeps it
    kTrips = 2,        // a: rank class
    kTripsKicker = 3,  // a: rank class; the three and a kicker that lifts their four
    kTwoPair = 4,
    kPair = 5,           // a: rank class
    kRoyal = 6,          // a: cards to the royal; b:c numbers held (0: any)
    kStraightFlush = 7,  // a: cards; b: straights the cards fit (0: any); c: high cards + 1 (0: any)
    kFlush = 8,          // a: cards; c: high cards + 1 (0: any)
    kStraight = 9,       // a: cards; b: ranks that complete it (0: any); c: high cards + 1 (0: any)
    kHigh = 10,          // a: high cards, not all of one suit; b:c numbers (0: any)
    kDeuces = 11,        // the deuces alone
    // The largest family, so its key sorts after the others; fits() relies on this to append it
    // last without sorting again.
    kDiscard = 12,
};

// Nothing is masked here: the deuces field must stay within 0..7 and a, b and c within 0..255, or
// they spill into their neighbours. A pair of class 2 with any deuces gives 0x50020000.
std::uint32_t makeKey(std::uint32_t family, int deucesField, int a, int b = 0, int c = 0) {
    return family << 28 | static_cast<std::uint32_t>(deucesField) << 24 | static_cast<std::uint32_t>(a) << 16 |
           static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c);
}
std::uint32_t familyOf(std::uint32_t key) { return key >> 28; }
int deucesOf(std::uint32_t key) { return static_cast<int>(key >> 24 & 7); }
int fieldA(std::uint32_t key) { return static_cast<int>(key >> 16 & 0xff); }
int fieldB(std::uint32_t key) { return static_cast<int>(key >> 8 & 0xff); }
int fieldC(std::uint32_t key) { return static_cast<int>(key & 0xff); }
// Reads b and c together as one 16-bit set in which bit n stands for number n. A, Q and K are
// 0x3002, stored as b = 0x30 and c = 0x02.
int numbersOf(std::uint32_t key) { return static_cast<int>(key & 0xffff); }

// Ace high: 2..14.
int highValue(int number) { return number == 1 ? 14 : number; }

// The class field of "Three of a kind" of any number.
const int kAnyClass = 0xff;

// The ace is bit 1, as in every number set here; there is no bit 14.
const int kRoyalNumbers = 1 << 1 | 1 << 10 | 1 << 11 | 1 << 12 | 1 << 13;

// Straights (five ranks in a run, ace low or high) that contain every number of `numbers`.
int straightsContaining(int numbers) {
    int n = 0;
    for (int low = 1; low <= 10; ++low) {
        int window = 0;
        // Rank 14 folds back to bit 1, which lets the ace close the top run as well as open the
        // lowest.
        for (int r = low; r < low + 5; ++r) window |= 1 << (r == 14 ? 1 : r);
        if ((numbers & ~window) == 0) ++n;
    }
    return n;
}

const char* const kPlural[] = {"",   "aces", "2s", "3s",  "4s",    "5s",     "6s",
                               "7s", "8s",   "9s", "10s", "jacks", "queens", "kings"};
const char* const kShort[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char* const kSingle[] = {"", "Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};

const char* const kLower[] = {"", "ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};

// Numbers of a set, highest first (ace high), as "A K Q".
std::string shortList(int numbers) {
    std::vector<int> ns;
    for (int n = 1; n <= 13; ++n)
        if (numbers >> n & 1) ns.push_back(n);
    std::sort(ns.begin(), ns.end(), [](int x, int y) { return highValue(x) > highValue(y); });
    std::string s;
    for (int n : ns) s += (s.empty() ? "" : " ") + std::string(kShort[n]);
    return s;
}

// The lowest card of a run (ace high unless the run is A-5).
int lowestCard(int numbers) {
    if ((numbers & ~(1 << 1 | 1 << 2 | 1 << 3 | 1 << 4 | 1 << 5)) == 0 && (numbers & 2)) return 1;
    for (int n = 2; n <= 13; ++n)
        if (numbers >> n & 1) return n;
    return 1;
}

std::string highCards(int h) {
    if (h == 0) return "no high card";
    return std::to_string(h) + " high";
}

// Joins with commas and a final "or": 2, 3, 4 becomes "2, 3 or 4".
std::string orList(const std::vector<int>& numbers) {
    std::string s;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i) s += i + 1 == numbers.size() ? " or " : ", ";
        s += kShort[numbers[i]];
    }
    return s;
}

// The kicker must differ from the number, or the hand would hold the same card twice; callers skip
// that case.
Hand quadWith(int number, int kicker) {
    return Hand{CardValue{number, 0}, CardValue{number, 1}, CardValue{number, 2}, CardValue{number, 3},
                CardValue{kicker, 0}};
}

}  // namespace

const std::uint32_t ChartPatterns::kDiscardAll = makeKey(kDiscard, 0, 0);

// Sorts the numbers into classes that pay alike, by asking the rules to award sample hands. Later
// steps index m_classes through m_classOf, where -1 marks a number without a class, such as the 2
// in a wild variant.
ChartPatterns::ChartPatterns(const VariantRules& rules) : m_rules(&rules), m_wild(rules.wild) {
    for (int& c : m_classOf) c = -1;
    // Numbers whose pairs pay, and the pay of their fours (with each kicker) or, in the wild
    // variants, of their five of a kind: numbers that play alike form one class.
    std::map<std::vector<int>, int> classByKey;
    // Counting to 14 puts the ace last, which gives each class the rising, ace-high order that
    // className() needs.
    for (int v = 2; v <= 14; ++v) {
        const int n = v == 14 ? 1 : v;
        if (m_wild && n == 2) continue;
        bool high = false;
        if (!m_wild && rules.payingPair) {
            // Three different odd numbers other than n, so the sample holds exactly one pair. For
            // n = 5 they are 3, 7 and 9.
            int fill[3], k = 0;
            for (int f = 3; k < 3; f += 2)
                if (f != n) fill[k++] = f;
            high = rules.payingPair(Hand{CardValue{n, 0}, CardValue{n, 1}, CardValue{fill[0], 2}, CardValue{fill[1], 3},
                                         CardValue{fill[2], 0}});
        }
        // Class key: pays as a pair, best and worst code of the four (of five of a kind in the
        // wild variants), and the kickers that give the best code, the number itself counted in.
        int best = 99, worst = 0, kickers = 0;
        if (m_wild) {
            // Four of a number and a deuce make five of a kind, which takes no kicker, so best and
            // worst are the same.
            best = worst = rules.award(quadWith(n, 2));
        } else {
            for (int kicker = 1; kicker <= 13; ++kicker) {
                if (kicker == n) continue;
                const int code = rules.award(quadWith(n, kicker));
                // A lower code is a better award. Finding one discards the kickers gathered for
                // the previous best.
                if (code < best) best = code, kickers = 0;
                if (code == best) kickers |= 1 << kicker;
                worst = std::max(worst, code);
            }
            // When every kicker pays the same, none of them lifts the four, so the set is cleared.
            kickers = best == worst ? 0 : kickers;
        }
        // Adding the number itself lets neighbours match. If fours of 2s improve with A, 3 or 4
        // and fours of 3s with A, 2 or 4, both sets become A 2 3 4, and the two share a class when
        // their other entries agree.
        const std::vector<int> key{high, best, worst, kickers ? kickers | 1 << n : 0};
        auto found = classByKey.find(key);
        if (found == classByKey.end()) {
            found = classByKey.emplace(key, static_cast<int>(m_classes.size())).first;
            RankClass rc;
            rc.high = high;
            m_classes.push_back(rc);
        }
        // The kickers of this number's four: the others of the set (a four of 3s takes no 3).
        m_classes[found->second].kickers |= kickers;
        m_classes[found->second].numbers.push_back(n);
        m_classOf[n] = found->second;
        if (high) m_highNumbers |= 1 << n;
    }
    if (m_wild) {
        // Kickers that make four deuces pay more.
        int best = 99;
        for (int n = 1; n <= 13; ++n)
            if (n != 2) best = std::min(best, rules.award(quadWith(2, n)));
        int worst = 0;
        for (int n = 1; n <= 13; ++n)
            if (n != 2) worst = std::max(worst, rules.award(quadWith(2, n)));
        // Equal awards leave m_deuceKickers at zero, so no deuces-with-kicker pattern is produced
        // for such a variant.
        if (best != worst)
            for (int n = 1; n <= 13; ++n)
                if (n != 2 && rules.award(quadWith(2, n)) == best) m_deuceKickers |= 1 << n;
    }
    // Award codes are positions in the ranking plus one. Three of a kind, two pair and the paying
    // pair have families of their own, so holdKeys() gives them no kMade key by code.
    if (!m_wild)
        for (std::size_t k = 0; k < rules.ranking.size(); ++k) {
            const HandPredicates::Predicate p = rules.ranking[k];
            if (p == P::ThreeOfSame || p == P::TwoPair || p == rules.payingPair)
                m_skipCodes.push_back(static_cast<int>(k) + 1);
        }
}

// The address of the rules is the map key, so the same object must be passed each time and must
// stay alive. The lock is held through construction, which makes a second caller wait instead of
// building twice. References stay valid as the map grows, because each vocabulary has its own
// allocation.
const ChartPatterns& ChartPatterns::of(const VariantRules& rules) {
    static std::mutex mutex;
    static std::map<const VariantRules*, std::unique_ptr<ChartPatterns>> built;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<ChartPatterns>& p = built[&rules];
    if (!p) p = std::make_unique<ChartPatterns>(rules);
    return *p;
}

// Appends every key that the cards in `mask` form, usually a broad one followed by narrower ones.
// Appending nothing means the hold is no chart pattern. `madeMask` is the hold the rules advise
// for a paying hand, or -1, which no mask equals.
void ChartPatterns::holdKeys(const Hand& hand, int mask, int deuces, int madeMask, int madeCode,
                             std::vector<std::uint32_t>& out) const {
    // Zero is kept for "any number of deuces", so two deuces are stored as 3.
    const int dz = m_wild ? deuces + 1 : 0;
    // In a wild variant each pattern goes out twice, once for any number of deuces and once for
    // the exact number.
    auto emit = [&](std::uint32_t family, int a, int b = 0, int c = 0) {
        out.push_back(makeKey(family, 0, a, b, c));
        if (m_wild) out.push_back(makeKey(family, dz, a, b, c));
    };
    if (mask == madeMask && madeCode > 0) emit(kMade, 0);
    if (mask == madeMask && madeCode > 0 &&
        std::find(m_skipCodes.begin(), m_skipCodes.end(), madeCode) == m_skipCodes.end())
        emit(kMade, madeCode);

    int deuceMask = 0;
    if (m_wild)
        for (int i = 0; i < 5; ++i)
            if (hand[i].isDeuce()) deuceMask |= 1 << i;
    // Every other pattern of a wild hand keeps all its deuces.
    if ((mask & deuceMask) != deuceMask) return;

    int nn = 0, numbers = 0, suitOf = -1, high = 0, perNumber[14] = {};
    bool suited = true, distinct = true;
    for (int i = 0; i < 5; ++i) {
        // Deuces are left out of all the counts below, which describe natural cards only.
        if (!(mask >> i & 1) || (deuceMask >> i & 1)) continue;
        const CardValue& c = hand[i];
        ++nn;
        if (numbers >> c.number & 1) distinct = false;
        numbers |= 1 << c.number;
        ++perNumber[c.number];
        if (suitOf < 0)
            suitOf = c.suit;
        else if (c.suit != suitOf)
            suited = false;
        if (isHigh(c.number)) ++high;
    }
    const int d = m_wild ? deuces : 0;
    // A kicker that lifts the deuces' own four (an ace beside four deuces).
    if (d > 0 && nn == 1 && (m_deuceKickers >> __builtin_ctz(static_cast<unsigned>(numbers)) & 1))
        emit(kDeuces, __builtin_ctz(static_cast<unsigned>(numbers)));
    if (nn == 0) {
        if (d > 0) emit(kDeuces, 0);
        return;
    }
    // Counts over the whole hand, compared below with the held counts to see whether a group is
    // kept complete.
    int inHand[14] = {};
    for (const CardValue& c : hand) ++inHand[c.number];

    if (distinct) {
        // Deuces count towards the length of a draw, so two natural cards and a deuce are three to
        // a flush.
        const int k = nn + d;
        const bool royalOnly = (numbers & ~kRoyalNumbers) == 0;
        const int straights = straightsContaining(numbers);
        if (suited && nn >= 1) {
            // Two to a royal needs two natural cards; a deuce and one royal card is not a pattern
            // of this family.
            if (royalOnly && k >= 2 && k <= 4 && (k > 2 || d == 0)) {
                emit(kRoyal, k, 0, 0);
                // The narrow key lists the natural cards by number, using b and c as one set.
                emit(kRoyal, k, numbers >> 8, numbers & 0xff);
            } else if (!royalOnly && k == 2 && !m_wild && straights > 0) {
                emit(kStraightFlush, 2, 0, 0);
                // High cards are stored plus one because zero means "any": a draw with no high
                // card has c = 1.
                emit(kStraightFlush, 2, straights, high + 1);
            } else if (!royalOnly && (k == 3 || k == 4) && straights > 0) {
                emit(kStraightFlush, k, 0, 0);
                emit(kStraightFlush, k, straights, 0);
                if (!m_wild) emit(kStraightFlush, k, straights, high + 1);
                // With deuces the lowest natural card tells the draws apart: low cards leave
                // fewer straights the deuces can still make.
                if (m_wild) emit(kStraightFlush, k, straights, 0x80 | lowestCard(numbers));
            }
            // Separate from the chain above, so one suited hold can be both a straight flush draw
            // and a flush draw.
            if ((k == 3 || k == 4) && nn >= 2) {
                emit(kFlush, k, 0, 0);
                if (!m_wild) emit(kFlush, k, 0, high + 1);
            }
        }
        if (!m_wild && k == 3 && straights > 0 && !suited) {
            emit(kStraight, 3, 0, 0);
            emit(kStraight, 3, straights, high + 1);
            emit(kStraight, 3, straights, 0x80 | lowestCard(numbers));
        }
        // Counts the ranks that finish the run: 5 6 7 8 has two (4 and 9), 5 6 8 9 has one. With a
        // deuce, 5 6 7 has four (3, 4, 8 and 9).
        if (k == 4 && straights > 0) {
            int ways = 0;
            // A 2 is wild in these variants and cannot be counted as a rank. A 3 4 5 then has no
            // rank left that completes it, and the test on `ways` drops the pattern.
            for (int r = 1; r <= 13; ++r)
                if (!(numbers >> r & 1) && !(m_wild && r == 2) && straightsContaining(numbers | 1 << r) > 0) ++ways;
            if (ways > 0) {
                emit(kStraight, 4, 0, 0);
                emit(kStraight, 4, ways, 0);
                if (!m_wild) emit(kStraight, 4, ways, high + 1);
            }
        }
        // Suited high cards are left to the royal and straight flush families; a single card is
        // trivially suited and is let through.
        if (!m_wild && high == nn && nn <= 3 && (nn == 1 || !suited)) {
            emit(kHigh, nn, 0, 0);
            emit(kHigh, nn, numbers >> 8, numbers & 0xff);
        }
        return;
    }
    if (d > 0) return;  // a natural pair with deuces is a made hand
    int pairs = 0, trips = -1, single = -1;
    for (int n = 1; n <= 13; ++n) {
        if (perNumber[n] == 2 && inHand[n] == 2) ++pairs;
        if (perNumber[n] == 3 && inHand[n] == 3) trips = n;
        if (perNumber[n] == 1) single = n;
        // Breaking up a larger group gives no pattern: two 7s out of three end here. A single held
        // card passes, because it may be a kicker.
        if (perNumber[n] && perNumber[n] != inHand[n] && perNumber[n] != 1) return;  // part of a group
    }
    if (nn == 2 && pairs == 1) {
        for (int n = 1; n <= 13; ++n)
            if (perNumber[n] == 2) emit(kPair, m_classOf[n]);
    } else if (nn == 3 && trips > 0) {
        // The narrow class key comes with the broad one for any three of a kind.
        emit(kTrips, m_classOf[trips]);
        emit(kTrips, kAnyClass);
    } else if (nn == 4 && pairs == 2) {
        emit(kTwoPair, 0);
    } else if (nn == 4 && trips > 0 && single > 0 && inHand[single] == 1 &&
               (m_classes[m_classOf[trips]].kickers >> single & 1)) {
        emit(kTripsKicker, m_classOf[trips]);
    }
}

// Gathers candidates from all holds, sorts them by key so that equal keys lie together, and picks
// one winner from each group. `out` is replaced, not extended.
void ChartPatterns::fits(const Hand& hand, const double* values, std::vector<Fit>& out) const {
    struct Candidate {
        std::uint32_t key;
        int mask;
        std::uint32_t tie;
    };
    // A full array drops further keys, so patterns added to holdKeys() must keep a hand's total
    // within this size.
    Candidate found[160];
    int count = 0;
    const int deuces = m_wild ? P::deuces(hand) : 0;
    const int madeCode = m_rules->award(hand);
    int madeMask = -1;
    if (madeCode > 0) {
        madeMask = 0;
        // The advice lists slots to keep; they are folded into the same bit form as the holds
        // below.
        for (int s : m_rules->holdAdvice(hand)) madeMask |= 1 << s;
    }
    std::vector<std::uint32_t> keys;
    keys.reserve(16);
    // Covers every hold but the empty one, which is added at the end as "Discard everything".
    for (int mask = 1; mask < 32; ++mask) {
        keys.clear();
        holdKeys(hand, mask, deuces, madeMask, madeCode, keys);
        if (keys.empty()) continue;
        // More high cards first, then the higher cards.
        int hv[5], n = 0, high = 0;
        for (int i = 0; i < 5; ++i)
            if (mask >> i & 1) {
                hv[n++] = highValue(hand[i].number);
                if (!m_wild && isHigh(hand[i].number)) ++high;
            }
        for (int i = 1; i < n; ++i)  // five at most: a plain insertion sort, highest first
            for (int j = i; j > 0 && hv[j] > hv[j - 1]; --j) std::swap(hv[j], hv[j - 1]);
        // Packs the preference into one comparable number: the high-card count on top, then up to
        // five values of four bits each, highest first. K J with both high gives 0x2DB000. Values
        // reach 14, so they fit.
        std::uint32_t tie = static_cast<std::uint32_t>(high) << 20;
        for (int i = 0; i < n; ++i) tie |= static_cast<std::uint32_t>(hv[i]) << (16 - 4 * i);
        for (std::uint32_t key : keys)
            if (count < 160) found[count++] = Candidate{key, mask, tie};
    }
    std::sort(found, found + count, [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
    out.clear();
    for (int i = 0; i < count;) {
        int best = i, j = i + 1;
        for (; j < count && found[j].key == found[i].key; ++j) {
            const Candidate& b = found[best];
            const Candidate& c = found[j];
            bool better = c.tie > b.tie;
            // Equal ties mean the same ranks in other suits. Without values the lower mask wins,
            // so the choice does not depend on how std::sort left equal keys.
            if (c.tie == b.tie) better = values ? values[c.mask] > values[b.mask] : c.mask < b.mask;
            if (better) best = j;
        }
        out.push_back(Fit{found[best].key, found[best].mask});
        i = j;
    }
    out.push_back(Fit{kDiscardAll, 0});
}

// Zero is a valid answer, the hold of kDiscardAll, so callers must compare with -1 rather than
// test for truth.
int ChartPatterns::holdOf(const Hand& hand, std::uint32_t key, const double* values) const {
    std::vector<Fit> all;
    fits(hand, values, all);
    for (const Fit& f : all)
        if (f.key == key) return f.mask;
    return -1;
}

bool ChartPatterns::everyNumber(int cls) const {
    // Wild variants have twelve numbers to class, since the constructor skips the 2.
    return cls >= 0 && cls < static_cast<int>(m_classes.size()) &&
           m_classes[cls].numbers.size() == (m_wild ? 12u : 13u);
}

std::string ChartPatterns::className(int cls) const {
    if (cls < 0 || cls >= static_cast<int>(m_classes.size())) return "?";
    const std::vector<int>& ns = m_classes[cls].numbers;
    if (ns.size() == 1) return kPlural[ns[0]];
    // A run that reaches the ace reads "jacks or better"; another run "2s to 4s".
    bool run = true;
    // Compares neighbours only, which works because the numbers are stored in rising order.
    for (std::size_t i = 1; i < ns.size(); ++i)
        if (highValue(ns[i]) != highValue(ns[i - 1]) + 1) run = false;
    if (run && ns.back() == 1) return std::string(kPlural[ns.front()]) + " or better";
    if (run) return std::string(kPlural[ns.front()]) + " to " + kPlural[ns.back()];
    // Numbers with gaps are listed one by one: "3s, 7s and 9s".
    std::string s;
    for (std::size_t i = 0; i < ns.size(); ++i) {
        if (i) s += i + 1 == ns.size() ? " and " : ", ";
        s += kPlural[ns[i]];
    }
    return s;
}

// Decodes the fields by family and adds the deuces suffix at the end. A class or code the variant
// lacks gets a placeholder such as "?" or "made hand".
std::string ChartPatterns::name(std::uint32_t key) const {
    const int dz = deucesOf(key);
    std::string suffix;
    if (dz == 1)
        suffix = " (no deuce)";
    else if (dz == 2)
        suffix = " (1 deuce)";
    else if (dz > 2)
        suffix = " (" + std::to_string(dz - 1) + " deuces)";
    const int a = fieldA(key), b = fieldB(key), c = fieldC(key);
    std::string s;
    switch (familyOf(key)) {
    case kMade: {
        const PaytableRow* row = m_rules->row(a);
        s = a == 0 ? "Any paying hand" : row ? row->hand : "made hand";
        // The cast matters because std::toupper is undefined for negative char values.
        if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        break;
    }
    case kTrips: s = a == kAnyClass || everyNumber(a) ? "Three of a kind" : "Three " + className(a); break;
    case kTripsKicker: {
        // The kickers, the class's own number left out when it has one number only.
        std::vector<int> ks;
        const bool single = a < static_cast<int>(m_classes.size()) && m_classes[a].numbers.size() == 1;
        // Runs to 14 so that the ace is listed last. A class of 2s to 4s whose joint kickers are A
        // 2 3 4 reads "2, 3, 4 or A".
        for (int n = 2; n <= 14; ++n) {
            const int number = n == 14 ? 1 : n;
            if (a < static_cast<int>(m_classes.size()) && (m_classes[a].kickers >> number & 1) &&
                !(single && m_classes[a].numbers[0] == number))
                ks.push_back(number);
        }
        s = "Three " + className(a) + " with a " + orList(ks) + " kicker";
        break;
    }
    case kTwoPair: s = "Two pair"; break;
    case kPair: s = everyNumber(a) ? "Pair" : "Pair of " + className(a); break;
    case kRoyal:
        s = std::to_string(a) + " to a royal flush";
        if (numbersOf(key)) s += ": " + shortList(numbersOf(key));
        break;
    case kStraightFlush:
        s = std::to_string(a) + " to a straight flush";
        // Here b counts the straights the cards fit, so 5 6 7 8 (two) is open and 5 6 8 9 (one) is
        // inside.
        if (a == 4 && b)
            s += b >= 2 ? ", open" : ", inside";
        else if (b)
            s += ", " + std::to_string(b) + (b == 1 ? " way" : " ways");
        if (c & 0x80)
            s += std::string(", from ") + kShort[c & 0x7f];
        else if (c)
            s += ", " + highCards(c - 1);
        break;
    case kFlush:
        s = std::to_string(a) + " to a flush";
        if (c) s += ", " + highCards(c - 1);
        break;
    case kStraight:
        if (a == 3) {
            s = "3 to a straight";
            if (b) s += ", " + std::to_string(b) + (b == 1 ? " way" : " ways");
            if (c & 0x80)
                s += std::string(", from ") + kShort[c & 0x7f];
            else if (c)
                s += ", " + highCards(c - 1);
            break;
        } else if (!b)
            s = "4 to a straight";
        else if (m_wild)
            s = "4 to a straight, " + std::to_string(b) + (b == 1 ? " way" : " ways");
        else
            s = b >= 2 ? "4 to an open straight" : "4 to an inside straight";
        if (c) s += ", " + highCards(c - 1);
        break;
    case kHigh:
        if (numbersOf(key) && a == 1) {
            // Only one bit is set when a is 1, so the loop assigns a single name.
            for (int n = 1; n <= 13; ++n)
                if (numbersOf(key) >> n & 1) s = std::string(kSingle[n]) + " alone";
        } else if (numbersOf(key)) {
            s = shortList(numbersOf(key)) + " unsuited";
        } else {
            s = a == 1 ? "1 high card" : std::to_string(a) + " high cards unsuited";
        }
        break;
    case kDeuces:
        s = dz == 2 ? "The deuce alone" : "The deuces alone";
        if (a)
            s = (dz == 2 ? "The deuce and " : "The deuces and ") + std::string(a == 1 || a == 8 ? "an " : "a ") +
                kLower[a];
        // The name already says "deuces", so the usual suffix shrinks to the bare count, as in
        // "The deuces alone (3)"; one deuce needs none.
        suffix = dz > 2 ? " (" + std::to_string(dz - 1) + ")" : "";
        break;
    case kDiscard: s = "Discard everything"; break;
    default: s = "?"; break;
    }
    return s + suffix;
}

// Mirrors the pairs of keys in holdKeys(): a key is generic when a narrower one is emitted beside
// it. In a wild variant any key without a deuce count qualifies.
bool ChartPatterns::generic(std::uint32_t key) const {
    const std::uint32_t f = familyOf(key);
    if (f == kDiscard) return false;
    if (m_wild && deucesOf(key) == 0) return true;
    switch (f) {
    case kRoyal: return numbersOf(key) == 0 && (!m_wild || deucesOf(key) == 1);
    case kStraightFlush: return fieldB(key) == 0 || fieldC(key) == 0;
    // Wild straights carry no high-card count, so a key with its ways filled in is already the
    // narrowest.
    case kStraight: return fieldB(key) == 0 || (!m_wild && fieldC(key) == 0);
    case kFlush: return !m_wild && fieldC(key) == 0;
    case kHigh: return numbersOf(key) == 0;
    case kTrips: return fieldA(key) == kAnyClass;
    case kMade: return fieldA(key) == 0;
    default: return false;
    }
}

// Checks the family, the deuces field, the class index and the made-hand code against this
// variant, for keys that did not come from fits(). The class index is tested only for families
// that store one, and kAnyClass is exempt.
bool ChartPatterns::known(std::uint32_t key) const {
    const std::uint32_t f = familyOf(key);
    if (f < kMade || f > kDiscard) return false;
    if (!m_wild && deucesOf(key) != 0) return false;
    if ((f == kPair || f == kTripsKicker || (f == kTrips && fieldA(key) != kAnyClass)) &&
        fieldA(key) >= static_cast<int>(m_classes.size()))
        return false;
    if (f == kMade && fieldA(key) != 0 && !m_rules->row(fieldA(key))) return false;
    return true;
}
