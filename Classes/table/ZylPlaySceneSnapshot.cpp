// The play table, saved round: the round as one line of text, saving it and restoring it.
#include "Classes/table/ZylPlayScene.h"

#include "Classes/cards/PokerCard.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/ZylStockRegion.h"
#include "Classes/table/round/RoundSnapshot.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

using namespace zyl_play_scene;

// ------------------------------------------------------------------------------------------------
// The saved round

kv::String* ZylPlayScene::toString() {
    RoundSnapshot s;
    if (deck)
        for (kv::Ref* ref : *deck) s.deck.push_back(static_cast<PokerCard*>(ref)->toString()->str());
    for (int k = 1; k <= 5; ++k) {
        if (ZylBuildRegion* region = slotRegion(k))
            for (kv::Ref* ref : *region->getCards())
                s.slots[k - 1].push_back(static_cast<PokerCard*>(ref)->toString()->str());
        // A card the running animation has not turned over yet is the slot's card all the same.
        if (s.slots[k - 1].empty() && pendingCards[k - 1])
            s.slots[k - 1].push_back(pendingCards[k - 1]->toString()->str());
    }
    s.curBet = curBet;
    s.curWin = curWin;
    s.roundState = int(roundState);
    s.isDealing = isDealing;
    s.isPreparedDeal = isPreparedDeal;
    s.reserved1 = reserved1;
    s.reserved3 = reserved3;
    s.reserved2 = reserved2;
    s.reserved4 = reserved4;
    s.isBetPlaced = isBetPlaced;
    s.isAutoHoldArmed = isAutoHoldArmed;
    s.isHoldTouched = isHoldTouched;
    return kv::String::create(s.toText());
}

std::string ZylPlayScene::storedSnapshotText() {
    std::string text = toString()->str();
    if (roundState == RoundState::Drawn && isSettled) {
        // Paid, counted and waiting only to be shown: stored as the Betting round it becomes
        // (the stake flag stays, in case Deal already took the next stake in the pause).
        ParsedSnapshot parsed = RoundSnapshot::parse(text, TableServices::maxBet(variant()));
        RoundSnapshot s = parsed.snapshot;
        s.roundState = int(RoundState::Betting);
        s.isDealing = false;
        text = s.toText();
    }
    return text;
}

void ZylPlayScene::saveGameStates() {
    if (!VariantRules::isKnown(gameLevel) || !isInitialised) return;
    GameStates* states = TableServices::states();
    if (!states) return;
    std::string text = storedSnapshotText();
    if (text != states->getRoundStates(gameLevel)) states->setRoundStates(gameLevel, text);
}

void ZylPlayScene::getGameStates() {
    if (!VariantRules::isKnown(gameLevel)) return;
    GameStates* states = TableServices::states();
    if (!states) return;
    loadRestoreStates(kv::String::create(states->getRoundStates(gameLevel)));
}

void ZylPlayScene::restoreAsBetting(int bet, bool betPlaced) {
    roundState = RoundState::Betting;
    curBet = bet;
    isBetPlaced = betPlaced;
}

void ZylPlayScene::loadRestoreStates(kv::String* text) {
    if (!text || !deck) return;
    const ParsedSnapshot parsed = RoundSnapshot::parse(text->str(), TableServices::maxBet(variant()));
    if (!parsed.betUsable) {
        if (text->length() > 14) std::printf("[table] saved round of %d unreadable, starting fresh\n", int(gameLevel));
        return;
    }
    const RoundSnapshot& s = parsed.snapshot;
    if (!parsed.wellFormed) {
        std::printf("[table] saved round of %d damaged, keeping its bet only\n", int(gameLevel));
        restoreAsBetting(s.curBet, s.isBetPlaced);
        return;
    }

    // The deck takes the saved order (a full 52-card set, checked by the parser).
    kv::Array* copy = kv::Array::createWithArray(deck);
    deck->removeAllObjects();
    for (const std::string& piece : s.deck)
        for (kv::Ref* ref : *copy)
            if (static_cast<PokerCard*>(ref)->equels(piece)) deck->addObject(ref);

    // A round saved in the middle of its draw comes back drawn, with the replacement cards it
    // had chosen, and settles on the first update. Any other drawn round was already paid: it
    // comes back as Betting with its bet and stake flag, like a round saved before the deal.
    const bool unsettledDraw = s.roundState == int(RoundState::Drawn) && s.isDealing && s.isBetPlaced;
    if ((s.roundState != int(RoundState::Dealt) && !unsettledDraw) || !parsed.handComplete) {
        restoreAsBetting(s.curBet, s.isBetPlaced);
        return;
    }

    roundState = unsettledDraw ? RoundState::Drawn : RoundState::Dealt;
    curBet = s.curBet;
    isBetPlaced = s.isBetPlaced;
    for (int k = 1; k <= 5; ++k) {
        slotRegion(k)->removeCard();
        slotRegion(k)->layout();
    }
    hand->removeAllObjects();
    for (int k = 1; k <= 5; ++k) {
        ZylBuildRegion* region = slotRegion(k);
        region->load(deck, RoundSnapshot::split(text->str(), ';')[size_t(k)]);
        if (PokerCard* first = region->firstCard()) {
            first->setIsDeal(true);
            first->setIsShow(true);
            hand->addObject(first);
            stockRegion->removeCard(first);
        }
    }
    curWin = s.curWin;
    isPreparedDeal = s.isPreparedDeal;
    // Cards the animation had not shown yet are shown at once: the table resumes in Holding, or
    // drawn and about to settle.
    isDealing = false;
    reserved1 = s.reserved1;
    reserved3 = s.reserved3;
    reserved2 = s.reserved2;
    reserved4 = s.reserved4;
    isAutoHoldArmed = s.isAutoHoldArmed;
    isHoldTouched = s.isHoldTouched;
    if (cardBacks && cardBacks->count() == 5)
        for (kv::Ref* ref : *cardBacks) static_cast<kv::Node*>(ref)->setVisible(false);
    for (int k = 1; k <= 5; ++k) updateHoldSelected(k, slotRegion(k)->getHold());
}
