/*
 * Runs the home screen: buttons that push other screens or call the app, and an endless
 * demonstration hand that is dealt, held and completed to a royal flush. onNodeLoaded builds the
 * scenery and, through initCardData, the deck, a stock region and five slots; until then update
 * has no cards to move. Each frame update advances the regions and calls dealCard, a timed state
 * machine that keeps phase, step, timers and demoSuit between frames. The Back key opens a quit
 * dialog, which stills the buttons and the screen's listeners until two callbacks undo both.
 */
#include "Classes/screens/ZylMainScene.h"
#include "Classes/screens/ZylMistakesScene.h"
#include "Classes/screens/ZylRecallScene.h"

#include <cstdio>
#include <vector>

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/PokerDeck.h"
#include "Classes/promo/RecommendLayer.h"
#include "Classes/screens/QuitLayer.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/screens/ZylChooseSceneLoader.h"
#include "Classes/screens/ZylHelpSceneLoader.h"
#include "Classes/screens/ZylHighScoreSceneLoader.h"
#include "Classes/screens/ZylStatsSceneLoader.h"
#include "Classes/table/BackgroundDiaplay.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylStockRegion.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const char* const kResumeKey = "homeResumeListeners";
// Variant whose card back the demonstration shows.
constexpr int kDemoVariant = PLAY_LEVEL_ALL_AMERICAN;

// Swings a light for ever: a rotation by `degrees` over `seconds`, then back.
void swing(kv::Sprite* light, float seconds, float degrees) {
    // A light the layout does not bind is skipped. The reversed action undoes the turn, so the
    // angle does not drift: 32 degrees over 3.5 s and back gives a period of 7 s.
    if (!light) return;
    kv::RotateBy* turn = kv::RotateBy::create(seconds, degrees);
    light->runAction(kv::RepeatForever::create(kv::Sequence::create({turn, turn->reverse()})));
}

}  // namespace

ZylMainScene::ZylMainScene() = default;

// Drops the references on the bound layout nodes and on what initCardData and showBgCard retained.
// rewardDisplay and highlights are not released, because the screen holds them only as children.
ZylMainScene::~ZylMainScene() {
    KV_SAFE_RELEASE_NULL(soundItem);
    KV_SAFE_RELEASE_NULL(rateItem);
    KV_SAFE_RELEASE_NULL(recallItem);
    KV_SAFE_RELEASE_NULL(highScoreItem);
    KV_SAFE_RELEASE_NULL(moreItem);
    KV_SAFE_RELEASE_NULL(helpItem);
    KV_SAFE_RELEASE_NULL(stateItem);
    KV_SAFE_RELEASE_NULL(playItem);
    KV_SAFE_RELEASE_NULL(buyItem);
    KV_SAFE_RELEASE_NULL(light1);
    KV_SAFE_RELEASE_NULL(light2);
    KV_SAFE_RELEASE_NULL(light3);
    KV_SAFE_RELEASE_NULL(light4);
    KV_SAFE_RELEASE_NULL(kestravaneitem);
    KV_SAFE_RELEASE_NULL(deck);
    KV_SAFE_RELEASE_NULL(stockCards);
    KV_SAFE_RELEASE_NULL(stockRegion);
    for (int k = 0; k < 5; ++k) {
        KV_SAFE_RELEASE_NULL(slotCards[k]);
        KV_SAFE_RELEASE_NULL(slots[k]);
    }
    KV_SAFE_RELEASE_NULL(buildRegions);
    KV_SAFE_RELEASE_NULL(cardBacks);
}

bool ZylMainScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylMainScene");
    setKeypadEnabled(true);
    return true;
}

std::function<void(kv::Ref*)> ZylMainScene::onResolveMenuSelector(kv::Ref* target, const char* name) {
    SCREEN_SELECTOR("rateusPress", rateusPress);
    SCREEN_SELECTOR("moregamePress", moregamePress);
    SCREEN_SELECTOR("recallPress", recallPress);
    SCREEN_SELECTOR("soundPress", soundPress);
    SCREEN_SELECTOR("highscorePress", highscorePress);
    SCREEN_SELECTOR("statsPress", statsPress);
    SCREEN_SELECTOR("mistakesPress", mistakesPress);
    SCREEN_SELECTOR("helpPress", helpPress);
    SCREEN_SELECTOR("playgamePress", playgamePress);
    SCREEN_SELECTOR("btnBuyChipPressed", btnBuyChipPressed);
    return nullptr;
}

