/*
 * Ranks hold patterns into a chart in which the first listed pattern that a deal contains decides
 * its hold. The constructor values each deal's patterns, then merges deals with identical pattern
 * lists into groups of summed values. The search works on lists of pattern indexes and prices each
 * change from those groups in doubles. It first builds a long chart, then for each limit cuts it
 * down, grows a rival from nothing and keeps the better. The winning list goes through a last pass
 * over the single deals in integer arithmetic, which yields the reported figures.
 */
#include "Classes/cards/strategy/ChartSearch.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

#include "Classes/cards/strategy/SuitClasses.h"
#include "Classes/cards/strategy/UInt128.h"

namespace {

// Number of five-card hands from 52 cards, C(52, 5). Dividing a weighted sum over the deals by it
// gives an average or a share.
constexpr double kDeals = 2598960.0;
// Gains smaller than this (weight x coins, summed over all deals) are rounding, not progress.
constexpr double kEpsilon = 1e-7;

// True when paid1 / draws1 > paid2 / draws2, exactly.
bool worthMore(std::int64_t paid1, std::int64_t draws1, std::int64_t paid2, std::int64_t draws2) {
    // Multiplying across avoids rounding and needs positive draw counts: 1/3 beats 2/7 because 1 x
    // 7 = 7 exceeds 2 x 3 = 6.
    return compareProducts(paid1, draws2, paid2, draws1) > 0;
}

// Only the number of set bits matters, so masks 00011 and 10100 have the same draw count.
std::int64_t drawsOfMask(DrawRule draw, int mask) {
    return drawsFor(draw, __builtin_popcount(static_cast<unsigned>(mask)));
}

}  // namespace

