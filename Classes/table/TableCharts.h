#pragma once
// The baked strategy charts, read once and kept, for the table's hint and the strategy screen.
#include <string>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/DrawRule.h"
#include "Classes/cards/strategy/StrategyChart.h"

/// The strategy charts baked with the resources (every variant, both draws, three tiers at the
/// maximum bet), read once on first use and kept for the process. The Strategy screen lists
/// them; the table's hint names the rule that decides the hand on the table.
class TableCharts {
public:
    /// The tiers, shortest first: at most 12, 25 and 45 lines.
    static constexpr int kTiers[3] = {12, 25, 45};

    /// The chart of a variant, draw and tier (a line limit of kTiers); nullptr when the baked
    /// file lacks it.
    static const StrategyChart* find(int variant, DrawRule draw, int limit);
    /// "Rule 7: 4 to a flush": the line of the longest chart that decides `hand`, and in `mask`
    /// the hold it gives; `values` (32 hold values by mask, or nullptr) as StrategyChart::decide.
    /// "" when no chart is baked for the variant and draw.
    static std::string ruleFor(int variant, DrawRule draw, const Hand& hand, const double* values, int& mask);
    /// Replaces the baked charts with those of `text` (the baked file's format); tests use it.
    static void load(const std::string& text);
};