// Each of these fourteen members has its release in the destructor, so a new one needs a line in
// both places.
bool ZylMainScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("soundItem", kv::MenuItemImage, soundItem);
    SCREEN_MEMBER("rateItem", kv::MenuItemImage, rateItem);
    SCREEN_MEMBER("recallItem", kv::MenuItemImage, recallItem);
    SCREEN_MEMBER("highScoreItem", kv::MenuItemImage, highScoreItem);
    SCREEN_MEMBER("moreItem", kv::MenuItemImage, moreItem);
    SCREEN_MEMBER("helpItem", kv::MenuItemImage, helpItem);
    SCREEN_MEMBER("stateItem", kv::MenuItemImage, stateItem);
    SCREEN_MEMBER("playItem", kv::MenuItemImage, playItem);
    SCREEN_MEMBER("buyItem", kv::MenuItemImage, buyItem);
    SCREEN_MEMBER("light1", kv::Sprite, light1);
    SCREEN_MEMBER("light2", kv::Sprite, light2);
    SCREEN_MEMBER("light3", kv::Sprite, light3);
    SCREEN_MEMBER("light4", kv::Sprite, light4);
    SCREEN_MEMBER("kestravaneitem", kv::Sprite, kestravaneitem);
    return false;
}

void ZylMainScene::refreshSoundLook() {
    if (!soundItem) return;
    if (ScreenServices::soundOn())
        soundItem->unselected();
    else
        soundItem->selected();
}

void ZylMainScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    refreshSoundLook();
    ScreenServices::addAtlas("home_all_plist", "home_all_png");

    if (kestravaneitem) {
        kv::SpriteFrame* first = ScreenServices::frame("homepage_kestra_vane_normal");
        kv::SpriteFrame* second = ScreenServices::frame("homepage_kestra_vane_on_normal");
        if (first && second) {
            kv::Animation* animation = kv::Animation::createWithSpriteFrames({first, second}, 0.3f);
            animation->setRestoreOriginalFrame(true);
            kv::Animate* animate = kv::Animate::create(animation);
            kestravaneitem->runAction(kv::RepeatForever::create(kv::Sequence::create({animate, animate->reverse()})));
        }
    }
    swing(light1, 3.5f, 32);
    swing(light2, 3.5f, -32);
    swing(light3, 2.5f, 45);
    swing(light4, 2.5f, -45);

    initCardData();

    rewardDisplay = BackgroundDiaplay::create();
    rewardDisplay->setName("homeReward");
    rewardDisplay->setPosition(ScreenServices::pos("main_label_reward"));
    addChild(rewardDisplay, 2);

    RecommendLayer* banner = RecommendLayer::create();
    if (banner) {
        banner->setName("recommendLayer");
        banner->getCurAppInfo();
        addChild(banner, 3);
    }

    // The arrow keys walk the buttons, Play first.
    focus.setItems({playItem, helpItem, stateItem, highScoreItem, soundItem, rateItem, moreItem, buyItem});
    focus.attach(this, 4);
}

void ZylMainScene::onEnter() {
    kv::Layer::onEnter();
    scheduleUpdate();
    refreshSoundLook();
    ScreenServices::showBanner();
}

void ZylMainScene::onExit() { kv::Layer::onExit(); }

