/*
 * Draws a paged list of logged hands and handles its buttons, touches and back key. init calls
 * build once; it lays out the fixed parts and ends with showPage(0). The paging buttons call
 * showPage again, which replaces the rows and updates the paging controls. Nodes are found again
 * by name, not kept in fields, so names set in build must match those looked up in showPage and
 * onTouchBegan. The log is parsed afresh for each page and for practice, while the page count
 * rests on m_records, taken in build.
 */
#include "Classes/screens/ZylMistakesScene.h"
#include "Classes/app/GameFonts.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/app/ResourceManager.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/table/TableCharts.h"
#include "Classes/table/ZylPlayScene.h"
#include "Classes/table/round/MistakeLog.h"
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

constexpr FontKey kSans = GameFonts::kText;
constexpr FontKey kSansBold = GameFonts::kTextBold;
constexpr float kTop = 648;     // centre of the first row
constexpr float kRowStep = 50;  // nine rows down to about 248
constexpr float kCardScale = 0.36f;
// The two mark colours are used both on the cards in showPage and in the legend in build, so the
// legend stays true when a colour changes.
const kv::Color4B kHeldMark{255, 214, 96, 255};
const kv::Color4B kBestMark{90, 200, 255, 255};

// anchorX decides how the text lies about x: 0 starts it there, 0.5 centres it and 1 ends it
// there, which right-aligns the costs. y is the middle of the line.
kv::Label* text(const std::string& s, const std::string& font, float size, kv::Color3B colour, float x, float y,
                float anchorX = 0) {
    kv::Label* label = kv::Label::create(s, font, size);
    label->setAnchorPoint(kv::Vec2(anchorX, 0.5f));
    label->setColor(colour);
    label->setPosition(x, y);
    return label;
}

// "TS" -> number 10, suit 1; false for anything else.
bool cardOf(const std::string& card, int& number, int& suit) {
    // The place in each string gives the result: 'T' is at index 9, so number is 10, and an ace is
    // 1. The symbols in holdText follow the same H, S, C, D order, so the two must change
    // together. number and suit are left untouched on failure.
    const std::string ranks = "A23456789TJQK", suits = "HSCD";
    const size_t n = card.size() == 2 ? ranks.find(card[0]) : std::string::npos;
    const size_t s = card.size() == 2 ? suits.find(card[1]) : std::string::npos;
    if (n == std::string::npos || s == std::string::npos) return false;
    number = int(n) + 1;
    suit = int(s);
    return true;
}

// Returns null when the card cannot be read or its picture is not in the frame cache; showPage
// then leaves out that card together with its marks.
kv::Sprite* smallCard(const std::string& card) {
    int number = 0, suit = 0;
    if (!cardOf(card, number, suit)) return nullptr;
    const std::string frame = ResourceManager::getPokerCard(suit, number);
    if (!kv::SpriteFrameCache::shared().getSpriteFrameByName(frame)) return nullptr;
    kv::Sprite* sprite = kv::Sprite::createWithSpriteFrameName(frame);
    sprite->setScale(kCardScale);
    return sprite;
}

// "K♠ K♦ Q♠", or "draw five" for no card.
std::string holdText(const std::vector<std::string>& dealt, const std::string& slots) {
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    std::string out;
    // slots holds one character per dealt card, '1' for a held one. KS KD 7H 2C QS with "11001"
    // keeps places 0, 1 and 4. The loop ends at the shorter of the two, so neither is read past
    // its end.
    for (size_t i = 0; i < dealt.size() && i < slots.size(); ++i) {
        int number = 0, suit = 0;
        if (slots[i] != '1' || !cardOf(dealt[i], number, suit)) continue;
        out += (out.empty() ? "" : " ") + std::string(ranks[number - 1]) + suits[suit];
    }
    return out.empty() ? "draw five" : out;
}

std::string clockText(long when) {
    time_t t = time_t(when);
    struct tm local;
    // An empty string stands for a time that cannot be converted; the row then simply shows no
    // time.
    if (!localtime_r(&t, &local)) return "";
    char out[32];
    std::strftime(out, sizeof out, "%d %b %H:%M", &local);
    return out;
}

