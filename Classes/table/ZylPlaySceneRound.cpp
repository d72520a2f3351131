// The play table, round flow: the per-frame poll, deal and draw, holds and the deck.
#include "Classes/table/ZylPlayScene.h"

#include <array>
#include <cstdio>

#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/PokerDeck.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableHandRules.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/ZylStockRegion.h"
#include "Classes/table/round/BetLadder.h"
#include "engine/base/Array.h"
#include "engine/scene/MenuItemSprite.h"

using namespace zyl_play_scene;

// ------------------------------------------------------------------------------------------------
// The per-frame round poll

void ZylPlayScene::update(float dt) {
    // 1. Build the cards and restore the saved round on the first call.
    if (!isInitialised) {
        initCardData();
        curBet = variant().minBet;
        getGameStates();
        isInitialised = true;
        for (kv::MenuItemSprite* item : {btnPayTable, btnBack, btnSetting})
            if (item) item->setEnabled(true);
    }
    GameStates* states = TableServices::states();
    const bool tutorialTable = gameLevel == PLAY_LEVEL_JACKS_OR_BETTER && states;

    // 2. Tutorial arrow.
    if (tutorialTable && states->getIsTip() && !isTipShowing) {
        switch (states->getStepTip()) {
        case 1: showTipBtnForStep(1); break;
        case 2:
            stopTipBtnForStep();
            showTipBtnForStep(2);
            break;
        case 3: stopTipBtnForStep(); break;
        case 4:
            stopTipBtnForStep();
            showTipBtnForStep(4);
            break;
        case 5:
            stopTipBtnForStep();
            showTipBtnForStep(5);
            break;
        default: break;
        }
    }

    // 3. The hold advisor, once after each deal, unless the player has turned it off.
    if (roundState == RoundState::Dealt && isAutoHoldArmed && !isDealing) {
        GameStates* states = TableServices::states();
        if (!states || states->getIsAutoHold())
            AutomaticHoldPoker(hand);
        else
            isAutoHoldArmed = false;
    }

    // 3a. The coach values the dealt hand and, with the hint on, marks its best hold.
    if (coach) {
        std::array<kv::Vec2, 5> centres;
        for (int k = 1; k <= 5; ++k) centres[k - 1] = slotRegion(k)->getCardPosition();
        coach->update(dt, roundState == RoundState::Dealt && !isDealing, hand, curBet, centres, hintOn());
    }

    // 4. Regions: card flips, then layout.
    stockRegion->update(dt);
    for (int k = 1; k <= 5; ++k) slotRegion(k)->update(dt);
    stockRegion->layout();
    for (int k = 1; k <= 5; ++k) slotRegion(k)->layout();

    // 5. Resting cards show the picture that matches their face flag.
    for (kv::Ref* ref : *deck) static_cast<PokerCard*>(ref)->draw(dt);

    // 6. The deal animation.
    if (isDealing) dealCard(dt);

    // 7. Buttons, unless a settled round waits for its presentation.
    if (!isSettled) updateButtonStates(dt);

    // 8. Read-outs, and the paytable lit for the bet and the win.
    updateLabel();
    updatePaytableLights(dt);

    // 9. Settlement, then the presentation after its pause.
    if (roundState == RoundState::Drawn && !isDealing) {
        isAutoHoldArmed = true;
        if (isSettled)
            showWinLose(dt);
        else
            calculateWinLose();
    }

    // 10. Out of credits, below the minimum bet.
    if (roundState == RoundState::Betting && !isDealing) {
        showBrokeLayer(dt);
        showTipNotEnoughMinorBet(dt);
    }

    // 11. The win burst runs out.
    if (isJetRunning) {
        jetTimer -= dt;
        if (jetTimer < 0) {
            stopJetParticle();
            jetTimer = 0.8f;
        }
    }

    // 12. Holds only live in the holding state.
    if (roundState != RoundState::Dealt && !isDealing)
        for (int k = 1; k <= 5; ++k) slotRegion(k)->setHold(false);

    // 13. Prompt while holding.
    if (roundState == RoundState::Dealt && !isDealing)
        rewardDisplay->setShowRewardNumber(isHoldTouched ? SHOW_PLEASE_DEAL_AGAIN : SHOW_SELECT_THE_HOLD_CARD);

    // 14. Tutorial: the round reached the draw.
    if (tutorialTable && roundState == RoundState::Drawn) {
        const int step = states->getStepTip();
        if (step == 4 || step == 3) {
            states->setStepTip(5);
            // Take the arrow off the Deal button so the next refresh puts it over Paytable.
            stopTipBtnForStep();
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Deal, draw, holds

void ZylPlayScene::btnDealPressed(kv::Ref*) {
    if (credits() < curBet && roundState == RoundState::Drawn) return;
    TableServices::click();
    if (gameLevel == PLAY_LEVEL_JACKS_OR_BETTER) stopTipBtnForStep();
    if (isDealing || !isInitialised) return;

    // A stake that the credits cannot cover is refused before any card moves: the credits stay
    // as they are and the table stays in Betting.
    if (!isBetPlaced && credits() < curBet) {
        if (roundState == RoundState::Dealt) {
            roundState = RoundState::Betting;
            removePokerNoHold();
            saveGameStates();
        }
        return;
    }

    dealStep = 1;
    if (isFlashing) stopShowFlash(0);

    GameStates* states = TableServices::states();
    const RoundState pressedState = roundState;
    if (roundState == RoundState::Dealt) {
        keepDrawForRecall();
        if (coach) {
            int held = 0;
            for (int k = 1; k <= 5; ++k)
                if (slotRegion(k)->getHold()) held |= 1 << (k - 1);
            coach->onDraw(hand, held, curBet, hintOn());
        }
        roundState = RoundState::Drawn;
        removePokerNoHold();
        showBgCard(true, 0);
        isDealing = true;
        isHoldTouched = false;
    } else if (roundState == RoundState::Betting) {
        if (gameLevel == PLAY_LEVEL_JACKS_OR_BETTER && states) {
            const int step = states->getStepTip();
            if ((step == 1 && !isBetPlaced) || (step == 2 && isBetPlaced)) states->setStepTip(3);
        }
        if (coach) coach->onDeal();
        clearLoseMask();
        removePoker();
        showBgCard(true, 0);
        shuffleCard();
        isDealing = true;
        roundState = RoundState::Dealt;
        KV_SAFE_RELEASE_NULL(preparedHand);
        preparedHand = variant().wild ? TableHandRules::makePresetHandWild(deck) : TableHandRules::makePresetHand(deck);
        KV_SAFE_RETAIN(preparedHand);
    }
    // The outcome is fixed before anything shows: the animation only turns these cards over.
    if (isDealing) chooseCards();

    if (!isBetPlaced) {
        setCredits(credits() - curBet);
        isBetPlaced = true;
        reserved3 = reserved4 = 0;
        // In the pause before the presentation the round's win stays: the presentation and the
        // statistics still read it.
        if (pressedState != RoundState::Drawn) curWin = 0;
    }
    saveGameStates();
}

void ZylPlayScene::chooseCards() {
    for (int k = 1; k <= 5; ++k) {
        pendingCards[k - 1] = nullptr;
        PokerCard* last = slotRegion(k)->lastCard();
        if (last && last->getIsHold()) continue;
        PokerCard* card = dealOneCard(deck, preparedHand);
        if (!card) continue;
        // Dealt but not shown: later picks pass it over, the stock keeps it until it is placed.
        card->setIsDeal(true);
        card->setIsShow(false);
        card->setIsHold(false);
        pendingCards[k - 1] = card;
    }
}

void ZylPlayScene::dealCard(float dt) {
    if (speedFactor() > 0) {
        dealCardStep(dt, true);
        return;
    }
    // Instant: every step in this frame, one deal sound for the lot.
    bool sound = true;
    for (int guard = 0; isDealing && guard < 8; ++guard) {
        dealTimer = 0;
        if (dealCardStep(dt, sound)) sound = false;
    }
}

bool ZylPlayScene::dealCardStep(float dt, bool withSound) {
    dealTimer -= dt;
    if (dealTimer >= 0) return false;
    if (dealStep >= 1 && dealStep <= 5) {
        const int k = dealStep;
        ZylBuildRegion* region = slotRegion(k);
        PokerCard* card = pendingCards[k - 1];
        if (!card) {
            // A held slot (or one the press left as it was) gets no card.
            ++dealStep;
            if (k >= 3) dealTimer = dealDelay();
            return false;
        }
        Sound* sound = withSound ? TableServices::effects() : nullptr;
        if (sound) sound->playDealSound();
        showBgCard(false, k);
        region->removeCard();
        region->layout();
        pendingCards[k - 1] = nullptr;
        region->addCard(card);
        stockRegion->removeCard(card);
        card->setIsDeal(true);
        card->setIsShow(true);
        if (hand->count() > unsigned(k - 1))
            hand->replaceObjectAtIndex(unsigned(k - 1), card);
        else
            hand->insertObject(card, unsigned(k - 1));
        dealTimer = dealDelay();
        ++dealStep;
        return card != nullptr;
    }
    dealTimer = dealDelay();
    dealStep = 1;
    isDealing = false;
    saveGameStates();
    return false;
}

void ZylPlayScene::removePoker() {
    for (PokerCard*& card : pendingCards) card = nullptr;
    for (kv::Ref* ref : *deck) {
        auto* card = static_cast<PokerCard*>(ref);
        card->setIsShow(false);
        card->setIsDeal(false);
        card->setIsHold(false);
        stockRegion->addCard(card);
    }
    for (int k = 1; k <= 5; ++k) {
        slotRegion(k)->removeCard();
        slotRegion(k)->setHold(false);
    }
    // The buttons follow: a button left selected from the last hand would show an unheld slot
    // of the new hand as held.
    updateHoldSelected(0, false);
}

void ZylPlayScene::removePokerNoHold() {
    for (kv::Ref* ref : *deck) {
        auto* card = static_cast<PokerCard*>(ref);
        if (!card->getIsDeal() || !card->getIsShow() || card->getIsHold()) continue;
        for (int k = 1; k <= 5; ++k) {
            if (slotRegion(k)->containsCard(card)) {
                slotRegion(k)->removeCard();
                break;
            }
        }
        card->setIsShow(false);
        card->setIsDeal(false);
        stockRegion->addCard(card);
    }
    for (kv::Ref* ref : *stockCards) {
        auto* card = static_cast<PokerCard*>(ref);
        card->setIsDeal(false);
        card->setIsShow(false);
        card->setIsHold(false);
    }
}

void ZylPlayScene::showBgCard(bool show, int slot) {
    if (!cardLayer) return;
    if (!cardBacks) {
        cardBacks = kv::Array::createWithCapacity(5);
        cardBacks->retain();
        const std::string frame = ResourceManager::getPokerCardBg(gameLevel);
        for (int k = 1; k <= 5; ++k) {
            kv::Sprite* back = kv::Sprite::createWithSpriteFrameName(frame);
            char name[16];
            std::snprintf(name, sizeof name, "cardBack%d", k);
            back->setName(name);
            back->setPosition(slotRegion(k)->getCardPosition());
            cardLayer->addChild(back, 0);
            cardBacks->addObject(back);
        }
    }
    if (cardBacks->count() != 5) return;
    if (slot >= 1 && slot <= 5) {
        static_cast<kv::Node*>(cardBacks->objectAtIndex(unsigned(slot - 1)))->setVisible(show);
        return;
    }
    for (int k = 1; k <= 5; ++k)
        if (!slotRegion(k)->getHold())
            static_cast<kv::Node*>(cardBacks->objectAtIndex(unsigned(k - 1)))->setVisible(show);
}

void ZylPlayScene::btnHoldPressed(kv::Ref* sender) {
    auto* item = dynamic_cast<kv::Node*>(sender);
    const int k = item ? item->getTag() - kHoldTagBase : 0;
    if (k >= 1 && k <= 5 && isInitialised) {
        if (Sound* sound = TableServices::effects()) {
            switch (k) {
            case 1: sound->playHoldDoSound(); break;
            case 2: sound->playHoldReSound(); break;
            case 3: sound->playHoldMiSound(); break;
            case 4: sound->playHoldFaSound(); break;
            default: sound->playHoldSoSound(); break;
            }
        }
        ZylBuildRegion* region = slotRegion(k);
        const bool hold = !region->getHold();
        region->setHold(hold);
        // The button shows what the slot now holds: a slot still waiting for its card in the
        // deal animation cannot be held, so its button stays unselected.
        updateHoldSelected(k, region->getHold());
    }
    GameStates* states = TableServices::states();
    if (gameLevel == PLAY_LEVEL_JACKS_OR_BETTER && states && states->getStepTip() == 3) states->setStepTip(4);
    isHoldTouched = true;
    saveGameStates();
}

void ZylPlayScene::updateHoldSelected(int slot, bool selected) {
    kv::MenuItemSprite* holds[5] = {btnHold1, btnHold2, btnHold3, btnHold4, btnHold5};
    for (int k = 1; k <= 5; ++k) {
        if (slot >= 1 && slot <= 5 && k != slot) continue;
        if (!holds[k - 1]) continue;
        if (selected)
            holds[k - 1]->selected();
        else
            holds[k - 1]->unselected();
    }
}

void ZylPlayScene::setHoldEnable(bool enable) {
    for (kv::MenuItemSprite* item : {btnHold1, btnHold2, btnHold3, btnHold4, btnHold5})
        if (item) item->setEnabled(enable);
}

void ZylPlayScene::setMenuEnable(bool enable) {
    for (kv::MenuItemSprite* item : {btnBetOne, btnBetMax, btnDeal, btnPayTable, btnSetting, btnBack})
        if (item) item->setEnabled(enable);
    setHoldEnable(enable);
    isMenuDisabled = !enable;
}

void ZylPlayScene::updateButtonStates(float) {
    if (isMenuDisabled) return;
    const int c = credits();
    if (VariantRules::isKnown(gameLevel)) {
        const BetLadder ladder = BetLadder::forVariant(gameLevel, TableServices::maxBet(variant()));
        const bool betting = roundState == RoundState::Betting && !isDealing;
        btnBetOne->setEnabled(betting && ladder.betOneEnabled(c, curBet, isBetPlaced));
        btnBetMax->setEnabled(betting && ladder.betMaxEnabled(c, curBet, isBetPlaced));
    }
    const bool dealBlocked = isDealing || (roundState == RoundState::Betting && !isBetPlaced && c < curBet);
    btnDeal->setEnabled(!dealBlocked);
    setHoldEnable(roundState == RoundState::Dealt);
}

// ------------------------------------------------------------------------------------------------
// Deck operations

void ZylPlayScene::shuffleCard() {
    if (!deck || deck->count() == 0) return;
    PokerDeck::shuffleCard(deck);
    removeBright();
    lightPaytableRow(0);
}

PokerCard* ZylPlayScene::dealOneCard(kv::Array* cards, kv::Array* prepared) {
    // Without a prepared set (a restored round never carries one) the deal is the ordinary one.
    const bool usePrepared =
        isPreparedDeal && !(roundState == RoundState::Dealt && (!prepared || prepared->count() == 0));
    return PokerDeck::dealOneCard(cards, prepared, usePrepared, int(roundState));
}
