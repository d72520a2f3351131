// The play table: construction, entering and leaving, the overlays it opens, the tutorial and
// the read-out for scripts. The other ZylPlayScene*.cpp files hold the rest of the class.
#include "Classes/table/ZylPlayScene.h"
#include "Classes/app/GameFonts.h"

#include "Classes/table/TablePractice.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <cstdio>
#include <string>

#include "Classes/app/GameApp.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/NumberArray.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableOverlays.h"
#include "Classes/table/TableTutorial.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/ZylStockRegion.h"
#include "Classes/table/round/store/GameStatesRoundStore.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"

using namespace zyl_play_scene;

// ------------------------------------------------------------------------------------------------
// Construction

ZylPlayScene::ZylPlayScene() = default;

// Without a state store the hint counts as off.
bool ZylPlayScene::hintOn() const {
    GameStates* states = TableServices::states();
    return states && states->getIsHint();
}

// Releases the references this table retained. Members still null are skipped, which matters for a
// table destroyed before its first update has built the deck and regions. Buttons, labels and
// settingLayer are absent because they are not retained; a new member belongs here only if it is.
// The round, coach, tutorial and stores are unique pointers and go after this body has run.
ZylPlayScene::~ZylPlayScene() {
    KV_SAFE_RELEASE_NULL(normalParticle);
    KV_SAFE_RELEASE_NULL(jetParticle);
    KV_SAFE_RELEASE_NULL(cardLayer);
    KV_SAFE_RELEASE_NULL(deck);
    KV_SAFE_RELEASE_NULL(stockCards);
    KV_SAFE_RELEASE_NULL(stockRegion);
    KV_SAFE_RELEASE_NULL(buildCards1);
    KV_SAFE_RELEASE_NULL(buildCards2);
    KV_SAFE_RELEASE_NULL(buildCards3);
    KV_SAFE_RELEASE_NULL(buildCards4);
    KV_SAFE_RELEASE_NULL(buildCards5);
    KV_SAFE_RELEASE_NULL(buildRegion1);
    KV_SAFE_RELEASE_NULL(buildRegion2);
    KV_SAFE_RELEASE_NULL(buildRegion3);
    KV_SAFE_RELEASE_NULL(buildRegion4);
    KV_SAFE_RELEASE_NULL(buildRegion5);
    KV_SAFE_RELEASE_NULL(buildRegions);
    KV_SAFE_RELEASE_NULL(hand);
    KV_SAFE_RELEASE_NULL(cardBacks);
    KV_SAFE_RELEASE_NULL(rewardDisplay);
    KV_SAFE_RELEASE_NULL(loseMask);
    KV_SAFE_RELEASE_NULL(brightPositions);
    KV_SAFE_RELEASE_NULL(m_keyListener);
}

ZylPlayScene* ZylPlayScene::create() {
    auto* table = new (std::nothrow) ZylPlayScene();
    if (table && table->init()) {
        table->autorelease();
        return table;
    }
    // Reached with a null table or a failed init. The object has not been autoreleased yet, so
    // deleting it directly does not release it twice.
    delete table;
    return nullptr;
}

ZylPlayScene* ZylPlayScene::createWithGameLevel(PLAY_LEVEL_TYPE variant) {
    ZylPlayScene* table = create();
    if (table) table->initWithGameLevel(variant);
    return table;
}

kv::Scene* ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE variant) {
    kv::Scene* scene = kv::Scene::create();
    // A table that could not be made leaves the scene empty, whereas practiceScene returns nullptr
    // in that case.
    if (ZylPlayScene* table = createWithGameLevel(variant)) scene->addChild(table);
    return scene;
}