// The steps depend on each other: the deals are valued first, pattern indexes exist only once all
// keys are collected and sorted, and grouping compares those indexes.
ChartSearch::ChartSearch(const DrawTables& tables, DrawRule draw, int bet)
    : m_tables(tables), m_draw(draw), m_bet(bet) {
    const VariantRules& rules = tables.rules();
    const ChartPatterns& patterns = ChartPatterns::of(rules);
    const std::vector<SuitClass>& classes = SuitClass::all();
    std::vector<std::uint32_t> fitKeys;
    fitKeys.reserve(classes.size() * 24);
    m_fits.reserve(classes.size() * 24);
    m_deals.reserve(classes.size());
    std::vector<ChartPatterns::Fit> fits;
    // A common multiple of the draw counts. Scaling each value by common / draws keeps the sum of
    // unlike fractions a whole number, so nothing is rounded until the final division.
    const std::int64_t common = DrawValues::commonDraws(draw);
    UInt128 perfect = 0;  // weights, coins and draws are never negative
    for (const SuitClass& k : classes) {
        const Hand hand = k.hand();
        const DrawValues v = DrawValues::of(tables, hand, draw, bet, rules.maxBet);
        double ev[32];
        int best = 0;
        for (int m = 0; m < 32; ++m) {
            ev[m] = v.ev(m);
            // The comparison is strict, so among holds of equal value the lowest mask stays.
            if (worthMore(v.paid[m], v.draws[m], v.paid[best], v.draws[best])) best = m;
        }
        patterns.fits(hand, ev, fits);
        Deal d;
        d.weight = k.weight;
        d.bestMask = best;
        d.bestPaid = v.paid[best];
        // Taken before this deal's fits are appended, so first .. first + count is one unbroken
        // run in m_fits.
        d.first = static_cast<std::uint32_t>(m_fits.size());
        d.count = static_cast<std::uint16_t>(fits.size());
        d.group = 0;
        for (const ChartPatterns::Fit& f : fits) {
            fitKeys.push_back(f.key);
            // The pattern index stays 0 until every key is known. fitKeys grows in step with
            // m_fits, so entry i of both describes the same fit.
            m_fits.push_back(Fit{v.paid[f.mask], 0, static_cast<std::uint8_t>(f.mask)});
        }
        m_deals.push_back(d);
        perfect += UInt128::product(static_cast<std::uint64_t>(k.weight), static_cast<std::uint64_t>(v.paid[best])) *
                   static_cast<std::uint64_t>(common / v.draws[best]);
    }
    // Dividing by the deals, the common draw count and the stake turns the sum into coins returned
    // per coin staked.
    m_perfect = static_cast<double>(perfect.toLongDouble() / (static_cast<long double>(kDeals) * common * bet));

    // Sorted and without duplicates, the keys can be found by binary search, and a key's place
    // becomes its pattern index. Fit keys 9, 4, 9 give m_keys 4, 9 and indexes 1, 0, 1.
    m_keys = fitKeys;
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
    for (std::size_t i = 0; i < m_fits.size(); ++i)
        m_fits[i].pattern =
            static_cast<std::uint16_t>(std::lower_bound(m_keys.begin(), m_keys.end(), fitKeys[i]) - m_keys.begin());
    m_discard =
        static_cast<int>(std::lower_bound(m_keys.begin(), m_keys.end(), ChartPatterns::kDiscardAll) - m_keys.begin());

    // Deals with the same patterns form one group; each member sums its holds' values.
    std::unordered_map<std::string, std::uint32_t> groupOf;
    // Holds one entry more than there are groups: group g owns slots m_groupStart[g] up to but not
    // including m_groupStart[g + 1]. The leading 0 makes this true for the first group too.
    m_groupStart.push_back(0);
    for (Deal& d : m_deals) {
        // The signature keeps the order of the fits, not just the set. Fit i of every deal in a
        // group therefore has the same pattern as slot base + i, which the summing below relies
        // on.
        std::string sig(d.count * sizeof(std::uint16_t), '\0');
        for (int i = 0; i < d.count; ++i) {
            const std::uint16_t p = m_fits[d.first + i].pattern;
            // Two bytes per index, low byte first: pattern 300 (0x012c) is stored as 0x2c, 0x01.
            sig[2 * i] = static_cast<char>(p & 0xff);
            sig[2 * i + 1] = static_cast<char>(p >> 8);
        }
        auto found = groupOf.find(sig);
        if (found == groupOf.end()) {
            // The new group's number is the count of groups so far, so it must be read before the
            // group's end is pushed to m_groupStart.
            found = groupOf.emplace(sig, static_cast<std::uint32_t>(m_groupStart.size() - 1)).first;
            for (int i = 0; i < d.count; ++i) {
                m_members.push_back(m_fits[d.first + i].pattern);
                m_values.push_back(0);
            }
            m_groupStart.push_back(static_cast<std::uint32_t>(m_members.size()));
        }
        d.group = found->second;
        const std::uint32_t base = m_groupStart[d.group];
        for (int i = 0; i < d.count; ++i) {
            const Fit& f = m_fits[d.first + i];
            // Adds weight x average coins of this hold. Deals of one group are always decided by
            // the same slot, so their values can be summed for good.
            m_values[base + i] += static_cast<double>(d.weight) * static_cast<double>(f.paid) /
                                  static_cast<double>(drawsOfMask(draw, f.mask));
        }
    }
    m_generic.resize(m_keys.size());
    for (std::size_t p = 0; p < m_keys.size(); ++p) m_generic[p] = patterns.generic(m_keys[p]);
    // Despite the name, each list holds slots, not group numbers. The slot leads to the pattern's
    // value, and m_groupOfSlot leads from there to the group.
    m_groupsOf.assign(m_keys.size(), {});
    m_groupOfSlot.assign(m_members.size(), 0);
    for (std::uint32_t g = 0; g + 1 < m_groupStart.size(); ++g)
        for (std::uint32_t s = m_groupStart[g]; s < m_groupStart[g + 1]; ++s) {
            m_groupsOf[m_members[s]].push_back(s);
            m_groupOfSlot[s] = g;
        }
}

// Inverts the chart into pattern index -> line. A pattern that is not listed gets INT_MAX and so
// loses every search for the earliest line.
void ChartSearch::positions(const std::vector<int>& order, std::vector<int>& pos) const {
    pos.assign(m_keys.size(), INT_MAX);
    for (std::size_t i = 0; i < order.size(); ++i) pos[order[i]] = static_cast<int>(i);
}

