#include "Classes/table/round/BetLadder.h"

BetLadder BetLadder::forVariant(int variant, int maxBet)
{
    BetLadder ladder;
    switch (variant) {
    case 10002: ladder.m_rungs = {1, 2, 3, 5, 10}; break;
    case 10003: ladder.m_rungs = {1, 2, 5, 10, 15}; break;
    case 10004: ladder.m_rungs = {1, 5, 10, 15, 20}; break;
    case 10005: ladder.m_rungs = {5, 10, 15, 20, 25}; break;
    case 10006: ladder.m_rungs = {5, 15, 20, 25, 30}; break;
    case 10007: ladder.m_rungs = {5, 20, 25, 30, 50}; break;
    case 10008: ladder.m_rungs = {5, 25, 30, 50, 80}; break;
    default: ladder.m_rungs = {1, 2, 3, 4, 5}; break;
    }
    // The top rung follows the configuration; it never drops below the rung under it.
    if (maxBet > ladder.m_rungs[3])
        ladder.m_rungs[4] = maxBet;
    return ladder;
}

int BetLadder::nextRung(int bet) const
{
    for (int rung : m_rungs)
        if (rung > bet)
            return rung;
    return bottom();
}

int BetLadder::stepCost(int bet) const
{
    return wraps(bet) ? 0 : nextRung(bet) - bet;
}

bool BetLadder::betOneEnabled(int credits, int bet, bool betPlaced) const
{
    if (credits < gate())
        return false;
    if (!betPlaced || wraps(bet))
        return true;
    return credits >= stepCost(bet);
}

bool BetLadder::betMaxEnabled(int credits, int bet, bool betPlaced) const
{
    return betPlaced ? credits >= top() - bet : credits >= top();
}