// Builds the session first, then a table that takes ownership of it, then the caption and the
// scene. An empty list, a first hand of unknown variant or a failed table gives nullptr before any
// scene is made.
kv::Scene* ZylPlayScene::practiceScene(const std::vector<MistakeLog::Record>& hands, size_t at) {
    if (hands.empty()) return nullptr;
    auto session = std::make_unique<TablePractice>();
    session->hands = hands;
    // Wraps an index past the end: with three hands, 4 starts at index 1. The empty check above
    // keeps the divisor from being zero.
    session->at = at % hands.size();
    GameStates* states = TableServices::states();
    session->startCredits = states ? states->getMoney() : 0;
    const int variant = session->current().variant;
    if (!VariantRules::isKnown(variant)) return nullptr;
    ZylPlayScene* table = create();
    if (!table) return nullptr;
    // Set before the table is dressed: the dressing leaves out the tutorial of a practice table.
    table->practice = std::move(session);
    table->initWithGameLevel(PLAY_LEVEL_TYPE(variant));
    kv::Label* word = kv::Label::create(table->practice->caption(), GameFonts::kTextBold, 15);
    word->setName("practiceLabel");
    word->setColor(kv::Color3B(255, 120, 90));
    word->setPosition(240, 730);
    kv::LayerColor* band = kv::LayerColor::create(kv::Color4B(20, 8, 8, 230), 260, 22);
    band->setName("practiceBand");
    // A 260 by 22 band from this corner has its centre at (240, 730), the point of the word, and
    // begins one unit above the top of the values panel at 718.
    band->setPosition(110, 719);
    table->addChild(band, 6);
    table->addChild(word, 6);
    kv::Scene* scene = kv::Scene::create();
    scene->addChild(table);
    return scene;
}

ZylPlayScene* ZylPlayScene::runningTable() {
    kv::Scene* scene = kv::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Looks only at direct children, so a table nested deeper in the scene is not found.
    for (kv::Node* child : scene->getChildren())
        if (auto* table = dynamic_cast<ZylPlayScene*>(child)) return table;
    return nullptr;
}

bool ZylPlayScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylPlayScene");
    dealStep = 1;
    dealTimer = dealDelay();
    winLoseTimer = winLoseDelay();
    minBetDelay = minBetPromptDelay();
    brightPositions = NumberArray::create();
    // Paired with the release in the destructor.
    brightPositions->retain();
    jetTimer = 1.0f;
    setKeypadEnabled(true);
    setTouchEnabled(true);  // a click on a card holds it (ZylPlaySceneDesktop.cpp)
    TableOverlays::addRecommendBanner(this);
    return true;
}

const VariantRules& ZylPlayScene::variant() const { return VariantRules::forIdOrFirst(gameLevel); }

// ------------------------------------------------------------------------------------------------
// Entering and leaving

void ZylPlayScene::onEnter() {
    // Can run more than once for the same table, when a scene shown over it goes away. The
    // particle systems are therefore created only if missing, while the update, the particles and
    // the paytable lights are started on every entry.
    kv::Layer::onEnter();
    scheduleUpdate();
    GameApp* app = TableServices::app();
    if (app && TableServices::soundOn()) app->pauseBackgroundSound();
    if (app) app->showOrCloseAdMob(true, TableServices::pos("common_down_admob"));
    if (!normalParticle) createParticleSystem();
    startNormalParticle();
    initPaytableLights();
}

void ZylPlayScene::onExit() {
    // Stores the round while the table is still fully entered, before the base class exit and the
    // end of the updates.
    saveGameStates();
    kv::Layer::onExit();
    unscheduleUpdate();
}

// ------------------------------------------------------------------------------------------------
// Back, settings, paytable, overlays

void ZylPlayScene::btnBackPressed(kv::Ref*) {
    // Leaving is refused while cards are being dealt. After that the flag and the disabled button
    // block a second request, so one visit cannot pop two scenes.
    if (getIsDealing()) return;
    isBackBlocked = true;
    if (btnBack) btnBack->setEnabled(false);
    TableServices::click();
    saveGameStates();
    kv::Director::getInstance()->popScene();
}

// Locks the menu and the listeners before asking for the overlay, so the failure branch has to
// undo both. The back block is set only once the overlay is there, and so needs no undoing.
void ZylPlayScene::btnSettingPressed(kv::Ref*) {
    TableServices::click();
    setMenuEnable(false);
    kv::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
    settingLayer = TableOverlays::openSetting(this);
    if (!settingLayer) {
        // No overlay could be made: the table must not stay locked.
        std::printf("[table] settings overlay unavailable\n");
        setMenuEnable(true);
        kv::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
        return;
    }
    settingLayer->setName("settingLayer");
    addChild(settingLayer, 7);
    isBackBlocked = true;
}

// The screen is created before openOverTable runs, so a failure is known before that method locks
// anything.
void ZylPlayScene::openRecentHands() { openOverTable(TableOverlays::openRecall(this), "recallLayer", "recent hands"); }

void ZylPlayScene::openMistakes() { openOverTable(TableOverlays::openMistakes(this), "mistakesLayer", "mistakes"); }

