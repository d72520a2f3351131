#pragma once
// One of the table's five hand slots, with its hold flag.
#include "Classes/table/OverlapRegion.h"

/// One hand slot of the table (slot number = type 1 … 5) with its hold flag. The hold follows
/// the slot's last card: a hold restored or advised on the card makes the slot held.
class ZylBuildRegion : public OverlapRegion {
public:
    ZylBuildRegion(kv::Array* cards, int type, float left, float right, float rightLimit, float top, float bottom,
                   float bottomLimit);
    /// Autoreleased factory with the constructor's arguments.
    static ZylBuildRegion* create(kv::Array* cards, int type, float left, float right, float rightLimit, float top,
                                  float bottom, float bottomLimit);

    /// The hold flag of the last card (false for an empty slot); the slot's flag follows it.
    virtual bool getHold();
    /// Sets the slot's flag and the hold of every card in it.
    virtual void setHold(bool flag);

    /// Places every card on the slot's point and shows it.
    void layout() override;
    /// Puts the card on the slot's point, then appends it.
    void addCard(PokerCard* card) override;
    using DrawableRegion::removeCard;
    /// Empties the slot (the cards keep their position and flags).
    void removeCard();
    void update(float dt) override;

private:
    bool hold = false;
};
