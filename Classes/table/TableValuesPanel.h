#pragma once
// The hold values panel over the table's paytable.
#include <array>
#include <string>

#include "Classes/cards/rules/CardValue.h"

namespace kv {
class Label;
class LayerColor;
class Node;
}  // namespace kv
struct HoldAnalysis;

/// The hold values panel over the table's paytable: the 32 holds of the dealt hand, best first,
/// in two columns of sixteen, each with its value in coins at the bet on the table and what it
/// gives away against the best hold ("best" for every hold worth as much); a bar marks the hold
/// the player has now. Its nodes are children of the table (not owned); the coach fills it.
class TableValuesPanel {
public:
    explicit TableValuesPanel(kv::Node* table);

    /// Shows the holds of `a` (of `hand`, staked at `bet`) with `heldMask` marked.
    /// With `hands` above one every value and difference is for the whole round (the value of one
    /// hand times the hands: the best hold is the same for each), and the title says so.
    void show(const HoldAnalysis& a, const Hand& hand, int bet, int heldMask, int hands = 1);
    void hide();
    bool isShown() const;
    /// The marked hold's rank, 0 = the best (-1 while hidden).
    int markedRank() const { return m_marked; }

    /// "K♠ K♦", or "draw five" for no card.
    static std::string holdName(const Hand& hand, int mask);

private:
    struct Row {
        kv::Label* hold = nullptr;
        kv::Label* value = nullptr;
        kv::Label* diff = nullptr;
    };
    kv::LayerColor* m_panel = nullptr;
    // the panel's rows (first centre, step) and columns (first left edge, step), in its space
    float m_firstRowY = 0, m_rowStep = 0, m_columnX = 0, m_columnStep = 0;
    kv::Label* m_title = nullptr;
    kv::LayerColor* m_bar = nullptr;
    std::array<Row, 32> m_rows{};
    int m_marked = -1;
};
