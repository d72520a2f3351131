#pragma once
#include <array>
#include <memory>
#include <string>

#include "Classes/cards/rules/CardValue.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace kv {
class Array;
class Label;
class LayerColor;
class Node;
}  // namespace kv
class AsyncDrawTables;
struct HoldAnalysis;

/// The table's coach: values every hold of each dealt hand exactly, marks the best hold on the
/// cards while the hint is on, says on the message strip what a worse draw cost, and adds each
/// settled round to the player's score (PlayScore). Made by the play table when it opens, which
/// starts building the variant's strategy tables on a worker thread; destroyed with the table,
/// which frees them. Its marks and its note are children of the table (not owned). Valuing a hand
/// takes a few microseconds once the tables are built, so the deal and the holds never wait; a
/// hand dealt before they are ready is valued as soon as they are.
class TableCoach {
public:
    /// `table` gets the marks and the note; `maxBet` is the stake of the jackpot.
    TableCoach(kv::Node* table, int variant, int maxBet);
    ~TableCoach();
    TableCoach(const TableCoach&) = delete;
    TableCoach& operator=(const TableCoach&) = delete;

    /// Every frame. `holding`: the dealt hand waits for the draw (`hand`, five cards in slot
    /// order, staked at `bet`); `cardCentres` the centres of the five slots; `hintOn` the setting.
    void update(float dt, bool holding, kv::Array* hand, int bet, const std::array<kv::Vec2, 5>& cardCentres,
                bool hintOn);
    /// The player draws holding the slots of `heldMask` (bit i = slot i). With the hint on, a hold
    /// worth less than the best puts its cost on the message strip.
    void onDraw(kv::Array* hand, int heldMask, int bet, bool hintOn);
    /// A new deal begins: the note goes.
    void onDeal();
    /// A settled round reaches the statistics: adds it to today's (restarted when `newDay`) and
    /// the all-time score.
    void recordRound(bool newDay, int bet, int win);

    /// True once the strategy tables are built.
    bool tablesReady() const;
    /// Mask of the best hold of the hand now held, -1 while it is not valued.
    int bestMask() const { return m_valued ? m_best : -1; }
    /// The note on the message strip ("" when hidden).
    std::string noteText() const;

private:
    bool value(const Hand& h, int bet);
    /// Scores the drawn hold against the analysis of its hand.
    void scoreDraw();
    void showNote(const std::string& text);
    void hideMarks();

    kv::Node* m_table;
    int m_variant;
    int m_maxBet;
    std::unique_ptr<AsyncDrawTables> m_tables;
    std::unique_ptr<HoldAnalysis> m_analysis;
    Hand m_hand{};
    int m_bet = 0;
    bool m_valued = false;
    int m_best = 0;
    // The round drawn and not yet recorded.
    bool m_drawn = false;
    bool m_drawValued = false;
    Hand m_drawHand{};
    int m_drawMask = 0;
    int m_drawBet = 0;
    double m_chosen = 0;
    double m_bestValue = 0;
    bool m_perfect = false;
    bool m_hintShown = false;  // the hint marked the best hold in this round
    // Nodes on the table.
    std::array<kv::LayerColor*, 5> m_marks{};
    kv::Size m_cardSize{75, 114};
    kv::LayerColor* m_noteBack = nullptr;
    kv::Label* m_note = nullptr;
    float m_noteTime = 0;
};
