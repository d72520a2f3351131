#include "Classes/screens/ZylRecallScene.h"

#include <cctype>
#include <ctime>
#include <string>

#include "Classes/app/ResourceManager.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/table/ZylPlayScene.h"
#include "Classes/table/round/HandRecall.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const char* const kSans = "DejaVuSans.ttf";
const char* const kSansBold = "DejaVuSans-Bold.ttf";
constexpr float kTop = 690;     // centre of the first row
constexpr float kRowStep = 58;  // ten rows down to about 168
constexpr float kCardScale = 0.36f;

kv::Label* text(const std::string& s, const char* font, float size, kv::Color3B colour, float x, float y) {
    kv::Label* label = kv::Label::create(s, font, size);
    label->setAnchorPoint(kv::Vec2(0, 0.5f));
    label->setColor(colour);
    label->setPosition(x, y);
    return label;
}

kv::Sprite* smallCard(const std::string& card) {
    // "TS" -> number 10, suit 1 (spade); the frame names are the table's.
    const std::string ranks = "A23456789TJQK", suits = "HSCD";
    const size_t number = card.size() == 2 ? ranks.find(card[0]) : std::string::npos;
    const size_t suit = card.size() == 2 ? suits.find(card[1]) : std::string::npos;
    if (number == std::string::npos || suit == std::string::npos) return nullptr;
    const std::string frame = ResourceManager::getPokerCard(int(suit), int(number) + 1);
    if (!kv::SpriteFrameCache::shared().getSpriteFrameByName(frame)) return nullptr;
    kv::Sprite* sprite = kv::Sprite::createWithSpriteFrameName(frame);
    sprite->setScale(kCardScale);
    return sprite;
}

std::string clockText(long when) {
    time_t t = time_t(when);
    struct tm local;
    if (!localtime_r(&t, &local)) return "";
    char out[32];
    std::strftime(out, sizeof out, "%d %b %H:%M:%S", &local);
    return out;
}

}  // namespace

bool ZylRecallScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylRecallScene");
    build();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

kv::Scene* ZylRecallScene::scene() {
    kv::Scene* scene = kv::Scene::create();
    if (ZylRecallScene* layer = ZylRecallScene::create()) scene->addChild(layer);
    return scene;
}

void ZylRecallScene::build() {
    ScreenServices::addAtlas("play_card_item_plist", "play_card_item_png");
    ScreenServices::addAtlas("screens_plist", "screens_png");

    kv::LayerColor* background = kv::LayerColor::create(kv::Color4B{12, 40, 30, 255}, 480, 800);
    background->setName("recallBackground");
    addChild(background);
    kv::LayerColor* bar = kv::LayerColor::create(kv::Color4B{0, 0, 0, 110}, 480, 84);
    bar->setPosition(0, 716);
    addChild(bar);
    kv::Label* title = kv::Label::create("RECENT HANDS", kSansBold, 30);
    title->setName("recallTitle");
    title->setColor(kv::Color3B{255, 214, 96});
    title->setPosition(240, 758);
    addChild(title);

    GameStates* states = ScreenServices::states();
    const auto records = HandRecall::parse(states ? states->getRecallHands() : std::string());
    if (records.empty()) {
        kv::Label* none = kv::Label::create("No hand played yet", kSans, 18);
        none->setName("recallEmpty");
        none->setColor(kv::Color3B{220, 230, 220});
        none->setPosition(240, 450);
        addChild(none);
    }
    for (size_t i = 0; i < records.size(); ++i) {
        const HandRecall::Record& r = records[i];
        const float y = kTop - kRowStep * float(i);
        kv::LayerColor* stripe = kv::LayerColor::create(
            i % 2 ? kv::Color4B{255, 255, 255, 14} : kv::Color4B{0, 0, 0, 40}, 464, kRowStep - 4);
        stripe->setName("recallRow" + std::to_string(i + 1));
        stripe->setPosition(8, y - (kRowStep - 4) / 2);
        addChild(stripe);
        for (int k = 0; k < 5; ++k) {
            kv::Sprite* card = smallCard(r.final[size_t(k)]);
            if (!card) continue;
            card->setPosition(34 + 31 * k, y);
            // Replaced cards are dimmed a little; the kept ones stand out.
            if (r.held[size_t(k)] != '1') card->setOpacity(200);
            addChild(card);
            if (r.held[size_t(k)] == '1') {
                kv::LayerColor* mark = kv::LayerColor::create(kv::Color4B{255, 214, 96, 255}, 24, 3);
                mark->setPosition(22 + 31 * k, y - 25);
                addChild(mark);
            }
        }
        const VariantRules* rules = VariantRules::forId(r.variant);
        const bool won = r.win > 0;
        std::string name = r.hand;
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        addChild(text(name, kSansBold, 15, won ? kv::Color3B{255, 226, 110} : kv::Color3B{230, 236, 230}, 198, y + 13));
        if (won) addChild(text("WIN " + std::to_string(r.win), kSansBold, 13, kv::Color3B{150, 255, 150}, 398, y + 13));
        std::string line = std::string(rules ? rules->name : "?") + "  bet " + std::to_string(r.bet) + "  " +
                           std::to_string(r.creditsBefore) + " \u2192 " + std::to_string(r.creditsAfter);
        addChild(text(line, kSans, 12, kv::Color3B{210, 220, 210}, 198, y - 6));
        addChild(text(clockText(r.time), kSans, 11, kv::Color3B{150, 165, 150}, 198, y - 21));
    }

    kv::Menu* menu = kv::Menu::create();
    menu->setName("recallMenu");
    menu->setPosition(0, 0);
    auto picture = [](const char* frame) {
        return kv::SpriteFrameCache::shared().getSpriteFrameByName(frame) ? kv::Sprite::createWithSpriteFrameName(frame)
                                                                          : kv::Sprite::create();
    };
    kv::Sprite* normal = picture("screens_btn_back_normal.png");
    kv::Sprite* selected = picture("screens_btn_back_selected.png");
    kv::MenuItemSprite* back = kv::MenuItemSprite::create(normal, selected, nullptr, [this](kv::Ref*) {
        ScreenServices::click();
        close();
    });
    back->setName("btnRecallBack");
    back->setPosition(240, 100);
    menu->addChild(back);
    addChild(menu);
}

bool ZylRecallScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (closed) return false;
    kv::Node* back =
        getChildByName("recallMenu") ? getChildByName("recallMenu")->getChildByName("btnRecallBack") : nullptr;
    if (back && back->getBoundingBox().containsPoint(touch->getLocation())) return false;  // the button's own
    return true;
}

void ZylRecallScene::onKeyReleased(int keyCode, kv::Event*) {
    if (keyCode == kv::kKeyBack) close();
}

void ZylRecallScene::close() {
    if (closed) return;
    closed = true;
    if (auto* table = dynamic_cast<ZylPlayScene*>(getParent())) {
        retain();
        removeFromParentAndCleanup(true);
        table->recentHandsClosed();
        release();
        return;
    }
    kv::Director::getInstance()->popScene();
}
