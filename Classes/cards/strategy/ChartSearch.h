#pragma once
// The search that finds a strategy chart for one variant, draw and stake.
#include <cstdint>
#include <vector>

#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/StrategyChart.h"

/// Finds strategy charts for one variant, draw and stake. Built once (every suit class of the
/// deals with the patterns it contains and the exact value of each one's hold, about a second on
/// one core), it then evaluates any order of patterns exactly and searches for orders that
/// maximise the return under a limit on the number of lines. Deals that contain the same set of
/// patterns are summed together, so trying an order costs microseconds, not a pass over the deals.
/// Read-only after construction except for the search's own state: one search per thread. With
/// KV_CHART_DEBUG set in the environment it reports each stage's return and the deals the chart
/// loses most on to standard error (for whoever tunes the vocabulary).
class ChartSearch {
public:
    /// `tables` (which outlive the search) give the variant; `bet` the stake (jackpot at the
    /// rules' maximum bet).
    ChartSearch(const DrawTables& tables, DrawRule draw, int bet);

    /// The best chart found of at most `lines` lines (at least 2: one pattern and "Discard everything").
    StrategyChart search(int lines);
    /// Charts for several limits at once, each searched from the longer one before it (limits
    /// in any order; the charts come back in the order asked).
    std::vector<StrategyChart> searchTiers(const std::vector<int>& limits);
    /// The exact figures of the chart `keys` (unknown keys are skipped; "Discard everything" is
    /// added at the end when missing).
    StrategyChart evaluate(const std::vector<std::uint32_t>& keys, int limit) const;
    /// The exact return of perfect play.
    double perfectReturn() const { return m_perfect; }
    /// Patterns the deals of this variant contain.
    int vocabularySize() const { return static_cast<int>(m_keys.size()); }

private:
    struct Fit {
        std::int64_t paid;
        std::uint16_t pattern;
        std::uint8_t mask;
    };
    struct Deal {
        int weight;
        int bestMask;
        std::int64_t bestPaid;
        std::uint32_t first;  ///< its fits: m_fits[first .. first + count)
        std::uint16_t count;
        std::uint32_t group;
    };

    // Search state: the chart as pattern indexes in order, "Discard everything" last.
    double total(const std::vector<int>& order) const;
    void positions(const std::vector<int>& order, std::vector<int>& pos) const;
    /// Best place for p in `order` (p removed first); returns the gain over leaving p out, and in
    /// `nowGain` the gain at index `now` (p's place now, -1 when it is out).
    double bestInsertion(const std::vector<int>& order, int p, int& at, int now = -1, double* nowGain = nullptr) const;
    bool improvePass(std::vector<int>& order, bool allowNew, int lines, bool genericToo = true) const;
    void removalCosts(const std::vector<int>& order, std::vector<double>& cost) const;
    int cheapest(const std::vector<int>& order, const std::vector<double>& cost) const;
    void shrink(std::vector<int>& order, int lines) const;
    std::vector<int> grow(int lines) const;
    void refine(std::vector<int>& order, int lines) const;
    bool swapPass(std::vector<int>& order, int lines) const;
    StrategyChart finish(const std::vector<int>& order, int limit) const;

    const DrawTables& m_tables;
    DrawRule m_draw;
    int m_bet;
    std::vector<std::uint32_t> m_keys;  ///< pattern index -> key, ascending
    std::vector<bool> m_generic;        ///< pattern index -> ChartPatterns::generic
    int m_discard = 0;                  ///< index of "Discard everything"
    std::vector<Deal> m_deals;
    std::vector<Fit> m_fits;
    // Deals grouped by the set of patterns they contain: members (pattern indexes) and the summed
    // value of each member's hold (weight x coins).
    std::vector<std::uint32_t> m_groupStart;
    std::vector<std::uint16_t> m_members;
    std::vector<double> m_values;
    std::vector<std::vector<std::uint32_t>> m_groupsOf;  ///< pattern -> member slots holding it
    std::vector<std::uint32_t> m_groupOfSlot;
    double m_perfect = 0;
};
