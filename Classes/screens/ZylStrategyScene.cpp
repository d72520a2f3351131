/*
 * Shows a strategy chart for one game variant as pages of numbered lines, with buttons for the
 * variant, the chart size and the page. A few fields (variant, draw rule, tier limit, page) decide
 * what is shown: the button handlers change them and then call rebuild(), which throws the old
 * content away and lays out everything but the background again. create() has to set the variant
 * and the chooser flag before init(), because init() already does the first rebuild. Closing runs
 * through one guarded method, whether the screen is a scene of its own or lies over another node.
 */
#include "Classes/screens/ZylStrategyScene.h"
#include "Classes/app/GameFonts.h"

#include <cstdio>
#include <string>

#include "Classes/cards/rules/VariantRules.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/table/TableCharts.h"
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
// Tied to kTop and kRowStep: the fifteenth line is centred at 606 - 14 * 33 = 144, just above the
// page buttons at 108. A sixteenth would land at 111, on top of them.
constexpr int kRowsPerPage = 15;
constexpr float kTop = 606;     // centre of the first line
constexpr float kRowStep = 33;  // fifteen lines down to about 144
constexpr float kMiniWidth = 20;
constexpr float kMiniHeight = 29;
const kv::Color3B kGold{255, 214, 96};
const kv::Color3B kPale{226, 234, 226};
const kv::Color3B kDim{160, 178, 164};

// Anchored at its vertical middle, so y is the centre of the line; x is the left edge by default
// and the centre when anchorX is 0.5. The label comes back without a parent, for the caller to
// add.
kv::Label* text(const std::string& s, const std::string& font, float size, kv::Color3B colour, float x, float y,
                float anchorX = 0) {
    kv::Label* label = kv::Label::create(s, font, size);
    label->setAnchorPoint(kv::Vec2(anchorX, 0.5f));
    label->setColor(colour);
    label->setPosition(x, y);
    return label;
}

// A card as small as a line allows and still legible: its rank over its suit on a white face, red
// for hearts and diamonds; a card the line does not keep is greyed.
kv::Node* miniCard(const CardValue& c, bool kept) {
    // Indexed by number - 1, so number must be 1 (ace) to 13 (king); there is no range check.
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Indexed by the suit's own value, so this order has to match the suit enumeration.
    static const char* const suits[] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    kv::LayerColor* face = kv::LayerColor::create(
        kept ? kv::Color4B{250, 250, 246, 255} : kv::Color4B{150, 160, 154, 255}, kMiniWidth, kMiniHeight);
    const bool red = c.suit == SuitHeart || c.suit == SuitDiamond;
    const kv::Color3B ink = red ? kv::Color3B{200, 24, 36} : kv::Color3B{20, 20, 24};
    kv::Label* rank = kv::Label::create(ranks[c.number - 1], kSansBold, 11);
    rank->setColor(ink);
    rank->setPosition(kMiniWidth / 2, kMiniHeight - 8);
    face->addChild(rank);
    kv::Label* suit = kv::Label::create(suits[c.suit], kSans, 12);
    suit->setColor(ink);
    suit->setPosition(kMiniWidth / 2, 8);
    face->addChild(suit);
    return face;
}

// Takes a fraction, not a percentage: 0.9954 gives "99.54 %".
std::string percent(double rate) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f %%", rate * 100.0);
    return s;
}

}  // namespace

