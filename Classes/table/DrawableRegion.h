#pragma once
// A table region that holds an ordered pile of cards and places them.
#include <string>

#include "Classes/table/CommonRegion.h"
#include "engine/base/Vec2.h"

namespace kv {
class Array;
class String;
}  // namespace kv
class PokerCard;

/// A rectangle with an ordered list of cards (the last one on top) and the point where it puts
/// them. It does not draw: it only positions card sprites that live on the table's card layer.
/// The card array is retained; the cards themselves belong to the table's deck.
class DrawableRegion : public CommonRegion {
public:
    /// `cards` may be null (a new empty array is made). The two limits are stored only.
    DrawableRegion(kv::Array* cards, int type, float left, float right, float rightLimit, float top, float bottom,
                   float bottomLimit);
    ~DrawableRegion() override;

    /// Recomputes the dirty flag and returns it.
    virtual bool getisDirty();
    virtual void setisDirty(bool dirty);
    /// Puts the cards on screen; nothing in the base class.
    virtual void layout();

    /// Appends the card unless the region already holds it; marks the region dirty. No layout.
    virtual void addCard(PokerCard* card);
    /// addCard for each card of the array, in order.
    virtual void addCards(kv::Array* cards);
    /// Removes the card when held here; lays out the rest when cards remain.
    virtual void removeCard(PokerCard* card);
    /// Passes the frame time to every card (their flips).
    virtual void update(float dt);
    /// The card texts joined by "," (empty text for an empty region), autoreleased.
    kv::String* toString() const;
    /// Rebuilds the region from card texts: each piece takes its card from `deck` (searched from
    /// the last card), which takes the piece's flags. Unmatched pieces are skipped. Returns true.
    bool load(kv::Array* deck, const std::string& text);

    kv::Array* getCards() const { return cards; }
    bool containsCard(PokerCard* card) const;
    unsigned cardCount() const;
    PokerCard* lastCard() const;
    PokerCard* firstCard() const;
    const kv::Vec2& getCardPosition() const { return position; }
    int getType() const { return type; }

protected:
    bool checkDirty() const;
    /// Empties the list without touching the cards.
    void clearCards();

    int bottomLimit = 0;
    kv::Array* cards = nullptr;
    int type = 0;
    kv::Vec2 position;
    int unusedZero = 0;
    int rightLimit = 0;
    bool dirty = false;
};
