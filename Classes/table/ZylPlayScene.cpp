#include "Classes/table/ZylPlayScene.h"

#include <cstdio>

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/NumberArray.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/PokerDeck.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/table/TableCalendar.h"
#include "Classes/table/TableHandRules.h"
#include "Classes/table/TableLevels.h"
#include "Classes/table/TableOverlays.h"
#include "Classes/table/TableParticles.h"
#include "Classes/table/TableServices.h"
#include "Classes/table/TableVariant.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylStockRegion.h"
#include "Classes/table/round/BetLadder.h"
#include "Classes/table/round/RoundSnapshot.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr int kHoldTagBase = 10010;
constexpr const char* kTickKey = "scheduleTick1";
constexpr const char* kFlashKey = "stopShowFlash";
const kv::Color3B kReadoutColour{229, 246, 118};

float dealDelay()
{
    Config* c = TableServices::config();
    return c ? c->getcard_DealDelay() : 0.1f;
}

float winLoseDelay()
{
    Config* c = TableServices::config();
    return c ? c->getWin_Lose_Delay() : 0.1f;
}

float minBetPromptDelay()
{
    Config* c = TableServices::config();
    return c ? c->getDelayTime() : 1.0f;
}

int randomNumber(int low, int high)
{
    return Config::getRandomNumber(low, high);
}

int credits()
{
    GameStates* s = TableServices::states();
    return s ? s->getMoney() : 0;
}

void setCredits(int value)
{
    if (GameStates* s = TableServices::states())
        s->setMoney(value);
}

kv::Sprite* frameSprite(const char* key)
{
    return kv::Sprite::createWithSpriteFrameName(TableServices::res(key));
}