// Locks the table in three ways, the menu, the event listeners and the back key, and
// recentHandsClosed lifts all three. Both screens share this path and differ only in the node name
// and the word printed on failure.
void ZylPlayScene::openOverTable(kv::Layer* layer, const char* name, const char* what) {
    if (!layer) {
        std::printf("[table] %s unavailable\n", what);
        // The settings overlay these screens are opened from has left the listeners paused;
        // without this call a failed screen would leave the table deaf to input.
        resumeEventlistener();
        return;
    }
    setMenuEnable(false);
    // The table's listeners stay paused (as the settings overlay left them) until it closes.
    kv::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
    layer->setName(name);
    addChild(layer, 7);
    isBackBlocked = true;
}

void ZylPlayScene::recentHandsClosed() {
    setMenuEnable(true);
    isBackBlocked = false;
    resumeEventlistener();
}

// Forgets the overlay, which is not retained, so that getSettingLayer cannot hand out a stale
// pointer. The listeners are not resumed here; that is left to resumeEventlistener.
void ZylPlayScene::ZylSettingSceneDissmissed(kv::Ref*) {
    setMenuEnable(true);
    isBackBlocked = false;
    settingLayer = nullptr;
}

void ZylPlayScene::btnPayTablePressed(kv::Ref*) {
    TableServices::click();
    if (tutorial) tutorial->payTablePressed();
    // Only this button is disabled, unlike the settings path, which switches off the whole menu;
    // pausing the listeners below covers the other input.
    if (btnPayTable) btnPayTable->setEnabled(false);
    if (jetParticle) jetParticle->stopSystem();
    kv::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
    kv::Layer* overlay = TableOverlays::openPaytable(this, gameLevel);
    if (!overlay) {
        std::printf("[table] paytable overlay unavailable\n");
        if (btnPayTable) btnPayTable->setEnabled(true);
        kv::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
        return;
    }
    overlay->setName("paytableLayer");
    addChild(overlay, 7);
    isBackBlocked = true;
}

// Gives back the button and the back key only. The listeners paused at opening come back through
// resumeEventlistener.
void ZylPlayScene::ZylPaytableSceneDissmissed(kv::Ref*) {
    if (btnPayTable) btnPayTable->setEnabled(true);
    isBackBlocked = false;
}

void ZylPlayScene::resumeEventlistener() {
    // Input stays paused for another 0.3 s after the request. The key names the timer so that
    // scheduleTick1 can remove it.
    scheduleOnce([this](float dt) { scheduleTick1(dt); }, 0.3f, kTickKey);
}

void ZylPlayScene::scheduleTick1(float) {
    kv::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
    // When this method is called directly, a resume still waiting under the same key is dropped.
    unschedule(kTickKey);
}

// ------------------------------------------------------------------------------------------------
// Tutorial

void ZylPlayScene::showTipBtnForStep(int step) {
    if (tutorial) tutorial->show(step);
}

void ZylPlayScene::stopTipBtnForStep() {
    if (tutorial) tutorial->stop();
}

// ------------------------------------------------------------------------------------------------
// Read-out for scripts

std::string ZylPlayScene::dumpHand() const {
    // Writes slots 1 to 5 in order, each after a space, with "-" for an empty or not yet built
    // slot: a table before its first update gives "hand: - - - - -". The second line holds the
    // round fields as name=value pairs, flags as 0 or 1.
    std::string out = "hand:";
    for (int k = 1; k <= 5; ++k) {
        ZylBuildRegion* region = slotRegion(k);
        PokerCard* card = region ? region->lastCard() : nullptr;
        out += ' ';
        out += card ? card->toString()->str() : std::string("-");
    }
    out += '\n';
    char line[320];
    // Without a round, isHoldTouched reads 0 but isAutoHoldArmed reads 1, so the line can be
    // printed before the first update. snprintf cuts the text at the buffer's size instead of
    // overrunning it.
    std::snprintf(line, sizeof line,
                  "variant=%d roundState=%d isDealing=%d isSettled=%d curBet=%d curWin=%d isBetPlaced=%d "
                  "isHoldTouched=%d isAutoHoldArmed=%d credits=%d\n",
                  int(gameLevel), getRoundState(), int(getIsDealing()), int(getIsSettled()), getCurBet(), getCurWin(),
                  int(getIsBetPlaced()), int(round && round->getIsHoldTouched()),
                  int(!round || round->getIsAutoHoldArmed()), roundCredits());
    out += line;
    return out;
}
