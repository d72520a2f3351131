/*
 * Builds a hidden grid of 32 hold rows once and refills it on each show. The constructor makes all
 * labels and the mark bar as children of one panel; show then writes the analysis into those same
 * nodes in rank order and moves the bar to the held mask's rank. Table coordinates become panel
 * coordinates by subtracting the panel's corner. hide changes only the visibility and the marked
 * rank, so the old texts stay in the labels until the next show.
 */
#include "Classes/table/TableValuesPanel.h"
#include "Classes/app/GameFonts.h"

#include <cstdio>

#include "Classes/cards/strategy/HoldAnalysis.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr FontKey kSans = GameFonts::kText;
constexpr FontKey kSansBold = GameFonts::kTextBold;
// The panel covers the paytable grid: design x 10 .. 470, y 418 .. 718 (a practice table says
// PRACTICE above it).
constexpr float kLeft = 10, kBottom = 418, kWidth = 460, kHeight = 300;
constexpr float kFirstRow = 680;  // centre of the first row, in table coordinates
constexpr float kRowStep = 16.5f;
constexpr float kColumn = 230;  // the second column starts this far right

kv::Label* label(kv::Node* parent, const std::string& font, float size, kv::Color3B colour, float anchorX) {
    kv::Label* l = kv::Label::create("", font, size);
    l->setAnchorPoint(kv::Vec2(anchorX, 0.5f));
    l->setColor(colour);
    parent->addChild(l, 2);
    return l;
}

}  // namespace

TableValuesPanel::TableValuesPanel(kv::Node* table) {
    m_panel = kv::LayerColor::create(kv::Color4B(8, 16, 28, 255), kWidth, kHeight);
    m_panel->setName("valuesPanel");
    m_panel->setPosition(kLeft, kBottom);
    m_panel->setVisible(false);
    table->addChild(m_panel, 5);
    m_title = label(m_panel, kSansBold, 13, kv::Color3B(255, 214, 96), 0.5f);
    m_title->setName("valuesTitle");
    m_title->setPosition(kWidth / 2, kHeight - 14);
    m_bar = kv::LayerColor::create(kv::Color4B(90, 200, 255, 70), kColumn - 8, kRowStep);
    m_bar->setName("valuesMark");
    m_panel->addChild(m_bar, 1);
    for (int i = 0; i < 32; ++i) {
        Row& r = m_rows[size_t(i)];
        // Integer division picks the column and the remainder the row: i = 17 gives column 1, row
        // 1, so x = 238 and y = 262 - 16.5 = 245.5. Row 15 ends at y = 14.5, still inside the
        // panel.
        const float x = 8 + (i / 16) * kColumn;
        const float y = kFirstRow - kBottom - (i % 16) * kRowStep;
        r.hold = label(m_panel, kSans, 11, kv::Color3B(236, 240, 236), 0);
        r.hold->setName("valuesHold" + std::to_string(i + 1));
        r.hold->setPosition(x, y);
        r.value = label(m_panel, kSansBold, 11, kv::Color3B(229, 246, 118), 1);
        r.value->setPosition(x + 164, y);
        r.diff = label(m_panel, kSans, 11, kv::Color3B(255, 150, 130), 1);
        r.diff->setPosition(x + 218, y);
    }
}

std::string TableValuesPanel::holdName(const Hand& hand, int mask) {
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    std::string out;
    // Bit i of the mask stands for hand[i], so mask 5 names the first and third cards. Card
    // numbers must be 1 to 13 and suits 0 to 3, as both index the tables unchecked.
    for (int i = 0; i < 5; ++i)
        if (mask >> i & 1)
            out += (out.empty() ? "" : " ") + std::string(ranks[hand[i].number - 1]) + suits[hand[i].suit];
    return out.empty() ? "draw five" : out;
}

void TableValuesPanel::show(const HoldAnalysis& a, const Hand& hand, int bet, int heldMask) {
    char text[96];
    std::snprintf(text, sizeof text, "HOLD VALUES \u00b7 COINS AT BET %d \u00b7 %s DRAW", bet,
                  a.draw == DrawRule::Casino ? "CASINO" : "TABLE");
    m_title->setString(text);
    const double best = a.holds[a.best()].ev();
    m_marked = -1;
    for (int i = 0; i < 32; ++i) {
        const int mask = a.order[size_t(i)];
        Row& r = m_rows[size_t(i)];
        r.hold->setString(std::to_string(i + 1) + ". " + holdName(hand, mask));
        std::snprintf(text, sizeof text, "%.2f", a.holds[mask].ev());
        r.value->setString(text);
        // Ties count as best too, so several rows can say it. Both branches set the colour because
        // a row keeps the one from the previous hand.
        if (a.isPerfect(mask)) {
            r.diff->setString("best");
            r.diff->setColor(kv::Color3B(150, 255, 150));
        } else {
            std::snprintf(text, sizeof text, "\u2212%.2f", best - a.holds[mask].ev());
            r.diff->setString(text);
            r.diff->setColor(kv::Color3B(255, 150, 130));
        }
        if (mask == heldMask) m_marked = i;
    }
    // The bar is placed by its lower left corner, hence the half step down: rank 17 gives (234,
    // 237.25). A held mask not found in the order leaves no mark.
    if (m_marked >= 0)
        m_bar->setPosition(4 + (m_marked / 16) * kColumn,
                           kFirstRow - kBottom - (m_marked % 16) * kRowStep - kRowStep / 2);
    m_bar->setVisible(m_marked >= 0);
    m_panel->setVisible(true);
}

void TableValuesPanel::hide() {
    m_panel->setVisible(false);
    m_marked = -1;
}

bool TableValuesPanel::isShown() const { return m_panel->isVisible(); }
