// The play table, betting: the bet buttons, the read-outs and the broke and minimum-bet prompts.
#include "Classes/table/ZylPlayScene.h"

#include <cstdio>

#include "Classes/app/Sound.h"
#include "Classes/table/TableOverlays.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/round/BetLadder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace zyl_play_scene;

// ------------------------------------------------------------------------------------------------
// Betting

bool ZylPlayScene::betButtonPressed() {
    if (Sound* sound = TableServices::effects()) sound->playBetSound();
    GameStates* states = TableServices::states();
    if (gameLevel == PLAY_LEVEL_JACKS_OR_BETTER && states && states->getStepTip() == 1) {
        stopTipBtnForStep();
        states->setStepTip(2);
    }
    return roundState == RoundState::Betting && !isDealing && isInitialised;
}

void ZylPlayScene::btnBetOnePressed(kv::Ref*) {
    if (betButtonPressed()) betOneNumberSetting();
}

void ZylPlayScene::btnBetMaxPressed(kv::Ref*) {
    if (betButtonPressed()) betMaxNumberSetting();
}

void ZylPlayScene::betOneNumberSetting() {
    const BetLadder ladder = BetLadder::forVariant(gameLevel, TableServices::maxBet(variant()));
    const int c = credits();
    if (!isBetPlaced) {
        // A new stake starts the ladder over.
        if (c < ladder.bottom()) return;
        curBet = ladder.bottom();
        setCredits(c - curBet);
        reserved3 = reserved4 = 0;
    } else if (ladder.wraps(curBet)) {
        if (c < ladder.gate()) return;
        setCredits(c + curBet - ladder.bottom());
        curBet = ladder.bottom();
    } else {
        const int cost = ladder.stepCost(curBet);
        if (c < cost || c < ladder.gate()) return;
        setCredits(c - cost);
        curBet = ladder.nextRung(curBet);
    }
    if (gameLevel == PLAY_LEVEL_ACES_AND_EIGHTS) reserved3 = reserved4 = 0;
    isBetPlaced = true;
    curWin = 0;
    saveGameStates();
    updateLabel();
}

void ZylPlayScene::betMaxNumberSetting() {
    const int maxBet = TableServices::maxBet(variant());
    const int c = credits();
    if (!isBetPlaced) {
        if (c < maxBet) return;
        setCredits(c - maxBet);
        reserved3 = reserved4 = 0;
    } else {
        if (c < maxBet - curBet) return;
        setCredits(c + curBet - maxBet);
    }
    curBet = maxBet;
    isBetPlaced = true;
    curWin = 0;
    saveGameStates();
    updateLabel();
}

void ZylPlayScene::updateLabel() {
    char text[16];
    if (labelBet) {
        std::snprintf(text, sizeof text, "%d", curBet);
        labelBet->setString(text);
    }
    if (labelCredits) {
        std::snprintf(text, sizeof text, "%d", credits());
        labelCredits->setString(text);
    }
    if (labelWin) {
        std::snprintf(text, sizeof text, "%d", curWin);
        labelWin->setString(text);
    }
}

void ZylPlayScene::showBrokeLayer(float) {
    if (isBrokeShown || credits() > 0 || isBetPlaced || roundState == RoundState::Dealt) return;
    isBrokeShown = true;
    saveGameStates();
    kv::Layer* layer = TableOverlays::openBroke(this);
    if (!layer) {
        // Without the screen an empty scene would have no way out: go back to the chooser.
        std::printf("[table] out-of-credits screen unavailable\n");
        kv::Director::getInstance()->popScene();
        return;
    }
    layer->setName("brokeLayer");
    kv::Scene* scene = kv::Scene::create();
    scene->addChild(layer);
    kv::Director::getInstance()->replaceScene(scene);
}

void ZylPlayScene::showTipNotEnoughMinorBet(float dt) {
    // Only the tables whose lowest bet is more than one coin prompt for it.
    if (!VariantRules::isKnown(gameLevel) || variant().minBet <= 1) return;
    const int minimum = TableServices::minBet(variant());
    if (credits() >= minimum || isDealing || isBetPlaced || isMinBetShown) return;
    minBetDelay -= dt;
    if (minBetDelay >= 0) return;
    isMinBetShown = true;
    minBetDelay = minBetPromptDelay();
    openMinBetPrompt();
}

void ZylPlayScene::openMinBetPrompt() {
    saveGameStates();
    kv::Layer* layer = TableOverlays::openMinBet(this);
    if (!layer) {
        // Without the prompt and its close button the table stays usable (Back still leaves).
        std::printf("[table] minimum-bet prompt unavailable\n");
        return;
    }
    layer->setName("minBetLayer");
    kv::Node* holder = kv::Scene::create();
    holder->setName("minBetScene");
    holder->addChild(layer);
    addChild(holder, 7);
    setMenuEnable(false);
}
