#pragma once
#include <string>

class Config;
class GameStates;

/// One row per variant of everything the table dresses, bets and saves differently: atlas and
/// picture keys, the lowest bet, the configured maximum, the jackpot, the saved-round accessors.
/// The table's per-variant families all read this one table.
struct TableVariant {
    int id;                          ///< 10001 … 10008
    const char* stem;                ///< method stem, e.g. "JackOrBetter"
    int atlasIndex;                  ///< n of "play_item<n>_plist" / "_png"
    const char* upKey;               ///< upper background
    const char* downKey;             ///< lower background
    const char* shineKey;            ///< turning shine decoration, nullptr when none
    bool fire;                       ///< the animated fire decoration
    const char* backNormal;
    const char* backSelected;
    const char* paytableNormal;
    const char* paytableSelected;
    int minBet;                      ///< the ladder's bottom rung and the default bet
    int jackpot;                     ///< royal flush at the maximum bet
    bool wild;                       ///< deuces are wild
    const char* particleKey;         ///< particle texture key
    int (*maxBet)(Config*);          ///< configured maximum bet
    int (*configMinBet)(Config*);    ///< configured minimum (the minimum-bet prompt)
    std::string (*loadSnapshot)(GameStates*);
    void (*saveSnapshot)(GameStates*, const std::string&);

    /// The row of `variant`; any identifier outside 10001 … 10008 gets the Jacks or Better row.
    static const TableVariant& forId(int variant);
    /// True for 10001 … 10008.
    static bool isKnown(int variant) { return variant >= 10001 && variant <= 10008; }
};
