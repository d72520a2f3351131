#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/strategy/DrawTables.h"

/// The exact value of one hold: what every possible draw from the 47 unseen cards pays, summed.
struct HoldValue {
    int mask = 0;            ///< bit i set: slot i is held
    int held = 0;            ///< cards held
    std::int64_t paid = 0;   ///< coins paid, summed over every draw
    std::int64_t draws = 0;  ///< draws: C(47, 5 - held)
    /// Expected payout in coins.
    double ev() const { return draws ? static_cast<double>(paid) / static_cast<double>(draws) : 0.0; }
    /// True when this hold is worth more than `o`; on equal value fewer held cards win, then the
    /// lower mask, so the order is total and stable.
    bool better(const HoldValue& o) const;
};

/// All 32 holds of one dealt hand at one stake. `finals[mask][code]` counts the draws of each
/// hold that end in each result code, so the hold's outcome distribution is exact as well.
struct HoldAnalysis {
    std::array<HoldValue, 32> holds{};                                         ///< by mask
    std::array<int, 32> order{};                                               ///< masks, best first
    std::array<std::array<std::int64_t, DrawTables::kMaxCodes>, 32> finals{};  ///< [mask][code], codes() used

    /// Mask of the best hold.
    int best() const { return order[0]; }
    /// Coins of expected value a hold gives away against the best one (0 for the best).
    double cost(int mask) const { return holds[order[0]].ev() - holds[mask].ev(); }

    /// Analyses `hand` (five distinct cards) at stake `bet`; a royal flush pays the jackpot when
    /// `bet` equals `maxBet`, exactly as settlement pays it. A few microseconds once `tables` are built.
    static HoldAnalysis of(const DrawTables& tables, const Hand& hand, int bet, int maxBet);
};

/// Card notation of the tools: rank A 2-9 T (or 10) J Q K, then suit S H D C, either case ("KS",
/// "10h", "Td"). False for anything else.
bool parseCardNotation(const std::string& text, CardValue& out);
/// "KS", "TD", "2C", "AH".
std::string cardNotation(const CardValue& c);