// Builds the demonstration's objects and must run once, before the first dealCard. Each object
// kept in a member is retained right after its creation, which the destructor's releases balance.
void ZylMainScene::initCardData() {
    ScreenServices::addAtlas("play_card_item_plist", "play_card_item_png");
    ScreenServices::addAtlas("play_bg_plist", "play_bg_png");

    // 52 cards, suit by suit and ace to king: suit s, number n sits at 13 s + n - 1.
    deck = PokerDeck::createDeck(kDemoVariant);
    deck->retain();
    for (kv::Ref* ref : *deck) {
        auto* card = static_cast<PokerCard*>(ref);
        card->setName("homeCard");
        addChild(card, 2);
    }

    Config* config = ScreenServices::config();
    // Without a Config the fallbacks still give a full table: with width 75, gap 12 and start 30
    // the slots begin at x = 30, 117, 204, 291 and 378, and the last ends at 453.
    const float w = config ? config->getcardWidth() : 75.0f;
    const float h = config ? config->getcardHeight() : 114.0f;
    const float s = config ? config->getscale() : 1.0f;
    const float space = config ? config->getcardBuildXSpace() : 12.0f;
    const kv::Vec2 stock = config ? config->getCardStockStartPos() : kv::Vec2(-75, -114);
    float x = 30, y = 420;
    if (config) {
        const auto start = config->getCardHomeRegionStartPos();
        x = start.x;
        y = start.y;
    }

    stockCards = kv::Array::create();
    stockCards->retain();
    stockRegion = ZylStockRegion::create(stockCards, 1, stock.x, stock.x + w * s, stock.x + w * s, stock.y,
                                         stock.y - h * s, stock.y - h * s);
    stockRegion->retain();
    stockRegion->addCards(deck);

    buildRegions = kv::Array::createWithCapacity(5);
    buildRegions->retain();
    const char* lightNames[5] = {"homeHighlight1", "homeHighlight2", "homeHighlight3", "homeHighlight4",
                                 "homeHighlight5"};
    for (int k = 0; k < 5; ++k) {
        slotCards[k] = kv::Array::create();
        slotCards[k]->retain();
        slots[k] = ZylBuildRegion::create(slotCards[k], k + 1, x, x + w * s, x + w * s, y, y - h * s, y - h * s);
        slots[k]->retain();
        buildRegions->addObject(slots[k]);
        x += w + space;

        highlights[k] = ScreenServices::frameSprite("play_card_high_light");
        highlights[k]->setName(lightNames[k]);
        highlights[k]->setPosition(slots[k]->getCardPosition());
        highlights[k]->setVisible(false);
        addChild(highlights[k], 1);
    }

    demoSuit = Config::getRandomNumber(1, 5);
}

// Slots are numbered from 1 here and stored from 0. dealCard uses the result unchecked, so the
// numbers it passes must stay within 1 to 5.
ZylBuildRegion* ZylMainScene::slot(int k) const { return k >= 1 && k <= 5 ? slots[k - 1] : nullptr; }

// The regions advance, then lay out, and the deal comes last, so a card dealt in this frame meets
// its first layout pass in the next one. Before initCardData has made the stock region, only the
// focus is refreshed.
void ZylMainScene::update(float dt) {
    focus.refresh();
    if (!stockRegion) return;
    stockRegion->update(dt);
    for (ZylBuildRegion* region : slots) region->update(dt);
    stockRegion->layout();
    for (ZylBuildRegion* region : slots) region->layout();
    dealCard(dt);
}

// Plays one step whenever a timer runs out. A round clears the table, deals four matching cards
// 0.3 s apart and a stranger into slot 5, holds the first four, drops the stranger, deals the king
// and rests for 5 s. phase and step remember the position between calls, so each step must set the
// timer for the next.
void ZylMainScene::dealCard(float dt) {
    // The king of the last suit has index 13 * 3 + 12 = 51, so a shorter deck stops the
    // demonstration instead of being read past its end.
    if (!deck || deck->count() < 52) return;
    const int s = demoSuit - 1;
    auto cardAt = [this](int index) { return static_cast<PokerCard*>(deck->objectAtIndex(unsigned(index))); };
    // The backs lie at depth 3 and the cards at 2, so the slot's back must be hidden for the card
    // to be seen.
    auto putFaceUp = [&](int k, int index) {
        showBgCard(false, k);
        slot(k)->addCard(cardAt(index));
        if (PokerCard* first = slot(k)->firstCard()) first->setIsShow(true);
    };

    switch (phase) {
    case kPhaseDeal:
        mainTimer -= dt;
        if (mainTimer >= 0) break;
        if (step == 0) {
            if (rewardDisplay)
                rewardDisplay->setShowRewardNumber(BackgroundDiaplay::captionNumber("reward_show_have_fun"));
            mainTimer = 1.0f;
            step = 1;
            // Old cards leave the slots before the whole deck is turned face down; the backs then
            // cover all five places for the 1 s until the ace.
            for (ZylBuildRegion* region : slots) region->removeCard();
            for (kv::Ref* ref : *deck) static_cast<PokerCard*>(ref)->setIsShow(false);
            removeBright();
            showBgCard(true, 0);
        } else if (step >= 1 && step <= 4) {
            // Ace, ten, jack, queen of the demonstration suit.
            const int offsets[4] = {0, 9, 10, 11};
            // With demoSuit 2, s is 1 and steps 1 to 4 deal indices 13, 22, 23 and 24; the king
            // that completes them later is 25.
            putFaceUp(step, 13 * s + offsets[step - 1]);
            mainTimer = 0.3f;
            ++step;
        } else {
            // An unrelated card: spade five, club five, diamond four, heart seven.
            const int strangers[4] = {17, 30, 42, 6};
            // Each entry has a suit other than the demonstration's: for s = 0, hearts, index 17 is
            // 13 * 1 + 5 - 1, the spade five.
            putFaceUp(5, strangers[s]);
            mainTimer = 3.0f;
            step = 1;
            phase = kPhaseHold;
        }
        break;
    case kPhaseHold:
        holdTimer -= dt;
        mainTimer -= dt;
        // step now counts holds, one slot per expiry, and at 5 the condition fails. The three gaps
        // between the holds add up to 1.5 s, within the 3 s that mainTimer gives this phase.
        if (holdTimer < 0 && step >= 1 && step <= 4) {
            slot(step)->setHold(true);
            holdTimer = 0.5f;
            ++step;
        }
        if (mainTimer < 0) {
            slot(5)->removeCard();
            showBgCard(true, 5);
            for (int k = 1; k <= 4; ++k) slot(k)->setHold(false);
            phase = kPhaseDraw;
            mainTimer = 1.0f;
        }
        break;
    case kPhaseDraw:
        mainTimer -= dt;
        if (mainTimer >= 0) break;
        putFaceUp(5, 13 * s + 12);
        if (rewardDisplay) rewardDisplay->setShowRewardNumber(BackgroundDiaplay::captionNumber("reward_show_flush"));
        showBright();
        mainTimer = 5.0f;
        // The finished hand stays up for 5 s, because clearing waits in step 0 of the deal phase.
        // The new suit can be drawn already, as no card is picked by it before step 1.
        step = 0;
        phase = kPhaseDeal;
        demoSuit = Config::getRandomNumber(1, 5);
        break;
    default: break;
    }
}

