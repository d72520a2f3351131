// The play table, saved round: the round as one line of text, saving it and restoring it. The
// round keeps the text itself (every verb stores it with its credits); the table shows a restored
// round's cards.
#include "Classes/table/ZylPlayScene.h"

#include "Classes/cards/PokerCard.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/ZylStockRegion.h"
#include "Classes/table/round/TableRound.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

using namespace zyl_play_scene;

// The saved round

kv::String* ZylPlayScene::toString() { return kv::String::create(round ? round->toText() : std::string()); }

void ZylPlayScene::saveGameStates() {
    // Every verb of the round already stored its text with its credits; this writes it again
    // only when the store holds something else.
    if (!VariantRules::isKnown(gameLevel) || !isInitialised || !round) return;
    round->save();
}

void ZylPlayScene::getGameStates() {
    if (!VariantRules::isKnown(gameLevel) || !round) return;
    round->restore();
    showRestoredRound();
}

void ZylPlayScene::loadRestoreStates(kv::String* text) {
    if (!text || !deck || !round) return;
    round->restoreFrom(text->str());
    showRestoredRound();
}

void ZylPlayScene::showRestoredRound() {
    followDeckOrder();
    hand->removeAllObjects();
    for (int k = 1; k <= 5; ++k) {
        slotRegion(k)->removeCard();
        slotRegion(k)->layout();
    }
    if (round->phase() == RoundState::Betting) return;
    for (int k = 1; k <= 5; ++k) {
        const int index = round->slotCard(k);
        PokerCard* card = cardSprite(index);
        if (!card) continue;
        const RoundCard& value = round->card(index);
        card->load(value.text());
        card->setIsDeal(true);
        card->setIsShow(true);
        slotRegion(k)->addCard(card);
        hand->addObject(card);
        stockRegion->removeCard(card);
    }
    if (cardBacks && cardBacks->count() == 5)
        for (kv::Ref* ref : *cardBacks) static_cast<kv::Node*>(ref)->setVisible(false);
    for (int k = 1; k <= 5; ++k) updateHoldSelected(k, slotRegion(k)->getHold());
}