// The id goes through forIdOrFirst, so m_variant holds the id of a listed variant whatever the
// caller passed. Returns nullptr when init() fails; otherwise the screen is autoreleased and needs
// a parent to keep it.
ZylStrategyScene* ZylStrategyScene::create(int variant, bool chooseVariant) {
    auto* screen = new ZylStrategyScene();
    screen->m_variant = VariantRules::forIdOrFirst(variant).id;
    screen->m_chooseVariant = chooseVariant;
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Wraps the screen in its own scene, which makes close() pop the scene. If the screen can't be
// made, the scene comes back empty, not null.
kv::Scene* ZylStrategyScene::scene(int variant, bool chooseVariant) {
    kv::Scene* scene = kv::Scene::create();
    if (ZylStrategyScene* layer = create(variant, chooseVariant)) scene->addChild(layer);
    return scene;
}

bool ZylStrategyScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylStrategyScene");
    // Read once: the charts keep this draw rule for as long as the screen is open.
    m_draw = ScreenServices::drawRule();
    // Loaded before rebuild(), which looks up the back button's frames in the cache.
    ScreenServices::addAtlas("screens_plist", "screens_png");
    kv::LayerColor* background = kv::LayerColor::create(kv::Color4B{12, 40, 30, 255}, 480, 800);
    background->setName("strategyBackground");
    // Added to the layer itself and not to m_content, so it outlives each rebuild.
    addChild(background);
    rebuild();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// Makes a menu item with two faces and records it in m_buttons, so that onTouchBegan leaves its
// area alone. A lit button marks the current choice and looks the same pressed or not. The caller
// still has to add the item to the menu.
kv::Node* ZylStrategyScene::button(const std::string& name, const std::string& label, float x, float y, float w,
                                   float h, bool lit, std::function<void()> action) {
    auto face = [&](bool pressed) {
        const kv::Color4B colour = lit       ? kv::Color4B{200, 160, 60, 255}
                                   : pressed ? kv::Color4B{70, 100, 84, 255}
                                             : kv::Color4B{34, 70, 54, 255};
        kv::LayerColor* back = kv::LayerColor::create(colour, w, h);
        kv::Label* l = kv::Label::create(label, kSansBold, 14);
        l->setColor(lit ? kv::Color3B{30, 24, 10} : kPale);
        l->setPosition(w / 2, h / 2);
        back->addChild(l);
        return back;
    };
    kv::MenuItemSprite* item = kv::MenuItemSprite::create(face(false), face(true), [this, action](kv::Ref*) {
        // Ignores presses that arrive once closing has begun.
        if (m_closed) return;
        ScreenServices::click();
        action();
    });
    item->setName(name);
    item->setContentSize(kv::Size(w, h));
    item->setPosition(x, y);
    m_buttons.push_back(item);
    return item;
}

// Goes back to the first page, since charts of different tiers differ in length.
void ZylStrategyScene::showTier(int limit) {
    m_limit = limit;
    m_page = 0;
    rebuild();
}

// Takes any number: rebuild() clamps it to the pages the chart has.
void ZylStrategyScene::showPage(int page) {
    m_page = page;
    rebuild();
}

void ZylStrategyScene::stepVariant(int step) {
    const auto& all = VariantRules::all();
    const int n = static_cast<int>(all.size());
    const int at = VariantRules::forIdOrFirst(m_variant).number() - 1;
    // Wraps at both ends. The second "+ n" is needed because % keeps the sign in C++: with 5
    // variants, stepping -1 from index 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4, the last one.
    m_variant = all[static_cast<std::size_t>(((at + step) % n + n) % n)].id;
    m_page = 0;
    rebuild();
}

// Draws the screen anew from m_variant, m_draw, m_limit and m_page, so callers set those first.
// Nodes from an earlier call must not be kept, as they go with the old content.
void ZylStrategyScene::rebuild() {
    if (m_content) {
        // A button of the old content may be the caller: it lives on until the frame ends.
        m_content->retain();
        m_content->removeFromParentAndCleanup(true);
        m_content->autorelease();
    }
    // These are plain pointers to items of the old content; left in place, they would dangle and
    // be used by the next touch.
    m_buttons.clear();
    m_content = kv::Node::create();
    m_content->setName("strategyContent");
    addChild(m_content);
    kv::Node* c = m_content;

    const VariantRules& rules = VariantRules::forIdOrFirst(m_variant);
    kv::LayerColor* bar = kv::LayerColor::create(kv::Color4B{0, 0, 0, 110}, 480, 96);
    bar->setPosition(0, 704);
    c->addChild(bar);
    kv::Label* title = text("STRATEGY", kSansBold, 28, kGold, 240, 768, 0.5f);
    title->setName("strategyTitle");
    c->addChild(title);
    kv::Label* sub =
        text(std::string(rules.name) + (m_draw == DrawRule::Casino ? " \u00b7 casino draw" : " \u00b7 table draw"),
             kSans, 15, kPale, 240, 730, 0.5f);
    sub->setName("strategyVariant");
    c->addChild(sub);

    kv::Menu* menu = kv::Menu::create();
    menu->setName("strategyMenu");
    // At the origin, so the buttons' boxes are in the same coordinates as the touches that
    // onTouchBegan compares them with.
    menu->setPosition(0, 0);
    if (m_chooseVariant) {
        menu->addChild(button("btnStrategyPrev", "<", 34, 748, 44, 44, false, [this] { stepVariant(-1); }));
        menu->addChild(button("btnStrategyNext", ">", 446, 748, 44, 44, false, [this] { stepVariant(+1); }));
    }
    const char* const tierNames[3] = {"BASIC \u00b7 12", "PLAYER \u00b7 25", "EXPERT \u00b7 45"};
    for (int t = 0; t < 3; ++t) {
        // tierNames runs parallel to kTiers, with the sizes written into the texts, so a change to
        // one needs the other changed too. The centres fall at 84, 240 and 396.
        const int limit = TableCharts::kTiers[t];
        menu->addChild(button("btnTier" + std::to_string(limit), tierNames[t], 84 + 156 * t, 680, 148, 34,
                              limit == m_limit, [this, limit] { showTier(limit); }));
    }

    // Null when there is no chart for this variant, draw and tier. A notice then takes the place
    // of the lines, while the tier and back buttons stay usable.
    const StrategyChart* chart = TableCharts::find(rules.id, m_draw, m_limit);
    if (!chart) {
        kv::Label* none = text("No chart for this game", kSans, 18, kPale, 240, 450, 0.5f);
        none->setName("strategyEmpty");
        c->addChild(none);
    } else {
        char line[160];
        // The two returns are fractions and go through percent(); cost() is printed as it is,
        // already in percent.
        std::snprintf(line, sizeof line, "Return %s \u00b7 cost %.4f %% \u00b7 perfect play %s",
                      percent(chart->chartReturn).c_str(), chart->cost(), percent(chart->perfectReturn).c_str());
        kv::Label* summary = text(line, kSansBold, 13, kGold, 240, 646, 0.5f);
        summary->setName("strategyReturn");
        c->addChild(summary);
        c->addChild(text("Hold the first line the hand fits (kept cards underlined). Ways: straights still open.",
                         kSans, 11, kDim, 240, 628, 0.5f));

        const int n = static_cast<int>(chart->rules.size());
        // Rounds up: 31 lines give (31 + 14) / 15 = 3 pages.
        const int pages = (n + kRowsPerPage - 1) / kRowsPerPage;
        // The outer max keeps the page at 0 for an empty chart, where pages - 1 is -1.
        m_page = std::max(0, std::min(m_page, pages - 1));
        for (int i = m_page * kRowsPerPage, row = 0; i < n && row < kRowsPerPage; ++i, ++row) {
            const ChartRule& r = chart->rules[static_cast<std::size_t>(i)];
            const float y = kTop - kRowStep * static_cast<float>(row);
            kv::LayerColor* stripe = kv::LayerColor::create(
                row % 2 ? kv::Color4B{255, 255, 255, 14} : kv::Color4B{0, 0, 0, 40}, 468, kRowStep - 2);
            stripe->setName("strategyRow" + std::to_string(i + 1));
            stripe->setPosition(6, y - (kRowStep - 2) / 2);
            c->addChild(stripe);
            c->addChild(text(std::to_string(i + 1), kSansBold, 14, kGold, 30, y, 0.5f));
            kv::Label* name = text(r.name, kSans, 11, kPale, 48, y + 6);
            name->setName("strategyRule" + std::to_string(i + 1));
            c->addChild(name);
            char share[48];
            // Rare hands get four decimals, as one would round them to nothing: a share of 0.00002
            // reads "0.0020 %", not "0.0 %".
            if (r.share * 100.0 >= 0.1)
                std::snprintf(share, sizeof share, "%.1f %% of deals", r.share * 100.0);
            else
                std::snprintf(share, sizeof share, "%.4f %% of deals", r.share * 100.0);
            c->addChild(text(share, kSans, 10, kDim, 48, y - 8));
            // The example and the cards this line keeps in it.
            int mask = 0;
            const bool last = i + 1 == n;
            // The mask comes from running the chart on the example hand. The last line skips this
            // and keeps mask 0, so its five cards are greyed and none is underlined.
            if (!last) chart->decide(r.example, nullptr, mask);
            for (int k = 0; k < 5; ++k) {
                // Bit k stands for card k: a mask of 5 (binary 00101) keeps the first and third
                // cards.
                const bool kept = mask >> k & 1;
                kv::Node* card = miniCard(r.example[static_cast<std::size_t>(k)], kept);
                card->setPosition(364 + 22 * k, y - kMiniHeight / 2);
                c->addChild(card);
                if (kept) {
                    kv::LayerColor* mark = kv::LayerColor::create(kv::Color4B{255, 214, 96, 255}, kMiniWidth, 2);
                    // Puts the 2-high underline exactly in the gap between this stripe and the
                    // next, one unit below the card.
                    mark->setPosition(364 + 22 * k, y - kMiniHeight / 2 - 3);
                    c->addChild(mark);
                }
            }
        }
        if (pages > 1) {
            // Previous on the left, next on the right; each only where there is a page to go to.
            if (m_page > 0)
                menu->addChild(button("btnStrategyPageUp", "\u25c0 PREVIOUS", 78, 108, 132, 30, false,
                                      [this] { showPage(m_page - 1); }));
            if (m_page + 1 < pages)
                menu->addChild(button("btnStrategyPageDown", "NEXT \u25b6", 402, 108, 132, 30, false,
                                      [this] { showPage(m_page + 1); }));
            kv::Label* pageLabel = text("page " + std::to_string(m_page + 1) + " of " + std::to_string(pages), kSans,
                                        13, kDim, 240, 108, 0.5f);
            pageLabel->setName("strategyPage");
            c->addChild(pageLabel);
        }
    }
    // Falls back to an empty sprite when the atlas lacks the frame, so the back button still works
    // without its picture.
    auto picture = [](const char* frame) {
        return kv::SpriteFrameCache::shared().getSpriteFrameByName(frame) ? kv::Sprite::createWithSpriteFrameName(frame)
                                                                          : kv::Sprite::create();
    };
    kv::MenuItemSprite* back = kv::MenuItemSprite::create(picture("screens_btn_back_normal.png"),
                                                          picture("screens_btn_back_selected.png"), [this](kv::Ref*) {
                                                              ScreenServices::click();
                                                              close();
                                                          });
    back->setName("btnStrategyBack");
    back->setPosition(240, 64);
    // Recorded by hand because this item isn't made by button(); without it the layer would claim
    // touches on it.
    m_buttons.push_back(back);
    menu->addChild(back);
    c->addChild(menu);
}

// Claims touches that miss the buttons, and so does nothing with them but keep them. After closing
// it claims none.
bool ZylStrategyScene::onTouchBegan(kv::Touch* touch, kv::Event*) {
    if (m_closed) return false;
    for (kv::Node* b : m_buttons)
        if (b->getBoundingBox().containsPoint(touch->getLocation())) return false;  // the button's own
    return true;
}

void ZylStrategyScene::onKeyReleased(int keyCode, kv::Event*) {
    // Closed on the next frame: the paytable under the screen sees the same key and must still find
    // the screen open, or it would close too.
    if (keyCode == kv::kKeyBack && !m_closed) scheduleOnce([this](float) { close(); }, 0, "strategyClose");
}

// Runs once; later calls return at the guard, so a back key and a button press together can't pop
// two scenes.
void ZylStrategyScene::close() {
    if (m_closed) return;
    m_closed = true;
    if (getParent() && !dynamic_cast<kv::Scene*>(getParent())) {
        // Holds the screen through its own removal, as the parent may have the last reference.
        // Nothing may touch a member after release(), hence the return.
        retain();
        removeFromParentAndCleanup(true);
        release();
        return;
    }
    kv::Director::getInstance()->popScene();
}
