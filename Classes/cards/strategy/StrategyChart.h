#pragma once
// Strategy charts: ranked hold rules for a variant, and the exact values they are checked against.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/strategy/ChartPatterns.h"
#include "Classes/cards/strategy/DrawTables.h"

/// The exact value of all 32 holds of one hand under one draw: `paid[mask]` coins summed over
/// `draws[mask]` equally likely draws.
struct DrawValues {
    std::array<std::int64_t, 32> paid{};
    std::array<std::int64_t, 32> draws{};
    double ev(int mask) const { return draws[mask] ? static_cast<double>(paid[mask]) / draws[mask] : 0.0; }

    /// The values of `hand` at stake `bet` (jackpot at `maxBet`) under `draw`: from the 47 cards
    /// not dealt (casino), or from every card not held (table: the mean over all five-card hands
    /// that contain the held cards).
    static DrawValues of(const DrawTables& tables, const Hand& hand, DrawRule draw, int bet, int maxBet);
    /// The number every hold's draw count divides under `draw`.
    static std::int64_t commonDraws(DrawRule draw);
};

/// One line of a chart: a pattern, the share of all deals it decides, and a dealt hand it decides.
struct ChartRule {
    std::uint32_t key = 0;
    std::string name;
    double share = 0;
    Hand example{};
};

/// A ranked list of hold patterns for one variant, draw and stake: a deal is played by holding the
/// first pattern it contains; the last line is always "Discard everything". `chartReturn` is the
/// exact return over all 2 598 960 deals when every deal is played so, `perfectReturn` that of the
/// best hold of every deal, `differShare` the share of deals where the chart's hold is worth less
/// than the best.
struct StrategyChart {
    int variant = 0;
    DrawRule draw = DrawRule::Table;
    int bet = 0;
    int limit = 0;  ///< the tier: at most this many lines
    std::vector<ChartRule> rules;
    double chartReturn = 0;
    double perfectReturn = 0;
    double differShare = 0;

    /// Percentage points of return given away against perfect play.
    double cost() const { return (perfectReturn - chartReturn) * 100.0; }
    /// The line (0-based) that decides `hand` and the hold it gives; `values` (by mask, or
    /// nullptr) settles a choice between two sets of the same ranks. -1 when the chart is empty.
    int decide(const Hand& hand, const double* values, int& mask) const;

    /// The charts as lines of text, one block per chart (the baked resource's format).
    static std::string write(const std::vector<StrategyChart>& charts);
    /// Reads what write() wrote; charts it cannot read are left out.
    static std::vector<StrategyChart> read(const std::string& text);
};

/// Cards as "KS 10H" in the notation of the tools (rank A 2-9 T J Q K, suit S H D C).
std::string handNotation(const Hand& hand);
