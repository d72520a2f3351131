#pragma once
// A paytable's return when every hand is drawn with its best hold.
#include <string>
#include <vector>

#include "Classes/cards/rules/DrawRule.h"
#include "Classes/cards/strategy/DrawTables.h"

/// The return of one variant's paytable when every dealt hand is drawn with its best hold under
/// one draw rule: the exact average over all 2 598 960 deals, computed on the 134 459 suit classes
/// (every deal of a class has the same best value).
struct PerfectPlay {
    int bet = 0;
    double returnRate = 0;       ///< expected payout per coin staked
    double hitRate = 0;          ///< probability that the final hand pays
    std::vector<double> finals;  ///< probability of each final result code, 0 .. highest
    /// The spread of one hand's pay, in coins per coin staked (squared): the average over deals
    /// of the variance of the pay given the deal, and the variance over deals of the expected pay.
    double meanDrawVariance = 0;
    double dealVariance = 0;
    /// The standard deviation of a round's total pay when `hands` hands draw from one deal (they
    /// are independent given the deal), per coin staked on each hand.
    double sdPerRound(int hands) const;

    /// Runs the analysis on `threads` threads (0: every core). `maxBet` is the stake at which a
    /// royal flush pays the jackpot.
    static PerfectPlay compute(const DrawTables& tables, int bet, int maxBet, DrawRule draw, unsigned threads = 0);
    /// The return of `variant` in a report of kestravane-analyze (its line "ID return R"); false,
    /// `out` untouched, when the report has no such line.
    static bool returnFromReport(const std::string& report, int variant, double& out);
    /// The return at `bet` coins from the same report: its "ID return-at BET R" line, or the
    /// "ID return R" line when `bet` is the variant's top bet (`maxBet`). False when absent.
    static bool returnAtBetFromReport(const std::string& report, int variant, int bet, int maxBet, double& out);
};
