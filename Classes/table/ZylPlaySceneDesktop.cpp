// The play table on the desktop: keys, a click on a card, the lit paytable column and row, the
// deal speed and the four-colour faces. The phone's touch behaviour is untouched by all of it.
#include "Classes/table/ZylPlayScene.h"

#include "Classes/table/TableCoach.h"

#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/round/BetLadder.h"
#include "Classes/table/round/TableRound.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"

using namespace zyl_play_scene;

namespace {

// The lit column and row: a warm glow over the plain grid.
const kv::Color4B kColumnLight{255, 214, 90, 58};
const kv::Color4B kRowLight{255, 226, 120, 84};
// The win burst stays off the lit row once it has been lit this long.
constexpr float kRowClearAfter = 0.3f;

bool usable(const kv::MenuItemSprite* item) { return item && item->isEnabled() && item->isVisible(); }

}  // namespace

// Keys

void ZylPlayScene::onKeyReleased(int keyCode, kv::Event*) {
    if (keyCode == kv::kKeyBack) {
        if (!isBackBlocked) btnBackPressed(btnBack);
        return;
    }
    if (isBackBlocked || isMenuDisabled || !isInitialised) return;
    // A key that comes while the cards move waits for the round, in order, as a few presses
    // would: the deal animation, the draw and its settlement, the win shown.
    const bool playKey = (keyCode >= kv::kKeyDigit1 && keyCode < kv::kKeyDigit1 + 5) || keyCode == kv::kKeySpace ||
                         keyCode == kv::kKeyEnter || keyCode == kv::kKeyUp || keyCode == kv::kKeyPlus ||
                         keyCode == kv::kKeyDown || keyCode == kv::kKeyMinus || keyCode == kv::kKeyM;
    // While the cards are dealt their buttons may be lit but a press does nothing yet.
    if (playKey && (!queuedKeys.empty() || (round && round->getIsDealing()))) {
        if (queuedKeys.size() < kMaxQueuedKeys) queuedKeys.push_back({keyCode, 0.0f});
        return;
    }
    if (pressTableKey(keyCode)) return;
    if (playKey && roundIsMoving()) queuedKeys.push_back({keyCode, 0.0f});
}

bool ZylPlayScene::roundIsMoving() const {
    return round && (round->getIsDealing() || round->phase() == RoundState::Drawn);
}

void ZylPlayScene::runQueuedKeys(float dt) {
    if (queuedKeys.empty()) return;
    if (isBackBlocked || isMenuDisabled || !isInitialised) {
        queuedKeys.clear();
        return;
    }
    for (auto& k : queuedKeys) k.second += dt;
    // Waiting keys are pressed once the cards are still (holding, or back to betting), so that
    // each does what its button does then. One a frame, the oldest first; a key the round still
    // has no use for a moment after the cards came to rest is let go, as is one kept too long.
    queueRestSeconds = roundIsMoving() ? 0.0f : queueRestSeconds + dt;
    if (roundIsMoving()) {
        if (queuedKeys.front().second > kQueuedKeySeconds) queuedKeys.pop_front();
        return;
    }
    const int keyCode = queuedKeys.front().first;
    if (pressTableKey(keyCode) || queueRestSeconds > kQueuedKeyGrace || queuedKeys.front().second > kQueuedKeySeconds)
        queuedKeys.pop_front();
}

bool ZylPlayScene::pressTableKey(int keyCode) {
    // The keys stand for buttons: they do what the button would, only while it is usable.
    kv::MenuItemSprite* holds[5] = {btnHold1, btnHold2, btnHold3, btnHold4, btnHold5};
    if (keyCode >= kv::kKeyDigit1 && keyCode < kv::kKeyDigit1 + 5) {
        kv::MenuItemSprite* hold = holds[keyCode - kv::kKeyDigit1];
        if (!usable(hold)) return false;
        btnHoldPressed(hold);
        return true;
    }
    switch (keyCode) {
    case kv::kKeySpace:
    case kv::kKeyEnter:
        if (!usable(btnDeal)) return false;
        btnDealPressed(btnDeal);
        return true;
    case kv::kKeyUp:
    case kv::kKeyPlus:
        if (!usable(btnBetOne)) return false;
        betStep(+1);
        return true;
    case kv::kKeyDown:
    case kv::kKeyMinus:
        if (!usable(btnBetOne)) return false;
        betStep(-1);
        return true;
    case kv::kKeyM:
        if (!usable(btnBetMax)) return false;
        btnBetMaxPressed(btnBetMax);
        return true;
    case kv::kKeyP:
        if (usable(btnPayTable)) btnPayTablePressed(btnPayTable);
        return true;
    case kv::kKeyV:
        if (coach) coach->toggleValues();
        return true;
    case kv::kKeyH:
        // The hands per round, between rounds only.
        if (!usable(btnHands)) return false;
        cycleHands();
        return true;
    default: return true;
    }
}

void ZylPlayScene::betStep(int direction) {
    // One rung up or down from the bet on show, placed or not; never past either end. The round
    // moves the credits and stores the round with them.
    if (!round || round->betStepTarget(direction) < 0) return;
    if (!betButtonPressed()) return;
    if (round->betStep(direction) == RoundRefusal::None) updateLabel();
}

// A click on a card toggles its hold like its HOLD button

