/*
 * Lists the recorded hands in a scroll area, each with its dealt cards, its final cards and its
 * result. init builds everything once from the text in the state store, so the list is a snapshot
 * of the moment the screen opened. For each record the strategy tables of its variant work out the
 * best hold, and a hint with its cost appears when the player held something worth less. The layer
 * runs either as a child of the play table or in a scene of its own, and close tells the two apart
 * by the parent. The closed flag keeps it from closing twice.
 */
#include "Classes/screens/ZylRecallScene.h"
#include "Classes/app/GameFonts.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "Classes/app/ResourceManager.h"
#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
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
#include "engine/ui/ScrollView.h"

namespace {

constexpr FontKey kSans = GameFonts::kText;
constexpr FontKey kSansBold = GameFonts::kTextBold;
// Each hand is a record of its own: a title line, the dealt cards (held ones marked) and the
// final cards, 48 pixels wide, with what happened beside them; the ten records scroll.
constexpr float kViewBottom = 132, kViewHeight = 580;
// Everything in a record is placed downwards from its top edge, and an Up or Down key scrolls by
// this same amount, so a change here moves both.
constexpr float kRecordHeight = 196;
constexpr float kCardScale = 0.64f;  // 75 -> 48 pixels wide
// A card 48 wide leaves a gap of 3 to the next one.
constexpr float kCardStep = 51;
constexpr float kCardsX = 42;  // centre of the first card

// Card text ("TS") as the rules' value; false for text that is not a card.
bool cardValue(const std::string& card, CardValue& out) {
    // The position in each string is the value: "QD" finds Q at index 11 and D at index 3, giving
    // number 12 and suit 3. The ace is number 1, and the order of the suits must match kSuits in
    // cardName.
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
    // Text that is not a card is passed through unchanged instead of being dropped.
    if (!cardValue(card, v)) return card;
    const std::string rank = card[0] == 'T' ? "10" : std::string(1, card[0]);
    return rank + kSuits[v.suit];
}

// The label is anchored at the middle of its left edge, so x is where the text begins whatever its
// length.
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
    // Asking the cache first means an absent frame gives nullptr, and the caller leaves that place
    // empty. build must therefore have loaded the card atlas before this is called.
    if (!kv::SpriteFrameCache::shared().getSpriteFrameByName(frame)) return nullptr;
    kv::Sprite* sprite = kv::Sprite::createWithSpriteFrameName(frame);
    sprite->setScale(kCardScale);
    return sprite;
}

// Gives the device's local time, such as "07 Mar 18:05:09", or no text when the time cannot be
// converted.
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

// If the layer cannot be created the scene is still returned, just without content.
kv::Scene* ZylRecallScene::scene() {
    kv::Scene* scene = kv::Scene::create();
    if (ZylRecallScene* layer = ZylRecallScene::create()) scene->addChild(layer);
    return scene;
}

