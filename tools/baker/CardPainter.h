#pragma once
// The painter of the card sheet: faces, backs, the hold tab, the wild badge and the win highlight.
#include "tools/baker/Atlas.h"

/// Draws the card sheet: 52 faces, 26 four-colour faces (clubs, diamonds), four backs, the hold tab, the wild badge and
/// the win highlight.
class CardPainter {
public:
    static constexpr int W = 75, H = 114;
    /// A card face; suit 0 heart, 1 spade, 2 club, 3 diamond; number 1 … 13. With `fourColour`
    /// clubs are green and diamonds blue (the faces "poker_card_club01_four.png" … of the sheet).
    static CanvasPtr face(int suit, int number, double scale = 1.0, bool fourColour = false);
    /// Back design 0 … 3 (poker_card_back, back1, back2, back3).
    static CanvasPtr back(int design, double scale = 1.0);
    /// Fills `atlas` and registers the card keys.
    static void paint(Atlas& atlas);
};
