#pragma once
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/HandPredicates.h"
#include "Classes/cards/rules/PlayLevelType.h"
#include "Classes/cards/rules/SlotList.h"

/// One paid hand of a paytable. `caption` is the value of the message strip's caption
/// enumeration (SHOW_NUMBER_REWARD) and `captionKey` the resource key of its picture.
struct PaytableRow {
    int code;
    const char* hand;
    int multiplier;
    int caption;
    const char* captionKey;
};

/// What settlement pays for one result code.
struct Payout {
    int win = 0;           ///< coins credited
    int caption = -1;      ///< caption to show; -1 leaves the strip unchanged (no paying hand)
    bool jackpot = false;  ///< royal flush at the maximum bet: the fixed jackpot
    bool royal = false;    ///< royal flush below the maximum bet: bet x 250
};

/// Everything the hand rules do differently per variant, as one row of data: the ranking order of
/// the classifier, the paytable, the jackpot, the bet limits and the saved-round key. Every
/// per-variant family (classify, highlight, hold, settle) runs the same routine over its row.
/// Rows are static and live for the whole process.
struct VariantRules {
    PLAY_LEVEL_TYPE id;
    const char* name;            ///< shown to the player, e.g. "Jacks or Better"
    const char* stem;            ///< method stem of the table's families, e.g. "JackOrBetter"
    const char* savedRoundKey;   ///< key of the saved round in the game state store
    bool wild;                   ///< every deuce is wild
    int minBet;                  ///< default minimum bet
    int maxBet;                  ///< default maximum bet
    int jackpot;                 ///< royal flush at the maximum bet
    std::vector<HandPredicates::Predicate> ranking;  ///< code k+1 is the first predicate k that holds
    std::vector<PaytableRow> paytable;               ///< codes 1 .. highestCode(), in order
    HandPredicates::Predicate payingPair;            ///< the lowest paying pair (natural variants)
    std::vector<HandPredicates::Predicate> kickerFours;  ///< fours whose fifth card is part of the pay

    /// The row of a variant; nullptr for an identifier outside 10001..10008.
    static const VariantRules* forId(int variant);
    /// The eight rows in identifier order.
    static const std::vector<VariantRules>& all();

    /// Result code of a hand: 0 no paying hand, 1 royal flush, higher codes for lower hands.
    int award(const Hand& h) const;
    /// Highest result code this variant returns.
    int highestCode() const { return static_cast<int>(ranking.size()); }
    /// Slots of the cards that make the paid hand (empty when nothing pays).
    SlotList awardBright(const Hand& h) const;
    /// Slots the advisor holds right after the deal: the cards of a made paying hand, or a lone
    /// deuce in the wild variants.
    SlotList holdAdvice(const Hand& h) const;
    /// The paytable row of a code 1..highestCode(); nullptr otherwise.
    const PaytableRow* row(int code) const;
    /// Payout of a result code at a stake; `tableMaxBet` is the table's configured maximum bet,
    /// the stake at which a royal flush pays the jackpot.
    Payout settle(int code, int bet, int tableMaxBet) const;

private:
    SlotList paidCards(const Hand& h, bool forHolds) const;
};
