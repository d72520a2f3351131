#pragma once
// The saved round of a table as plain values, and its one-line text form.
#include <optional>
#include <string>
#include <vector>

/// The saved round of one table as plain values, and its one-line text form:
/// 18 fields each ended by ";" — the 52 deck cards, the cards of slots 1 to 5 (card texts
/// joined by ","), then curBet, curWin, roundState, isDealing, isPreparedDeal, reserved1,
/// reserved3, reserved2, reserved4, isBetPlaced, isAutoHoldArmed, isHoldTouched as "%d".
///
/// `parse` never trusts the text: it tells apart a snapshot the table could have written
/// (`wellFormed`) from one whose bet and stake flag alone can still be used (`betUsable`).
struct ParsedSnapshot;

struct RoundSnapshot {
    std::vector<std::string> deck;      ///< field 0: card texts in deck order
    std::vector<std::string> slots[5];  ///< fields 1 … 5: card texts of each slot region
    int curBet = 0;
    int curWin = 0;
    int roundState = 0;
    bool isDealing = false;
    bool isPreparedDeal = false;
    int reserved1 = 0;
    int reserved3 = 0;
    int reserved2 = 0;
    int reserved4 = 0;
    bool isBetPlaced = false;
    bool isAutoHoldArmed = true;
    bool isHoldTouched = false;

    /// The text form (exactly as the table writes it).
    std::string toText() const;

    /// Reads `text`; nothing usable (all flags false) for text of 14 characters or fewer.
    /// `maxBet` bounds a believable bet (1 … maxBet).
    static struct ParsedSnapshot parse(const std::string& text, int maxBet);

    /// Splits at every `separator`: two in a row give an empty piece, a trailing one gives no
    /// trailing empty piece, empty text gives no pieces.
    static std::vector<std::string> split(const std::string& text, char separator);
    /// Reads a whole-text decimal integer (optional '-'); nothing for any other text.
    static std::optional<int> readInt(const std::string& text);
    /// Checks one card text "suit_number_show_hold_deal_wild_index"; gives the index 0 … 51
    /// when every piece is in range and the index matches suit and number.
    static std::optional<int> cardIndex(const std::string& cardText);
};

/// Outcome of reading a stored snapshot text.
struct ParsedSnapshot {
    RoundSnapshot snapshot;
    bool betUsable = false;     ///< curBet and isBetPlaced read cleanly
    bool wellFormed = false;    ///< every field as the table writes it, the deck a full 52-card set
    bool handComplete = false;  ///< wellFormed and every slot holds exactly one distinct card
};
