// The play table, round flow: the per-frame poll, deal and draw, holds and the deck.
#include "Classes/table/ZylPlayScene.h"

#include <algorithm>

#include "Classes/table/TablePractice.h"
#include "Classes/table/round/PracticeRoundStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

#include <array>
#include <cstdio>

#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableLevels.h"
#include "Classes/table/TableTutorial.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/ZylStockRegion.h"
#include "Classes/table/round/TableRound.h"
#include "Classes/table/round/store/GameStatesRoundStore.h"
#include "engine/base/Array.h"
#include "engine/scene/MenuItemSprite.h"

using namespace zyl_play_scene;

// ------------------------------------------------------------------------------------------------
// The per-frame round poll

void ZylPlayScene::update(float dt) {
    // 1. Build the cards and restore the saved round on the first call.
    if (!isInitialised) {
        initCardData();
        makeRound();
        isInitialised = true;
        for (kv::MenuItemSprite* item : {btnPayTable, btnBack, btnSetting})
            if (item) item->setEnabled(true);
    }
    TableRound& r = *round;

    // 2. Tutorial arrow.
    if (tutorial) tutorial->refresh();

    // 3. The hold advisor, once after each deal, unless the player has turned it off (then the
    //    advisor is disarmed with the holds as they are: none but the player's own).
    if (r.phase() == RoundState::Dealt && r.getIsAutoHoldArmed() && !r.getIsDealing()) {
        GameStates* states = TableServices::states();
        if (!states || states->getIsAutoHold())
            AutomaticHoldPoker(hand);
        else
            r.setHolds(r.holdMask());
    }

    // 3a. The coach values the dealt hand and, with the hint on, marks its best hold.
    if (coach) {
        std::array<kv::Vec2, 5> centres;
        for (int k = 1; k <= 5; ++k) centres[k - 1] = slotRegion(k)->getCardPosition();
        coach->update(dt, r.phase() == RoundState::Dealt && !r.getIsDealing(), hand, r.getCurBet(), centres, hintOn());
    }

    // 4. Regions: card flips, then layout.
    stockRegion->update(dt);
    for (int k = 1; k <= 5; ++k) slotRegion(k)->update(dt);
    stockRegion->layout();
    for (int k = 1; k <= 5; ++k) slotRegion(k)->layout();

    // 5. Resting cards show the picture that matches their face flag.
    for (kv::Ref* ref : *deck) static_cast<PokerCard*>(ref)->draw(dt);

    // 6. The deal animation.
    if (r.getIsDealing()) dealCard(dt);

    // 7. Buttons, unless a settled round waits for its presentation.
    if (!r.getIsSettled()) updateButtonStates(dt);
    runQueuedKeys(dt);

    // 8. Read-outs, and the paytable lit for the bet and the win.
    updateLabel();
    updatePaytableLights(dt);

    // 9. Settlement, then the presentation after its pause.
    if (r.phase() == RoundState::Drawn && !r.getIsDealing()) {
        if (r.getIsSettled())
            showWinLose(dt);
        else
            calculateWinLose();
    }

    // 10. Out of credits, below the minimum bet.
    if (r.phase() == RoundState::Betting && !r.getIsDealing()) {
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
    if (r.phase() != RoundState::Dealt && !r.getIsDealing())
        for (int k = 1; k <= 5; ++k) slotRegion(k)->setHold(false);

    // 13. Prompt while holding.
    if (r.phase() == RoundState::Dealt && !r.getIsDealing())
        rewardDisplay->setShowRewardNumber(BackgroundDiaplay::captionNumber(
            r.getIsHoldTouched() ? "reward_please_deal_again" : "reward_select_the_hold_card"));

    // 14. Tutorial: the round reached the draw.
    if (tutorial && r.phase() == RoundState::Drawn) tutorial->roundDrawn();
}

void ZylPlayScene::makeRound() {
    TableRound::Setup setup;
    setup.maxBet = TableServices::maxBet(variant());
    setup.levelThreshold = [](int level) { return TableLevels::threshold(TableServices::config(), level); };
    setup.casinoDraw = TableServices::drawRule() == DrawRule::Casino;
    if (practice) {
        // A practice round plays on a store of its own and adds nothing to the score.
        setup.casinoDraw = practice->current().draw == DrawRule::Casino;
        const int credits = std::max(practice->startCredits, TableServices::maxBet(variant()));
        roundStore = std::make_unique<PracticeRoundStore>(credits, [] { return TableServices::now(); });
        round = std::make_unique<TableRound>(int(gameLevel), *roundStore, std::move(setup));
        if (coach) coach->practise(practice->current().draw);
        practiceBet();
        return;
    }
    setup.playScore = [this](bool newDay, int bet, int win) {
        if (coach) coach->recordRound(newDay, bet, win);
    };
    roundStore = std::make_unique<GameStatesRoundStore>(TableServices::states());
    round = std::make_unique<TableRound>(int(gameLevel), *roundStore, std::move(setup));
    getGameStates();
}

void ZylPlayScene::practiceBet() {
    // Up the ladder from where the round stands to the hand's stake (a rung of the ladder).
    for (int guard = 0; guard < 8 && round->getCurBet() != practice->current().bet; ++guard) {
        const int before = round->getCurBet();
        if (round->betStep(round->getCurBet() < practice->current().bet ? +1 : -1) != RoundRefusal::None ||
            round->getCurBet() == before)
            break;
    }
}

int ZylPlayScene::getRoundState() const { return round ? int(round->phase()) : 0; }
int ZylPlayScene::getCurBet() const { return round ? round->getCurBet() : 0; }
int ZylPlayScene::getCurWin() const { return round ? round->getCurWin() : 0; }
int ZylPlayScene::roundCredits() const { return round ? round->credits() : 0; }
bool ZylPlayScene::getIsBetPlaced() const { return round && round->getIsBetPlaced(); }
bool ZylPlayScene::getIsDealing() const { return round && round->getIsDealing(); }
bool ZylPlayScene::getIsSettled() const { return round && round->getIsSettled(); }

PokerCard* ZylPlayScene::cardSprite(int index) const { return index >= 0 && index < 52 ? sprites[index] : nullptr; }

void ZylPlayScene::followDeckOrder() {
    const std::vector<int>& order = round->deckOrder();
    bool same = deck->count() == order.size();
    for (size_t i = 0; same && i < order.size(); ++i)
        same = static_cast<PokerCard*>(deck->objectAtIndex(unsigned(i)))->getIndex() == order[i];
    if (same) return;
    deck->removeAllObjects();
    for (int index : order)
        if (PokerCard* card = cardSprite(index)) deck->addObject(card);
}

void ZylPlayScene::showHolds() {
    for (int k = 1; k <= 5; ++k) {
        ZylBuildRegion* region = slotRegion(k);
        region->setHold(round->slotHeld(k));
        // The button shows what the slot holds: a slot still waiting for its card in the deal
        // animation cannot be held, so its button stays unselected.
        updateHoldSelected(k, region->getHold());
    }
}

// ------------------------------------------------------------------------------------------------
// Deal, draw, holds

void ZylPlayScene::btnDealPressed(kv::Ref*) {
    if (!isInitialised) {
        TableServices::click();
        return;
    }
    TableRound& r = *round;
    if (roundCredits() < r.getCurBet() && r.phase() == RoundState::Drawn) return;
    TableServices::click();
    if (tutorial) tutorial->dealPressed();
    if (r.getIsDealing()) return;

    const RoundState pressedState = r.phase();
    const bool wasPlaced = r.getIsBetPlaced();
    if (pressedState == RoundState::Dealt) {
        const int held = r.holdMask();
        // The draw follows the option as it stands at the press (a practice hand, its own draw).
        r.setCasinoDraw(practice ? practice->current().draw == DrawRule::Casino
                                 : TableServices::drawRule() == DrawRule::Casino);
        const RoundRefusal why = r.draw();
        if (why == RoundRefusal::Credits && r.phase() == RoundState::Betting) {
            // A hand without its stake that the credits cannot stake is given up.
            removePokerNoHold();
            return;
        }
        if (why != RoundRefusal::None) return;
        dealStep = 1;
        if (isFlashing) stopShowFlash(0);
        if (coach) coach->onDraw(hand, held, r.getCurBet(), hintOn());
        removePokerNoHold();
        showBgCard(true, 0);
        takeChosenCards();
    } else if (pressedState == RoundState::Betting) {
        if (practice && practice->dealt) {
            // The next logged hand: on this table when it is of the same variant, else on a
            // practice table of its own in this one's place.
            const size_t next = practice->next();
            if (practice->hands[next].variant != int(gameLevel)) {
                if (kv::Scene* scene = practiceScene(practice->hands, next))
                    kv::Director::getInstance()->replaceScene(scene);
                return;
            }
            practice->at = next;
            practice->dealt = false;
            if (auto* word = dynamic_cast<kv::Label*>(getChildByName("practiceLabel")))
                word->setString(practice->caption());
            if (coach) coach->practise(practice->current().draw);
            practiceBet();
        }
        if (r.deal() != RoundRefusal::None) return;
        Hand logged;
        if (practice && practice->cards(logged)) {
            // The logged hand, in its slots.
            for (int k = 1; k <= 5; ++k) r.replaceChosen(k, logged[size_t(k - 1)]);
            practice->dealt = true;
        }
        dealStep = 1;
        if (isFlashing) stopShowFlash(0);
        if (tutorial) tutorial->dealStarted(wasPlaced);
        if (coach) coach->onDeal();
        clearLoseMask();
        removePoker();
        showBgCard(true, 0);
        shuffleCard();
        takeChosenCards();
    } else {
        // The pause before the presentation: the next round's stake is taken early (unless it is
        // already placed); the flash of the win stops either way.
        r.deal();
        dealStep = 1;
        if (isFlashing) stopShowFlash(0);
    }
}

void ZylPlayScene::takeChosenCards() {
    // The outcome is fixed before anything shows: the animation only turns these cards over.
    for (int k = 1; k <= 5; ++k) {
        pendingCards[k - 1] = nullptr;
        const int index = round->slotCard(k);
        if (index < 0 || round->card(index).show) continue;
        PokerCard* card = cardSprite(index);
        if (!card) continue;
        // Dealt but not shown: the stock keeps it until it is placed.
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
    for (int guard = 0; round->getIsDealing() && guard < 8; ++guard) {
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
        round->turnOver(k);
        dealTimer = dealDelay();
        ++dealStep;
        return true;
    }
    dealTimer = dealDelay();
    dealStep = 1;
    round->finishDeal();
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
    if (!isInitialised) return;
    if (k >= 1 && k <= 5) {
        if (Sound* sound = TableServices::effects()) {
            switch (k) {
            case 1: sound->playHoldDoSound(); break;
            case 2: sound->playHoldReSound(); break;
            case 3: sound->playHoldMiSound(); break;
            case 4: sound->playHoldFaSound(); break;
            default: sound->playHoldSoSound(); break;
            }
        }
        if (round->hold(k) == RoundRefusal::None) {
            ZylBuildRegion* region = slotRegion(k);
            region->setHold(round->slotHeld(k));
            updateHoldSelected(k, region->getHold());
        }
    }
    if (tutorial) tutorial->holdPressed();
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
    if (isMenuDisabled || !round) return;
    if (VariantRules::isKnown(gameLevel)) {
        btnBetOne->setEnabled(round->betOneAllowed());
        btnBetMax->setEnabled(round->betMaxAllowed());
    }
    btnDeal->setEnabled(round->dealAllowed());
    setHoldEnable(round->phase() == RoundState::Dealt);
}

// ------------------------------------------------------------------------------------------------
// Deck operations

void ZylPlayScene::shuffleCard() {
    // The round shuffles at its deal; the table shows its order and clears the last highlight.
    if (round) followDeckOrder();
    removeBright();
    lightPaytableRow(0);
}

PokerCard* ZylPlayScene::dealOneCard(kv::Array*, kv::Array*) {
    // The round chooses the cards of a deal or draw at the press; this gives the next one the
    // animation will turn over.
    for (PokerCard* card : pendingCards)
        if (card) return card;
    return nullptr;
}
