#include "Classes/table/TableCoach.h"

#include <cstdio>

#include "Classes/cards/CardHand.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/strategy/AsyncDrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/persistence/PlayScore.h"
#include "Classes/table/TableServices.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

const float kGlow = 4;            // the mark shows this far around the card
const float kNoteSeconds = 3.5f;  // then the strip's own caption shows again
const kv::Color4B kMarkColour(90, 230, 255, 210);

std::string cardName(const CardValue& c) {
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    return std::string(ranks[c.number - 1]) + suits[c.suit];
}

// A hold worth exactly as much as the best one is played perfectly: the tie-break only orders
// equals.
bool sameValue(const HoldValue& x, const HoldValue& y) {
    return static_cast<__int128>(x.paid) * y.draws == static_cast<__int128>(y.paid) * x.draws;
}

}  // namespace

TableCoach::TableCoach(kv::Node* table, int variant, int maxBet)
    : m_table(table), m_variant(variant), m_maxBet(maxBet) {
    if (const VariantRules* rules = VariantRules::forId(variant)) m_tables = std::make_unique<AsyncDrawTables>(*rules);
    if (Config* config = TableServices::config()) {
        m_cardSize =
            kv::Size(config->getcardWidth() * config->getscale(), config->getcardHeight() * config->getscale());
    }
    for (int i = 0; i < 5; ++i) {
        kv::LayerColor* mark =
            kv::LayerColor::create(kMarkColour, m_cardSize.width + 2 * kGlow, m_cardSize.height + 2 * kGlow);
        mark->setName("hintMark" + std::to_string(i + 1));
        mark->setVisible(false);
        m_table->addChild(mark, 5);
        m_marks[i] = mark;
    }
    const kv::Vec2 strip = TableServices::pos("play_label_reward");
    m_noteBack = kv::LayerColor::create(kv::Color4B(10, 20, 40, 235), 360, 34);
    m_noteBack->setName("hintNoteBack");
    m_noteBack->setPosition(strip.x - 180, strip.y - 17);
    m_noteBack->setVisible(false);
    m_table->addChild(m_noteBack, 5);
    m_note = kv::Label::create("", "DejaVuSans-Bold.ttf", 13);
    m_note->setName("hintNote");
    m_note->setColor(kv::Color3B(255, 226, 120));
    m_note->setPosition(strip);
    m_note->setVisible(false);
    m_table->addChild(m_note, 5);
}

TableCoach::~TableCoach() = default;

bool TableCoach::tablesReady() const { return m_tables && m_tables->ready(); }

bool TableCoach::value(const Hand& h, int bet) {
    const DrawTables* tables = m_tables ? m_tables->get() : nullptr;
    if (!tables) return false;
    if (!m_analysis) m_analysis = std::make_unique<HoldAnalysis>();
    *m_analysis = HoldAnalysis::of(*tables, h, bet, m_maxBet);
    m_hand = h;
    m_bet = bet;
    m_best = m_analysis->best();
    m_valued = true;
    return true;
}

void TableCoach::update(float dt, bool holding, kv::Array* hand, int bet, const std::array<kv::Vec2, 5>& cardCentres,
                        bool hintOn) {
    if (m_note->isVisible()) {
        m_noteTime -= dt;
        if (m_noteTime <= 0) {
            m_note->setVisible(false);
            m_noteBack->setVisible(false);
        }
    }
    Hand h;
    if (!holding || !CardHand::values(hand, h)) {
        hideMarks();
        return;
    }
    if (!m_valued || h != m_hand || bet != m_bet) {
        m_valued = false;
        // The tables take a tenth of a second and a deal half a second, so in play they are
        // always ready by now; a faster clock (scripts, tests) waits for them here.
        if (hintOn && m_tables) m_tables->wait();
        value(h, bet);
    }
    for (int i = 0; i < 5; ++i) {
        const bool on = hintOn && m_valued && (m_best >> i & 1);
        m_hintShown = m_hintShown || on;
        m_marks[i]->setVisible(on);
        if (on)
            m_marks[i]->setPosition(cardCentres[i].x - m_cardSize.width / 2 - kGlow,
                                    cardCentres[i].y - m_cardSize.height / 2 - kGlow);
    }
}

void TableCoach::onDraw(kv::Array* hand, int heldMask, int bet, bool hintOn) {
    hideMarks();
    Hand h;
    if (!CardHand::values(hand, h)) return;
    m_drawn = true;
    m_drawHand = h;
    m_drawMask = heldMask;
    m_drawBet = bet;
    m_drawValued = false;
    if ((m_valued && h == m_hand && bet == m_bet) || value(h, bet)) scoreDraw();
    if (!m_drawValued || !hintOn || m_perfect) return;
    const HoldAnalysis& a = *m_analysis;
    std::string best;
    for (int i = 0; i < 5; ++i)
        if (a.best() >> i & 1) best += (best.empty() ? "" : " ") + cardName(h[i]);
    if (best.empty()) best = "draw five";
    char cost[64];
    std::snprintf(cost, sizeof cost, " \u00b7 your hold cost %.2f coins", m_bestValue - m_chosen);
    showNote("Best: " + best + cost);
}

void TableCoach::onDeal() {
    m_hintShown = false;
    m_note->setVisible(false);
    m_noteBack->setVisible(false);
}

void TableCoach::recordRound(bool newDay, int bet, int win) {
    // A round drawn before the tables were ready (only in the first moments after the table
    // opened, well before a deal and a draw can be played by hand) waits for them here, after
    // the draw and its settlement.
    if (m_drawn && !m_drawValued && m_tables) m_tables->wait();
    if (m_drawn && !m_drawValued && value(m_drawHand, m_drawBet)) scoreDraw();
    const bool valued = m_drawn && m_drawValued && bet == m_drawBet;
    PlayScore::record(newDay, bet, win, valued, valued && m_perfect, valued ? m_chosen : 0, valued ? m_bestValue : 0,
                      m_hintShown);
    m_hintShown = false;
    m_drawn = false;
    m_drawValued = false;
}

void TableCoach::scoreDraw() {
    const HoldAnalysis& a = *m_analysis;
    m_chosen = a.holds[m_drawMask].ev();
    m_bestValue = a.holds[a.best()].ev();
    m_perfect = sameValue(a.holds[m_drawMask], a.holds[a.best()]);
    m_drawValued = true;
}

std::string TableCoach::noteText() const { return m_note->isVisible() ? m_note->getString() : std::string(); }

void TableCoach::showNote(const std::string& text) {
    m_note->setString(text);
    m_note->setVisible(true);
    m_noteBack->setVisible(true);
    m_noteTime = kNoteSeconds;
}

void TableCoach::hideMarks() {
    for (kv::LayerColor* mark : m_marks) mark->setVisible(false);
}
