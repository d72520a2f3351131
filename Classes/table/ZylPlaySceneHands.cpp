// The play table, several hands: the extra hands of the round drawn over the paytable panel,
// all at once (3 and 5 hands as rows of small cards, 10 as a grid of small hands, 50 and 100 as
// a grid of miniature hands lit by their result, with a table of results after the draw), and
// the HANDS read-out. With one hand nothing here is shown.
#include "Classes/table/ZylPlayScene.h"

#include "Classes/app/GameFonts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/round/TableRound.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace zyl_play_scene;

namespace {

constexpr FontKey kFont = GameFonts::kTextBold;
// Where the several-hands pieces sit, in table space (bottom-left origin): the panel of the extra
// hands over the paytable, and the HANDS button with its count in the top bar.
constexpr float kPanelX = 10, kPanelY = 428, kPanelW = 460, kPanelH = 272;
// The HANDS button shares the top bar's place of VALUES, which only shows while a hand waits for
// the draw, when the hands cannot change.
const kv::Vec2 kHandsButton{362, 770};
const kv::Size kHandsButtonSize{96, 36};
// The small cards of 3 and 5 hands (one hand a row) and of 10 hands (a grid of three columns):
// a card's size, the space between cards, the name's size and the room under a row.
struct Cards {
    float cardW, cardH, gap, font, below;
};
constexpr Cards kRowCards{46, 58, 6, 18, 10};
constexpr Cards kGridCards{26, 36, 2, 11, 54};

// The colour a result lights a hand with: warm for the rare hands, cooler for the common ones;
// a hand that pays nothing stays dark.
kv::Color4B resultColour(int code, int highest) {
    if (code <= 0) return kv::Color4B{32, 48, 40, 255};
    static const kv::Color4B palette[] = {{255, 215, 64, 255}, {255, 140, 60, 255},  {240, 90, 90, 255},
                                          {220, 90, 200, 255}, {150, 110, 240, 255}, {80, 150, 250, 255},
                                          {60, 200, 220, 255}, {80, 210, 120, 255},  {170, 220, 90, 255}};
    const int n = int(sizeof palette / sizeof palette[0]);
    // The lowest paying code takes the last colour whatever the variant's number of codes.
    const int fromBottom = highest - code;
    return palette[fromBottom >= n ? 0 : n - 1 - fromBottom];
}

std::string cardName(const CardValue& v) {
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    if (v.number < 1 || v.number > 13 || v.suit < 0 || v.suit > 3) return "?";
    return std::string(ranks[v.number - 1]) + suits[v.suit];
}

bool redSuit(const CardValue& v) { return v.suit == 0 || v.suit == 3; }

}  // namespace

void ZylPlayScene::makeHandsButton(kv::Menu* menu) {
    TableServices::addAtlas("screens_plist", "screens_png");
    auto picture = [](const char* frame) {
        return kv::SpriteFrameCache::shared().getSpriteFrameByName(frame) ? kv::Sprite::createWithSpriteFrameName(frame)
                                                                          : kv::Sprite::create();
    };
    btnHands =
        kv::MenuItemSprite::create(picture("screens_btn_hands_normal.png"), picture("screens_btn_hands_selected.png"),
                                   picture("screens_btn_hands_disabled.png"), [this](kv::Ref*) {
                                       TableServices::click();
                                       cycleHands();
                                   });
    btnHands->setName("btnHands");
    btnHands->setPosition(kHandsButton);
    btnHands->setEnabled(false);
    kv::Label* count = kv::Label::create("", kFont, 14);
    count->setName("handsCount");
    count->setColor(kv::Color3B{255, 255, 255});
    count->setAnchorPoint(kv::Vec2(0.5f, 0.5f));
    count->setPosition(kv::Vec2(kHandsButtonSize.width / 2, kHandsButtonSize.height / 2 + 1));
    btnHands->addChild(count, 1);
    menu->addChild(btnHands);
    showHandsCount();
}

