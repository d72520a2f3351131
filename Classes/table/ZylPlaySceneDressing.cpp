// The play table, dressing: the variant's background, buttons, labels, regions and card backs.
#include "Classes/app/GameFonts.h"
#include "Classes/table/ZylPlayScene.h"

#include <cstdio>

#include "Classes/cards/PokerCard.h"
#include "Classes/cards/PokerDeck.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableTutorial.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/ZylStockRegion.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace zyl_play_scene;

kv::MenuItemSprite* ZylPlayScene::makeButton(const char* normalKey, const char* selectedKey, const char* disabledKey,
                                             void (ZylPlayScene::*handler)(kv::Ref*)) {
    // A null disabledKey means the button has no picture of its own for the disabled state.
    kv::Sprite* disabled = disabledKey ? frameSprite(disabledKey) : nullptr;
    // The lambda keeps a bare pointer to the table and the member handler, so the button must not
    // be pressed after the table is gone.
    return kv::MenuItemSprite::create(frameSprite(normalKey), frameSprite(selectedKey), disabled,
                                      [this, handler](kv::Ref* sender) { (this->*handler)(sender); });
}

bool ZylPlayScene::initWithGameLevel(PLAY_LEVEL_TYPE level) {
    addAtlas("play_bg_plist", "play_bg_png");
    gameLevel = level;
    // Besides the background this makes btnBack and btnPayTable, whose pictures differ by variant,
    // so it has to run before the buttons are placed and handed to the tutorial below.
    dressVariant(level);

    btnSetting = makeButton("gamepage_btn_setting_normal", "gamepage_btn_setting_selected", nullptr,
                            &ZylPlayScene::btnSettingPressed);
    btnBetOne = makeButton("gamepage_btn_betone_normal", "gamepage_btn_betone_selected",
                           "gamepage_btn_betone_unselected", &ZylPlayScene::btnBetOnePressed);
    btnBetMax = makeButton("gamepage_btn_betmax_normal", "gamepage_btn_betmax_selected",
                           "gamepage_btn_betmax_unselected", &ZylPlayScene::btnBetMaxPressed);
    btnDeal = makeButton("gamepage_btn_deal_normal", "gamepage_btn_deal_selected", "gamepage_btn_deal_unselected",
                         &ZylPlayScene::btnDealPressed);
    // Addresses of the members, so that one loop can fill all five hold buttons and a later one
    // can place them.
    kv::MenuItemSprite** holds[5] = {&btnHold1, &btnHold2, &btnHold3, &btnHold4, &btnHold5};
    // The tags run from kHoldTagBase + 1 to kHoldTagBase + 5, matching slots 1 to 5, so the shared
    // handler can tell from its sender which card is meant.
    for (int i = 0; i < 5; ++i) {
        *holds[i] = makeButton("gamepage_btn_hold_normal", "gamepage_btn_hold_selected", "gamepage_btn_hold_unselected",
                               &ZylPlayScene::btnHoldPressed);
        (*holds[i])->setTag(kHoldTagBase + 1 + i);
    }

    kv::Menu* menu = kv::Menu::create();
    menu->setName("tableMenu");
    // With the menu at the origin, the positions looked up for the items serve as table
    // coordinates without any offset.
    menu->setPosition(0, 0);
    auto place = [menu](kv::MenuItemSprite* item, const char* name, const char* key) {
        if (!item) return;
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
    for (int i = 0; i < 5; ++i) place(*holds[i], holdNames[i], holdKeys[i]);
    // Layer 5 sets the buttons over the read-outs on 4 and under the cards on 6.
    addChild(menu, 5);

    auto makeLabel = [this](const char* name, const char* key, bool growLeft) {
        kv::Label* label = kv::Label::create("0", GameFonts::kDigit, 22, kv::Size(), kv::TextHAlignment::CENTER,
                                             kv::TextVAlignment::TOP);
        label->setName(name);
        label->setColor(kReadoutColour);
        label->setFitWidth(kReadoutFitWidth);
        // With the anchor on the right edge the position marks where the number ends, so a longer
        // figure grows to the left. The bet label keeps the default anchor.
        if (growLeft) label->setAnchorPoint(kv::Vec2(1.0f, 0.5f));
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
    // The coach starts building the variant's strategy tables now, off the main thread.
    coach = std::make_unique<TableCoach>(this, int(level), TableServices::maxBet(variant()));

    loseMask = frameSprite("gamepage_bg_mark_normal");
    // The mask is not added to a parent here, so this reference is what keeps it for later use.
    loseMask->retain();
    loseMask->setName("loseMask");
    loseMask->setPosition(TableServices::pos("play_layer_losemask"));

    tutorial =
        std::make_unique<TableTutorial>(this, variant().hostsTutorial && VariantRules::isKnown(level) && !practice);
    tutorial->setButtons(btnBetOne, btnDeal, btnPayTable);

    // The table opens with its buttons dead, holds included, and the desktop keys follow suit
    // because they test the same enabled state. Enabling them is left to later steps.
    for (kv::MenuItemSprite* item : {btnBetOne, btnBetMax, btnDeal, btnSetting, btnBack, btnPayTable})
        if (item) item->setEnabled(false);
    setHoldEnable(false);
    return true;
}

void ZylPlayScene::dressVariant(int id) {
    const VariantPictures& row = VariantRules::forIdOrFirst(id).pictures;
    // The longest name, with an 11-character number, takes 9 + 11 + 6 characters and a terminator,
    // 27 in all. Sheet 3 gives play_item3_plist.
    char plist[32], png[32];
    std::snprintf(plist, sizeof plist, "play_item%d_plist", row.sheet);
    std::snprintf(png, sizeof png, "play_item%d_png", row.sheet);
    // The sheet must be loaded before the pictures below are asked for by frame.
    addAtlas(plist, png);

    kv::Sprite* up = frameSprite(row.upKey);
    up->setName("bgUp");
    up->setPosition(TableServices::pos("play_bg_up"));
    addChild(up, 0);
    kv::Sprite* down = frameSprite(row.downKey);
    down->setName("bgDown");
    down->setPosition(TableServices::pos("play_bg_down"));
    // The upper background is on layer 0, the shine on 1, the fire on 2 and this lower part on 3,
    // so it covers whatever of the two effects reaches into it.
    addChild(down, 3);

    // A null key means the variant has no shine, and its atlas is then not loaded.
    if (row.shineKey) {
        addAtlas("play_shine_plist", "play_shine_png");
        kv::Sprite* shine = frameSprite(row.shineKey);
        shine->setName("shine");
        shine->setPosition(TableServices::pos("play_sprite_shine"));
        addChild(shine, 1);
        // Five degrees a second, repeated without end: a full turn takes 360 / 5 = 72 seconds.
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
        // Frames that were not found have been skipped. With none at all the fire stays a still
        // picture, since there is nothing to animate.
        if (!frames.empty()) {
            kv::Animation* animation = kv::Animation::createWithSpriteFrames(frames, 0.2f);
            // The last frame stays up between passes, so the reversed pass carries on from it
            // without a jump back to the starting picture.
            animation->setRestoreOriginalFrame(false);
            kv::Animate* animate = kv::Animate::create(animation);
            // Three frames of 0.2 seconds run forward in 0.6 and back in 0.6, a flicker of 1.2
            // seconds.
            fire->runAction(kv::RepeatForever::create(kv::Sequence::create({animate, animate->reverse()})));
        }
    }

    btnBack = makeButton(row.backNormal().c_str(), row.backSelected().c_str(), nullptr, &ZylPlayScene::btnBackPressed);
    btnPayTable = makeButton(row.paytableNormal().c_str(), row.paytableSelected().c_str(), nullptr,
                             &ZylPlayScene::btnPayTablePressed);
}

// These wrappers fix only the variant's look: gameLevel is not changed. Each call adds another set
// of background sprites and makes new back and paytable buttons, which are not placed in the menu.
void ZylPlayScene::initJackOrBetter() { dressVariant(PLAY_LEVEL_JACKS_OR_BETTER); }
void ZylPlayScene::initTensOrBetter() { dressVariant(PLAY_LEVEL_TENS_OR_BETTER); }
void ZylPlayScene::initAllAmerican() { dressVariant(PLAY_LEVEL_ALL_AMERICAN); }
void ZylPlayScene::initAceAndEights() { dressVariant(PLAY_LEVEL_ACES_AND_EIGHTS); }
void ZylPlayScene::initDecuesWild() { dressVariant(PLAY_LEVEL_DEUCES_WILD); }
void ZylPlayScene::initBonusDeuces() { dressVariant(PLAY_LEVEL_BONUS_DEUCES); }
void ZylPlayScene::initDoubleBonus() { dressVariant(PLAY_LEVEL_DOUBLE_BONUS); }
void ZylPlayScene::initDoubleDoubleBonus() { dressVariant(PLAY_LEVEL_DOUBLE_DOUBLE_BONUS); }

void ZylPlayScene::initCardData() {
    addAtlas("play_card_item_plist", "play_card_item_png");
    cardLayer = kv::Layer::create();
    cardLayer->retain();
    cardLayer->setName("cardLayer");
    addChild(cardLayer, 6);

    deck = PokerDeck::createDeck(gameLevel);
    deck->retain();
    for (kv::Ref* ref : *deck) {
        auto* card = static_cast<PokerCard*>(ref);
        cardLayer->addChild(card);
        // The table by index has room for 0 to 51. A card outside that range is still added to the
        // layer and the deck but cannot be found through sprites.
        if (card->getIndex() >= 0 && card->getIndex() < 52) sprites[card->getIndex()] = card;
    }

    Config* config = TableServices::config();
    // Without a config the layout falls back to fixed figures, so the regions below can be built
    // either way.
    const float w = config ? config->getcardWidth() : 75.0f;
    const float h = config ? config->getcardHeight() : 114.0f;
    const float s = config ? config->getscale() : 1.0f;
    const float space = config ? config->getcardBuildXSpace() : 12.0f;
    const kv::Vec2 stockStart = config ? config->getCardStockStartPos() : kv::Vec2(-75, -114);

    stockCards = kv::Array::create();
    stockCards->retain();
    // The edges go in as left, right, right, then top, bottom, bottom, with y growing upwards. The
    // fallback figures give x from -75 to 0 and y from -114 down to -228, outside the corner at
    // the origin.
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
    // Slots are numbered from 1 while the arrays count from 0. The step to the next slot is the
    // unscaled width plus the gap: by the fallback figures 75 + 12 = 87, so the left edges are 30,
    // 117, 204, 291 and 378.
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
    // This has to follow the region loop, because each light takes its place from its slot's
    // region and the pointer is used unchecked. The lights start hidden, on layer 4 beneath the
    // cards.
    for (int k = 0; k < 5; ++k) {
        *lights[k] = frameSprite("play_card_high_light");
        (*lights[k])->setName(lightNames[k]);
        (*lights[k])->setPosition(slotRegion(k + 1)->getCardPosition());
        (*lights[k])->setVisible(false);
        addChild(*lights[k], 4);
    }
}

ZylBuildRegion* ZylPlayScene::slotRegion(int slot) const {
    // Slots count from 1, so 0 and anything above 5 give null. Callers that pass a number they
    // have not bounded must test the result.
    switch (slot) {
    case 1: return buildRegion1;
    case 2: return buildRegion2;
    case 3: return buildRegion3;
    case 4: return buildRegion4;
    case 5: return buildRegion5;
    default: return nullptr;
    }
}
