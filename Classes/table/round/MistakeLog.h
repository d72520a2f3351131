#pragma once
// The log of hands the player drew worse than the best hold.
#include <string>
#include <vector>

#include "Classes/cards/rules/DrawRule.h"

/// The hands the player drew worse than the best hold: a bounded list, newest first, stored as
/// one text (key "mistake_log"). A hold worth exactly as much as the best one is never a mistake.
/// Cards are written as in the recall ("TS", "AH", "2C").
///
/// Text form: one record per line, fields separated by ';':
/// variant;draw;bet;dealt;held;best;cost;time
/// (draw "table" or "casino", dealt as five cards joined by ',', held and best as five '0'/'1' in
/// slot order, cost in coins with six decimals, time in seconds since the epoch). Lines that do
/// not read are skipped.
struct MistakeLog {
    struct Record {
        int variant = 0;
        DrawRule draw = DrawRule::Table;
        int bet = 0;
        std::vector<std::string> dealt;  ///< five cards in slot order
        std::string held;                ///< "01001": the slots the player kept
        std::string best;                ///< the slots of the best hold
        double cost = 0;                 ///< expected coins given away against the best hold
        long time = 0;
    };

    static constexpr size_t kCapacity = 200;

    static std::string toText(const std::vector<Record>& records);
    static std::vector<Record> parse(const std::string& text);
    /// `record` in front of the list, the oldest dropped beyond kCapacity.
    static std::string prepend(const std::string& text, const Record& record);
    /// The "dump-mistakes" line of the K-th record (1 is the newest):
    /// "mistake K variant=ID draw=D bet=B dealt=C1,..,C5 held=H best=H cost=X.XX".
    static std::string dumpLine(int k, const Record& r);
    /// Coins given away by all the records together.
    static double totalCost(const std::vector<Record>& records);
    /// Slots of a hold mask (bit i = slot i) as five '0'/'1'.
    static std::string slotsText(int mask);
    /// The mask of five '0'/'1' (0 for anything else).
    static int slotsMask(const std::string& slots);
};