void ZylPlayScene::showHandsCount() {
    if (!btnHands) return;
    auto* count = dynamic_cast<kv::Label*>(btnHands->getChildByName("handsCount"));
    const int hands = round ? round->handCount() : 1;
    if (count) count->setString(hands == 1 ? "1 HAND" : std::to_string(hands) + " HANDS");
    // Hidden while the dealt hand waits for the draw (VALUES takes the place then).
    btnHands->setVisible(!round || round->phase() != RoundState::Dealt);
}

void ZylPlayScene::revealExtraHands() {
    unschedule("revealExtraHands");
    if (!round || round->handCount() <= 1) return;
    // Every extra hand turns its replacements over at once, a card's deal delay after the press
    // (shorter at the fast speed, at once at the instant one).
    const float delay = dealDelay();
    extraHandsHidden = delay > 0;
    showExtraHands();
    if (!extraHandsHidden) return;
    scheduleOnce(
        [this](float) {
            extraHandsHidden = false;
            showExtraHands();
        },
        delay, "revealExtraHands");
}

void ZylPlayScene::showExtraHands() {
    if (kv::Node* old = getChildByName("extraHands")) old->removeFromParent();
    showHandsCount();
    if (coach) coach->setHands(round ? round->handCount() : 1);
    if (!round || round->handCount() <= 1) return;
    const TableRound& r = *round;
    const int hands = r.handCount();

    // A dark felt panel with a thin gold edge (four strips: the software renderer fills every
    // pixel of a layer, so the edge is not a second panel under the first).
    kv::LayerColor* panel = kv::LayerColor::create(kv::Color4B{12, 36, 26, 255}, kPanelW, kPanelH);
    panel->setName("extraHands");
    panel->setPosition(kv::Vec2(kPanelX, kPanelY));
    addChild(panel, 3);
    const kv::Color4B edge{180, 150, 70, 255};
    for (const kv::Rect& strip : {kv::Rect(0, 0, kPanelW, 2), kv::Rect(0, kPanelH - 2, kPanelW, 2),
                                  kv::Rect(0, 0, 2, kPanelH), kv::Rect(kPanelW - 2, 0, 2, kPanelH)}) {
        kv::LayerColor* line = kv::LayerColor::create(edge, strip.size.width, strip.size.height);
        line->setPosition(strip.origin);
        panel->addChild(line);
    }

    const int highest = r.rules().highestCode();
    // Drawn and turned over: until the reveal the extra hands show their held cards only.
    const bool drawn = r.handCards(2)[0] >= 0 && !extraHandsHidden;
    auto label = [panel](const std::string& text, float size, float x, float y, kv::Color3B colour, float ax = 0) {
        kv::Label* l = kv::Label::create(text, kFont, size);
        l->setColor(colour);
        l->setAnchorPoint(kv::Vec2(ax, 0.5f));
        l->setPosition(kv::Vec2(x, y));
        panel->addChild(l);
        return l;
    };
    auto resultName = [&r](int code) {
        const PaytableRow* row = r.rules().row(code);
        std::string name = code > 0 && row ? row->hand : "";
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return name;
    };
    // The cards a hand shows: once drawn its own, before the draw the main hand's held cards.
    auto cardsOf = [&r, drawn](int h, int k) -> int {
        if (drawn) return r.handCards(h)[size_t(k)];
        const int c = r.slotCard(k + 1);
        return c >= 0 && r.card(c).hold && r.card(c).show ? c : -1;
    };

    if (hands <= 10) {
        // Rows of small cards (3, 5) or a grid of small hands (10), each with its result.
        const int columns = hands <= 5 ? 1 : 3;
        const int rows = (hands - 1 + columns - 1) / columns;
        // Rows of one hand keep a card's height apart and stay at the top of the panel.
        const Cards& look = columns == 1 ? kRowCards : kGridCards;
        const float cellW = kPanelW / float(columns);
        const float cellH = std::min(kPanelH / float(rows), look.cardH + look.below);
        // The block of hands sits in the middle of the panel.
        const float top = kPanelH - (kPanelH - cellH * float(rows)) / 2;
        const float cardW = look.cardW, cardH = look.cardH, gap = look.gap;
        for (int h = 2; h <= hands; ++h) {
            const int i = h - 2, col = i % columns, row = i / columns;
            const float x0 = float(col) * cellW + 10, yTop = top - float(row) * cellH - look.below / 2;
            const int code = drawn ? r.handCode(h) : 0;
            for (int k = 0; k < 5; ++k) {
                const int c = cardsOf(h, k);
                const float x = x0 + float(k) * (cardW + gap), y = yTop - cardH;
                kv::LayerColor* face = kv::LayerColor::create(
                    c >= 0 ? kv::Color4B{250, 250, 245, 255} : kv::Color4B{40, 70, 130, 255}, cardW, cardH);
                face->setPosition(kv::Vec2(x, y));
                panel->addChild(face);
                if (c < 0) continue;
                const CardValue& v = r.card(c).value;
                label(cardName(v), look.font, x + cardW / 2, y + cardH / 2,
                      redSuit(v) ? kv::Color3B{200, 30, 30} : kv::Color3B{20, 20, 20}, 0.5f);
            }
            if (!drawn) continue;
            const int win = r.handWin(h);
            const std::string text = code > 0 ? resultName(code) + "  " + std::to_string(win) : "";
            if (columns == 1) {
                const float x = x0 + 5 * (cardW + gap) + 6;
                label(text, 14, x, yTop - cardH / 2, kv::Color3B{255, 230, 120})->setFitWidth(kPanelW - x - 8);
            } else if (code > 0) {
                label(text, 10, x0, yTop - cardH - 9, kv::Color3B{255, 230, 120});
            }
        }
        return;
    }

    // 50 and 100 hands: a grid of miniature hands lit by their result, and the results table.
    const int columns = 10, rows = (hands - 1 + columns - 1) / columns;
    const float gridW = 250, tileGap = 3;
    const float tileW = (gridW - tileGap * (columns + 1)) / columns;
    const float tileH = (kPanelH - tileGap * (rows + 1)) / float(rows);
    std::map<int, int> counts;
    for (int h = 2; h <= hands; ++h) {
        const int i = h - 2, col = i % columns, row = i / columns;
        const int code = drawn ? r.handCode(h) : 0;
        if (drawn) ++counts[code];
        kv::LayerColor* tile =
            kv::LayerColor::create(drawn ? resultColour(code, highest) : kv::Color4B{40, 70, 130, 255}, tileW, tileH);
        tile->setPosition(kv::Vec2(tileGap + float(col) * (tileW + tileGap),
                                   kPanelH - tileGap - tileH - float(row) * (tileH + tileGap)));
        panel->addChild(tile);
    }
    if (!drawn) {
        label(std::to_string(hands - 1) + " more hands draw", 15, gridW + 12, kPanelH / 2 + 12,
              kv::Color3B{230, 230, 230});
        label("from the held cards", 15, gridW + 12, kPanelH / 2 - 12, kv::Color3B{230, 230, 230});
        return;
    }
    // The results of every hand, the main one included: count and pay per hand name.
    ++counts[r.handCode(1)];
    float y = kPanelH - 16;
    long long total = 0;
    for (int code = 1; code <= highest; ++code) {
        auto it = counts.find(code);
        if (it == counts.end()) continue;
        const int pay = r.rules().settle(code, r.getCurBet(), TableServices::maxBet(variant())).win;
        total += static_cast<long long>(pay) * it->second;
        const kv::Color4B c = resultColour(code, highest);
        kv::LayerColor* key = kv::LayerColor::create(c, 10, 10);
        key->setPosition(kv::Vec2(gridW + 10, y - 5));
        panel->addChild(key);
        char line[96];
        std::snprintf(line, sizeof line, "%d \u00d7 %s", it->second, resultName(code).c_str());
        label(line, 12, gridW + 26, y, kv::Color3B{240, 240, 240});
        label(std::to_string(pay * it->second), 12, kPanelW - 8, y, kv::Color3B{255, 230, 120}, 1.0f);
        y -= 19;
        if (y < 30) break;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%d no win", counts[0]);
    label(line, 12, gridW + 26, y, kv::Color3B{170, 170, 170});
    std::snprintf(line, sizeof line, "TOTAL %lld", total);
    label(line, 14, kPanelW - 8, 14, kReadoutColour, 1.0f);
}
