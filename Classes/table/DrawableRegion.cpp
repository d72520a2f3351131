/*
 * Keeps an ordered list of distinct cards and leaves their placing to layout, which subclasses may
 * override. Adding a card only sets the dirty flag, while removing and loading call layout
 * themselves when cards are left. toString and load are the two halves of saving a region as text.
 */
#include "Classes/table/DrawableRegion.h"

#include "Classes/cards/PokerCard.h"
#include "Classes/table/round/RoundSnapshot.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

// The two limits lose their fraction on the way to int, so 479.6 is kept as 479.
DrawableRegion::DrawableRegion(kv::Array* c, int t, float l, float r, float rLimit, float tp, float b, float bLimit)
    : CommonRegion(l, r, tp, b), bottomLimit(int(bLimit)), type(t), rightLimit(int(rLimit)) {
    cards = c ? c : kv::Array::create();
    // A created array is autoreleased and would go with the pool without this retain. An array
    // passed in is shared with the caller, not copied, and the destructor's release balances
    // either case.
    cards->retain();
}

DrawableRegion::~DrawableRegion() {
    if (cards) cards->release();
}

bool DrawableRegion::getisDirty() {
    if (dirty) dirty = checkDirty();
    return dirty;
}

void DrawableRegion::setisDirty(bool d) { dirty = d; }

bool DrawableRegion::checkDirty() const {
    // A card needs redrawing while it is being laid out after an add; the flag stays set until
    // someone clears it, since no card reports a pending redraw of its own.
    return dirty;
}

void DrawableRegion::layout() {}

bool DrawableRegion::containsCard(PokerCard* card) const { return card && cards->containsObject(card); }

unsigned DrawableRegion::cardCount() const { return cards->count(); }

PokerCard* DrawableRegion::lastCard() const {
    return cards->count() ? static_cast<PokerCard*>(cards->lastObject()) : nullptr;
}

PokerCard* DrawableRegion::firstCard() const {
    return cards->count() ? static_cast<PokerCard*>(cards->objectAtIndex(0)) : nullptr;
}

void DrawableRegion::addCard(PokerCard* card) {
    if (!card || cards->containsObject(card)) return;
    cards->addObject(card);
    dirty = true;
}

void DrawableRegion::addCards(kv::Array* list) {
    if (!list) return;
    for (unsigned i = 0; i < list->count(); ++i) addCard(static_cast<PokerCard*>(list->objectAtIndex(i)));
}

void DrawableRegion::removeCard(PokerCard* card) {
    if (card && cards->containsObject(card)) cards->removeObject(card);
    // Runs even when the card was not held here; an emptied region is not laid out.
    if (cards->count()) layout();
}

void DrawableRegion::clearCards() { cards->removeAllObjects(); }

void DrawableRegion::update(float dt) {
    for (unsigned i = 0; i < cards->count(); ++i) static_cast<PokerCard*>(cards->objectAtIndex(i))->update(dt);
}

kv::String* DrawableRegion::toString() const {
    std::string out;
    for (unsigned i = 0; i < cards->count(); ++i) {
        if (i) out += ',';
        out += static_cast<PokerCard*>(cards->objectAtIndex(i))->toString()->getCString();
    }
    return kv::String::create(out);
}

bool DrawableRegion::load(kv::Array* deck, const std::string& text) {
    // Comes before the deck check, so a null deck leaves the region empty and the result is still
    // true.
    clearCards();
    if (deck) {
        for (const auto& piece : RoundSnapshot::split(text, ',')) {
            // The index is signed so that an empty deck starts at -1 and skips the loop; an
            // unsigned one could never fall below 0.
            for (int i = int(deck->count()) - 1; i >= 0; --i) {
                auto* card = static_cast<PokerCard*>(deck->objectAtIndex(unsigned(i)));
                if (card->equels(piece)) {
                    card->load(piece);
                    // Each piece searches the whole deck again, so one that finds a card already
                    // placed adds nothing.
                    addCard(card);
                    break;
                }
            }
        }
    }
    if (cards->count()) layout();
    return true;
}
