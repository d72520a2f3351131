#pragma once
// A variant's Bet One ladder and the credit tests that guard each step.
#include <array>

/// The five stakes of one variant's Bet One ladder and the credit tests that guard each step.
/// A plain value: the table builds one per press from its variant and the configured maximum.
/// The four lower rungs are the variant's (its row in the variants' table); the top rung is the
/// configured maximum bet.
class BetLadder {
public:
    /// The ladder of `variant` (an unknown variant gets the Jacks or Better ladder) with `maxBet`
    /// as its top rung.
    static BetLadder forVariant(int variant, int maxBet);

    /// The lowest rung: the stake Bet One starts over with (1 or 5).
    int bottom() const { return m_rungs[0]; }
    /// The top rung: the maximum bet.
    int top() const { return m_rungs[4]; }
    /// Credits needed before Bet One is offered at all (the lowest rung).
    int gate() const { return m_rungs[0]; }
    /// The rung Bet One moves to from `bet`: the next higher rung, or the bottom from the top.
    int nextRung(int bet) const;
    /// True when Bet One at `bet` wraps back to the bottom (and gives coins back).
    bool wraps(int bet) const { return bet >= top(); }
    /// Coins Bet One takes when moving up from `bet` (0 at the top, where it gives back).
    int stepCost(int bet) const;

    /// Whether Bet One is enabled in the betting state with `credits` in the store.
    bool betOneEnabled(int credits, int bet, bool betPlaced) const;
    /// Whether Bet Max is enabled in the betting state with `credits` in the store.
    bool betMaxEnabled(int credits, int bet, bool betPlaced) const;

    const std::array<int, 5>& rungs() const { return m_rungs; }

private:
    std::array<int, 5> m_rungs{};
};