void ZylRecallScene::build() {
    // Both atlases come first: the card sprites and the pictures of the back button are looked up
    // by frame name further down.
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
    // The note is added to the screen, not put in its place: the empty scroll area and the back
    // button are still built below.
    if (records.empty()) {
        kv::Label* none = kv::Label::create("No hand played yet", kSans, 18);
        none->setName("recallEmpty");
        none->setColor(kv::Color3B{220, 230, 220});
        none->setPosition(240, 450);
        addChild(none);
    }
    // The best hold of each dealt hand, under the draw and at the bet of the record: one set
    // of strategy tables per game shown.
    std::map<int, std::unique_ptr<DrawTables>> tables;
    // Works out the best hold of one record as a bit mask, and how much expected value the
    // player's hold gave up. It returns false, leaving both results untouched, for an unknown
    // variant, a record without exactly five cards and five hold marks, a text that is not a card,
    // or tables that cannot be built.
    auto bestHold = [&](const HandRecall::Record& r, int& best, double& lost) {
        const VariantRules* rules = VariantRules::forId(r.variant);
        Hand hand;
        if (!rules || r.dealt.size() != 5 || r.held.size() != 5) return false;
        for (int k = 0; k < 5; ++k)
            if (!cardValue(r.dealt[size_t(k)], hand[size_t(k)])) return false;
        // A reference into the map, so the tables built for the first hand of a variant serve its
        // later hands too. A failed build leaves the entry null and is tried again at the next
        // record of that variant.
        std::unique_ptr<DrawTables>& t = tables[r.variant];
        if (!t) t = DrawTables::build(*rules);
        if (!t) return false;
        const HoldAnalysis a = HoldAnalysis::of(*t, hand, r.bet, rules->maxBet, r.draw);
        // Bit k stands for card k, and the mask is also the index into holds: held "10100" gives 1
        // + 4 = 5, and holding nothing gives 0.
        int held = 0;
        for (int k = 0; k < 5; ++k)
            if (r.held[size_t(k)] == '1') held |= 1 << k;
        best = a.best();
        // With 4.25 for the best hold and 3.75 for the player's, lost is 0.50.
        lost = a.holds[size_t(best)].ev() - a.holds[size_t(held)].ev();
        return true;
    };

    // The list is never lower than the view: two records need 392 and get 580, while ten get 1960.
    const float height = std::max(kViewHeight, kRecordHeight * float(records.size()));
    kv::Layer* list = kv::Layer::create();
    list->setName("recallList");
    list->setContentSize(kv::Size(464, height));
    const kv::Color3B dim{150, 165, 150}, plain{230, 236, 230}, gold{255, 226, 110};
    for (size_t i = 0; i < records.size(); ++i) {
        const HandRecall::Record& r = records[i];
        // y grows upwards, so the first record has the highest top. With ten records they start at
        // 1960, 1764, 1568 and so on down.
        const float top = height - kRecordHeight * float(i);
        kv::LayerColor* stripe = kv::LayerColor::create(
            i % 2 ? kv::Color4B{255, 255, 255, 14} : kv::Color4B{0, 0, 0, 40}, 464, kRecordHeight - 6);
        stripe->setName("recallRow" + std::to_string(i + 1));
        // The stripe is 6 lower than the record and raised by 3, which leaves a gap of 3 above and
        // below it.
        stripe->setPosition(0, top - kRecordHeight + 3);
        list->addChild(stripe);

        const VariantRules* rules = VariantRules::forId(r.variant);
        std::string title = std::string(rules ? rules->name : "?") + "   bet " + std::to_string(r.bet);
        list->addChild(text(title, kSansBold, 13, plain, 12, top - 16));
        kv::Label* when = text(clockText(r.time), kSans, 11, dim, 452, top - 16);
        // Anchored at its right edge, so the time ends at 452 however wide it is.
        when->setAnchorPoint(kv::Vec2(1, 0.5f));
        list->addChild(when);

        // The dealt cards, the held ones marked above; then the final cards.
        const float dealtY = top - 72, finalY = top - 156;
        for (int k = 0; k < 5; ++k) {
            const float x = kCardsX + kCardStep * float(k);
            if (kv::Sprite* card = smallCard(k < int(r.dealt.size()) ? r.dealt[size_t(k)] : "")) {
                card->setName("recallDealt" + std::to_string(i + 1) + "_" + std::to_string(k + 1));
                card->setPosition(x, dealtY);
                // Cards that were thrown away are dimmed, so the held ones stand out even without
                // their mark.
                if (r.held[size_t(k)] != '1') card->setOpacity(170);
                list->addChild(card);
            }
            if (r.held[size_t(k)] == '1') {
                kv::Label* mark = kv::Label::create("HELD", kSansBold, 10);
                mark->setName("recallHeld" + std::to_string(i + 1) + "_" + std::to_string(k + 1));
                mark->setColor(gold);
                mark->setPosition(x, dealtY + 44);
                list->addChild(mark);
            }
            if (kv::Sprite* card = smallCard(k < int(r.final.size()) ? r.final[size_t(k)] : "")) {
                card->setPosition(x, finalY);
                list->addChild(card);
            }
        }
        // The last card is centred at 42 + 204 = 246 and reaches to 270, so the text starts 12
        // beyond it, at 282. The fit width of 464 - 282 - 8 = 174 keeps it inside the list.
        const float textX = kCardsX + kCardStep * 4 + 36;
        list->addChild(text("DEALT", kSansBold, 11, dim, textX, dealtY + 26));
        int best = 0;
        double lost = 0;
        // The threshold drops rounding noise and also holds that differ from the best one but are
        // worth the same, so no hint appears for an equally good choice.
        if (bestHold(r, best, lost) && lost > 1e-9) {
            std::string cards;
            // Reads the mask back into cards: best 5 has bits 0 and 2 set and names the first and
            // third dealt cards. A mask of 0 leaves the text empty and reads "draw five".
            for (int k = 0; k < 5; ++k)
                if (best >> k & 1) cards += (cards.empty() ? "" : " ") + cardName(r.dealt[size_t(k)]);
            kv::Label* hint = text("Best: " + (cards.empty() ? std::string("draw five") : "hold " + cards), kSansBold,
                                   12, kv::Color3B{150, 220, 255}, textX, dealtY + 6);
            hint->setName("recallBest" + std::to_string(i + 1));
            hint->setFitWidth(464 - textX - 8);
            list->addChild(hint);
            char cost[48];
            std::snprintf(cost, sizeof cost, "worth %.2f coins more", lost);
            list->addChild(text(cost, kSans, 11, dim, textX, dealtY - 22));
        }
        list->addChild(text("FINAL", kSansBold, 11, dim, textX, finalY + 26));
        const bool won = r.win > 0;
        std::string name = r.hand;
        // toupper is defined only for values of unsigned char, so a negative char must be
        // converted before the call.
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        kv::Label* hand = text(name, kSansBold, 13, won ? gold : plain, textX, finalY + 8);
        hand->setFitWidth(464 - textX - 8);
        list->addChild(hand);
        // The meters as they read at the end of the round.
        list->addChild(text("WIN " + std::to_string(r.win) + "   CREDITS " + std::to_string(r.creditsAfter), kSansBold,
                            12, won ? kv::Color3B{150, 255, 150} : plain, textX, finalY - 12));
    }
    kv::ScrollView* scroll = kv::ScrollView::create(kv::Size(464, kViewHeight), list);
    scroll->setName("recallScroll");
    scroll->setDirection(kv::ScrollView::Direction::Vertical);
    scroll->setBounceable(false);
    scroll->setPosition(8, kViewBottom);
    // The offset is the y of the list's lower edge within the view: ten records give 580 - 1960 =
    // -1380, and a list as high as the view gives 0.
    scroll->setContentOffset(kv::Vec2(0, kViewHeight - height));  // the newest at the top
    addChild(scroll);

    kv::Menu* menu = kv::Menu::create();
    menu->setName("recallMenu");
    // With the menu at the origin, the position of an item in the menu is also its position on the
    // screen. onTouchBegan relies on this when it compares the button's box with the touch.
    menu->setPosition(0, 0);
    // Falls back to an empty sprite, so the menu item can be made even if the atlas lacks the
    // frame.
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

// Refusing a touch on the back button leaves it to the menu; every other touch is claimed until
// the screen has closed.
bool ZylRecallScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (closed) return false;
    kv::Node* back =
        getChildByName("recallMenu") ? getChildByName("recallMenu")->getChildByName("btnRecallBack") : nullptr;
    if (back && back->getBoundingBox().containsPoint(touch->getLocation())) return false;  // the button's own
    return true;
}

