/*
 * Holds the strategy charts in one process-wide vector, filled from the baked file at the first
 * lookup or by load, whichever comes first. Pointers returned by find lead into that vector, so
 * they last only until load replaces it.
 */
#include "Classes/table/TableCharts.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/base/FileUtils.h"

namespace {

std::unique_ptr<std::vector<StrategyChart>>& charts() {
    static std::unique_ptr<std::vector<StrategyChart>> loaded;
    return loaded;
}

const std::vector<StrategyChart>& baked() {
    std::unique_ptr<std::vector<StrategyChart>>& c = charts();
    if (!c) {
        const std::string path = kv::FileUtils::shared().fullPathForFilename("strategy_charts.txt");
        if (path.empty()) std::printf("[charts] strategy_charts.txt not found, no chart to show\n");
        // Stored even when the file is missing: a non-null pointer means the read was tried, so
        // later lookups neither repeat it nor print the message again.
        c = std::make_unique<std::vector<StrategyChart>>(
            StrategyChart::read(path.empty() ? std::string() : kv::FileUtils::shared().getStringFromFile(path)));
    }
    return *c;
}

}  // namespace

constexpr int TableCharts::kTiers[3];

void TableCharts::load(const std::string& text) {
    charts() = std::make_unique<std::vector<StrategyChart>>(StrategyChart::read(text));
}

const StrategyChart* TableCharts::find(int variant, DrawRule draw, int limit) {
    for (const StrategyChart& c : baked())
        if (c.variant == variant && c.draw == draw && c.limit == limit) return &c;
    return nullptr;
}

std::string TableCharts::ruleFor(int variant, DrawRule draw, const Hand& hand, const double* values, int& mask) {
    mask = 0;
    const StrategyChart* chart = find(variant, draw, kTiers[2]);
    if (!chart) return "";
    const int k = chart->decide(hand, values, mask);
    if (k < 0) return "";
    // decide counts lines from 0, so k = 6 reads "Rule 7"; a negative k means no line decided.
    return "Rule " + std::to_string(k + 1) + ": " + chart->rules[static_cast<std::size_t>(k)].name;
}