// Each group counts the value of its earliest listed member; a group with none listed adds 0.
double ChartSearch::total(const std::vector<int>& order) const {
    std::vector<int> pos;
    positions(order, pos);
    double sum = 0;
    for (std::size_t g = 0; g + 1 < m_groupStart.size(); ++g) {
        int best = INT_MAX;
        double v = 0;
        for (std::uint32_t s = m_groupStart[g]; s < m_groupStart[g + 1]; ++s)
            if (pos[m_members[s]] < best) best = pos[m_members[s]], v = m_values[s];
        sum += v;
    }
    return sum;
}

// Prices every place for p in one pass over the groups that contain it, instead of a full total
// per place. Say p gains -3 against the line at 0, +5 against the one at 1 and +1 against the one
// at 2. Summed from the back, the places 0, 1, 2 are worth 3, 6 and 1, so p goes to 1. The order
// must hold at least one pattern other than p.
double ChartSearch::bestInsertion(const std::vector<int>& order, int p, int& at, int now, double* nowGain) const {
    // Positions of the chart without p.
    std::vector<int> pos(m_keys.size(), INT_MAX);
    int n = 0;
    for (int q : order)
        if (q != p) pos[q] = n++;
    // p placed before index i decides every group whose first other member sits at i or later.
    std::vector<double> acc(n, 0.0);
    for (std::uint32_t slot : m_groupsOf[p]) {
        const std::uint32_t g = m_groupOfSlot[slot];
        int t = INT_MAX;
        std::uint32_t qs = slot;
        for (std::uint32_t s = m_groupStart[g]; s < m_groupStart[g + 1]; ++s)
            if (s != slot && pos[m_members[s]] < t) t = pos[m_members[s]], qs = s;
        // p takes this group from its present decider at t when inserted at t or earlier, so the
        // difference is booked at t and the backward sum carries it to all earlier places.
        if (t < n) acc[t] += m_values[slot] - m_values[qs];
    }
    double run = 0, best = -1e300;
    at = n - 1;
    // Insertion points 0 .. n - 1: "Discard everything" (at n - 1) stays last.
    std::vector<double> gain(n, 0.0);
    for (int i = n - 1; i >= 0; --i) {
        run += acc[i];
        gain[i] = run;
    }
    // A later place must win by more than kEpsilon, so of nearly equal places the earliest is
    // kept.
    for (int i = 0; i < n; ++i)
        if (gain[i] > best + kEpsilon) best = gain[i], at = i;
    // Taking p out leaves the lines before it where they were, so its old index is also the
    // insertion point that puts it back.
    if (nowGain) *nowGain = now >= 0 && now < n ? gain[now] : 0.0;
    return best;
}

// Tries each pattern once, changing `order` as it goes, so later patterns are judged against the
// earlier changes. Even without allowNew the chart can get shorter, since lines that gain nothing
// are dropped.
bool ChartSearch::improvePass(std::vector<int>& order, bool allowNew, int lines, bool genericToo) const {
    bool changed = false;
    for (int p = 0; p < static_cast<int>(m_keys.size()); ++p) {
        if (p == m_discard || (!genericToo && m_generic[p])) continue;
        auto it = std::find(order.begin(), order.end(), p);
        const bool included = it != order.end();
        if (!included && (!allowNew || static_cast<int>(order.size()) >= lines)) continue;
        int at = 0;
        double current = 0;  // the gain of p where it stands now
        const double best = bestInsertion(order, p, at, included ? static_cast<int>(it - order.begin()) : -1, &current);
        if (!included) {
            if (best > kEpsilon) {
                order.insert(order.begin() + at, p);
                changed = true;
            }
        } else if (best > current + kEpsilon) {
            // The erase comes first because `at` counts places in the order without p.
            order.erase(it);
            if (best > kEpsilon) order.insert(order.begin() + at, p);
            changed = true;
        } else if (current <= kEpsilon) {
            // No other place is clearly better and the present one gains nothing, so the line only
            // takes up room.
            order.erase(it);
            changed = true;
        }
    }
    return changed;
}

