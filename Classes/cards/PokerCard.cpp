/*
 * Models a card as a sprite whose face, hold mark and wild mark follow its fields. Setting the
 * show flag only starts a flip; repeated updates then move a signed scale between -1 (back) and 1
 * (face), and the picture changes at 0. Loading from text skips the animation and puts the card
 * straight into its resting state. Textures come from the shared sprite-frame cache, which the
 * full constructor fills before looking up the back frame.
 */
#include "Classes/cards/PokerCard.h"

#include <cmath>

#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/rules/CardText.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// An empty name becomes null, so later code can test the pointer to learn whether a picture
// exists.
kv::String* makeName(const std::string& s) { return s.empty() ? nullptr : kv::String::create(s); }

// Falls back to the defaults so cards also work while no live record exists.
const Config& record() { return Config::current() ? *Config::current() : Config::defaults(); }
float cardWidth() { return record().getcardWidth(); }
float cardHeight() { return record().getcardHeight(); }

}  // namespace

PokerCard::PokerCard() {
    Sprite::init();
    flipStep = record().getcard_FlipSpeed();
}

PokerCard::PokerCard(kv::String* front, kv::String* back, kv::String* hold, kv::String* wild, int number, Suit suit,
                     bool wildTable, int cardIndex)
    : cardNumber(number), cardSuit(suit), isWild(wildTable), index(cardIndex) {
    swapName(frontTextureName, front);
    swapName(backTextureName, back);
    swapName(holdTextureName, hold);
    swapName(wildTextureName, wild);
    flipStep = record().getcard_FlipSpeed();

    const std::string plist = CardResources::resourceName("play_card_plist");
    // The atlas must be in the cache before the back frame is looked up below.
    if (!plist.empty())
        kv::SpriteFrameCache::shared().addSpriteFramesWithFile(plist, CardResources::resourceName("play_card_png"));
    kv::SpriteFrame* backFrame = kv::SpriteFrameCache::shared().findSpriteFrame(nameOf(backTextureName));
    if (backFrame)
        initWithSpriteFrame(backFrame);
    else
        Sprite::init();
    // Runs last because the marker is placed using the content size, which the sprite
    // initialisation above determines.
    updateWildMarker();
}

PokerCard::~PokerCard() {
    KV_SAFE_RELEASE_NULL(holdMarker);
    KV_SAFE_RELEASE_NULL(wildMarker);
    KV_SAFE_RELEASE_NULL(frontTextureName);
    KV_SAFE_RELEASE_NULL(backTextureName);
    KV_SAFE_RELEASE_NULL(holdTextureName);
    KV_SAFE_RELEASE_NULL(wildTextureName);
}

PokerCard* PokerCard::create(const std::string& front, const std::string& back, const std::string& hold,
                             const std::string& wild, int number, Suit suit, bool isWild, int index) {
    PokerCard* card =
        new PokerCard(makeName(front), makeName(back), makeName(hold), makeName(wild), number, suit, isWild, index);
    card->autorelease();
    return card;
}

std::string PokerCard::nameOf(const kv::String* s) { return s ? s->str() : std::string(); }

// Leaves the field holding its own reference to the new name, or null when none is given; the
// destructor releases it.
void PokerCard::swapName(kv::String*& field, kv::String* name) {
    if (field == name) return;
    if (name) name->retain();
    if (field) field->release();
    field = name;
}

void PokerCard::setFrontTextureName(kv::String* name) { swapName(frontTextureName, name); }
void PokerCard::setBackTextureName(kv::String* name) { swapName(backTextureName, name); }
void PokerCard::setHoldTextureName(kv::String* name) { swapName(holdTextureName, name); }
void PokerCard::setwildTextureName(kv::String* name) { swapName(wildTextureName, name); }

// The copy shares the name strings, each retained again, but builds its own markers. It is not
// autoreleased, so the caller must release it.
kv::Ref* PokerCard::copyWithZone(void*) {
    PokerCard* copy = new PokerCard(frontTextureName, backTextureName, holdTextureName, wildTextureName, cardNumber,
                                    cardSuit, isWild, index);
    copy->isDeal = isDeal;
    copy->isShow = isShow;
    copy->flipScale = flipScale;
    copy->flipStep = flipStep;
    copy->flipping = flipping;
    copy->setScaleX(getScaleX());
    copy->changeTexture();
    // Goes through the setter, not the field, so that a held copy gets a marker of its own.
    copy->setIsHold(isHold);
    return copy;
}

void PokerCard::update(float) {
    if (flipping) cardFlip();
}

void PokerCard::setIsShow(bool show) {
    isShow = show;
    // Only a card at rest on the opposite side needs starting. In mid-flip flipping is already
    // true, and cardFlip reads isShow at each step, so the turn simply reverses.
    if ((show && flipScale == -1.0f) || (!show && flipScale == 1.0f)) flipping = true;
}

