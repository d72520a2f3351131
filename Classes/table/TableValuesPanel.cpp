#include "Classes/table/TableValuesPanel.h"
#include "Classes/app/GameFonts.h"

#include "Classes/table/TableServices.h"

#include <cstdio>

#include "Classes/cards/strategy/HoldAnalysis.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr FontKey kSans = GameFonts::kText;
constexpr FontKey kSansBold = GameFonts::kTextBold;
// The panel covers the paytable grid (a practice table says PRACTICE above it); its rows and
// two columns are the baked positions' "play_values_*".

kv::Label* label(kv::Node* parent, const std::string& font, float size, kv::Color3B colour, float anchorX) {
    kv::Label* l = kv::Label::create("", font, size);
    l->setAnchorPoint(kv::Vec2(anchorX, 0.5f));
    l->setColor(colour);
    parent->addChild(l, 2);
    return l;
}

}  // namespace

TableValuesPanel::TableValuesPanel(kv::Node* table) {
    const kv::Vec2 at = TableServices::pos("play_values_panel"), size = TableServices::pos("play_values_panel_size");
    const kv::Vec2 rows = TableServices::pos("play_values_rows"), columns = TableServices::pos("play_values_columns");
    const kv::Vec2 cells = TableServices::pos("play_values_cells");
    // Rows and columns in the panel's space.
    m_firstRowY = rows.x - at.y;
    m_rowStep = rows.y;
    m_columnX = columns.x;
    m_columnStep = columns.y;
    m_panel = kv::LayerColor::create(kv::Color4B(8, 16, 28, 255), size.x, size.y);
    m_panel->setName("valuesPanel");
    m_panel->setPosition(at);
    m_panel->setVisible(false);
    table->addChild(m_panel, 5);
    m_title = label(m_panel, kSansBold, 13, kv::Color3B(255, 214, 96), 0.5f);
    m_title->setName("valuesTitle");
    m_title->setPosition(size.x / 2, size.y - 14);
    m_bar = kv::LayerColor::create(kv::Color4B(90, 200, 255, 70), m_columnStep - m_columnX, m_rowStep);
    m_bar->setName("valuesMark");
    m_panel->addChild(m_bar, 1);
    for (int i = 0; i < 32; ++i) {
        Row& r = m_rows[size_t(i)];
        const float x = m_columnX + float(i / 16) * m_columnStep;
        const float y = m_firstRowY - float(i % 16) * m_rowStep;
        r.hold = label(m_panel, kSans, 11, kv::Color3B(236, 240, 236), 0);
        r.hold->setName("valuesHold" + std::to_string(i + 1));
        r.hold->setPosition(x, y);
        r.value = label(m_panel, kSansBold, 11, kv::Color3B(229, 246, 118), 1);
        r.value->setPosition(x + cells.x, y);
        r.diff = label(m_panel, kSans, 11, kv::Color3B(255, 150, 130), 1);
        r.diff->setPosition(x + cells.y, y);
    }
}

std::string TableValuesPanel::holdName(const Hand& hand, int mask) {
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    std::string out;
    for (int i = 0; i < 5; ++i)
        if (mask >> i & 1)
            out += (out.empty() ? "" : " ") + std::string(ranks[hand[i].number - 1]) + suits[hand[i].suit];
    return out.empty() ? "draw five" : out;
}

void TableValuesPanel::show(const HoldAnalysis& a, const Hand& hand, int bet, int heldMask, int hands) {
    char text[96];
    const char* draw = a.draw == DrawRule::Casino ? "CASINO" : "TABLE";
    if (hands > 1)
        std::snprintf(text, sizeof text, "HOLD VALUES \u00b7 COINS FOR %d HANDS AT BET %d \u00b7 %s DRAW", hands, bet,
                      draw);
    else
        std::snprintf(text, sizeof text, "HOLD VALUES \u00b7 COINS AT BET %d \u00b7 %s DRAW", bet, draw);
    m_title->setString(text);
    const double n = hands > 1 ? hands : 1;
    const double best = a.holds[a.best()].ev() * n;
    m_marked = -1;
    for (int i = 0; i < 32; ++i) {
        const int mask = a.order[size_t(i)];
        Row& r = m_rows[size_t(i)];
        r.hold->setString(std::to_string(i + 1) + ". " + holdName(hand, mask));
        std::snprintf(text, sizeof text, "%.2f", a.holds[mask].ev() * n);
        r.value->setString(text);
        if (a.isPerfect(mask)) {
            r.diff->setString("best");
            r.diff->setColor(kv::Color3B(150, 255, 150));
        } else {
            std::snprintf(text, sizeof text, "\u2212%.2f", best - a.holds[mask].ev() * n);
            r.diff->setString(text);
            r.diff->setColor(kv::Color3B(255, 150, 130));
        }
        if (mask == heldMask) m_marked = i;
    }
    if (m_marked >= 0)
        m_bar->setPosition(m_columnX / 2 + float(m_marked / 16) * m_columnStep,
                           m_firstRowY - float(m_marked % 16) * m_rowStep - m_rowStep / 2);
    m_bar->setVisible(m_marked >= 0);
    m_panel->setVisible(true);
}

void TableValuesPanel::hide() {
    m_panel->setVisible(false);
    m_marked = -1;
}

bool TableValuesPanel::isShown() const { return m_panel->isVisible(); }