// Taking out a group's first listed member hands the group to the second: with values 12 and 9 the
// first is charged 3. A cost can be negative. The figures hold for a single removal, so they must
// be computed again after each cut.
void ChartSearch::removalCosts(const std::vector<int>& order, std::vector<double>& cost) const {
    std::vector<int> pos;
    positions(order, pos);
    cost.assign(m_keys.size(), 0.0);
    for (std::size_t g = 0; g + 1 < m_groupStart.size(); ++g) {
        int b1 = INT_MAX, b2 = INT_MAX;
        double v1 = 0, v2 = 0;
        int p1 = -1;
        for (std::uint32_t s = m_groupStart[g]; s < m_groupStart[g + 1]; ++s) {
            const int q = pos[m_members[s]];
            if (q < b1)
                b2 = b1, v2 = v1, b1 = q, v1 = m_values[s], p1 = m_members[s];
            else if (q < b2)
                b2 = q, v2 = m_values[s];
        }
        if (p1 >= 0 && p1 != m_discard) cost[p1] += v1 - v2;
    }
}

// Gives -1 when only "Discard everything" is listed; the callers pass longer lists.
int ChartSearch::cheapest(const std::vector<int>& order, const std::vector<double>& cost) const {
    // Between lines of equal cost the narrow one goes: the broad one covers it.
    int worst = -1;
    for (int p : order) {
        if (p == m_discard) continue;
        if (worst < 0 || cost[p] < cost[worst] - kEpsilon ||
            (cost[p] <= cost[worst] + kEpsilon && m_generic[worst] && !m_generic[p]))
            worst = p;
    }
    return worst;
}

// Each round compares candidates of the same length, one line shorter than now, so their totals
// compare directly and the loop must end.
void ChartSearch::shrink(std::vector<int>& order, int lines) const {
    std::vector<double> cost;
    // Cuts the cheapest lines until `trial` has `size` lines.
    auto cut = [&](std::vector<int>& trial, std::size_t size) {
        while (trial.size() > size) {
            removalCosts(trial, cost);
            trial.erase(std::find(trial.begin(), trial.end(), cheapest(trial, cost)));
        }
    };
    while (static_cast<int>(order.size()) > lines) {
        std::vector<int> best = order;
        cut(best, order.size() - 1);
        double bestTotal = total(best);
        // Or one broad pattern in place of two or more narrow ones it covers.
        for (int g = 0; g < static_cast<int>(m_keys.size()); ++g) {
            if (!m_generic[g] || std::find(order.begin(), order.end(), g) != order.end()) continue;
            int at = 0;
            // The gain is ignored: a broad pattern that adds nothing beside its narrow ones may
            // still win once two lines are cut.
            bestInsertion(order, g, at);
            std::vector<int> trial = order;
            trial.insert(trial.begin() + at, g);
            // With 20 lines the trial has 21 and is cut to 19. The pattern just inserted may
            // itself be among those cut.
            cut(trial, order.size() - 1);
            const double t = total(trial);
            if (t > bestTotal + kEpsilon) best = trial, bestTotal = t;
        }
        order = best;
        // Reordering after each cut lets the lines that stay take over the cut one's deals.
        if (static_cast<int>(order.size()) <= lines + 8) improvePass(order, false, lines);
    }
}

// Puts in each missing pattern at its best place and, if the chart is then too long, takes out the
// cheapest line. Accepted changes raise the total by more than kEpsilon, so swaps cannot go round
// in circles.
bool ChartSearch::swapPass(std::vector<int>& order, int lines) const {
    bool changed = false;
    std::vector<double> cost;
    for (int p = 0; p < static_cast<int>(m_keys.size()); ++p) {
        if (p == m_discard || std::find(order.begin(), order.end(), p) != order.end()) continue;
        int at = 0;
        const double gain = bestInsertion(order, p, at);
        if (gain <= kEpsilon) continue;
        std::vector<int> trial = order;
        trial.insert(trial.begin() + at, p);
        if (static_cast<int>(trial.size()) > lines) {
            removalCosts(trial, cost);
            const int worst = cheapest(trial, cost);
            // The cost is measured with p already in, so gain minus cost is the exact net change:
            // gain 5 and cost 3 leave 2. If p itself is the cheapest, the swap would undo itself.
            if (worst == p || gain - cost[worst] <= kEpsilon) continue;
            trial.erase(std::find(trial.begin(), trial.end(), worst));
        }
        order = trial;
        changed = true;
    }
    return changed;
}

StrategyChart ChartSearch::search(int lines) { return searchTiers({lines}).front(); }

