#pragma once
// The table's coach: exact hold values, the hint on the cards, the player's score and the mistake log.
#include <array>
#include <memory>
#include <string>

#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/DrawRule.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace kv {
class Array;
class Label;
class LayerColor;
class Node;
}  // namespace kv
class AsyncDrawTables;
class TableValuesPanel;
namespace kv {
class MenuItemSprite;
}
struct HoldAnalysis;

/// The table's coach: values every hold of each dealt hand exactly under the draw the table
/// deals with, marks the best hold on the cards while the hint is on, says on the message strip
/// what a worse draw cost, adds each settled round to the player's score (PlayScore) and each
/// worse draw to the mistake log (MistakeLog). Made by the play table when it opens, which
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
    /// the all-time score, and a hold worth less than the best one to the mistake log.
    void recordRound(bool newDay, int bet, int win);

    /// Shows or hides the hold values panel (key V, the VALUES button); only while a dealt hand
    /// waits for the draw. Once on, it shows again after each deal until turned off.
    void toggleValues();
    /// A practice table: values every hand under `draw` whatever the option says, and shows the
    /// values panel after each deal.
    void practise(DrawRule draw);

    /// True while the panel is on the table.
    bool valuesShown() const;
    /// The hands of the round on the table: the values panel shows values for all of them.
    void setHands(int hands) { m_hands = hands; }
    /// Rank (0 = best) of the hold the panel marks as the player's; -1 while hidden.
    int valuesMarkedRank() const;
    /// The 32 holds of the hand on the table, best first, as kestravane-analyze --hand prints
    /// them ("" when no hand waits for the draw).
    std::string valueLines();

    /// True once the strategy tables are built.
    bool tablesReady() const;
    /// Mask of the best hold of the hand now held, -1 while it is not valued.
    int bestMask() const { return m_valued ? m_best : -1; }
    /// The note on the message strip ("" when hidden).
    std::string noteText() const;
    /// The hint's line naming the strategy chart's rule that decides the hand ("Rule 7: 4 to a
    /// flush"); "" while hidden.
    std::string ruleText() const;

private:
    bool value(const Hand& h, int bet);
    /// Scores the drawn hold against the analysis of its hand.
    void scoreDraw();
    /// Adds the round drawn to the mistake log.
    void logMistake();
    void showNote(const std::string& text);
    /// Puts the note on the hold buttons' row under cards centred at height `cardsCentreY`.
    void placeNote(float cardsCentreY);
    void hideMarks();

    kv::Node* m_table;
    int m_hands = 1;
    int m_valuesHands = 1;
    int m_variant;
    int m_maxBet;
    DrawRule m_draw = DrawRule::Table;          // the table's draw, as last read
    DrawRule m_analysedDraw = DrawRule::Table;  // the draw m_analysis was made under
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
    int m_drawBest = 0;
    DrawRule m_drawDraw = DrawRule::Table;
    // The values panel.
    std::unique_ptr<TableValuesPanel> m_values;
    kv::MenuItemSprite* m_valuesButton = nullptr;
    bool m_valuesOn = false;
    bool m_drawFixed = false;  // a practice table: m_draw stays as practise() set it
    bool m_holding = false;
    int m_valuesShown = -1;  // the hold marked on the panel, -1: fill it again
    Hand m_liveHand{};       // the hand waiting for the draw, valued or not
    int m_liveBet = 0;
    // Nodes on the table.
    std::array<kv::LayerColor*, 5> m_marks{};
    kv::Size m_cardSize;  // the record's card, scaled
    kv::LayerColor* m_noteBack = nullptr;
    kv::Label* m_note = nullptr;
    kv::LayerColor* m_ruleBack = nullptr;
    kv::Label* m_rule = nullptr;
    std::string m_ruleText;  ///< the rule of the hand valued last
    float m_noteTime = 0;
};