// Numbers 1 to 5 switch one back; another value, such as the 0 passed for a fresh round, switches
// all five. The first call creates the backs at the slots' positions, so the slots must exist by
// then.
void ZylMainScene::showBgCard(bool show, int slotNumber) {
    if (!cardBacks) {
        cardBacks = kv::Array::createWithCapacity(5);
        cardBacks->retain();
        const std::string back = CardResources::backName(kDemoVariant);
        for (int k = 1; k <= 5; ++k) {
            kv::Sprite* sprite = kv::Sprite::createWithSpriteFrameName(back);
            sprite->setName("homeCardBack" + std::to_string(k));
            if (slot(k)) sprite->setPosition(slot(k)->getCardPosition());
            addChild(sprite, 3);
            cardBacks->addObject(sprite);
        }
    }
    if (slotNumber >= 1 && slotNumber <= 5) {
        static_cast<kv::Node*>(cardBacks->objectAtIndex(unsigned(slotNumber - 1)))->setVisible(show);
        return;
    }
    for (kv::Ref* ref : *cardBacks) static_cast<kv::Node*>(ref)->setVisible(show);
}

// A lap is 0.5 s hidden and 0.5 s shown, so the 5 s rest gives about five blinks. removeBright has
// to run before the next call, or a second blink would run beside the first.
void ZylMainScene::showBright() {
    for (kv::Sprite* light : highlights) {
        if (!light) continue;
        light->setVisible(true);
        light->runAction(kv::RepeatForever::create(kv::Sequence::create(
            {kv::Hide::create(), kv::DelayTime::create(0.5f), kv::Show::create(), kv::DelayTime::create(0.5f)})));
    }
}

void ZylMainScene::removeBright() {
    for (kv::Sprite* light : highlights) {
        if (!light) continue;
        // The actions stop first; a blink still running would make the light visible again.
        light->stopAllActions();
        light->setVisible(false);
    }
}

void ZylMainScene::setBtnEnble(bool enable) {
    // The greyed sound toggle still tells the setting: its disabled picture follows it.
    if (soundItem && !enable) {
        const char* frame =
            ScreenServices::soundOn() ? "home_btn_sound_disabled.png" : "home_btn_sound_off_disabled.png";
        if (kv::SpriteFrame* f = kv::SpriteFrameCache::shared().getSpriteFrameByName(frame))
            soundItem->setDisabledSpriteFrame(f);
    }
    for (kv::MenuItemImage* item :
         {soundItem, rateItem, highScoreItem, moreItem, helpItem, stateItem, playItem, buyItem, recallItem})
        if (item) item->setEnabled(enable);
    // The mistakes button is not a bound member, so it is found by name; the cast skips a node of
    // another type.
    if (kv::Node* menu = getChildByName("homeMenu"))
        if (auto* mistakes = dynamic_cast<kv::MenuItemImage*>(menu->getChildByName("mistakesItem")))
            mistakes->setEnabled(enable);
}