std::vector<int> ChartSearch::grow(int lines) const {
    // The line worth most first, then the one worth most beside it, and so on.
    std::vector<int> order{m_discard};
    while (static_cast<int>(order.size()) < lines) {
        int pick = -1, pickAt = 0;
        double pickGain = kEpsilon;
        for (int p = 0; p < static_cast<int>(m_keys.size()); ++p) {
            if (p == m_discard || std::find(order.begin(), order.end(), p) != order.end()) continue;
            int at = 0;
            const double gain = bestInsertion(order, p, at);
            if (gain > pickGain) pick = p, pickAt = at, pickGain = gain;
        }
        if (pick < 0) break;
        order.insert(order.begin() + pickAt, pick);
        // The new line takes deals from the others, so they are moved or dropped before the next
        // pick.
        improvePass(order, false, lines);
    }
    return order;
}

// Stops when a round changes nothing, or after 12 rounds. Both results are stored before the test
// so that the reordering also runs after a successful swap.
void ChartSearch::refine(std::vector<int>& order, int lines) const {
    for (int round = 0; round < 12; ++round) {
        const bool swapped = swapPass(order, lines);
        const bool moved = improvePass(order, false, lines);
        if (!swapped && !moved) break;
    }
}

// The tiers share one `order`, so each starts from the chart kept for the longer tier before it.
std::vector<StrategyChart> ChartSearch::searchTiers(const std::vector<int>& limits) {
    // The best chart with every pattern allowed, narrow patterns first: a broad one placed early
    // hides the better order of its parts.
    std::vector<int> order{m_discard};
    // The work is done in the loop condition; 40 passes is the ceiling if changes keep coming.
    for (int pass = 0; pass < 40 && improvePass(order, true, INT_MAX, false); ++pass) {
    }
    for (int pass = 0; pass < 40 && improvePass(order, true, INT_MAX); ++pass) {
    }
    std::vector<int> sorted = limits;
    // Longest first, because shrink can only take lines away.
    std::sort(sorted.begin(), sorted.end(), [](int a, int b) { return a > b; });
    std::vector<std::pair<int, StrategyChart>> found;
    for (int limit : sorted) {
        const int lines = std::max(2, limit);
        // Cut down from the longer chart, and grown from nothing; the better one stays.
        const bool debug = std::getenv("KV_CHART_DEBUG") != nullptr;
        const double scale = 100.0 / (kDeals * m_bet);
        if (debug) std::fprintf(stderr, "full %zu lines %.6f\n", order.size(), total(order) * scale);
        shrink(order, lines);
        if (debug) std::fprintf(stderr, "shrunk %zu lines %.6f\n", order.size(), total(order) * scale);
        refine(order, lines);
        if (debug) std::fprintf(stderr, "refined %zu lines %.6f\n", order.size(), total(order) * scale);
        std::vector<int> grown = grow(lines);
        if (debug) std::fprintf(stderr, "grown %zu lines %.6f\n", grown.size(), total(grown) * scale);
        refine(grown, lines);
        if (debug) std::fprintf(stderr, "refined %zu lines %.6f\n", grown.size(), total(grown) * scale);
        if (total(grown) > total(order) + kEpsilon) order = grown;
        // Stored under the limit as asked, not the raised one: a limit of 1 is searched with 2
        // lines but must be found again as 1.
        found.emplace_back(limit, finish(order, limit));
    }
    std::vector<StrategyChart> out;
    // Restores the caller's order. A limit given twice gets the first chart stored for it both
    // times.
    for (int limit : limits)
        for (const auto& f : found)
            if (f.first == limit) {
                out.push_back(f.second);
                break;
            }
    return out;
}

