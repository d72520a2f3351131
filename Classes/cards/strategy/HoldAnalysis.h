#pragma once
// The exact value of every hold of a dealt hand, and the best one.
#include <array>
#include <cstdint>
#include <string>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/DrawRule.h"
#include "Classes/cards/strategy/DrawTables.h"

/// The exact value of one hold: what every final hand the draw can make pays, summed.
struct HoldValue {
    int mask = 0;            ///< bit i set: slot i is held
    int held = 0;            ///< cards held
    std::int64_t paid = 0;   ///< coins paid, summed over every final hand
    std::int64_t draws = 0;  ///< final hands: C(52 - held, 5 - held) at the table, C(47, 5 - held) casino
    /// Expected payout in coins.
    double ev() const { return draws ? static_cast<double>(paid) / static_cast<double>(draws) : 0.0; }
    /// True when this hold is worth exactly as much as `o`.
    bool sameValue(const HoldValue& o) const;
    /// True when this hold is worth more than `o`; on equal value fewer held cards win, then the
    /// lower mask, so the order is total and stable.
    bool better(const HoldValue& o) const;
};

/// All 32 holds of one dealt hand at one stake, under one draw rule: at the table the final hands
/// are every five-card hand that contains the held cards (a discard can come back); under the
/// casino rule only those made with the 47 cards not dealt.
struct HoldAnalysis {
    std::array<HoldValue, 32> holds{};  ///< by mask
    std::array<int, 32> order{};        ///< masks, best first
    DrawRule draw = DrawRule::Table;

    /// Mask of the best hold.
    int best() const { return order[0]; }
    /// Coins of expected value a hold gives away against the best one (0 for the best).
    double cost(int mask) const { return holds[order[0]].ev() - holds[mask].ev(); }
    /// True when holding `mask` is worth as much as the best hold: every such hold is perfect
    /// play (the tie-break only orders equals).
    bool isPerfect(int mask) const { return holds[mask].sameValue(holds[order[0]]); }

    /// Analyses `hand` (five distinct cards) at stake `bet` under `draw`; a royal flush pays the
    /// jackpot when `bet` equals `maxBet`, exactly as settlement pays it. Under a microsecond
    /// once `tables` are built.
    static HoldAnalysis of(const DrawTables& tables, const Hand& hand, int bet, int maxBet, DrawRule draw);
    /// Only the best hold of `hand` (its mask; `best` gets its value), as of() would order it,
    /// without ordering the other 31: what the return of a paytable needs.
    static int bestOf(const DrawTables& tables, const Hand& hand, int bet, int maxBet, DrawRule draw, HoldValue& best);
    /// The final hands per result code (codes() values used) of holding `mask` of `hand` under
    /// `draw`: the outcome distribution of that hold, exact.
    static std::array<std::int64_t, DrawTables::kMaxCodes> finals(const DrawTables& tables, const Hand& hand, int mask,
                                                                  DrawRule draw);

private:
    /// Every hold's value into `a.holds` and its sort key into `keys` (32).
    static void valueAll(const DrawTables& tables, const Hand& hand, int bet, int maxBet, DrawRule draw,
                         HoldAnalysis& a, std::uint64_t* keys);
};

/// The 32 holds of `a` (made of `hand`), best first, one line each: the held cards in slot order
/// in card notation ("KS KD"; "-" for none), a space and the value in coins with six decimals.
/// kestravane-analyze --hand and the table's dump-values print these lines.
std::string holdLines(const HoldAnalysis& a, const Hand& hand);

/// Card notation of the tools: rank A 2-9 T (or 10) J Q K, then suit S H D C, either case ("KS",
/// "10h", "Td"). False for anything else.
bool parseCardNotation(const std::string& text, CardValue& out);
/// "KS", "TD", "2C", "AH".
std::string cardNotation(const CardValue& c);
