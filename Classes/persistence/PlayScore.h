#pragma once
// How well the player draws, today and for all time, beside what the rounds paid.
#include <string>
#include <utility>
#include <vector>

#include "Classes/cards/rules/DrawRule.h"

/// How well the player draws, for today and for all time, next to what the rounds really paid.
/// Every settled round adds its stake and its win; a round whose hold could be valued also adds
/// the expected value of the hold the player drew with and of the best hold. Stored in the state
/// document under keys of its own ("score_day_…", "score_history_…", rows of StateKeys); each
/// write saves like every other statistic.
class PlayScore {
public:
    /// The counters of one period.
    struct Period {
        int rounds = 0;          ///< settled rounds
        long staked = 0;         ///< coins staked in them
        long paid = 0;           ///< coins they paid
        int scored = 0;          ///< rounds whose hold was valued
        int perfect = 0;         ///< ... drawn with the best hold
        double scoredStake = 0;  ///< coins staked in the valued rounds
        double chosenValue = 0;  ///< expected payout of the holds drawn with, in coins
        double bestValue = 0;    ///< expected payout of the best holds, in coins
        int scoredCasino = 0;    ///< valued rounds drawn under the casino draw (the rest at the table)
        int hinted = 0;          ///< rounds played with the hint showing the best hold (not valued)

        /// Share of valued rounds played perfectly (0 without any).
        double accuracy() const { return scored ? double(perfect) / scored : 0; }
        /// Expected return per coin staked of the holds drawn with (0 without any).
        double chosenReturn() const { return scoredStake > 0 ? chosenValue / scoredStake : 0; }
        /// Expected return per coin staked under perfect play of the same deals.
        double bestReturn() const { return scoredStake > 0 ? bestValue / scoredStake : 0; }
        /// What the holds drawn with were worth as a share of what the best holds were worth on
        /// the same deals: 1 for perfect play, never above (0 without any).
        double valueShare() const {
            if (bestValue <= 0) return scored ? 1 : 0;
            return chosenValue >= bestValue ? 1 : chosenValue / bestValue;
        }
        /// Coins paid per coin staked (0 without any).
        double realReturn() const { return staked > 0 ? double(paid) / double(staked) : 0; }
        /// The draw every valued round was measured with; false when they mix both draws (or
        /// there is none: `rule` untouched).
        bool singleDraw(DrawRule& rule) const {
            if (scored == 0 || (scoredCasino > 0 && scoredCasino < scored)) return false;
            rule = scoredCasino > 0 ? DrawRule::Casino : DrawRule::Table;
            return true;
        }
    };

    static Period today();
    static Period allTime();

    /// Adds one settled round to both periods; `newDay` restarts today's counters first.
    /// `valued` says whether the hold was valued: then `perfect` tells whether it was worth as
    /// much as the best hold, and `chosenValue`, `bestValue` are the two expected payouts (coins)
    /// under `draw`, the draw the round was dealt with. A `hinted` round (the hint showed the best
    /// hold) counts apart: in the rounds, stakes and pay, and among the hint-assisted rounds, never
    /// in the measures of the player's own play.
    static void record(bool newDay, int bet, int win, bool valued, bool perfect, double chosenValue, double bestValue,
                       DrawRule draw = DrawRule::Table, bool hinted = false);
    /// Clears today's counters (the statistics screen does so after a day without play).
    static void clearToday();
};