kv::MenuItemSprite* button(const char* stem, const char* name, float x, float y, bool withDisabled,
                           std::function<void(kv::Ref*)> fn) {
    auto picture = [](const std::string& frame) {
        // A frame that is not loaded gives an empty sprite instead of null, so the item still gets
        // a normal and a selected picture.
        return kv::SpriteFrameCache::shared().getSpriteFrameByName(frame) ? kv::Sprite::createWithSpriteFrameName(frame)
                                                                          : kv::Sprite::create();
    };
    const std::string s = stem;
    kv::MenuItemSprite* item =
        kv::MenuItemSprite::create(picture(s + "_normal.png"), picture(s + "_selected.png"),
                                   withDisabled ? picture(s + "_disabled.png") : nullptr, std::move(fn));
    item->setName(name);
    item->setPosition(x, y);
    return item;
}

// Parses the stored log anew on each call and returns its own copy. Without a state store it
// parses an empty string. The order is kept as parsed, and showPage numbers its rows by it.
std::vector<MistakeLog::Record> records() {
    GameStates* states = ScreenServices::states();
    return MistakeLog::parse(states ? states->getMistakeLog() : std::string());
}

// "Rule 7: 4 to a flush": the line of the strategy chart that decides the dealt hand; "" when the
// cards cannot be read or no chart is baked.
std::string brokenRule(const MistakeLog::Record& r) {
    // The loop below reads exactly five cards into the hand, so any other count is turned away
    // first.
    if (r.dealt.size() != 5) return "";
    Hand hand;
    for (int k = 0; k < 5; ++k)
        if (!parseCardNotation(r.dealt[size_t(k)], hand[size_t(k)])) return "";
    // The call needs somewhere to put a mask, but only the returned rule text is used here.
    int mask = 0;
    return TableCharts::ruleFor(r.variant, r.draw, hand, nullptr, mask);
}

}  // namespace

bool ZylMistakesScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylMistakesScene");
    build();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

kv::Scene* ZylMistakesScene::scene() {
    kv::Scene* scene = kv::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (ZylMistakesScene* layer = ZylMistakesScene::create()) scene->addChild(layer);
    return scene;
}

// Rounds up: 18 hands give (18 + 8) / 9 = 2 pages and 19 give 3. An empty log still counts as one
// page, so the highest page index, pageCount() - 1, is never below 0.
int ZylMistakesScene::pageCount() const { return m_records == 0 ? 1 : (m_records + kRowsPerPage - 1) / kRowsPerPage; }

