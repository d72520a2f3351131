/*
 * Leads a new player through a first round with one bobbing arrow that moves from button to
 * button. The step is kept in GameStates: the event methods advance it, and refresh() reads it and
 * places the arrow. The usual path is 1 bet, 2 deal, 3 hold, 4 draw, 5 paytable, 6 finished.
 * `isTipShowing` makes refresh() wait, so stop() has to run before the arrow can move on.
 */
#include "Classes/table/TableTutorial.h"

#include "Classes/persistence/GameStates.h"
#include "Classes/table/TableServices.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

TableTutorial::TableTutorial(kv::Node* table, bool hosted) : m_table(table), m_hosted(hosted) {}

TableTutorial::~TableTutorial() { KV_SAFE_RELEASE_NULL(tipArrow); }

void TableTutorial::setButtons(kv::MenuItemSprite* betOne, kv::MenuItemSprite* deal, kv::MenuItemSprite* payTable) {
    m_betOne = betOne;
    m_deal = deal;
    m_payTable = payTable;
}

// A table that isn't hosted gets null here, which turns refresh() and the step changes into
// no-ops.
GameStates* TableTutorial::states() const { return m_hosted ? TableServices::states() : nullptr; }

void TableTutorial::refresh() {
    GameStates* s = states();
    if (!s || !s->getIsTip() || isTipShowing) return;
    switch (s->getStepTip()) {
    case 1: show(1); break;
    case 2:
        stop();
        show(2);
        break;
    case 3: stop(); break;
    case 4:
        stop();
        show(4);
        break;
    case 5:
        stop();
        show(5);
        break;
    default: break;
    }
}

void TableTutorial::betPressed() {
    GameStates* s = states();
    if (s && s->getStepTip() == 1) {
        stop();
        s->setStepTip(2);
    }
}

void TableTutorial::dealPressed() {
    if (m_hosted) stop();
}

void TableTutorial::dealStarted(bool betPlaced) {
    GameStates* s = states();
    if (!s) return;
    const int step = s->getStepTip();
    // Step 1 may jump straight to 3 when the deal starts without a placed bet; with one,
    // betPressed() should already have moved it to 2.
    if ((step == 1 && !betPlaced) || (step == 2 && betPlaced)) s->setStepTip(3);
}

void TableTutorial::holdPressed() {
    GameStates* s = states();
    if (s && s->getStepTip() == 3) s->setStepTip(4);
}

void TableTutorial::roundDrawn() {
    GameStates* s = states();
    if (!s) return;
    const int step = s->getStepTip();
    // Step 3 counts too, since a player may draw without holding a card.
    if (step == 4 || step == 3) {
        s->setStepTip(5);
        // Take the arrow off the Deal button so the next refresh puts it over Paytable.
        stop();
    }
}

void TableTutorial::payTablePressed() {
    GameStates* s = states();
    if (s && s->getStepTip() == 5) {
        s->setStepTip(6);
        // With the flag off refresh() returns at once, so the arrow does not come back.
        s->setIsTip(false);
        stop();
    }
}

void TableTutorial::show(int step) {
    if (!tipArrow) {
        tipArrow = TableServices::frameSprite("gamepage_btn_arrow_normal");
        // Our own reference keeps the arrow alive while it is off the table; the destructor
        // releases it.
        tipArrow->retain();
        tipArrow->setName("tipArrow");
    }
    kv::MenuItemSprite* target = nullptr;
    switch (step) {
    case 1: target = m_betOne; break;
    case 2:
    case 4: target = m_deal; break;
    case 5: target = m_payTable; break;
    default: break;
    }
    kv::Vec2 position = tipArrow->getPosition();
    if (target) {
        // Half of each height puts the arrow's lower edge on the button's upper edge. With a
        // window 640 high, a button 60 high at y 600 and an arrow 40 high, the centre would be at
        // 650 and the top at 670, so it goes beside the button.
        const float offset = target->getContentSize().height / 2 + tipArrow->getContentSize().height / 2;
        position = target->getPosition() + kv::Vec2(0, offset);
        // A button in the top bar leaves no room above it: point at it from its left side.
        const bool beside =
            position.y + tipArrow->getContentSize().height / 2 > kv::Director::getInstance()->getWinSize().height;
        if (beside)
            position = target->getPosition() -
                       kv::Vec2(target->getContentSize().width / 2 + tipArrow->getContentSize().height / 2, 0);
        tipArrow->setRotation(beside ? -90.0f : 0.0f);
    }
    // An arrow already on the table is not moved, which is why stop() comes before pointing at
    // another button. The position is set before the jump starts, as the jump works from where the
    // node stands.
    if (!tipArrow->getParent()) {
        m_table->addChild(tipArrow, 5);
        tipArrow->setPosition(position);
        kv::JumpBy* jump = kv::JumpBy::create(2.0f, kv::Vec2(0, 0), 2.0f, 4);
        tipArrow->runAction(kv::RepeatForever::create(kv::Sequence::create({jump, jump->reverse()})));
    }
    isTipShowing = true;
}

void TableTutorial::stop() {
    if (tipArrow && tipArrow->getParent() == m_table) {
        // Removing without cleanup leaves actions in place, so they are stopped first; otherwise
        // the next show() would add a second jump to the old one.
        tipArrow->stopAllActions();
        m_table->removeChild(tipArrow, false);
    }
    isTipShowing = false;
}
