#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/DrawRule.h"
#include "Classes/table/round/RoundSnapshot.h"
#include "Classes/table/round/RoundState.h"

struct RoundStore;
struct VariantRules;

/// Why a verb changed nothing.
enum class RoundRefusal {
    None,         ///< the verb was applied
    WrongPhase,   ///< not possible in the round's phase
    Dealing,      ///< the deal or draw animation is still running
    Credits,      ///< the credits do not cover the stake or the step
    CreditsFull,  ///< a win at this stake would not fit in the balance
    NoStep,       ///< the bet is already at that end of the ladder
    NoCard,       ///< the slot has no card to hold or turn over
    Unknown,      ///< the table's variant has no rules row
};

/// A short name of a refusal, for logs and scripts.
const char* roundRefusalName(RoundRefusal r);

/// One card of the table's deck with the flags the saved round records.
struct RoundCard {
    CardValue value;
    int index = 0;  ///< 13 * suit + number - 1: the card's place in the deck's creation order
    bool show = false;
    bool hold = false;
    bool deal = false;
    bool wild = false;

    /// The card text "suit_number_show_hold_deal_wild_index".
    std::string text() const;
};

/// One hand of the round: the card index in each of the five slots (-1 for an empty slot).
/// A card chosen by the deal or draw and not turned over yet already stands in its slot, with
/// its show flag off. A slot's hold is its card's hold flag.
struct RoundHand {
    std::array<int, 5> cards{{-1, -1, -1, -1, -1}};
};

/// What settlement did, for the table to show.
struct RoundSettlement {
    int code = 0;             ///< the variant's result code of the final hand
    int win = 0;              ///< coins credited
    int caption = -1;         ///< message strip caption, -1 to leave it
    bool jackpot = false;     ///< royal flush at the maximum bet
    bool royal = false;       ///< royal flush below the maximum bet
    bool newDay = false;      ///< the statistics started a new day
    int levelReached = 0;     ///< the new level when the player went up, else 0
    int unlockedVariant = 0;  ///< a variant opened by the level and not open before, else 0
};

/// The round of one table, as plain values: the variant's rules row, the stake, the ladder
/// position, the phase, the deck with its card flags, the hands and their holds, the draw and the
/// settlement. Its verbs are the only code that moves credits or changes the round: each one
/// either applies its whole change to the store at once — credits, counters and the saved round
/// text — or refuses and changes nothing. The table's scene shows what the round says.
///
/// One hand today; `hands()` is a list so that a round can hold several.
class TableRound {
public:
    struct Setup {
        /// The configured maximum bet: the ladder's top rung and the jackpot stake.
        int maxBet = 0;
        /// Experience needed to leave a level (-1 at the last level).
        std::function<int(int level)> levelThreshold;
        /// Called by settlement with (new day, bet, win) to add the round to the player's score.
        std::function<void(bool, int, int)> playScore;
        /// The casino draw: replacements come only from cards not dealt this round. Off: the
        /// table's draw, every card not held (a discard can come back).
        bool casinoDraw = false;
    };

    /// A round of `variant` (an unknown id plays by the Jacks or Better row and never writes the
    /// store), in Betting at the variant's lowest bet, the deck in creation order.
    TableRound(int variant, RoundStore& store, Setup setup);

    // --- verbs -------------------------------------------------------------------------------
    /// Bet One: a new stake starts the ladder over; a placed stake moves one rung up, wrapping
    /// from the top to the bottom and giving the difference back.
    RoundRefusal betOne();
    /// Bet Max: the whole maximum bet staked.
    RoundRefusal betMax();
    /// One rung up (+1) or down (-1) from the bet on show, never past either end; a placed stake
    /// moves by the difference.
    RoundRefusal betStep(int direction);
    /// Deal: in Betting takes the stake (unless placed) and chooses five new cards; in the pause
    /// before the presentation takes the next round's stake early. In Dealt it draws (draw()).
    RoundRefusal deal();
    /// Draws replacements for every slot not held (Dealt, not dealing).
    RoundRefusal draw();
    /// Toggles the hold of slot 1 … 5 (Dealt; a slot whose card is not turned over yet stays
    /// unheld). Marks the holds as touched either way.
    RoundRefusal hold(int slot);
    /// Sets the holds to `mask` (bit k-1 = slot k) and disarms the advisor: the advisor's holds.
    RoundRefusal setHolds(int mask);
    /// The advisor's holds of the dealt hand (setHolds of the rules' advice).
    RoundRefusal autoHold();
    /// The animation turned slot 1 … 5's chosen card face up. Nothing is written for it: the
    /// face-up flag goes to the store with the round's next change.
    RoundRefusal turnOver(int slot);
    /// The animation is over: every chosen card is face up, the round holds or waits to settle.
    RoundRefusal finishDeal();
    /// Settles the drawn hand once: pay, experience, royal counters, statistics, high score,
    /// level and unlock, the recall record and the play score.
    RoundRefusal settle(RoundSettlement* out = nullptr);
    /// The statistics step of settlement on its own: plays and net coins of the day (restarted on
    /// a new day) and of all time, the play score, the high score and the day's clock, for the
    /// round's bet and win. Moves no credit.
    void updateStatisticsValue();
    /// The level step of settlement on its own: experience above the level's threshold raises the
    /// level by one and opens the variant of the new level; `out` learns what happened.
    void judgeIntoNextLevel(RoundSettlement* out = nullptr);
    /// The presentation is over: the table is betting again (the last hand stays on show).
    RoundRefusal finishRound();
    /// Restores the variant's saved round from the store.
    void restore();
    /// Starts afresh (Betting at the lowest bet, the deck in creation order) and takes the round
    /// of a saved round text: what can be trusted of it, nothing of a text the table never wrote.
    /// Moves no credit and writes nothing.
    void restoreFrom(const std::string& text);
    /// Writes the stored round text when the store holds another one.
    void save();