// Of repeated keys the first counts, and "Discard everything" moves to the end wherever it stood:
// A, discard, B, A becomes A, B, discard.
StrategyChart ChartSearch::evaluate(const std::vector<std::uint32_t>& keys, int limit) const {
    std::vector<int> order;
    for (std::uint32_t key : keys) {
        auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (it == m_keys.end() || *it != key) continue;
        const int p = static_cast<int>(it - m_keys.begin());
        if (p != m_discard && std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
    }
    order.push_back(m_discard);
    return finish(order, limit);
}

// Goes through the single deals rather than the groups, because the group sums are rounded doubles
// while paid and draws here are whole numbers.
StrategyChart ChartSearch::finish(const std::vector<int>& order, int limit) const {
    const VariantRules& rules = m_tables.rules();
    const ChartPatterns& patterns = ChartPatterns::of(rules);
    std::vector<int> pos;
    positions(order, pos);
    const std::int64_t common = DrawValues::commonDraws(m_draw);
    const std::vector<SuitClass>& classes = SuitClass::all();
    UInt128 paid = 0;
    std::int64_t differ = 0;
    std::vector<std::int64_t> decided(order.size(), 0);
    std::vector<int> example(order.size(), -1);
    const bool debug = std::getenv("KV_CHART_DEBUG") != nullptr;
    std::map<std::string, std::pair<double, int>> losses;
    for (std::size_t i = 0; i < m_deals.size(); ++i) {
        const Deal& d = m_deals[i];
        int at = INT_MAX;
        const Fit* chosen = nullptr;
        // The earliest listed pattern decides. `chosen` is used untested afterwards, so each deal
        // must contain a listed pattern; "Discard everything" at the end is there to catch the
        // rest.
        for (std::uint32_t f = d.first; f < d.first + d.count; ++f)
            if (pos[m_fits[f].pattern] < at) at = pos[m_fits[f].pattern], chosen = &m_fits[f];
        const std::int64_t draws = drawsOfMask(m_draw, chosen->mask);
        paid += UInt128::product(static_cast<std::uint64_t>(d.weight), static_cast<std::uint64_t>(chosen->paid)) *
                static_cast<std::uint64_t>(common / draws);
        // Counts only deals where the chart's hold is worth strictly less; a different hold of
        // equal value is no difference.
        if (worthMore(d.bestPaid, drawsOfMask(m_draw, d.bestMask), chosen->paid, draws)) {
            differ += d.weight;
            if (debug) {
                std::string bestName = "-";
                for (std::uint32_t f = d.first; f < d.first + d.count; ++f)
                    if (m_fits[f].mask == d.bestMask) bestName = patterns.name(m_keys[m_fits[f].pattern]);
                const double loss = d.weight * (static_cast<double>(d.bestPaid) / drawsOfMask(m_draw, d.bestMask) -
                                                static_cast<double>(chosen->paid) / draws);
                auto& e = losses[patterns.name(m_keys[m_fits[chosen - m_fits.data()].pattern]) + " <- " + bestName];
                e.first += loss;
                // The sum equals this loss when the label is new, so the example stays the first
                // deal that lost this way.
                if (e.first == loss) e.second = static_cast<int>(i);
            }
        }
        decided[at] += d.weight;
        // The example is the heaviest suit class the line decides, the first one on a tie. Index i
        // fits both lists because m_deals was filled in the order of the classes.
        if (example[at] < 0 || classes[i].weight > classes[example[at]].weight) example[at] = static_cast<int>(i);
    }
    if (debug) {
        std::vector<std::pair<double, std::string>> top;
        for (const auto& l : losses)
            top.emplace_back(l.second.first, l.first + "  e.g. " + handNotation(classes[l.second.second].hand()));
        // Sorting through reverse iterators puts the largest loss first.
        std::sort(top.rbegin(), top.rend());
        for (std::size_t i = 0; i < top.size() && i < 25; ++i)
            std::fprintf(stderr, "loss %.6f %%  %s\n", top[i].first / (kDeals * m_bet) * 100, top[i].second.c_str());
    }
    StrategyChart c;
    c.variant = static_cast<int>(rules.id);
    c.draw = m_draw;
    c.bet = m_bet;
    c.limit = limit;
    c.chartReturn = static_cast<double>(paid.toLongDouble() / (static_cast<long double>(kDeals) * common * m_bet));
    c.perfectReturn = m_perfect;
    c.differShare = static_cast<double>(differ) / kDeals;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ChartRule r;
        r.key = m_keys[order[i]];
        r.name = patterns.name(r.key);
        r.share = static_cast<double>(decided[i]) / kDeals;
        // A line that decides no deal keeps the example its rule was constructed with.
        if (example[i] >= 0) r.example = classes[example[i]].hand();
        c.rules.push_back(r);
    }
    return c;
}