void PokerCard::setIsHold(bool hold) {
    if (hold == isHold) return;
    isHold = hold;
    if (hold) {
        // The marker is made on the first hold and retained, so it outlives its removal from the
        // card and later holds reuse it.
        if (!holdMarker && holdTextureName) {
            holdMarker = kv::Sprite::createWithSpriteFrameName(holdTextureName->str());
            if (holdMarker) holdMarker->retain();
        }
        if (holdMarker && !holdMarker->getParent()) {
            const kv::Size size = getContentSize();
            holdMarker->setPosition(kv::Vec2(size.width / 2, size.height / 2));
            holdMarker->setVisible(true);
            addChild(holdMarker);
        }
    } else if (holdMarker && holdMarker->getParent()) {
        holdMarker->removeFromParentAndCleanup(false);
    }
}

void PokerCard::updateWildMarker() {
    // All three conditions are needed: the card belongs to a wild table, is a deuce and has a
    // marker name.
    const bool wildDeuce = isWild && cardNumber == 2 && wildTextureName;
    if (wildDeuce && !wildMarker) {
        wildMarker = kv::Sprite::createWithSpriteFrameName(wildTextureName->str());
        if (!wildMarker) return;
        wildMarker->retain();
        const kv::Size card = getContentSize();
        // With a card 75 wide and a marker 30 wide, x is 75 - 10 = 65.
        wildMarker->setPosition(kv::Vec2(card.width - wildMarker->getContentSize().width / 3, card.height * 0.25f));
        addChild(wildMarker, 1);
    }
    // A card that stops being a wild deuce, for instance after a load, hides its marker and keeps
    // it for later.
    if (wildMarker) wildMarker->setVisible(wildDeuce);
}

void PokerCard::cardFlip() {
    // With a step of 0.3, turning face up runs -1, -0.7, -0.4, 0, 0.3, 0.6, 0.9, 1: seven updates.
    flipScale += isShow ? flipStep : -flipStep;
    // Snaps to exactly 0 near the edge, since the picture change below tests for equality. The
    // comparison is strict so that the next step, 0.3, is not pulled back to 0.
    if (std::fabs(flipScale) < flipStep) flipScale = 0.0f;
    if (flipScale == 0.0f) changeTexture();
    if (flipScale > 1.0f) flipScale = 1.0f;
    if (flipScale < -1.0f) flipScale = -1.0f;
    // Exact comparison works here because the clamps above assign exactly 1 or -1.
    if ((isShow && flipScale == 1.0f) || (!isShow && flipScale == -1.0f)) flipping = false;
    // The sign only records the side; the drawn width uses the magnitude, so the picture is not
    // mirrored.
    setScaleX(std::fabs(flipScale));
}

void PokerCard::changeTexture() {
    // nameOf returns a temporary, whose life this const reference extends to the end of the
    // function.
    const std::string& name = nameOf(isShow ? frontTextureName : backTextureName);
    if (name.empty()) return;
    kv::SpriteFrame* frame = kv::SpriteFrameCache::shared().findSpriteFrame(name);
    // Skips setting a frame that is already shown, as draw comes here repeatedly for a resting
    // card.
    if (frame && frame != getSpriteFrame()) setSpriteFrame(frame);
}

void PokerCard::draw(float) {
    // During a flip isShow already names the target side, so refreshing now would reveal it before
    // the card is edge-on.
    if (!flipping) changeTexture();
}

float PokerCard::left() const { return getPosition().x - cardWidth() / 2; }
float PokerCard::right() const { return getPosition().x + cardWidth() / 2; }
float PokerCard::top() const { return getPosition().y + cardHeight() / 2; }
float PokerCard::bottom() const { return getPosition().y - cardHeight() / 2; }

// Points on the border miss: a card 75 wide at x = 100 spans 62.5 to 137.5, and x = 137.5 is
// outside.
bool PokerCard::isCollision(const kv::Vec2& p) const {
    return left() < p.x && p.x < right() && bottom() < p.y && p.y < top();
}

bool PokerCard::handleInput(kv::Ref*) { return false; }

kv::String* PokerCard::toString() const {
    const CardText t{static_cast<int>(cardSuit), cardNumber, isShow, isHold, isDeal, isWild, index};
    return kv::String::create(t.toString());
}

kv::Array* PokerCard::componentByChar(const std::string& text, char separator) {
    return Config::componentByChar(text, separator);
}

bool PokerCard::equels(const std::string& text) const {
    // The flags are filled with false as placeholders because the comparison ignores them.
    const CardText self{static_cast<int>(cardSuit), cardNumber, false, false, false, false, index};
    return self.sameCard(text);
}

bool PokerCard::load(const std::string& text) {
    CardText t;
    // Parses into a local first, so a rejected text leaves the card untouched.
    if (!CardText::parse(text, t)) return false;
    cardSuit = static_cast<Suit>(t.suit);
    cardNumber = t.number;
    // Restored cards rest on their side: no flip runs, and the next turn starts from here.
    isShow = t.show;
    flipping = false;
    flipScale = t.show ? 1.0f : -1.0f;
    setScaleX(1.0f);
    changeTexture();
    // Uses the setter so the marker is added or removed along with the flag.
    setIsHold(t.hold);
    setIsDeal(t.deal);
    isWild = t.wild;
    // Must follow the assignments of both cardNumber and isWild, which decide whether the marker
    // shows.
    updateWildMarker();
    index = t.index;
    return true;
}