void ZylMistakesScene::build() {
    // The atlases come first because button and smallCard look their frames up in the cache;
    // otherwise buttons would be blank and cards left out.
    ScreenServices::addAtlas("play_card_item_plist", "play_card_item_png");
    ScreenServices::addAtlas("screens_plist", "screens_png");

    kv::LayerColor* background = kv::LayerColor::create(kv::Color4B{14, 30, 44, 255}, 480, 800);
    background->setName("mistakesBackground");
    addChild(background);
    kv::LayerColor* bar = kv::LayerColor::create(kv::Color4B{0, 0, 0, 110}, 480, 116);
    bar->setPosition(0, 684);
    addChild(bar);
    kv::Label* title = kv::Label::create("MISTAKES", kSansBold, 30);
    title->setName("mistakesTitle");
    title->setColor(kv::Color3B{255, 214, 96});
    title->setPosition(240, 764);
    addChild(title);

    const std::vector<MistakeLog::Record> list = records();
    // Must be set before showPage runs, since pageCount works from it.
    m_records = int(list.size());
    // The summary names the draw the costs were measured with.
    bool table = false, casino = false;
    // The conditional picks which of the two flags is set, so a log holding hands of both draws
    // ends with both true.
    for (const MistakeLog::Record& r : list) (r.draw == DrawRule::Casino ? casino : table) = true;
    // With no hands logged, the current draw setting decides the wording.
    if (!table && !casino) (ScreenServices::drawRule() == DrawRule::Casino ? casino : table) = true;
    const char* draw = table && casino ? "measured with both draws"
                       : casino        ? "measured with the casino draw"
                                       : "measured with the table's draw";
    char summary[128];
    // One hand costing 0.35 reads "1 hand · 0.35 coins given away". snprintf cuts the text at the
    // buffer's size rather than overrunning it.
    std::snprintf(summary, sizeof summary, "%d %s \u00b7 %.2f coins given away", m_records,
                  m_records == 1 ? "hand" : "hands", MistakeLog::totalCost(list));
    kv::Label* total = text(summary, kSansBold, 15, kv::Color3B{236, 240, 236}, 240, 730, 0.5f);
    total->setName("mistakesTotal");
    addChild(total);
    kv::Label* measured = text(draw, kSans, 12, kv::Color3B{180, 200, 210}, 240, 708, 0.5f);
    measured->setName("mistakesDraw");
    addChild(measured);

    // An empty holder for the rows, so that showPage can clear a page by removing its children
    // without touching the rest of the screen.
    kv::Node* rows = kv::Node::create();
    rows->setName("mistakesRows");
    addChild(rows);
    if (list.empty()) {
        kv::Label* none = kv::Label::create("No mistake yet: every hold was the best one", kSans, 16);
        none->setName("mistakesEmpty");
        none->setColor(kv::Color3B{220, 230, 220});
        none->setPosition(240, 450);
        addChild(none);
    }

    kv::Menu* menu = kv::Menu::create();
    menu->setName("mistakesMenu");
    menu->setPosition(0, 0);
    menu->addChild(
        button("screens_btn_back", "btnMistakesBack", list.empty() ? 240 : 130, 100, false, [this](kv::Ref*) {
            ScreenServices::click();
            close();
        }));
    if (!list.empty())
        menu->addChild(button("screens_btn_practise", "btnPractise", 350, 100, false, [this](kv::Ref*) {
            ScreenServices::click();
            practise();
        }));
    menu->addChild(button("screens_btn_prev", "btnMistakesNewer", 84, 176, true, [this](kv::Ref*) {
        ScreenServices::click();
        // No range check is needed here, as showPage clamps the page it is given.
        showPage(m_page - 1);
    }));
    menu->addChild(button("screens_btn_next", "btnMistakesOlder", 396, 176, true, [this](kv::Ref*) {
        ScreenServices::click();
        showPage(m_page + 1);
    }));
    addChild(menu);
    kv::Label* page = text("", kSans, 14, kv::Color3B{210, 220, 210}, 240, 176, 0.5f);
    page->setName("mistakesPage");
    addChild(page);
    if (!list.empty()) {
        // What the two marks on the cards mean.
        kv::LayerColor* best = kv::LayerColor::create(kBestMark, 18, 3);
        best->setPosition(96, 218);
        addChild(best);
        addChild(text("best hold", kSans, 12, kv::Color3B{180, 200, 210}, 120, 219));
        kv::LayerColor* held = kv::LayerColor::create(kHeldMark, 18, 3);
        held->setPosition(266, 218);
        addChild(held);
        addChild(text("your hold", kSans, 12, kv::Color3B{180, 200, 210}, 290, 219));
    }
    // Comes last because showPage finds the rows holder, the menu and the page label by name, and
    // they must already be children of this layer.
    showPage(0);
}