void addAtlas(const char* plistKey, const char* pngKey)
{
    kv::SpriteFrameCache::shared().addSpriteFramesWithFile(TableServices::res(plistKey), TableServices::res(pngKey));
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Construction

ZylPlayScene::ZylPlayScene() = default;

ZylPlayScene::~ZylPlayScene()
{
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
    KV_SAFE_RELEASE_NULL(preparedHand);
    KV_SAFE_RELEASE_NULL(cardBacks);
    KV_SAFE_RELEASE_NULL(rewardDisplay);
    KV_SAFE_RELEASE_NULL(loseMask);
    KV_SAFE_RELEASE_NULL(brightPositions);
    KV_SAFE_RELEASE_NULL(tipArrow);
    KV_SAFE_RELEASE_NULL(m_keyListener);
}

ZylPlayScene* ZylPlayScene::create()
{
    auto* table = new (std::nothrow) ZylPlayScene();
    if (table && table->init()) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

ZylPlayScene* ZylPlayScene::createWithGameLevel(PLAY_LEVEL_TYPE variant)
{
    ZylPlayScene* table = create();
    if (table)
        table->initWithGameLevel(variant);
    return table;
}

kv::Scene* ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE variant)
{
    kv::Scene* scene = kv::Scene::create();
    if (ZylPlayScene* table = createWithGameLevel(variant))
        scene->addChild(table);
    return scene;
}

ZylPlayScene* ZylPlayScene::runningTable()
{
    kv::Scene* scene = kv::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (kv::Node* child : scene->getChildren())
        if (auto* table = dynamic_cast<ZylPlayScene*>(child))
            return table;
    return nullptr;
}

bool ZylPlayScene::init()
{
    if (!kv::Layer::init())
        return false;
    setName("ZylPlayScene");
    roundState = curBet = curWin = 0;
    reserved1 = reserved2 = reserved3 = reserved4 = 0;
    dealStep = 1;
    dealTimer = dealDelay();
    winLoseTimer = winLoseDelay();
    minBetDelay = minBetPromptDelay();
    brightPositions = NumberArray::create();
    brightPositions->retain();
    jetTimer = 1.0f;
    isAutoHoldArmed = true;
    setKeypadEnabled(true);
    TableOverlays::addRecommendBanner(this);
    return true;
}

const TableVariant& ZylPlayScene::variant() const { return TableVariant::forId(gameLevel); }

kv::MenuItemSprite* ZylPlayScene::makeButton(const char* normalKey, const char* selectedKey, const char* disabledKey,
                                             void (ZylPlayScene::*handler)(kv::Ref*))
{
    kv::Sprite* disabled = disabledKey ? frameSprite(disabledKey) : nullptr;
    return kv::MenuItemSprite::create(frameSprite(normalKey), frameSprite(selectedKey), disabled,
                                      [this, handler](kv::Ref* sender) { (this->*handler)(sender); });
}

bool ZylPlayScene::initWithGameLevel(PLAY_LEVEL_TYPE level)
{
    addAtlas("play_bg_plist", "play_bg_png");
    gameLevel = level;
    switch (int(level)) {
    case 10002: initTensOrBetter(); break;
    case 10003: initAllAmerican(); break;
    case 10004: initAceAndEights(); break;
    case 10005: initDecuesWild(); break;
    case 10006: initBonusDeuces(); break;
    case 10007: initDoubleBonus(); break;
    case 10008: initDoubleDoubleBonus(); break;
    default: initJackOrBetter(); break;
    }

    btnSetting = makeButton("gamepage_btn_setting_normal", "gamepage_btn_setting_selected", nullptr,
                            &ZylPlayScene::btnSettingPressed);
    btnBetOne = makeButton("gamepage_btn_betone_normal", "gamepage_btn_betone_selected",
                           "gamepage_btn_betone_unselected", &ZylPlayScene::btnBetOnePressed);
    btnBetMax = makeButton("gamepage_btn_betmax_normal", "gamepage_btn_betmax_selected",
                           "gamepage_btn_betmax_unselected", &ZylPlayScene::btnBetMaxPressed);
    btnDeal = makeButton("gamepage_btn_deal_normal", "gamepage_btn_deal_selected", "gamepage_btn_deal_unselected",
                         &ZylPlayScene::btnDealPressed);
    kv::MenuItemSprite** holds[5] = {&btnHold1, &btnHold2, &btnHold3, &btnHold4, &btnHold5};
    for (int i = 0; i < 5; ++i) {
        *holds[i] = makeButton("gamepage_btn_hold_normal", "gamepage_btn_hold_selected",
                               "gamepage_btn_hold_unselected", &ZylPlayScene::btnHoldPressed);
        (*holds[i])->setTag(kHoldTagBase + 1 + i);
    }

    kv::Menu* menu = kv::Menu::create();
    menu->setName("tableMenu");
    menu->setPosition(0, 0);
    auto place = [menu](kv::MenuItemSprite* item, const char* name, const char* key) {
        if (!item)
            return;
        item->setName(name);
        item->setPosition(TableServices::pos(key));
        menu->addChild(item);
    };
    place(btnBetOne, "btnBetOne", "play_btn_betone");
    place(btnBetMax, "btnBetMax", "play_btn_betmax");
    place(btnDeal, "btnDeal", "play_btn_deal");
    place(btnPayTable, "btnPayTable", "play_btn_paytable");
    place(btnSetting, "btnSetting", "play_btn_setting");
    place(btnBack, "btnBack", "play_btn_back");
    const char* holdNames[5] = {"btnHold1", "btnHold2", "btnHold3", "btnHold4", "btnHold5"};
    const char* holdKeys[5] = {"play_btn_hold1", "play_btn_hold2", "play_btn_hold3", "play_btn_hold4",
                               "play_btn_hold5"};
    for (int i = 0; i < 5; ++i)
        place(*holds[i], holdNames[i], holdKeys[i]);
    addChild(menu, 5);

    auto makeLabel = [this](const char* name, const char* key, bool growLeft) {
        kv::Label* label = kv::Label::create("0", "DS-DIGIT.TTF", 22, kv::Size(), kv::TextHAlignment::CENTER,
                                             kv::TextVAlignment::TOP);
        label->setName(name);
        label->setColor(kReadoutColour);
        if (growLeft)
            label->setAnchorPoint(kv::Vec2(1.0f, 0.5f));
        label->setPosition(TableServices::pos(key));
        addChild(label, 4);
        return label;
    };
    labelBet = makeLabel("labelBet", "play_label_bet", false);
    labelWin = makeLabel("labelWin", "play_label_win", true);
    labelCredits = makeLabel("labelCredits", "play_label_credits", true);

    rewardDisplay = BackgroundDiaplay::create();
    rewardDisplay->retain();
    rewardDisplay->setName("rewardDisplay");
    rewardDisplay->setPosition(TableServices::pos("play_label_reward"));
    addChild(rewardDisplay, 4);

    loseMask = frameSprite("gamepage_bg_mark_normal");
    loseMask->retain();
    loseMask->setName("loseMask");
    loseMask->setPosition(TableServices::pos("play_layer_losemask"));

    for (kv::MenuItemSprite* item : {btnBetOne, btnBetMax, btnDeal, btnSetting, btnBack, btnPayTable})
        if (item)
            item->setEnabled(false);
    setHoldEnable(false);
    return true;
}

void ZylPlayScene::dressVariant(int id)
{
    const TableVariant& row = TableVariant::forId(id);
    char plist[32], png[32];
    std::snprintf(plist, sizeof plist, "play_item%d_plist", row.atlasIndex);
    std::snprintf(png, sizeof png, "play_item%d_png", row.atlasIndex);
    addAtlas(plist, png);

    kv::Sprite* up = frameSprite(row.upKey);
    up->setName("bgUp");
    up->setPosition(TableServices::pos("play_bg_up"));
    addChild(up, 0);
    kv::Sprite* down = frameSprite(row.downKey);
    down->setName("bgDown");
    down->setPosition(TableServices::pos("play_bg_down"));
    addChild(down, 3);

    if (row.shineKey) {
        addAtlas("play_shine_plist", "play_shine_png");
        kv::Sprite* shine = frameSprite(row.shineKey);
        shine->setName("shine");
        shine->setPosition(TableServices::pos("play_sprite_shine"));
        addChild(shine, 1);
        shine->runAction(kv::RepeatForever::create(kv::RotateBy::create(1.0f, 5.0f)));
    }
    if (row.fire) {
        kv::Sprite* fire = frameSprite("gamepage_bg_fire1_normal");
        fire->setName("fire");
        fire->setPosition(TableServices::pos("play_sprite_fire"));
        addChild(fire, 2);
        std::vector<kv::SpriteFrame*> frames;
        for (const char* key : {"gamepage_bg_fire1_normal", "gamepage_bg_fire2_normal", "gamepage_bg_fire3_normal"})
            if (kv::SpriteFrame* f = kv::SpriteFrameCache::shared().getSpriteFrameByName(TableServices::res(key)))
                frames.push_back(f);
        if (!frames.empty()) {
            kv::Animation* animation = kv::Animation::createWithSpriteFrames(frames, 0.2f);
            animation->setRestoreOriginalFrame(false);
            kv::Animate* animate = kv::Animate::create(animation);
            fire->runAction(kv::RepeatForever::create(kv::Sequence::create({animate, animate->reverse()})));
        }
    }

    btnBack = makeButton(row.backNormal, row.backSelected, nullptr, &ZylPlayScene::btnBackPressed);
    btnPayTable = makeButton(row.paytableNormal, row.paytableSelected, nullptr, &ZylPlayScene::btnPayTablePressed);
}

void ZylPlayScene::initJackOrBetter() { dressVariant(10001); }
void ZylPlayScene::initTensOrBetter() { dressVariant(10002); }
void ZylPlayScene::initAllAmerican() { dressVariant(10003); }
void ZylPlayScene::initAceAndEights() { dressVariant(10004); }
void ZylPlayScene::initDecuesWild() { dressVariant(10005); }
void ZylPlayScene::initBonusDeuces() { dressVariant(10006); }
void ZylPlayScene::initDoubleBonus() { dressVariant(10007); }
void ZylPlayScene::initDoubleDoubleBonus() { dressVariant(10008); }

void ZylPlayScene::initCardData()
{
    addAtlas("play_card_item_plist", "play_card_item_png");
    cardLayer = kv::Layer::create();
    cardLayer->retain();
    cardLayer->setName("cardLayer");
    addChild(cardLayer, 6);

    deck = PokerDeck::createDeck(gameLevel);
    deck->retain();
    for (kv::Ref* card : *deck)
        cardLayer->addChild(static_cast<PokerCard*>(card));

    Config* config = TableServices::config();
    const float w = config ? config->getcardWidth() : 75.0f;
    const float h = config ? config->getcardHeight() : 114.0f;
    const float s = config ? config->getscale() : 1.0f;
    const float space = config ? config->getcardBuildXSpace() : 12.0f;
    const kv::Vec2 stockStart = config ? config->getCardStockStartPos() : kv::Vec2(-75, -114);

    stockCards = kv::Array::create();
    stockCards->retain();
    stockRegion = new ZylStockRegion(stockCards, 1, stockStart.x, stockStart.x + w * s, stockStart.x + w * s,
                                     stockStart.y, stockStart.y - h * s, stockStart.y - h * s);
    stockRegion->addCards(deck);

    float x = 30, y = 380;
    if (config) {
        const auto start = config->getCardBuildXStartPos();
        x = start.x;
        y = start.y;
    }
    buildRegions = kv::Array::createWithCapacity(5);
    buildRegions->retain();
    kv::Array** lists[5] = {&buildCards1, &buildCards2, &buildCards3, &buildCards4, &buildCards5};
    ZylBuildRegion** regions[5] = {&buildRegion1, &buildRegion2, &buildRegion3, &buildRegion4, &buildRegion5};
    for (int k = 0; k < 5; ++k) {
        *lists[k] = kv::Array::create();
        (*lists[k])->retain();
        *regions[k] = new ZylBuildRegion(*lists[k], k + 1, x, x + w * s, x + w * s, y, y - h * s, y - h * s);
        buildRegions->addObject(*regions[k]);
        x += w + space;
    }

    hand = kv::Array::createWithCapacity(5);
    hand->retain();
    showBgCard(true, 0);

    kv::Sprite** lights[5] = {&highlight1, &highlight2, &highlight3, &highlight4, &highlight5};
    const char* lightNames[5] = {"highlight1", "highlight2", "highlight3", "highlight4", "highlight5"};
    for (int k = 0; k < 5; ++k) {
        *lights[k] = frameSprite("play_card_high_light");
        (*lights[k])->setName(lightNames[k]);
        (*lights[k])->setPosition(slotRegion(k + 1)->getCardPosition());
        (*lights[k])->setVisible(false);
        addChild(*lights[k], 4);
    }
}

ZylBuildRegion* ZylPlayScene::slotRegion(int slot) const
{
    switch (slot) {
    case 1: return buildRegion1;
    case 2: return buildRegion2;
    case 3: return buildRegion3;
    case 4: return buildRegion4;
    case 5: return buildRegion5;
    default: return nullptr;
    }
}

bool ZylPlayScene::soundOn() const { return TableServices::soundOn(); }

// ------------------------------------------------------------------------------------------------
// Entering and leaving

void ZylPlayScene::onEnter()
{
    kv::Layer::onEnter();
    scheduleUpdate();
    GameApp* app = TableServices::app();
    if (app && soundOn())
        app->pauseBackgroundSound();
    if (app)
        app->showOrCloseAdMob(true, TableServices::pos("common_down_admob"));
    if (!normalParticle)
        createParticleSystem();
    startNormalParticle();
}

void ZylPlayScene::onExit()
{
    kv::Layer::onExit();
    unscheduleUpdate();
}

void ZylPlayScene::onKeyReleased(int keyCode, kv::Event*)
{
    if (keyCode == kv::kKeyBack && !isBackBlocked)
        btnBackPressed(btnBack);
}

// ------------------------------------------------------------------------------------------------
// The per-frame round poll

void ZylPlayScene::update(float dt)
{
    // 1. Build the cards and restore the saved round on the first call.
    if (!isInitialised) {
        initCardData();
        curBet = variant().minBet;
        getGameStates();
        isInitialised = true;
        for (kv::MenuItemSprite* item : {btnPayTable, btnBack, btnSetting})
            if (item)
                item->setEnabled(true);
    }
    GameStates* states = TableServices::states();
    const bool tutorialTable = gameLevel == 10001 && states;

    // 2. Tutorial arrow.
    if (tutorialTable && states->getIsTip() && !isTipShowing) {
        switch (states->getStepTip()) {
        case 1: showTipBtnForStep(1); break;
        case 2: stopTipBtnForStep(); showTipBtnForStep(2); break;
        case 3: stopTipBtnForStep(); break;
        case 4: stopTipBtnForStep(); showTipBtnForStep(4); break;
        case 5: stopTipBtnForStep(); showTipBtnForStep(5); break;
        default: break;
        }
    }

    // 3. The hold advisor, once after each deal.
    if (roundState == 1 && isAutoHoldArmed && !isDealing)
        AutomaticHoldPoker(hand);

    // 4. Regions: card flips, then layout.
    stockRegion->update(dt);
    for (int k = 1; k <= 5; ++k)
        slotRegion(k)->update(dt);
    stockRegion->layout();
    for (int k = 1; k <= 5; ++k)
        slotRegion(k)->layout();

    // 5. Resting cards show the picture that matches their face flag.
    for (kv::Ref* ref : *deck)
        static_cast<PokerCard*>(ref)->draw(dt);

    // 6. The deal animation.
    if (isDealing)
        dealCard(dt);

    // 7. Buttons, unless a settled round waits for its presentation.
    if (!isSettled)
        updateButtonStates(dt);

    // 8. Read-outs.
    updateLabel();

    // 9. Settlement, then the presentation after its pause.
    if (roundState == 2 && !isDealing) {
        isAutoHoldArmed = true;
        if (isSettled)
            showWinLose(dt);
        else
            calculateWinLose();
    }

    // 10. Out of credits, below the minimum bet.
    if (roundState == 0 && !isDealing) {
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
    if (roundState != 1 && !isDealing)
        for (int k = 1; k <= 5; ++k)
            slotRegion(k)->setHold(false);

    // 13. Prompt while holding.
    if (roundState == 1 && !isDealing)
        rewardDisplay->setShowRewardNumber(isHoldTouched ? SHOW_PLEASE_DEAL_AGAIN : SHOW_SELECT_THE_HOLD_CARD);

    // 14. Tutorial: the round reached the draw.
    if (tutorialTable && roundState == 2) {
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

void ZylPlayScene::btnDealPressed(kv::Ref*)
{
    if (credits() < curBet && roundState == 2)
        return;
    Sound* sound = TableServices::sound();
    if (sound && soundOn())
        sound->playClickSound();
    if (gameLevel == 10001)
        stopTipBtnForStep();
    if (isDealing || !isInitialised)
        return;

    // A stake that the credits cannot cover is refused before any card moves: the credits stay
    // as they are and the table stays in Betting.
    if (!isBetPlaced && credits() < curBet) {
        if (roundState == 1) {
            roundState = 0;
            removePokerNoHold();
        }
        return;
    }

    dealStep = 1;
    if (isFlashing)
        stopShowFlash(0);

    GameStates* states = TableServices::states();
    const int pressedState = roundState;
    if (roundState == 1) {
        roundState = 2;
        removePokerNoHold();
        showBgCard(true, 0);
        isDealing = true;
        isHoldTouched = false;
    } else if (roundState == 0) {
        if (gameLevel == 10001 && states) {
            const int step = states->getStepTip();
            if ((step == 1 && !isBetPlaced) || (step == 2 && isBetPlaced))
                states->setStepTip(3);
        }
        clearLoseMask();
        removePoker();
        showBgCard(true, 0);
        shuffleCard();
        isDealing = true;
        roundState = 1;
        KV_SAFE_RELEASE_NULL(preparedHand);
        preparedHand = variant().wild ? TableHandRules::makePresetHandWild(deck) : TableHandRules::makePresetHand(deck);
        KV_SAFE_RETAIN(preparedHand);
    }

    if (!isBetPlaced) {
        setCredits(credits() - curBet);
        isBetPlaced = true;
        reserved3 = reserved4 = 0;
        // In the pause before the presentation the round's win stays: the presentation and the
        // statistics still read it.
        if (pressedState != 2)
            curWin = 0;
    }
}

void ZylPlayScene::dealCard(float dt)
{
    dealTimer -= dt;
    if (dealTimer >= 0)
        return;
    if (dealStep >= 1 && dealStep <= 5) {
        const int k = dealStep;
        ZylBuildRegion* region = slotRegion(k);
        PokerCard* last = region->lastCard();
        if (last && last->getIsHold()) {
            ++dealStep;
            if (k >= 3)
                dealTimer = dealDelay();
            return;
        }
        Sound* sound = TableServices::sound();
        if (sound && soundOn())
            sound->playDealSound();
        showBgCard(false, k);
        region->removeCard();
        region->layout();
        PokerCard* card = dealOneCard(deck, preparedHand);
        if (card) {
            region->addCard(card);
            stockRegion->removeCard(card);
            card->setIsDeal(true);
            card->setIsShow(true);
            if (hand->count() > unsigned(k - 1))
                hand->replaceObjectAtIndex(unsigned(k - 1), card);
            else
                hand->insertObject(card, unsigned(k - 1));
        }
        dealTimer = dealDelay();
        ++dealStep;
        return;
    }
    dealTimer = dealDelay();
    dealStep = 1;
    isDealing = false;
}

void ZylPlayScene::removePoker()
{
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

void ZylPlayScene::removePokerNoHold()
{
    for (kv::Ref* ref : *deck) {
        auto* card = static_cast<PokerCard*>(ref);
        if (!card->getIsDeal() || !card->getIsShow() || card->getIsHold())
            continue;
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

void ZylPlayScene::showBgCard(bool show, int slot)
{
    if (!cardLayer)
        return;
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
    if (cardBacks->count() != 5)
        return;
    if (slot >= 1 && slot <= 5) {
        static_cast<kv::Node*>(cardBacks->objectAtIndex(unsigned(slot - 1)))->setVisible(show);
        return;
    }
    for (int k = 1; k <= 5; ++k)
        if (!slotRegion(k)->getHold())
            static_cast<kv::Node*>(cardBacks->objectAtIndex(unsigned(k - 1)))->setVisible(show);
}

void ZylPlayScene::btnHoldPressed(kv::Ref* sender)
{
    auto* item = dynamic_cast<kv::Node*>(sender);
    const int k = item ? item->getTag() - kHoldTagBase : 0;
    if (k >= 1 && k <= 5 && isInitialised) {
        Sound* sound = TableServices::sound();
        if (sound && soundOn()) {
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
    if (gameLevel == 10001 && states && states->getStepTip() == 3)
        states->setStepTip(4);
    isHoldTouched = true;
}

void ZylPlayScene::updateHoldSelected(int slot, bool selected)
{
    kv::MenuItemSprite* holds[5] = {btnHold1, btnHold2, btnHold3, btnHold4, btnHold5};
    for (int k = 1; k <= 5; ++k) {
        if (slot >= 1 && slot <= 5 && k != slot)
            continue;
        if (!holds[k - 1])
            continue;
        if (selected)
            holds[k - 1]->selected();
        else
            holds[k - 1]->unselected();
    }
}

void ZylPlayScene::setHoldEnable(bool enable)
{
    for (kv::MenuItemSprite* item : {btnHold1, btnHold2, btnHold3, btnHold4, btnHold5})
        if (item)
            item->setEnabled(enable);
}

void ZylPlayScene::setMenuEnable(bool enable)
{
    for (kv::MenuItemSprite* item : {btnBetOne, btnBetMax, btnDeal, btnPayTable, btnSetting, btnBack})
        if (item)
            item->setEnabled(enable);
    setHoldEnable(enable);
    isMenuDisabled = !enable;
}

void ZylPlayScene::updateButtonStates(float)
{
    if (isMenuDisabled)
        return;
    const int c = credits();
    if (TableVariant::isKnown(gameLevel)) {
        const BetLadder ladder = BetLadder::forVariant(gameLevel, variant().maxBet(TableServices::config()));
        const bool betting = roundState == 0 && !isDealing;
        btnBetOne->setEnabled(betting && ladder.betOneEnabled(c, curBet, isBetPlaced));
        btnBetMax->setEnabled(betting && ladder.betMaxEnabled(c, curBet, isBetPlaced));
    }
    const bool dealBlocked = isDealing || (roundState == 0 && !isBetPlaced && c < curBet);
    btnDeal->setEnabled(!dealBlocked);
    setHoldEnable(roundState == 1);
}

// ------------------------------------------------------------------------------------------------
// Deck operations

void ZylPlayScene::shuffleCard()
{
    if (!deck || deck->count() == 0)
        return;
    PokerDeck::shuffleCard(deck);
    removeBright();
}

PokerCard* ZylPlayScene::dealOneCard(kv::Array* cards, kv::Array* prepared)
{
    // Without a prepared set (a restored round never carries one) the deal is the ordinary one.
    const bool usePrepared = isPreparedDeal && !(roundState == 1 && (!prepared || prepared->count() == 0));
    return PokerDeck::dealOneCard(cards, prepared, usePrepared, roundState);
}

// ------------------------------------------------------------------------------------------------
// Back, settings, paytable, overlays

void ZylPlayScene::btnBackPressed(kv::Ref*)
{
    if (isDealing)
        return;
    isBackBlocked = true;
    if (btnBack)
        btnBack->setEnabled(false);
    Sound* sound = TableServices::sound();
    if (sound && soundOn())
        sound->playClickSound();
    saveGameStates();
    kv::Director::getInstance()->popScene();
}

void ZylPlayScene::btnSettingPressed(kv::Ref*)
{
    Sound* sound = TableServices::sound();
    if (sound && soundOn())
        sound->playClickSound();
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

void ZylPlayScene::ZylSettingSceneDissmissed(kv::Ref*)
{
    setMenuEnable(true);
    isBackBlocked = false;
    settingLayer = nullptr;
}

void ZylPlayScene::btnPayTablePressed(kv::Ref*)
{
    Sound* sound = TableServices::sound();
    if (sound && soundOn())
        sound->playClickSound();
    GameStates* states = TableServices::states();
    if (gameLevel == 10001 && states && states->getStepTip() == 5) {
        states->setStepTip(6);
        states->setIsTip(false);
        stopTipBtnForStep();
    }
    if (btnPayTable)
        btnPayTable->setEnabled(false);
    if (jetParticle)
        jetParticle->stopSystem();
    kv::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
    kv::Layer* overlay = TableOverlays::openPaytable(this, gameLevel);
    if (!overlay) {
        std::printf("[table] paytable overlay unavailable\n");
        if (btnPayTable)
            btnPayTable->setEnabled(true);
        kv::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
        return;
    }
    overlay->setName("paytableLayer");
    addChild(overlay, 7);
    isBackBlocked = true;
}

void ZylPlayScene::ZylPaytableSceneDissmissed(kv::Ref*)
{
    if (btnPayTable)
        btnPayTable->setEnabled(true);
    isBackBlocked = false;
}

void ZylPlayScene::resumeEventlistener()
{
    scheduleOnce([this](float dt) { scheduleTick1(dt); }, 0.3f, kTickKey);
}

void ZylPlayScene::scheduleTick1(float)
{
    kv::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
    unschedule(kTickKey);
}

// ------------------------------------------------------------------------------------------------
// Betting

bool ZylPlayScene::betButtonPressed()
{
    Sound* sound = TableServices::sound();
    if (sound && soundOn())
        sound->playBetSound();
    GameStates* states = TableServices::states();
    if (gameLevel == 10001 && states && states->getStepTip() == 1) {
        stopTipBtnForStep();
        states->setStepTip(2);
    }
    return roundState == 0 && !isDealing && isInitialised;
}

void ZylPlayScene::btnBetOnePressed(kv::Ref*)
{
    if (betButtonPressed())
        betOneNumberSetting();
}

void ZylPlayScene::btnBetMaxPressed(kv::Ref*)
{
    if (betButtonPressed())
        betMaxNumberSetting();
}

void ZylPlayScene::betOneNumberSetting()
{
    const BetLadder ladder = BetLadder::forVariant(gameLevel, variant().maxBet(TableServices::config()));
    const int c = credits();
    if (!isBetPlaced) {
        // A new stake starts the ladder over.
        if (c < ladder.bottom())
            return;
        curBet = ladder.bottom();
        setCredits(c - curBet);
        reserved3 = reserved4 = 0;
    } else if (ladder.wraps(curBet)) {
        if (c < ladder.gate())
            return;
        setCredits(c + curBet - ladder.bottom());
        curBet = ladder.bottom();
    } else {
        const int cost = ladder.stepCost(curBet);
        if (c < cost || c < ladder.gate())
            return;
        setCredits(c - cost);
        curBet = ladder.nextRung(curBet);
    }
    if (gameLevel == 10004)
        reserved3 = reserved4 = 0;
    isBetPlaced = true;
    curWin = 0;
    updateLabel();
}

void ZylPlayScene::betMaxNumberSetting()
{
    const int maxBet = variant().maxBet(TableServices::config());
    const int c = credits();
    if (!isBetPlaced) {
        if (c < maxBet)
            return;
        setCredits(c - maxBet);
        reserved3 = reserved4 = 0;
    } else {
        if (c < maxBet - curBet)
            return;
        setCredits(c + curBet - maxBet);
    }
    curBet = maxBet;
    isBetPlaced = true;
    curWin = 0;
    updateLabel();
}

void ZylPlayScene::updateLabel()
{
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

void ZylPlayScene::showBrokeLayer(float)
{
    if (isBrokeShown || credits() > 0 || isBetPlaced || roundState == 1)
        return;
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

void ZylPlayScene::showTipNotEnoughMinorBet(float dt)
{
    if (gameLevel < 10005 || gameLevel > 10008)
        return;
    const int minimum = variant().configMinBet(TableServices::config());
    if (credits() >= minimum || isDealing || isBetPlaced || isMinBetShown)
        return;
    minBetDelay -= dt;
    if (minBetDelay >= 0)
        return;
    isMinBetShown = true;
    minBetDelay = minBetPromptDelay();
    openMinBetPrompt();
}

void ZylPlayScene::openMinBetPrompt()
{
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

// ------------------------------------------------------------------------------------------------
// Hand rules, advisor, settlement

int ZylPlayScene::classify(kv::Array* cards) const { return TableHandRules::classify(gameLevel, cards); }

int ZylPlayScene::awardJackOrBetter(kv::Array* h) { return TableHandRules::classify(10001, h); }
int ZylPlayScene::awardTensOrBetter(kv::Array* h) { return TableHandRules::classify(10002, h); }
int ZylPlayScene::awardAllAmerican(kv::Array* h) { return TableHandRules::classify(10003, h); }
int ZylPlayScene::awardAceAndEights(kv::Array* h) { return TableHandRules::classify(10004, h); }
int ZylPlayScene::awardDecuesWild(kv::Array* h) { return TableHandRules::classify(10005, h); }
int ZylPlayScene::awardBonusDeuces(kv::Array* h) { return TableHandRules::classify(10006, h); }
int ZylPlayScene::awardDoubleBonus(kv::Array* h) { return TableHandRules::classify(10007, h); }
int ZylPlayScene::awardDoubleDoubleBonus(kv::Array* h) { return TableHandRules::classify(10008, h); }

void ZylPlayScene::awardBright(kv::Array* cards)
{
    brightPositions->removeAllNumber();
    if (!TableVariant::isKnown(gameLevel))
        return;
    for (int slot : TableHandRules::brightSlots(gameLevel, cards))
        brightPositions->addInt(slot);
}

void ZylPlayScene::holdSlot(int position)
{
    if (ZylBuildRegion* region = slotRegion(position + 1)) {
        region->setHold(true);
        updateHoldSelected(position + 1, true);
    }
}

void ZylPlayScene::holdAll()
{
    for (int k = 1; k <= 5; ++k)
        slotRegion(k)->setHold(true);
    updateHoldSelected(0, true);
}

void ZylPlayScene::AutomaticHoldPoker(kv::Array* cards)
{
    if (TableVariant::isKnown(gameLevel) && cards && cards->count() == 5) {
        const SlotList holds = TableHandRules::adviseHolds(gameLevel, cards);
        if (holds.count() == 5) {
            holdAll();
        } else {
            for (int slot : holds)
                holdSlot(slot);
        }
    }
    isAutoHoldArmed = false;
}

void ZylPlayScene::calculateWinLose()
{
    if (roundState != 2 || isDealing)
        return;
    switch (int(gameLevel)) {
    case 10001: calculateWinLoseJackOrBetter(); break;
    case 10002: calculateWinLoseTensOrBetter(); break;
    case 10003: calculateWinLoseAllAmerican(); break;
    case 10004: calculateWinLoseAceAndEights(); break;
    case 10005: calculateWinLoseDecuesWild(); break;
    case 10006: calculateWinLoseBonusDeuces(); break;
    case 10007: calculateWinLoseDoubleBonus(); break;
    case 10008: calculateWinLoseDoubleDoubleBonus(); break;
    default: settle(); break;  // an unknown table plays by the Jacks or Better rules
    }
    isSettled = true;
    trackRound();
}

void ZylPlayScene::calculateWinLoseJackOrBetter() { settle(); }
void ZylPlayScene::calculateWinLoseTensOrBetter() { settle(); }
void ZylPlayScene::calculateWinLoseAllAmerican() { settle(); }
void ZylPlayScene::calculateWinLoseAceAndEights() { settle(); }
void ZylPlayScene::calculateWinLoseDecuesWild() { settle(); }
void ZylPlayScene::calculateWinLoseBonusDeuces() { settle(); }
void ZylPlayScene::calculateWinLoseDoubleBonus() { settle(); }
void ZylPlayScene::calculateWinLoseDoubleDoubleBonus() { settle(); }

void ZylPlayScene::settle()
{
    if (roundState != 2 || isDealing)
        return;
    const TableVariant& row = variant();
    GameStates* states = TableServices::states();
    const int code = hand && hand->count() == 5 ? classify(hand) : 0;
    const Payout pay = TableHandRules::settle(row.id, code, curBet, row.maxBet(TableServices::config()));
    curWin = pay.win;
    if (pay.jackpot)
        showJackpot();
    else if (pay.royal)
        showRoylayFlush();
    if (code == 1 && states) {
        const bool newDay = TableCalendar::isNewDay(states->getLastRecordTime(), kv::Clock::now());
        states->setRoyalFlushDay(newDay ? 1 : states->getRoyalFlushDay() + 1);
        states->setRoyalFlushHistroy(states->getRoyalFlushHistroy() + 1);
    }
    if (pay.caption >= 0)
        rewardDisplay->setShowRewardNumber(SHOW_NUMBER_REWARD(pay.caption));
    setCredits(credits() + curWin);
    isBetPlaced = false;
    if (states)
        states->setEXP(states->getEXP() + curBet);
}

void ZylPlayScene::trackRound()
{
    const int balance = credits();
    kv::debugLog("table", "cash count is %d,  %d, %d", curBet, curWin, balance);
    GameApp* app = TableServices::app();
    if (!app)
        return;
    if (curWin >= 1)
        app->showVungleAds();
    app->trackCoinItem(curBet, curWin);
}

void ZylPlayScene::present()
{
    showBright();
    const int jackpot = variant().jackpot;
    if (curWin != 0) {
        Sound* sound = TableServices::sound();
        const bool on = sound && soundOn();
        if (curWin == jackpot || curWin == curBet * 250) {
            if (on && curWin == jackpot)
                sound->playJackpotSound();
            if (on && curWin == curBet * 250)
                sound->playRoyalflushSound();
        } else if (on) {
            sound->playWinSound();
        }
        startJetParticle();
    } else {
        rewardDisplay->setShowRewardNumber(SHOW_GOOD_LUCK);
        displayInfoForLose();
    }
    isSettled = false;
    roundState = 0;
}

void ZylPlayScene::showWinLoseJackOrBetter() { present(); }
void ZylPlayScene::showWinLoseTensOrBetter() { present(); }
void ZylPlayScene::showWinLoseAllAmerican() { present(); }
void ZylPlayScene::showWinLoseAceAndEights() { present(); }
void ZylPlayScene::showWinLoseDecuesWild() { present(); }
void ZylPlayScene::showWinLoseBonusDeuces() { present(); }
void ZylPlayScene::showWinLoseDoubleBonus() { present(); }
void ZylPlayScene::showWinLoseDoubleDoubleBonus() { present(); }

// ------------------------------------------------------------------------------------------------
// Levels and statistics

void ZylPlayScene::judgeIntoNextLevel()
{
    GameStates* states = TableServices::states();
    if (!states)
        return;
    const int level = states->getLevel();
    const int threshold = TableLevels::threshold(TableServices::config(), level);
    if (threshold < 0)
        return;  // the last level
    const int exp = states->getEXP();
    if (exp <= threshold)
        return;
    states->setLevel(level + 1);
    states->setEXP(exp - threshold);
    const int unlocked = TableLevels::unlockedVariant(level);
    if (unlocked) {
        const int index = unlocked - 10000;
        if (!states->getUnlockIndex(index))
            showIntoNextLevel(PLAY_LEVEL_TYPE(unlocked));
        states->setUnlockIndex(index, true);
    }
}

void ZylPlayScene::showIntoNextLevel(PLAY_LEVEL_TYPE unlocked)
{
    const char* key = TableLevels::popupKey(unlocked);
    if (!key)
        return;
    kv::Sprite* popup = frameSprite(key);
    popup->setName("unlockPopup");
    const kv::Size visible = kv::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height, ph = popup->getContentSize().height;
    popup->setPosition(w / 2, h + ph / 2);
    addChild(popup, 5);
    popup->runAction(kv::Sequence::create({kv::MoveTo::create(1.0f, kv::Vec2(w / 2, h - 3 * ph / 4)),
                                           kv::DelayTime::create(5.0f),
                                           kv::MoveTo::create(1.0f, kv::Vec2(w / 2, h + ph / 2))}));
}

void ZylPlayScene::updateStatisticsValue()
{
    GameStates* states = TableServices::states();
    if (!states)
        return;
    const time_t now = kv::Clock::now();
    const int net = curWin - curBet;
    if (TableCalendar::isNewDay(states->getLastRecordTime(), now)) {
        states->setPlayNumberDay(1);
        states->setWinCoinDay(net);
    } else {
        states->setPlayNumberDay(states->getPlayNumberDay() + 1);
        states->setWinCoinDay(states->getWinCoinDay() + net);
    }
    states->setPlayNumberHistroy(states->getPlayNumberHistroy() + 1);
    states->setWinCoinHistroy(states->getWinCoinHistroy() + net);
    const int money = states->getMoney();
    if (money > states->getHighScore())
        states->setHighScore(money);
    states->setLastRecordTime(long(now));
}

// ------------------------------------------------------------------------------------------------
// The saved round

kv::String* ZylPlayScene::toString()
{
    RoundSnapshot s;
    if (deck)
        for (kv::Ref* ref : *deck)
            s.deck.push_back(static_cast<PokerCard*>(ref)->toString()->str());
    for (int k = 1; k <= 5; ++k)
        if (ZylBuildRegion* region = slotRegion(k))
            for (kv::Ref* ref : *region->getCards())
                s.slots[k - 1].push_back(static_cast<PokerCard*>(ref)->toString()->str());
    s.curBet = curBet;
    s.curWin = curWin;
    s.roundState = roundState;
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

void ZylPlayScene::saveGameStates()
{
    if (!TableVariant::isKnown(gameLevel) || !isInitialised)
        return;
    variant().saveSnapshot(TableServices::states(), toString()->str());
}

void ZylPlayScene::getGameStates()
{
    if (!TableVariant::isKnown(gameLevel))
        return;
    GameStates* states = TableServices::states();
    if (!states)
        return;
    loadRestoreStates(kv::String::create(variant().loadSnapshot(states)));
}

void ZylPlayScene::restoreAsBetting(int bet, bool betPlaced)
{
    roundState = 0;
    curBet = bet;
    isBetPlaced = betPlaced;
}

void ZylPlayScene::loadRestoreStates(kv::String* text)
{
    if (!text || !deck)
        return;
    const ParsedSnapshot parsed =
        RoundSnapshot::parse(text->str(), variant().maxBet(TableServices::config()));
    if (!parsed.betUsable) {
        if (text->length() > 14)
            std::printf("[table] saved round of %d unreadable, starting fresh\n", int(gameLevel));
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
            if (static_cast<PokerCard*>(ref)->equels(piece))
                deck->addObject(ref);

    // A round saved between settlement and presentation was already paid: it comes back as
    // Betting with its bet and stake flag, like a round saved before the deal.
    if (s.roundState != 1 || !parsed.handComplete) {
        restoreAsBetting(s.curBet, s.isBetPlaced);
        return;
    }

    roundState = 1;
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
    // The deal had finished showing all five cards; the table resumes in Holding.
    isDealing = false;
    reserved1 = s.reserved1;
    reserved3 = s.reserved3;
    reserved2 = s.reserved2;
    reserved4 = s.reserved4;
    isAutoHoldArmed = s.isAutoHoldArmed;
    isHoldTouched = s.isHoldTouched;
    if (cardBacks && cardBacks->count() == 5)
        for (kv::Ref* ref : *cardBacks)
            static_cast<kv::Node*>(ref)->setVisible(false);
    for (int k = 1; k <= 5; ++k)
        updateHoldSelected(k, slotRegion(k)->getHold());
}

// ------------------------------------------------------------------------------------------------
// Tutorial

void ZylPlayScene::showTipBtnForStep(int step)
{
    if (!tipArrow) {
        tipArrow = frameSprite("gamepage_btn_arrow_normal");
        tipArrow->retain();
        tipArrow->setName("tipArrow");
    }
    kv::MenuItemSprite* target = nullptr;
    switch (step) {
    case 1: target = btnBetOne; break;
    case 2:
    case 4: target = btnDeal; break;
    case 5: target = btnPayTable; break;
    default: break;
    }
    kv::Vec2 position = tipArrow->getPosition();
    if (target) {
        float offset = target->getContentSize().height / 2 + tipArrow->getContentSize().height / 2;
        position = target->getPosition() + kv::Vec2(0, offset);
        // A button in the top bar leaves no room above it: point at it from its left side.
        bool beside = position.y + tipArrow->getContentSize().height / 2 > kv::Director::getInstance()->getWinSize().height;
        if (beside)
            position = target->getPosition() -
                       kv::Vec2(target->getContentSize().width / 2 + tipArrow->getContentSize().height / 2, 0);
        tipArrow->setRotation(beside ? -90.0f : 0.0f);
    }
    if (!tipArrow->getParent()) {
        addChild(tipArrow, 5);
        tipArrow->setPosition(position);
        kv::JumpBy* jump = kv::JumpBy::create(2.0f, kv::Vec2(0, 0), 2.0f, 4);
        tipArrow->runAction(kv::RepeatForever::create(kv::Sequence::create({jump, jump->reverse()})));
    }
    isTipShowing = true;
}

void ZylPlayScene::stopTipBtnForStep()
{
    if (tipArrow && tipArrow->getParent() == this) {
        tipArrow->stopAllActions();
        removeChild(tipArrow, false);
    }
    isTipShowing = false;
}

// ------------------------------------------------------------------------------------------------
// Presentation

void ZylPlayScene::showWinLose(float dt)
{
    if (roundState != 2 || isDealing)
        return;
    winLoseTimer -= dt;
    if (winLoseTimer >= 0)
        return;
    updateStatisticsValue();
    judgeIntoNextLevel();
    awardBright(hand);
    switch (int(gameLevel)) {
    case 10002: showWinLoseTensOrBetter(); break;
    case 10003: showWinLoseAllAmerican(); break;
    case 10004: showWinLoseAceAndEights(); break;
    case 10005: showWinLoseDecuesWild(); break;
    case 10006: showWinLoseBonusDeuces(); break;
    case 10007: showWinLoseDoubleBonus(); break;
    case 10008: showWinLoseDoubleDoubleBonus(); break;
    default: showWinLoseJackOrBetter(); break;
    }
    winLoseTimer = winLoseDelay();
}

void ZylPlayScene::showBright()
{
    kv::Sprite* lights[5] = {highlight1, highlight2, highlight3, highlight4, highlight5};
    for (int i = 0; i < brightPositions->count(); ++i) {
        const int v = brightPositions->intWithIndex(i);
        if (v < 0 || v > 4 || !lights[v])
            continue;
        lights[v]->setVisible(true);
        lights[v]->runAction(kv::RepeatForever::create(kv::Sequence::create(
            {kv::Hide::create(), kv::DelayTime::create(0.5f), kv::Show::create(), kv::DelayTime::create(0.5f)})));
    }
}

void ZylPlayScene::removeBright()
{
    for (kv::Sprite* light : {highlight1, highlight2, highlight3, highlight4, highlight5}) {
        if (!light)
            continue;
        light->stopAllActions();
        light->setVisible(false);
    }
    if (brightPositions)
        brightPositions->removeAllNumber();
}

namespace {

kv::Sprite* makeBanner(kv::Layer* table, const char* firstKey, const char* secondKey, const char* name)
{
    addAtlas("play_shine_plist", "play_shine_png");
    kv::Sprite* banner = frameSprite(firstKey);
    banner->setName(name);
    const kv::Size visible = kv::Director::getInstance()->getVisibleSize();
    banner->setPosition(visible.width / 2, visible.height / 2);
    table->addChild(banner, 7);
    if (kv::SpriteFrame* second = kv::SpriteFrameCache::shared().getSpriteFrameByName(TableServices::res(secondKey))) {
        kv::Animation* animation = kv::Animation::createWithSpriteFrames({second}, 0.2f);
        animation->setRestoreOriginalFrame(true);
        banner->runAction(kv::RepeatForever::create(kv::Animate::create(animation)));
    }
    return banner;
}

} // namespace

void ZylPlayScene::showJackpot()
{
    if (jackpotFlash && jackpotFlash->getParent())
        jackpotFlash->removeFromParentAndCleanup(true);
    jackpotFlash = makeBanner(this, "win_royal_jackpot1", "win_royal_jackpot2", "jackpotFlash");
    schedule([this](float dt) { stopShowFlash(dt); }, kFlashKey, 3.0f);
    isFlashing = true;
}

void ZylPlayScene::showRoylayFlush()
{
    if (royalFlash && royalFlash->getParent())
        royalFlash->removeFromParentAndCleanup(true);
    royalFlash = makeBanner(this, "win_royal_flush1", "win_royal_flush2", "royalFlash");
    schedule([this](float dt) { stopShowFlash(dt); }, kFlashKey, 3.0f);
    isFlashing = true;
}

void ZylPlayScene::stopShowFlash(float)
{
    isFlashing = false;
    for (kv::Node** flash : {&jackpotFlash, &royalFlash}) {
        if (*flash && (*flash)->getParent() == this) {
            (*flash)->stopAllActions();
            removeChild(*flash, true);
        }
        *flash = nullptr;  // not retained: removing it from the table released it
    }
    unschedule(kFlashKey);
}

void ZylPlayScene::createParticleSystem()
{
    const char* key = variant().particleKey;
    kv::Texture2D* texture = kv::TextureCache::shared().addImage(TableServices::res(key));
    initNormalParticleWithTexture(texture);
    initJetParticleWithTexture(texture);
}

void ZylPlayScene::initNormalParticleWithTexture(kv::Texture2D* texture)
{
    const float texWidth = texture ? float(texture->getPixelsWide()) : 0.0f;
    kv::ParticleConfig c = TableParticles::normal(texWidth);
    KV_SAFE_RELEASE_NULL(normalParticle);
    normalParticle = kv::ParticleSystemQuad::create(c);
    if (!normalParticle)
        return;
    normalParticle->retain();
    normalParticle->setName("normalParticle");
    if (texture)
        normalParticle->setTexture(texture);
}

void ZylPlayScene::initJetParticleWithTexture(kv::Texture2D* texture)
{
    const float texWidth = texture ? float(texture->getPixelsWide()) : 0.0f;
    kv::ParticleConfig c = TableParticles::jet(texWidth);
    KV_SAFE_RELEASE_NULL(jetParticle);
    jetParticle = kv::ParticleSystemQuad::create(c);
    if (!jetParticle)
        return;
    jetParticle->retain();
    jetParticle->setName("jetParticle");
    if (texture)
        jetParticle->setTexture(texture);
}

void ZylPlayScene::startNormalParticle()
{
    if (!normalParticle)
        return;
    if (!normalParticle->getParent())
        addChild(normalParticle, 1);
    normalParticle->setPosition(240, 600);
    normalParticle->setPosVar(TableServices::pos("play_particle_normal"));
    normalParticle->resetSystem();
}

void ZylPlayScene::startJetParticle()
{
    if (!jetParticle)
        return;
    if (!jetParticle->getParent())
        addChild(jetParticle, 1);
    isJetRunning = true;
    jetParticle->setPosition(240, 500);
    jetParticle->setPosVar(TableServices::pos("play_particle_jet"));
    jetParticle->resetSystem();
}

void ZylPlayScene::stopJetParticle()
{
    if (jetParticle && jetParticle->getParent() == this)
        removeChild(jetParticle, false);
    isJetRunning = false;
}

void ZylPlayScene::clearLoseMask()
{
    if (loseMask && loseMask->getParent() == this)
        removeChild(loseMask, false);
}

void ZylPlayScene::displayInfoForLose()
{
    Sound* sound = TableServices::sound();
    if (sound && soundOn()) {
        switch (randomNumber(1, 5)) {
        case 1: sound->playLose1Sound(); break;
        case 2: sound->playLose2Sound(); break;
        case 3: sound->playLose3Sound(); break;
        default: sound->playLose4Sound(); break;
        }
    }
    if (loseMask && !loseMask->getParent())
        addChild(loseMask, 7);
}

// ------------------------------------------------------------------------------------------------
// Read-out for scripts

std::string ZylPlayScene::dumpHand() const
{
    std::string out = "hand:";
    for (int k = 1; k <= 5; ++k) {
        ZylBuildRegion* region = slotRegion(k);
        PokerCard* card = region ? region->lastCard() : nullptr;
        out += ' ';
        out += card ? card->toString()->str() : std::string("-");
    }
    out += '\n';
    char line[320];
    std::snprintf(line, sizeof line,
                  "variant=%d roundState=%d isDealing=%d isSettled=%d curBet=%d curWin=%d isBetPlaced=%d "
                  "isHoldTouched=%d isAutoHoldArmed=%d credits=%d\n",
                  int(gameLevel), roundState, int(isDealing), int(isSettled), curBet, curWin, int(isBetPlaced),
                  int(isHoldTouched), int(isAutoHoldArmed), credits());
    out += line;
    return out;
}
