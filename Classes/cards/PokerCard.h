#pragma once
// One playing card of the table: its suit and number, round flags, and the sprite that shows it.
#include <string>

#include "Classes/cards/rules/CardValue.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"

namespace kv {
class Array;
class String;
}  // namespace kv

/// A playing card and its picture: a sprite that shows the face or the back, turns between them
/// frame by frame, and carries a hold marker while held and, on a wild table, a wild marker on
/// every deuce. The table creates its 52 cards once and keeps them (retained in its deck) for its
/// whole life; the markers are children of the card, retained by it and made at most once. The
/// card regions holding a card call its update once per frame, which advances a running flip.
class PokerCard : public kv::Sprite {
public:
    /// An empty card (ace of hearts, no pictures); used by copying.
    PokerCard();
    /// A face-down card: loads the card atlas, shows the back frame, and gives a wild-flagged
    /// deuce its wild marker. The four names are sprite-frame names ("" = none).
    PokerCard(kv::String* front, kv::String* back, kv::String* hold, kv::String* wild, int number, Suit suit,
              bool isWild, int index);
    ~PokerCard() override;
    /// An autoreleased card, as the constructor.
    static PokerCard* create(const std::string& front, const std::string& back, const std::string& hold,
                             const std::string& wild, int number, Suit suit, bool isWild, int index);

    /// Advances a running flip by one step (the time is ignored: flips are frame-counted).
    void update(float dt) override;
    /// A new card (one reference owned by the caller) with every field of this one.
    virtual kv::Ref* copyWithZone(void* zone);

    virtual int getCardNumber() const { return cardNumber; }
    virtual void setCardNumber(int number) { cardNumber = number; }
    virtual Suit getCardSuit() const { return cardSuit; }
    virtual void setCardSuit(Suit suit) { cardSuit = suit; }
    /// In the player's hand.
    virtual bool getIsDeal() const { return isDeal; }
    virtual void setIsDeal(bool deal) { isDeal = deal; }
    virtual bool getIsHold() const { return isHold; }
    /// Shows (making it on first use) or removes the hold marker; no change, no effect.
    virtual void setIsHold(bool hold);
    /// Face up.
    virtual bool getIsShow() const { return isShow; }
    /// Stores the flag and starts the flip when the card rests on the side it is leaving; during a
    /// flip it only turns the flip's direction.
    virtual void setIsShow(bool show);
    /// The card belongs to a deuces-wild table (every card of it, not only the deuces).
    virtual bool getIsWild() const { return isWild; }
    /// Place in the deck's creation order, 0..51.
    virtual int getIndex() const { return index; }
    virtual void setIndex(int i) { index = i; }
    virtual kv::String* getFrontTextureName() const { return frontTextureName; }
    virtual void setFrontTextureName(kv::String* name);
    virtual kv::String* getBackTextureName() const { return backTextureName; }
    virtual void setBackTextureName(kv::String* name);
    virtual kv::String* getHoldTextureName() const { return holdTextureName; }
    virtual void setHoldTextureName(kv::String* name);
    virtual kv::String* getwildTextureName() const { return wildTextureName; }
    virtual void setwildTextureName(kv::String* name);

    /// One step of the flip: the scale moves by flipStep towards the target side, the picture
    /// changes while the card is edge-on (scale 0), the flip ends at +1 (face) or -1 (back).
    void cardFlip();
    /// Shows the face frame when face up, else the back frame (frames from the sprite-frame cache).
    void changeTexture();
    /// Per-frame refresh by the table: a card at rest shows the picture that matches is show.
    using kv::Sprite::draw;
    void draw(float dt);
    /// The card's box around its position, from the configured card size (75 x 114).
    float left() const;
    float right() const;
    float top() const;
    float bottom() const;
    /// True when the point lies strictly inside the card's box.
    bool isCollision(const kv::Vec2& point) const;
    /// Cards take no input: false.
    bool handleInput(kv::Ref* sender);

    /// The text form "suit_number_show_hold_deal_wild_index" (autoreleased).
    kv::String* toString() const;
    /// Splits text at every separator (Config::componentByChar).
    static kv::Array* componentByChar(const std::string& text, char separator);
    /// True when the text form names this card's suit, number and index (flags ignored).
    bool equels(const std::string& text) const;
    /// Takes suit, number, flags and index from a text form without animating. False, and the
    /// card unchanged, unless the text is a whole, valid card (seven numeric pieces, suit 0..3,
    /// number 1..13, flags 0/1, index 0..51).
    bool load(const std::string& text);

    /// The card as the hand rules see it.
    CardValue value() const { return CardValue{cardNumber, static_cast<int>(cardSuit)}; }
    bool isFlipping() const { return flipping; }
    float getFlipScale() const { return flipScale; }
    kv::Sprite* getHoldMarker() const { return holdMarker; }
    kv::Sprite* getWildMarker() const { return wildMarker; }

protected:
    // Gives a wild-flagged deuce its wild marker (once) and shows it only while the card is one.
    void updateWildMarker();
    static void swapName(kv::String*& field, kv::String* name);
    static std::string nameOf(const kv::String* s);

    bool flipping = false;
    kv::Sprite* holdMarker = nullptr;
    kv::Sprite* wildMarker = nullptr;
    float flipScale = -1.0f;
    float flipStep = 0;  ///< the record's flip speed, set by the constructors
    int cardNumber = 1;
    Suit cardSuit = SuitHeart;
    bool isDeal = false;
    bool isHold = false;
    bool isShow = false;
    bool isWild = false;
    int index = 0;
    kv::String* frontTextureName = nullptr;
    kv::String* backTextureName = nullptr;
    kv::String* holdTextureName = nullptr;
    kv::String* wildTextureName = nullptr;
};
