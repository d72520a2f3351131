/*
 * Works out the next stake and its cost from five rungs, and compares credits with that cost to
 * enable the bet buttons.
 */
#include "Classes/table/round/BetLadder.h"

#include "Classes/cards/rules/VariantRules.h"

BetLadder BetLadder::forVariant(int variant, int maxBet) {
    const VariantRules& row = VariantRules::forIdOrFirst(variant);
    BetLadder ladder;
    ladder.m_rungs = {row.minBet, row.innerRungs[0], row.innerRungs[1], row.innerRungs[2], row.maxBet};
    // The top rung follows the configuration; it never drops below the rung under it.
    if (maxBet > ladder.m_rungs[3]) ladder.m_rungs[4] = maxBet;
    return ladder;
}

int BetLadder::nextRung(int bet) const {
    for (int rung : m_rungs)
        if (rung > bet) return rung;
    // No rung is higher, so the bet wraps: from the top rung of 5 it returns to the bottom.
    return bottom();
}

int BetLadder::stepCost(int bet) const { return wraps(bet) ? 0 : nextRung(bet) - bet; }

bool BetLadder::betOneEnabled(int credits, int bet, bool betPlaced) const {
    if (credits < gate()) return false;
    if (!betPlaced || wraps(bet)) return true;
    return credits >= stepCost(bet);
}

bool BetLadder::betMaxEnabled(int credits, int bet, bool betPlaced) const {
    // A placed bet counts towards the maximum: with top 5 and bet 2, 3 credits are enough.
    return betPlaced ? credits >= top() - bet : credits >= top();
}
