// The play table, betting: the bet buttons, the read-outs and the broke and minimum-bet prompts.
#include "Classes/table/ZylPlayScene.h"

#include <cstdio>

#include "Classes/app/Sound.h"
#include "Classes/table/TableOverlays.h"
#include "Classes/table/TableTutorial.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/round/TableRound.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace zyl_play_scene;

// Betting

bool ZylPlayScene::betButtonPressed() {
    // The sound and the tutorial's notice come before the check, so a press that is refused is
    // still heard and still reported. Callers change the bet only when this returns true.
    if (Sound* sound = TableServices::effects()) sound->playBetSound();
    if (tutorial) tutorial->betPressed();
    return round && round->phase() == RoundState::Betting && !round->getIsDealing() && isInitialised;
}

void ZylPlayScene::btnBetOnePressed(kv::Ref*) {
    if (betButtonPressed()) betOneNumberSetting();
}

void ZylPlayScene::btnBetMaxPressed(kv::Ref*) {
    if (betButtonPressed()) betMaxNumberSetting();
}

void ZylPlayScene::betOneNumberSetting() {
    // The read-outs are redrawn only when the round reports no refusal; a refused bet leaves them
    // as they were.
    if (round && round->betOne() == RoundRefusal::None) updateLabel();
}

void ZylPlayScene::betMaxNumberSetting() {
    if (round && round->betMax() == RoundRefusal::None) updateLabel();
}

RoundRefusal ZylPlayScene::setHandsPerRound(int hands) {
    if (!round) return RoundRefusal::Unknown;
    const RoundRefusal why = round->setHands(hands);
    if (why == RoundRefusal::None) {
        updateLabel();
        showExtraHands();
    }
    return why;
}

void ZylPlayScene::cycleHands() {
    if (!round || !round->handsChangeAllowed()) return;
    const int* counts = TableRound::kHandCounts;
    // A hand count that is not in the list falls back to the first entry. Otherwise the next entry
    // is taken, and the last wraps round: index 5 gives (5 + 1) % 6 = 0.
    int next = counts[0];
    for (int i = 0; i < 6; ++i)
        if (counts[i] == round->handCount()) next = counts[(i + 1) % 6];
    setHandsPerRound(next);
}

void ZylPlayScene::updateLabel() {
    // Sixteen characters hold any 32-bit int: -2147483648 takes 11 plus the terminator.
    char text[16];
    if (labelBet) {
        std::snprintf(text, sizeof text, "%d", getCurBet());
        labelBet->setString(text);
    }
    if (labelCredits) {
        std::snprintf(text, sizeof text, "%d", roundCredits());
        labelCredits->setString(text);
    }
    if (labelWin) {
        std::snprintf(text, sizeof text, "%d", getCurWin());
        labelWin->setString(text);
    }
}

void ZylPlayScene::showBrokeLayer(float) {
    // Zero credits alone do not mean broke: the last coins may be riding on a placed bet or a
    // dealt hand, which can still pay.
    if (isBrokeShown || roundCredits() > 0 || getIsBetPlaced() || getRoundState() == int(RoundState::Dealt)) return;
    isBrokeShown = true;
    saveGameStates();
    kv::Layer* layer = TableOverlays::openBroke(this);
    kv::Scene* scene = layer ? kv::Scene::create() : nullptr;
    if (!scene) {
        // Without the screen an empty scene would have no way out: go back to the chooser.
        std::printf("[table] out-of-credits screen unavailable\n");
        kv::Director::getInstance()->popScene();
        return;
    }
    layer->setName("brokeLayer");
    scene->addChild(layer);
    kv::Director::getInstance()->replaceScene(scene);
}

void ZylPlayScene::showTipNotEnoughMinorBet(float dt) {
    // Only the tables whose lowest bet is more than one coin prompt for it.
    if (!VariantRules::isKnown(gameLevel) || variant().minBet <= 1) return;
    const int minimum = TableServices::minBet(variant());
    // While any of these holds the countdown pauses; it keeps what is left and is not wound back.
    if (roundCredits() >= minimum || getIsDealing() || getIsBetPlaced() || isMinBetShown) return;
    // With 0.05 left and frames of 0.02 the rest runs 0.03, 0.01, -0.01, so the prompt opens on
    // the third call.
    minBetDelay -= dt;
    if (minBetDelay >= 0) return;
    // Set before opening, so a prompt that cannot be built is not tried again on the next frame.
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
    // Layer 7 puts the prompt above the cards, which lie on layer 6.
    addChild(holder, 7);
    setMenuEnable(false);
}
