#pragma once
#include <array>
#include <string>
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/HandPredicates.h"
#include "Classes/cards/rules/PlayLevelType.h"
#include "Classes/cards/rules/SlotList.h"

class CaptionTable;

/// One paid hand of a paytable. `captionKey` names the caption the message strip shows for it
/// (a key of the captions table); `caption` is that caption's number, looked up in the table
/// when the rows are built.
struct PaytableRow {
    int code;
    const char* hand;
    int multiplier;
    const char* captionKey;
    int caption = -1;
};

/// What settlement pays for one result code.
struct Payout {
    int win = 0;           ///< coins credited
    int caption = -1;      ///< caption to show; -1 leaves the strip unchanged (no paying hand)
    bool jackpot = false;  ///< royal flush at the maximum bet: the fixed jackpot
    bool royal = false;    ///< royal flush below the maximum bet: bet x 250
};

/// The resource keys of a variant's paytable overlay.
struct PaytablePictures {
    const char* plist;
    const char* png;
    const char* paytable;  ///< the paytable picture in the scroll area
    const char* header;
    const char* closeNormal;
    const char* closeSelected;
    const char* closePosition;  ///< layout position key of the close button
};

/// The resource keys a variant is dressed with: its table, its chooser item, its unlock popup,
/// its card back and its paytable overlay. The resource baker paints the pictures under the same
/// keys.
struct VariantPictures {
    int sheet;                   ///< n of the table's sheet "play_item<n>" (1 … 8)
    const char* upKey;           ///< upper background
    const char* downKey;         ///< lower background
    const char* shineKey;        ///< turning shine decoration, nullptr when none
    bool fire;                   ///< the animated fire decoration
    const char* backButton;      ///< stem of the back button's "_normal" / "_selected" frames
    const char* paytableButton;  ///< stem of the paytable button's "_normal" / "_selected" frames
    const char* particleKey;     ///< particle texture key
    const char* cardBack;        ///< frame name of the card back
    const char* chooserOpen;     ///< chooser item while open
    const char* chooserLocked;   ///< chooser item while locked
    const char* unlockPopup;     ///< the popup shown when it opens; nullptr for the first variant
    PaytablePictures paytable;

    std::string backNormal() const { return std::string(backButton) + "_normal"; }
    std::string backSelected() const { return std::string(backButton) + "_selected"; }
    std::string paytableNormal() const { return std::string(paytableButton) + "_normal"; }
    std::string paytableSelected() const { return std::string(paytableButton) + "_selected"; }
};

/// The colours the resource baker paints a variant's pictures in.
struct VariantLook {
    std::array<int, 3> felt;    ///< r, g, b of the felt
    std::array<int, 3> accent;  ///< r, g, b of titles, frames and buttons
};

/// Everything the hand rules do differently per variant, as one row of data: the ranking order of
/// the classifier, the paytable, the jackpot, the bet limits and ladder, the saved-round key, the
/// level that opens it and the pictures it is dressed with. This is the one table of the
/// variants: the hand rules, settlement, the bet ladder, the level ladder, the table's dressing,
/// the chooser, the paytable overlay and the resource baker all read it. Every per-variant
/// family (classify, highlight, hold, settle) runs the same routine over its row. Rows are static
/// and live for the whole process.
struct VariantRules {
    PLAY_LEVEL_TYPE id;
    const char* name;                                    ///< shown to the player, e.g. "Jacks or Better"
    const char* stem;                                    ///< method stem of the table's families, e.g. "JackOrBetter"
    const char* savedRoundKey;                           ///< key of the saved round in the game state store
    bool wild;                                           ///< every deuce is wild
    int minBet;                                          ///< default minimum bet
    int maxBet;                                          ///< default maximum bet
    int jackpot;                                         ///< royal flush at the maximum bet
    std::vector<HandPredicates::Predicate> ranking;      ///< code k+1 is the first predicate k that holds
    std::vector<PaytableRow> paytable;                   ///< codes 1 .. highestCode(), in order
    HandPredicates::Predicate payingPair;                ///< the lowest paying pair (natural variants)
    std::vector<HandPredicates::Predicate> kickerFours;  ///< fours whose fifth card is part of the pay
    std::array<int, 3> innerRungs;                       ///< the Bet One ladder's rungs between minBet and maxBet
    int unlockLevel;  ///< the player level that opens the variant (1: open from the start)
    VariantPictures pictures;
    VariantLook look;
    /// The first-time player's walk through one round runs on this table.
    bool hostsTutorial = false;
    /// Every bet change (not only a new stake) clears the round's third and fourth reserved values.
    bool freshReservedOnEveryBet = false;

    /// The row of a variant; nullptr for an identifier that names no variant.
    static const VariantRules* forId(int variant);
    /// The row of a variant; the first row (Jacks or Better) for an identifier that names none,
    /// as the table dresses and ranks an unknown variant as Jacks or Better.
    static const VariantRules& forIdOrFirst(int variant);
    /// True when `variant` names one of the rows.
    static bool isKnown(int variant) { return forId(variant) != nullptr; }
    /// The eight rows in identifier order.
    static const std::vector<VariantRules>& all();
    /// The variant opened when the player reaches `level`; nullptr when none opens there.
    static const VariantRules* unlockedAt(int level);
    /// "" when `table` has the caption of every paytable row; otherwise a line naming the first
    /// row whose caption key it lacks. The rows are built against the game's table and the
    /// program stops on such a line, so a missing key is caught by the first run of any build.
    static std::string missingCaption(const CaptionTable& table);

    /// 1 … 8: the variant's place in the table (its unlock flag's index).
    int number() const { return id - PLAY_LEVEL_JACKS_OR_BETTER + 1; }
    /// The name in capitals, as the pictures print it.
    std::string title() const;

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
