#pragma once

namespace kv {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace kv
class GameStates;

/// The first-time player's walk through one round: a bobbing arrow over the button to press
/// next — Bet One, Deal, (holds chosen) Deal again to draw, then Paytable. Only the table whose
/// rules row hosts the tutorial moves the steps; the progress lives in the game state store
/// (tutorial flag and step), so it survives leaving the table and restarting the game.
///
/// Steps: 1 place a bet (arrow over Bet One), 2 deal (Deal), 3 choose holds (no arrow), 4 draw
/// (Deal), 5 look at the paytable (Paytable); 6 is the end and clears the tutorial flag.
class TableTutorial {
public:
    /// `table` gets the arrow as a child; `hosted` says whether this table runs the tutorial.
    TableTutorial(kv::Node* table, bool hosted);
    ~TableTutorial();
    TableTutorial(const TableTutorial&) = delete;
    TableTutorial& operator=(const TableTutorial&) = delete;

    /// The buttons the arrow points at (they are made after the tutorial).
    void setButtons(kv::MenuItemSprite* betOne, kv::MenuItemSprite* deal, kv::MenuItemSprite* payTable);

    /// Every frame: puts the arrow over the current step's button when it is not showing.
    void refresh();
    /// Bet One or Bet Max pressed.
    void betPressed();
    /// Deal pressed (whatever it then does): the arrow goes.
    void dealPressed();
    /// A Deal press in Betting that deals: leaves step 1 (no bet placed) or 2 (bet placed).
    void dealStarted(bool betPlaced);
    /// A hold button pressed.
    void holdPressed();
    /// The round reached its draw.
    void roundDrawn();
    /// Paytable pressed: the last step, and the end of the tutorial.
    void payTablePressed();

    /// Puts the arrow on the table for `step` (over its button).
    void show(int step);
    /// Takes the arrow off.
    void stop();

    kv::Sprite* arrow() const { return tipArrow; }
    bool showing() const { return isTipShowing; }

private:
    GameStates* states() const;

    kv::Node* m_table;  // not retained: the table owns the tutorial
    bool m_hosted;
    kv::MenuItemSprite* m_betOne = nullptr;
    kv::MenuItemSprite* m_deal = nullptr;
    kv::MenuItemSprite* m_payTable = nullptr;
    kv::Sprite* tipArrow = nullptr;  // made on first use, retained
    bool isTipShowing = false;
};