    // --- reading --------------------------------------------------------------------------------
    int variantId() const { return gameLevel; }
    const VariantRules& rules() const { return *m_rules; }
    RoundState phase() const { return roundState; }
    int getCurBet() const { return curBet; }
    int getCurWin() const { return curWin; }
    bool getIsBetPlaced() const { return isBetPlaced; }
    bool getIsDealing() const { return isDealing; }
    bool getIsSettled() const { return isSettled; }
    bool getIsPreparedDeal() const { return isPreparedDeal; }
    bool getIsHoldTouched() const { return isHoldTouched; }
    bool getIsAutoHoldArmed() const { return isAutoHoldArmed; }
    int reserved(int i) const;
    /// The coins of the stake on the table (the bet when placed, else 0).
    int stakeOnTable() const { return isBetPlaced ? curBet : 0; }
    int credits() const;
    /// The deck in its order (card indices) and the flags of every card by index.
    const std::vector<int>& deckOrder() const { return m_order; }
    const RoundCard& card(int index) const { return m_cards[size_t(index)]; }
    const std::vector<RoundHand>& hands() const { return m_hands; }
    /// The card index in slot 1 … 5 of the first hand, -1 when empty.
    int slotCard(int slot) const;
    bool slotHeld(int slot) const;
    /// Bit k-1 set for every held slot k.
    int holdMask() const;
    /// The five cards of the first hand when all are there.
    bool handValues(Hand& out) const;
    /// The round as the saved round text, exactly as the table writes it.
    std::string toText() const;
    /// The round as the saved round's plain values (toText() is its text form).
    RoundSnapshot snapshot() const;
    /// The text the store keeps: a round waiting for its presentation is stored as the Betting
    /// round it becomes (it is already paid and counted).
    std::string storedText() const;
    /// Whether the ladder's Bet One / Bet Max steps are affordable now (Betting only).
    bool betOneAllowed() const;
    bool betMaxAllowed() const;
    /// The rung betStep(direction) moves to, -1 past either end of the ladder.
    int betStepTarget(int direction) const;
    /// Whether Deal is usable now (the rule of the Deal button).
    bool dealAllowed() const;
    /// The largest win a stake of `bet` can bring.
    int maxWinAt(int bet) const;

    bool casinoDraw() const { return m_setup.casinoDraw; }
    void setCasinoDraw(bool on) { m_setup.casinoDraw = on; }
    DrawRule drawRule() const { return m_setup.casinoDraw ? DrawRule::Casino : DrawRule::Table; }
    /// Puts `card` in place of the card chosen for `slot` while the deal or draw that chose it
    /// still runs and the card is not turned over: a prepared practice deal. False otherwise.
    bool replaceChosen(int slot, CardValue card);

private:
    /// Whether a card may be picked as a replacement by the draw in use: the table's draw takes
    /// every card not dealt into the hand now (discards are back among them); the casino draw
    /// also skips the cards dealt earlier in this round.
    bool drawable(int index) const;
    /// A random card that `drawable` allows (prepared set first in the prepared-deal mode); -1
    /// when none is left.
    int pickCard();
    /// Chooses cards for every empty slot of the first hand.
    void chooseCards();
    /// Returns every card to the stock (all flags off) and clears the hand.
    void clearTable();
    void shuffle();
    void takeStake();
    /// The end of a deal or draw: cards for the empty slots, the stake unless placed, the store.
    RoundRefusal dealCards();
    void reset();
    /// Why no bet may change now (None when one may).
    RoundRefusal bettingRefusal() const;
    /// Stakes `bet`, leaving `creditsAfter` in the store, unless that does not fit in the balance.
    RoundRefusal placeBet(int bet, long long creditsAfter, bool freshReserved);
    void updateStatisticsValue(bool newDay, long now);
    void restoreAsBetting(int bet, bool placed);

    int gameLevel;
    const VariantRules* m_rules;
    bool m_known;
    RoundStore& m_store;
    Setup m_setup;

    std::array<RoundCard, 52> m_cards{};
    std::vector<int> m_order;
    std::vector<RoundHand> m_hands;
    std::vector<int> m_prepared;              // card indices of the prepared set
    std::array<bool, 52> m_dealtThisRound{};  // every card dealt since the round's deal

    // The round's fields under the table's names.
    RoundState roundState = RoundState::Betting;
    int curBet = 0;
    int curWin = 0;
    bool isBetPlaced = false;
    bool isDealing = false;
    bool isSettled = false;
    bool isPreparedDeal = false;
    bool isHoldTouched = false;
    bool isAutoHoldArmed = true;
    int reserved1 = 0;
    int reserved2 = 0;
    int reserved3 = 0;
    int reserved4 = 0;
};
