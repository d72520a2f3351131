#pragma once
// The practice table: the hands it deals again, one by one.
#include <string>
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/table/round/MistakeLog.h"

/// The hands a practice table deals again, one by one: the mistake log's records in the order
/// given, from `at` on. The table of a practice session plays on a store of its own
/// (PracticeRoundStore), so nothing it does reaches the game's state.
struct TablePractice {
    std::vector<MistakeLog::Record> hands;
    size_t at = 0;         ///< the hand on the table (or the next one to deal)
    bool dealt = false;    ///< the hand at `at` has been dealt once already
    int startCredits = 0;  ///< the balance shown, never moved

    const MistakeLog::Record& current() const { return hands[at]; }
    /// The cards of the hand at `at`, in slot order; false when a card does not read.
    bool cards(Hand& out) const;
    /// The place after `at`, round to the first after the last.
    size_t next() const { return hands.empty() ? 0 : (at + 1) % hands.size(); }
    /// "PRACTICE · HAND 2 OF 12".
    std::string caption() const;
};