void ZylMistakesScene::showPage(int page) {
    // With 19 hands there are pages 0 to 2, so a request for 5 shows page 2 and one for -1 shows
    // page 0.
    page = std::max(0, std::min(page, pageCount() - 1));
    m_page = page;
    kv::Node* rows = getChildByName("mistakesRows");
    if (!rows) return;
    rows->removeAllChildrenWithCleanup(true);
    const std::vector<MistakeLog::Record> list = records();
    for (int i = 0; i < kRowsPerPage; ++i) {
        // Index into the whole log: the first row of page 2 is 2 * 9 + 0 = 18. With 19 hands the
        // next index, 19, is past the end and the page stops after one row.
        const size_t at = size_t(page * kRowsPerPage + i);
        if (at >= list.size()) break;
        const MistakeLog::Record& r = list[at];
        const float y = kTop - kRowStep * float(i);
        kv::LayerColor* stripe = kv::LayerColor::create(
            i % 2 ? kv::Color4B{255, 255, 255, 14} : kv::Color4B{0, 0, 0, 40}, 464, kRowStep - 4);
        stripe->setName("mistakeRow" + std::to_string(i + 1));
        // The stripe is placed by its lower left corner, so half its height of 46 is taken off to
        // centre it on y: the first row, at 648, spans 625 to 671.
        stripe->setPosition(8, y - (kRowStep - 4) / 2);
        rows->addChild(stripe);
        for (int k = 0; k < 5; ++k) {
            kv::Sprite* card = smallCard(r.dealt[size_t(k)]);
            if (!card) continue;
            // Card centres run from 30 to 154 in steps of 31. The marks are 24 wide and start at x
            // - 12, which centres them under and over the card.
            const float x = 30 + 31 * float(k);
            card->setPosition(x, y);
            rows->addChild(card);
            if (r.held[size_t(k)] == '1') {
                kv::LayerColor* mark = kv::LayerColor::create(kHeldMark, 24, 3);
                mark->setPosition(x - 12, y - 23);
                rows->addChild(mark);
            }
            if (r.best[size_t(k)] == '1') {
                kv::LayerColor* mark = kv::LayerColor::create(kBestMark, 24, 3);
                // The best hold's mark fills y + 20 to y + 23 and the player's y - 23 to y - 20,
                // so both end at the stripe's edges, and a card in both holds carries both.
                mark->setPosition(x - 12, y + 20);
                rows->addChild(mark);
            }
        }
        // A variant id with no rules is shown as "?", so the row still appears with its bet and
        // cost.
        const VariantRules* rules = VariantRules::forId(r.variant);
        rows->addChild(text(std::string(rules ? rules->name : "?") + "  \u00b7  bet " + std::to_string(r.bet),
                            kSansBold, 13, kv::Color3B{236, 240, 236}, 192, y + 12));
        char cost[32];
        // The sign is part of the text, a typographic minus: a cost of 0.35 is shown as −0.35.
        std::snprintf(cost, sizeof cost, "\u2212%.2f", r.cost);
        rows->addChild(text(cost, kSansBold, 15, kv::Color3B{255, 150, 130}, 462, y + 12, 1));
        rows->addChild(text("best: " + holdText(r.dealt, r.best), kSans, 12, kv::Color3B{150, 215, 255}, 192, y - 4));
        rows->addChild(text(clockText(r.time) + (r.draw == DrawRule::Casino ? "  \u00b7  casino draw" : ""), kSans, 10,
                            kv::Color3B{150, 165, 160}, 192, y - 18));
        // The strategy chart's rule the hold broke.
        const std::string rule = brokenRule(r);
        // No label is made when no rule was found, so a mistakeRule node may be absent for a row.
        if (!rule.empty()) {
            kv::Label* broke = text(rule, kSans, 10, kv::Color3B{255, 214, 96}, 462, y - 18, 1);
            broke->setName("mistakeRule" + std::to_string(i + 1));
            rows->addChild(broke);
        }
    }
    if (auto* label = dynamic_cast<kv::Label*>(getChildByName("mistakesPage")))
        label->setString(std::to_string(page + 1) + " / " + std::to_string(pageCount()));
    // Paging shows only when there is more than one page.
    const bool paged = pageCount() > 1;
    if (kv::Node* label = getChildByName("mistakesPage")) label->setVisible(paged);
    if (kv::Node* menu = getChildByName("mistakesMenu")) {
        if (auto* newer = dynamic_cast<kv::MenuItemSprite*>(menu->getChildByName("btnMistakesNewer"))) {
            // Newer is off on page 0 and older on the last page. With a single page both are off
            // and hidden as well, and onTouchBegan passes over hidden buttons.
            newer->setEnabled(page > 0);
            newer->setVisible(paged);
        }
        if (auto* older = dynamic_cast<kv::MenuItemSprite*>(menu->getChildByName("btnMistakesOlder"))) {
            older->setEnabled(page + 1 < pageCount());
            older->setVisible(paged);
        }
    }
}

void ZylMistakesScene::practise() {
    if (closed) return;
    // The practice table goes over this screen; leaving it comes back here.
    if (kv::Scene* scene = ZylPlayScene::practiceScene(records(), 0)) kv::Director::getInstance()->pushScene(scene);
}

bool ZylMistakesScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (closed) return false;
    if (kv::Node* menu = getChildByName("mistakesMenu"))
        for (kv::Node* item : menu->getChildren())
            if (item->isVisible() && item->getBoundingBox().containsPoint(touch->getLocation()))
                return false;  // the button's own
    return true;
}

void ZylMistakesScene::onKeyReleased(int keyCode, kv::Event*) {
    if (keyCode == kv::kKeyBack) close();
}

void ZylMistakesScene::close() {
    if (closed) return;
    // Set before anything is removed, so BACK followed by the back key cannot pop a second scene
    // or notify the table twice.
    closed = true;
    // The parent tells how the screen was opened: a play table when it lies over one, a plain
    // scene when it was made by scene().
    if (auto* table = dynamic_cast<ZylPlayScene*>(getParent())) {
        // Removal drops the parent's reference, which may be the last one. The extra retain keeps
        // this object alive until the table has been told, and release gives it back; no member
        // may be used after that.
        retain();
        removeFromParentAndCleanup(true);
        table->recentHandsClosed();
        release();
        return;
    }
    kv::Director::getInstance()->popScene();
}
