/*
 * Converts draw rules to and from their names and counts the possible draws as a binomial
 * coefficient.
 */
#include "Classes/cards/rules/DrawRule.h"

const char* drawRuleName(DrawRule rule) { return rule == DrawRule::Casino ? "casino" : "table"; }

bool parseDrawRule(const std::string& text, DrawRule& out) {
    if (text == "table") {
        out = DrawRule::Table;
        return true;
    }
    if (text == "casino") {
        out = DrawRule::Casino;
        return true;
    }
    return false;
}

long long drawsFor(DrawRule rule, int held) {
    if (held < 0 || held > 5) return 0;
    const int pool = rule == DrawRule::Casino ? 47 : 52 - held;
    const int k = 5 - held;
    long long c = 1;
    // Each division is exact: after step i, c is C(pool - k + i, i). Pool 47, k 2: 46, then 46 *
    // 47 / 2 = 1081.
    for (int i = 1; i <= k; ++i) c = c * (pool - k + i) / i;
    return c;
}