void ZylRecallScene::onKeyReleased(int keyCode, kv::Event*) {
    // The layer may be gone once close returns. What follows tests only the key code, which is
    // then neither Up nor Down, so no member is touched.
    if (keyCode == kv::kKeyBack || keyCode == kv::kKeyEnter) close();
    // Up and Down scroll one hand at a time.
    if (keyCode == kv::kKeyUp || keyCode == kv::kKeyDown)
        if (auto* scroll = dynamic_cast<kv::ScrollView*>(getChildByName("recallScroll"))) {
            const kv::Vec2 at = scroll->getContentOffset();
            // Down raises the list to bring older hands into view: from -1380 one press goes to
            // -1184.
            scroll->setContentOffset(kv::Vec2(at.x, at.y + (keyCode == kv::kKeyDown ? kRecordHeight : -kRecordHeight)));
        }
}

void ZylRecallScene::close() {
    if (closed) return;
    closed = true;
    // A play table as parent means the screen lies over it and only the layer has to go. With any
    // other parent it is in a scene of its own, which is popped.
    if (auto* table = dynamic_cast<ZylPlayScene*>(getParent())) {
        // The layer keeps itself alive across its own removal. The table was looked up before, as
        // the parent is lost afterwards, and it hears of the closing only once the layer is off
        // it.
        retain();
        removeFromParentAndCleanup(true);
        table->recentHandsClosed();
        release();
        return;
    }
    kv::Director::getInstance()->popScene();
}