int ZylPlayScene::slotAt(const kv::Vec2& point) const {
    const Config& config = TableServices::record();
    const kv::Size card(config.getcardWidth() * config.getscale(), config.getcardHeight() * config.getscale());
    for (int k = 1; k <= 5; ++k) {
        ZylBuildRegion* region = slotRegion(k);
        if (!region) continue;
        const kv::Vec2 c = region->getCardPosition();
        if (kv::Rect(c.x - card.width / 2, c.y - card.height / 2, card.width, card.height).containsPoint(point))
            return k;
    }
    return 0;
}

bool ZylPlayScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    touchedSlot = 0;
    if (!isInitialised || isMenuDisabled || isBackBlocked) return false;
    const int k = slotAt(convertToNodeSpace(touch->getLocation()));
    kv::MenuItemSprite* holds[5] = {btnHold1, btnHold2, btnHold3, btnHold4, btnHold5};
    if (k == 0 || !usable(holds[k - 1])) return false;
    touchedSlot = k;
    return true;
}

void ZylPlayScene::onTouchEnded(kv::Touch* touch, kv::Event*) {
    const int k = touchedSlot;
    touchedSlot = 0;
    kv::MenuItemSprite* holds[5] = {btnHold1, btnHold2, btnHold3, btnHold4, btnHold5};
    if (k != 0 && slotAt(convertToNodeSpace(touch->getLocation())) == k && usable(holds[k - 1]))
        btnHoldPressed(holds[k - 1]);
}

void ZylPlayScene::onTouchCancelled(kv::Touch*, kv::Event*) { touchedSlot = 0; }

// The lit paytable

kv::Rect ZylPlayScene::paytableCell(int column, int row) const {
    // Grid geometry as the baker drew it: the bet columns' left edge and the inner top, the
    // column width and the inner height; the header row and the hand rows share the height.
    const kv::Vec2 origin = TableServices::pos("play_paytable_cells");
    const kv::Vec2 size = TableServices::pos("play_paytable_cell_size");
    const int rows = int(variant().paytable.size()) + 1;
    const float rowH = size.y / float(rows);
    if (column >= 0 && row < 0)  // a whole column, header included
        return kv::Rect(origin.x + size.x * float(column) + 1, origin.y - size.y, size.x - 2, size.y);
    // a whole hand row, from the grid's left edge to its right edge
    const kv::Vec2 edges = TableServices::pos("play_paytable_row_edges");
    const float left = edges.x, right = edges.y;
    const float top = origin.y - rowH * float(row + 1);
    return kv::Rect(left, top - rowH, right - left, rowH);
}

void ZylPlayScene::initPaytableLights() {
    if (paytableColumnLight) return;
    paytableColumnLight = kv::LayerColor::create(kColumnLight, 0, 0);
    paytableColumnLight->setName("paytableColumnLight");
    paytableColumnLight->setVisible(false);
    addChild(paytableColumnLight, 0);
    paytableRowLight = kv::LayerColor::create(kRowLight, 0, 0);
    paytableRowLight->setName("paytableRowLight");
    paytableRowLight->setVisible(false);
    addChild(paytableRowLight, 0);
    // The sparkles keep off the paytable's words and figures, and every particle off the meters.
    const kv::Rect column = paytableCell(0, -1);
    const kv::Vec2 gridEdges = TableServices::pos("play_paytable_grid");
    const kv::Rect grid(gridEdges.x, column.getMinY() - 5, gridEdges.y, column.size.height + 10);
    const kv::Vec2 metersAt = TableServices::pos("play_meters_origin");
    const kv::Vec2 metersSize = TableServices::pos("play_meters_size");
    const kv::Rect meters(metersAt.x, metersAt.y, metersSize.x, metersSize.y);
    if (normalParticle) normalParticle->setShelteredAreas({grid, meters});
    if (jetParticle) jetParticle->setShelteredAreas({meters});
}

int ZylPlayScene::getLitColumn() const {
    const BetLadder ladder = BetLadder::forVariant(gameLevel, TableServices::maxBet(variant()));
    for (int i = 0; i < 5; ++i)
        if (ladder.rungs()[size_t(i)] == getCurBet()) return i;
    return -1;
}

int ZylPlayScene::getLitRow() const {
    if (litRowCode <= 0) return -1;
    return variant().row(litRowCode) ? litRowCode - 1 : -1;
}

void ZylPlayScene::updatePaytableLights(float dt) {
    if (!paytableColumnLight) return;
    const int column = getLitColumn();
    paytableColumnLight->setVisible(column >= 0);
    if (column >= 0) {
        const kv::Rect r = paytableCell(column, -1);
        paytableColumnLight->setPosition(r.origin);
        paytableColumnLight->setContentSize(r.size);
    }
    const int row = getLitRow();
    paytableRowLight->setVisible(row >= 0);
    if (row < 0) return;
    const kv::Rect r = paytableCell(-1, row);
    paytableRowLight->setPosition(r.origin);
    paytableRowLight->setContentSize(r.size);
    const float before = litRowAge;
    litRowAge += dt;
    if (jetParticle && before < kRowClearAfter && litRowAge >= kRowClearAfter) jetParticle->setHiddenAreas({r});
}

void ZylPlayScene::lightPaytableRow(int code) {
    litRowCode = code;
    litRowAge = 0;
    if (jetParticle) jetParticle->setHiddenAreas({});
}

// Four-colour faces

void ZylPlayScene::applyCardFaces() {
    if (!deck) return;
    for (kv::Ref* ref : *deck) {
        auto* card = static_cast<PokerCard*>(ref);
        const std::string name = CardResources::frontName(int(card->getCardSuit()), card->getCardNumber());
        card->setFrontTextureName(kv::String::create(name));
        if (card->getIsShow() && !card->isFlipping()) card->changeTexture();
    }
}
