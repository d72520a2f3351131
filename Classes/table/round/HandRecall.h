#pragma once
// The last settled hands, kept as a casino machine keeps its last plays.
#include <string>
#include <vector>

#include "Classes/cards/rules/DrawRule.h"

/// The last settled hands, as a casino machine keeps its last plays: a bounded list, newest
/// first, stored as one text. Cards are two characters, rank then suit ("TS", "AH", "2C").
///
/// Text form: one record per line, fields separated by ';':
/// variant;bet;dealt;held;final;hand name;win;credits before;credits after;time;draw
/// (dealt and final as five cards joined by ',', held as five '0'/'1' in slot order, time in
/// seconds since the epoch, draw "table" or "casino"). Records written before the casino draw
/// existed end at the time and were drawn at the table. Lines that do not read are skipped.
struct HandRecall {
    struct Record {
        int variant = 0;
        int bet = 0;
        std::vector<std::string> dealt;  ///< five cards in slot order
        std::string held;                ///< "01001": the slots kept at the draw
        std::vector<std::string> final;  ///< five cards in slot order
        std::string hand;                ///< the hand's name ("No win" when nothing paid)
        int win = 0;
        int creditsBefore = 0;  ///< with the stake still in: what the round started from
        int creditsAfter = 0;
        long time = 0;
        DrawRule draw = DrawRule::Table;  ///< where the replacements came from
        /// A round of several hands: the final cards of every hand after the first, each as its
        /// five card texts run together ("KS4C9C4D9D"); the bet is per hand. Empty for one hand.
        std::vector<std::string> extra;
        /// Hands the round played (the first and the extra ones).
        int hands() const { return 1 + int(extra.size()); }
    };

    static constexpr size_t kCapacity = 10;

    /// Card text of a card number 1 (ace) … 13 and suit 0 heart, 1 spade, 2 club, 3 diamond.
    static std::string cardText(int number, int suit);
    static std::string toText(const std::vector<Record>& records);
    static std::vector<Record> parse(const std::string& text);
    /// `record` in front of the list, the oldest dropped beyond kCapacity.
    static std::string prepend(const std::string& text, const Record& record);
    /// The "dump-recall" line of the K-th record (1 is the newest).
    static std::string dumpLine(int k, const Record& r);
    /// Dealt cards, holds and draw as kept between the draw and the settlement
    /// ("AH,...;01001;casino"; an older text without the draw reads as the table's draw).
    static std::string drawText(const std::vector<std::string>& dealt, const std::string& held,
                                DrawRule draw = DrawRule::Table);
    static bool parseDraw(const std::string& text, std::vector<std::string>& dealt, std::string& held,
                          DrawRule* draw = nullptr);
};
