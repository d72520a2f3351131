#include "Classes/screens/ZylRecallScene.h"
#include "Classes/app/GameFonts.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "Classes/app/ResourceManager.h"
#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/ScreenLayout.h"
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
#include "engine/ui/ScrollView.h"

namespace {

constexpr FontKey kSans = GameFonts::kText;
constexpr FontKey kSansBold = GameFonts::kTextBold;
// Each hand is a record of its own: a title line, the dealt cards (held ones marked) and the
// final cards, 48 pixels wide, with what happened beside them; the ten records scroll. Where
// each piece goes is the layout file's.
constexpr float kCardScale = 0.64f;  // 75 -> 48 pixels wide
const char* const kPlacesFile = "recallscene";
const char* const kPlaceNames[] = {"recallBar",
                                   "recallTitleAt",
                                   "recallEmptyAt",
                                   "recallView",
                                   "recallBackAt",
                                   "recallRecord",
                                   "recallRecordStripe",
                                   "recallRecordTitle",
                                   "recallRecordTime",
                                   "recallRecordDealt",
                                   "recallRecordNextCard",
                                   "recallRecordHeld",
                                   "recallRecordFinal",
                                   "recallRecordDealtCaption",
                                   "recallRecordBest",
                                   "recallRecordCost",
                                   "recallRecordFinalCaption",
                                   "recallRecordHand",
                                   "recallRecordMeters",
                                   "recallRecordTextEnd"};

// Card text ("TS") as the rules' value; false for text that is not a card.
bool cardValue(const std::string& card, CardValue& out) {
    const std::string ranks = "A23456789TJQK", suits = "HSCD";
    const size_t number = card.size() == 2 ? ranks.find(card[0]) : std::string::npos;
    const size_t suit = card.size() == 2 ? suits.find(card[1]) : std::string::npos;
    if (number == std::string::npos || suit == std::string::npos) return false;
    out = CardValue{int(number) + 1, int(suit)};
    return true;
}

// "K♠" for "KS".
std::string cardName(const std::string& card) {
    static const char* const kSuits[4] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    CardValue v;
    if (!cardValue(card, v)) return card;
    const std::string rank = card[0] == 'T' ? "10" : std::string(1, card[0]);
    return rank + kSuits[v.suit];
}

// "12 × JACKS OR BETTER, 3 × TWO PAIR, 85 no win": every hand of a round of several hands by its
// result, the best first.
std::string handsSummary(const VariantRules& rules, const HandRecall::Record& r) {
    std::map<int, int> counts;
    auto count = [&](const std::vector<std::string>& cards) {
        Hand hand;
        for (int k = 0; k < 5; ++k)
            if (k >= int(cards.size()) || !cardValue(cards[size_t(k)], hand[size_t(k)])) return;
        ++counts[rules.award(hand)];
    };
    count(r.final);
    for (const std::string& e : r.extra) {
        std::vector<std::string> cards;
        for (size_t i = 0; i + 1 < e.size(); i += 2) cards.push_back(e.substr(i, 2));
        count(cards);
    }
    std::string out;
    for (const auto& [code, n] : counts) {
        if (code <= 0) continue;
        const PaytableRow* row = rules.row(code);
        std::string name = row ? row->hand : "?";
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        out += (out.empty() ? "" : ", ") + std::to_string(n) + " \u00d7 " + name;
    }
    if (counts.count(0)) out += (out.empty() ? "" : ", ") + std::to_string(counts[0]) + " no win";
    return out;
}

kv::Label* text(const std::string& s, const std::string& font, float size, kv::Color3B colour, float x, float y) {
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

const std::vector<std::string>& ZylRecallScene::places() {
    static const std::vector<std::string> names(std::begin(kPlaceNames), std::end(kPlaceNames));
    return names;
}

bool ZylRecallScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylRecallScene");
    if (!build()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

kv::Scene* ZylRecallScene::scene() {
    kv::Scene* scene = kv::Scene::create();
    if (ZylRecallScene* layer = ZylRecallScene::create()) scene->addChild(layer);
    return scene;
}

bool ZylRecallScene::build() {
    kv::Node* placesRoot = ScreenLayout::read(kPlacesFile, "", nullptr, nullptr, places());
    if (!placesRoot) return false;
    const ScreenPlaces p(placesRoot);
    ScreenServices::addAtlas("play_card_item_plist", "play_card_item_png");
    ScreenServices::addAtlas("screens_plist", "screens_png");

    kv::LayerColor* background =
        kv::LayerColor::create(kv::Color4B{12, 40, 30, 255}, p.screen().width, p.screen().height);
    background->setName("recallBackground");
    addChild(background);
    kv::LayerColor* bar =
        kv::LayerColor::create(kv::Color4B{0, 0, 0, 110}, p.size("recallBar").width, p.size("recallBar").height);
    bar->setPosition(p.at("recallBar"));
    addChild(bar);
    kv::Label* title = kv::Label::create("RECENT HANDS", kSansBold, 30);
    title->setName("recallTitle");
    title->setColor(kv::Color3B{255, 214, 96});
    title->setPosition(p.at("recallTitleAt"));
    addChild(title);

    GameStates* states = ScreenServices::states();
    const auto records = HandRecall::parse(states ? states->getRecallHands() : std::string());
    if (records.empty()) {
        kv::Label* none = kv::Label::create("No hand played yet", kSans, 18);
        none->setName("recallEmpty");
        none->setColor(kv::Color3B{220, 230, 220});
        none->setPosition(p.at("recallEmptyAt"));
        addChild(none);
    }
    // The best hold of each dealt hand, under the draw and at the bet of the record: one set
    // of strategy tables per game shown.
    std::map<int, std::unique_ptr<DrawTables>> tables;
    auto bestHold = [&](const HandRecall::Record& r, int& best, double& lost) {
        const VariantRules* rules = VariantRules::forId(r.variant);
        Hand hand;
        if (!rules || r.dealt.size() != 5 || r.held.size() != 5) return false;
        for (int k = 0; k < 5; ++k)
            if (!cardValue(r.dealt[size_t(k)], hand[size_t(k)])) return false;
        std::unique_ptr<DrawTables>& t = tables[r.variant];
        if (!t) t = DrawTables::build(*rules);
        if (!t) return false;
        const HoldAnalysis a = HoldAnalysis::of(*t, hand, r.bet, rules->maxBet, r.draw);
        int held = 0;
        for (int k = 0; k < 5; ++k)
            if (r.held[size_t(k)] == '1') held |= 1 << k;
        best = a.best();
        lost = a.holds[size_t(best)].ev() - a.holds[size_t(held)].ev();
        return true;
    };

    const kv::Size view = p.size("recallView");
    recordHeight = p.size("recallRecord").height;
    const float height = std::max(view.height, recordHeight * float(records.size()));
    kv::Layer* list = kv::Layer::create();
    list->setName("recallList");
    list->setContentSize(kv::Size(view.width, height));
    // Places inside a record, from its top left corner.
    const kv::Vec2 stripeAt = p.at("recallRecordStripe"), titleAt = p.at("recallRecordTitle"),
                   timeAt = p.at("recallRecordTime"), dealtAt = p.at("recallRecordDealt"),
                   heldAt = p.at("recallRecordHeld"), finalAt = p.at("recallRecordFinal"),
                   dealtCaption = p.at("recallRecordDealtCaption"), bestAt = p.at("recallRecordBest"),
                   costAt = p.at("recallRecordCost"), finalCaption = p.at("recallRecordFinalCaption"),
                   handAt = p.at("recallRecordHand"), metersAt = p.at("recallRecordMeters");
    const kv::Size stripeSize = p.size("recallRecordStripe");
    const float cardStep = p.at("recallRecordNextCard").x - dealtAt.x;
    const float textEnd = p.at("recallRecordTextEnd").x;
    const kv::Color3B dim{150, 165, 150}, plain{230, 236, 230}, gold{255, 226, 110};
    for (size_t i = 0; i < records.size(); ++i) {
        const HandRecall::Record& r = records[i];
        const float top = height - recordHeight * float(i);
        kv::LayerColor* stripe = kv::LayerColor::create(
            i % 2 ? kv::Color4B{255, 255, 255, 14} : kv::Color4B{0, 0, 0, 40}, stripeSize.width, stripeSize.height);
        stripe->setName("recallRow" + std::to_string(i + 1));
        stripe->setPosition(stripeAt.x, top + stripeAt.y);
        list->addChild(stripe);

        const VariantRules* rules = VariantRules::forId(r.variant);
        std::string heading = std::string(rules ? rules->name : "?") + "   bet " + std::to_string(r.bet);
        if (r.hands() > 1) heading += " \u00d7 " + std::to_string(r.hands()) + " hands";
        list->addChild(text(heading, kSansBold, 13, plain, titleAt.x, top + titleAt.y));
        kv::Label* when = text(clockText(r.time), kSans, 11, dim, timeAt.x, top + timeAt.y);
        when->setAnchorPoint(kv::Vec2(1, 0.5f));
        list->addChild(when);

        // The dealt cards, the held ones marked above; then the final cards.
        for (int k = 0; k < 5; ++k) {
            const float step = cardStep * float(k);
            if (kv::Sprite* card = smallCard(k < int(r.dealt.size()) ? r.dealt[size_t(k)] : "")) {
                card->setName("recallDealt" + std::to_string(i + 1) + "_" + std::to_string(k + 1));
                card->setPosition(dealtAt.x + step, top + dealtAt.y);
                if (r.held[size_t(k)] != '1') card->setOpacity(170);
                list->addChild(card);
            }
            if (r.held[size_t(k)] == '1') {
                kv::Label* mark = kv::Label::create("HELD", kSansBold, 10);
                mark->setName("recallHeld" + std::to_string(i + 1) + "_" + std::to_string(k + 1));
                mark->setColor(gold);
                mark->setPosition(heldAt.x + step, top + heldAt.y);
                list->addChild(mark);
            }
            if (kv::Sprite* card = smallCard(k < int(r.final.size()) ? r.final[size_t(k)] : "")) {
                card->setPosition(finalAt.x + step, top + finalAt.y);
                list->addChild(card);
            }
        }
        list->addChild(text("DEALT", kSansBold, 11, dim, dealtCaption.x, top + dealtCaption.y));
        int best = 0;
        double lost = 0;
        if (bestHold(r, best, lost) && lost > 1e-9) {
            std::string cards;
            for (int k = 0; k < 5; ++k)
                if (best >> k & 1) cards += (cards.empty() ? "" : " ") + cardName(r.dealt[size_t(k)]);
            kv::Label* hint = text("Best: " + (cards.empty() ? std::string("draw five") : "hold " + cards), kSansBold,
                                   12, kv::Color3B{150, 220, 255}, bestAt.x, top + bestAt.y);
            hint->setName("recallBest" + std::to_string(i + 1));
            hint->setFitWidth(textEnd - bestAt.x);
            list->addChild(hint);
            char cost[48];
            std::snprintf(cost, sizeof cost, "worth %.2f coins more", lost);
            list->addChild(text(cost, kSans, 11, dim, costAt.x, top + costAt.y));
        }
        list->addChild(text("FINAL", kSansBold, 11, dim, finalCaption.x, top + finalCaption.y));
        const bool won = r.win > 0;
        std::string name = r.hand;
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        kv::Label* hand = text(name, kSansBold, 13, won ? gold : plain, handAt.x, top + handAt.y);
        hand->setFitWidth(textEnd - handAt.x);
        list->addChild(hand);
        if (r.hands() > 1 && rules) {
            kv::Label* summary = text(handsSummary(*rules, r), kSans, 11, plain, metersAt.x, top + metersAt.y - 18);
            summary->setName("recallHands" + std::to_string(i + 1));
            summary->setFitWidth(textEnd - metersAt.x);
            list->addChild(summary);
        }
        // The meters as they read at the end of the round.
        list->addChild(text("WIN " + std::to_string(r.win) + "   CREDITS " + std::to_string(r.creditsAfter), kSansBold,
                            12, won ? kv::Color3B{150, 255, 150} : plain, metersAt.x, top + metersAt.y));
    }
    kv::ScrollView* scroll = kv::ScrollView::create(view, list);
    scroll->setName("recallScroll");
    scroll->setDirection(kv::ScrollView::Direction::Vertical);
    scroll->setBounceable(false);
    scroll->setPosition(p.at("recallView"));
    scroll->setContentOffset(kv::Vec2(0, view.height - height));  // the newest at the top
    addChild(scroll);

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
    back->setPosition(p.at("recallBackAt"));
    menu->addChild(back);
    addChild(menu);
    return true;
}

bool ZylRecallScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (closed) return false;
    kv::Node* back =
        getChildByName("recallMenu") ? getChildByName("recallMenu")->getChildByName("btnRecallBack") : nullptr;
    if (back && back->getBoundingBox().containsPoint(touch->getLocation())) return false;  // the button's own
    return true;
}

void ZylRecallScene::onKeyReleased(int keyCode, kv::Event*) {
    if (keyCode == kv::kKeyBack || keyCode == kv::kKeyEnter) close();
    // Up and Down scroll one hand at a time.
    if (keyCode == kv::kKeyUp || keyCode == kv::kKeyDown)
        if (auto* scroll = dynamic_cast<kv::ScrollView*>(getChildByName("recallScroll"))) {
            const kv::Vec2 at = scroll->getContentOffset();
            scroll->setContentOffset(kv::Vec2(at.x, at.y + (keyCode == kv::kKeyDown ? recordHeight : -recordHeight)));
        }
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