void ZylMainScene::playgamePress(kv::Ref*) {
    ScreenServices::click();
    ScreenLayout::push("choosescene", "ZylChooseScene", ZylChooseSceneLoader::loader(), this);
}

void ZylMainScene::helpPress(kv::Ref*) {
    ScreenServices::click();
    ScreenLayout::push("helpscene", "ZylHelpScene", ZylHelpSceneLoader::loader(), this);
}

void ZylMainScene::statsPress(kv::Ref*) {
    ScreenServices::click();
    ScreenLayout::push("statsscene", "ZylStatsScene", ZylStatsSceneLoader::loader(), this);
}

void ZylMainScene::mistakesPress(kv::Ref*) {
    ScreenServices::click();
    kv::Director::getInstance()->pushScene(ZylMistakesScene::scene());
}

void ZylMainScene::highscorePress(kv::Ref*) {
    ScreenServices::click();
    ScreenLayout::push("highscorescene", "ZylHighScoreScene", ZylHighScoreSceneLoader::loader(), this);
}

void ZylMainScene::rateusPress(kv::Ref*) {
    ScreenServices::click();
    if (GameApp* app = ScreenServices::app()) app->openRateUS();
}

void ZylMainScene::moregamePress(kv::Ref*) {
    ScreenServices::click();
    if (GameApp* app = ScreenServices::app()) app->openMoreGame();
}

void ZylMainScene::recallPress(kv::Ref*) {
    ScreenServices::click();
    kv::Director::getInstance()->pushScene(ZylRecallScene::scene());
}

void ZylMainScene::btnBuyChipPressed(kv::Ref*) {
    ScreenServices::click();
    if (GameApp* app = ScreenServices::app()) app->buyChips();
}

void ZylMainScene::soundPress(kv::Ref*) {
    GameApp* app = ScreenServices::app();
    if (!app) return;
    if (app->getisMusicOn()) {
        // The click comes while the setting is still on; the other branch sets the flag first and
        // then starts the music.
        ScreenServices::click();
        app->pauseBackgroundSound();
        if (soundItem) soundItem->selected();
        app->setisMusicOn(false);
    } else {
        if (soundItem) soundItem->unselected();
        app->setisMusicOn(true);
        app->playBackgroundSound();
    }
}

// Tries the focus first, then Enter or Space, then Back; the first that applies ends the handling.
// While the quit dialog is open no key gets past the first check, so a second dialog cannot be
// stacked on it.
void ZylMainScene::onKeyRelease(int keyCode, kv::Event*) {
    kv::debugLog("screens", "mainscene key code is %d", keyCode);
    if (isQuitOpen) return;
    if (focus.move(keyCode)) return;
    if (keyCode == kv::kKeyEnter || keyCode == kv::kKeySpace) {
        // The focused button, or Play when the keyboard has not walked the buttons yet.
        if (kv::MenuItem* item = focus.focused())
            item->activate();
        else if (playItem && playItem->isEnabled())
            playgamePress(playItem);
        return;
    }
    if (keyCode != kv::kKeyBack) return;
    QuitLayer* dialog = QuitLayer::create();
    if (!dialog) return;
    // The pause waits until the dialog exists; after a failed create there would be no dialog to
    // bring about the resume.
    kv::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, false);
    dialog->setDelegate(this);
    setBtnEnble(false);
    addChild(dialog, 5);
    isQuitOpen = true;
}

// Gives back the buttons and reopens the isQuitOpen check; the paused listeners return separately,
// through quitLayerCloseCallback.
void ZylMainScene::quitLayerDidDissmiss(QuitLayer*) {
    setBtnEnble(true);
    isQuitOpen = false;
}

void ZylMainScene::quitLayerCloseCallback() {
    // The listeners stay paused for another 0.3 s, so input arriving just as the dialog closes
    // does not act on this screen.
    scheduleOnce([this](float dt) { callbackUpdate(dt); }, 0.3f, kResumeKey);
}

void ZylMainScene::callbackUpdate(float) {
    unschedule(kResumeKey);
    kv::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, false);
}
