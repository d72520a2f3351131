#pragma once

/// Where the table's round stands. The numbers are the ones the saved round stores.
enum class RoundState : int {
    Betting = 0,  ///< between rounds: bets may change, Deal deals five cards
    Dealt = 1,    ///< five cards dealt: holds may change, Deal draws the rest
    Drawn = 2,    ///< the draw is done: the hand is settled, then the table is betting again
};
