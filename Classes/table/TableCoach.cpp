#include "Classes/table/TableCoach.h"
#include "Classes/app/GameFonts.h"

#include <cstdio>

#include "Classes/cards/CardHand.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/strategy/AsyncDrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/cards/strategy/UInt128.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/persistence/PlayScore.h"
#include "Classes/table/TableCharts.h"
#include "Classes/table/TableServices.h"
#include "Classes/table/TableValuesPanel.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/MistakeLog.h"
#include "engine/base/Array.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const float kGlow = 4;            // the mark shows this far around the card
const float kNoteSeconds = 3.5f;  // then it goes
// The note sits on the row of the hold buttons, which rest between the draw and the next deal,
// so the message strip keeps the paid hand's caption: this far below the cards' lower edge.
const float kNoteBelowCards = 30;
const kv::Color4B kMarkColour(90, 230, 255, 210);

std::string cardName(const CardValue& c) {
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"\u2665", "\u2660", "\u2663", "\u2666"};
    return std::string(ranks[c.number - 1]) + suits[c.suit];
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
    // Wide and high enough to cover the five hold buttons it rests on.
    m_noteBack = kv::LayerColor::create(kv::Color4B(10, 20, 40, 235), 440, 42);
    m_noteBack->setName("hintNoteBack");
    m_noteBack->setVisible(false);
    m_table->addChild(m_noteBack, 5);
    m_note = kv::Label::create("", GameFonts::kTextBold, 13);
    m_note->setName("hintNote");
    m_note->setColor(kv::Color3B(255, 226, 120));
    m_note->setVisible(false);
    m_table->addChild(m_note, 5);
    // The chart's rule takes the message strip while the hand waits for the draw (no paid hand's
    // caption shows then; the note after the draw sits on the hold buttons' row instead).
    const kv::Vec2 strip = TableServices::pos("play_label_reward");
    m_ruleBack = kv::LayerColor::create(kv::Color4B(10, 20, 40, 255), 400, 34);
    m_ruleBack->setName("hintRuleBack");
    m_ruleBack->setPosition(strip.x - 200, strip.y - 17);
    m_ruleBack->setVisible(false);
    m_table->addChild(m_ruleBack, 5);
    m_rule = kv::Label::create("", GameFonts::kTextBold, 13);
    m_rule->setName("hintRule");
    m_rule->setColor(kv::Color3B(150, 236, 255));
    m_rule->setPosition(strip);
    m_rule->setVisible(false);
    m_table->addChild(m_rule, 5);

    m_values = std::make_unique<TableValuesPanel>(m_table);
    // The VALUES button in the top bar, between Paytable and Settings; shown while a dealt hand
    // waits for the draw.
    TableServices::addAtlas("screens_plist", "screens_png");
    auto picture = [](const char* frame) {
        return kv::SpriteFrameCache::shared().getSpriteFrameByName(frame) ? kv::Sprite::createWithSpriteFrameName(frame)
                                                                          : kv::Sprite::create();
    };
    m_valuesButton = kv::MenuItemSprite::create(picture("screens_btn_values_normal.png"),
                                                picture("screens_btn_values_selected.png"), [this](kv::Ref*) {
                                                    TableServices::click();
                                                    toggleValues();
                                                });
    m_valuesButton->setName("btnValues");
    m_valuesButton->setPosition(362, 770);
    m_valuesButton->setVisible(false);
    kv::Menu* menu = kv::Menu::create();
    menu->setName("valuesMenu");
    menu->setPosition(0, 0);
    menu->addChild(m_valuesButton);
    m_table->addChild(menu, 5);
    // Under the hand slots of the configuration (their top edge) until the table reports where
    // its cards are.
    float cardsY = 323;
    if (Config* config = TableServices::config()) cardsY = config->getCardBuildXStartPos().y - m_cardSize.height / 2;
    placeNote(cardsY);
}

void TableCoach::placeNote(float cardsCentreY) {
    const float x = 240;
    const float y = cardsCentreY - m_cardSize.height / 2 - kNoteBelowCards;
    m_note->setPosition(x, y);
    m_noteBack->setPosition(x - 220, y - 21);
}

TableCoach::~TableCoach() = default;

bool TableCoach::tablesReady() const { return m_tables && m_tables->ready(); }

bool TableCoach::value(const Hand& h, int bet) {
    const DrawTables* tables = m_tables ? m_tables->get() : nullptr;
    if (!tables) return false;
    if (!m_analysis) m_analysis = std::make_unique<HoldAnalysis>();
    *m_analysis = HoldAnalysis::of(*tables, h, bet, m_maxBet, m_draw);
    m_analysedDraw = m_draw;
    m_hand = h;
    m_bet = bet;
    m_best = m_analysis->best();
    m_valued = true;
    // The chart's line that decides the hand, and whether its hold is worth the best one's.
    double values[32];
    for (int m = 0; m < 32; ++m) values[m] = m_analysis->holds[m].ev();
    int ruleMask = 0;
    m_ruleText = TableCharts::ruleFor(m_variant, m_draw, h, values, ruleMask);
    if (!m_ruleText.empty() && !m_analysis->isPerfect(ruleMask)) m_ruleText += " \u00b7 the best hold differs";
    return true;
}

void TableCoach::update(float dt, bool holding, kv::Array* hand, int bet, const std::array<kv::Vec2, 5>& cardCentres,
                        bool hintOn) {
    placeNote(cardCentres[2].y);
    if (m_note->isVisible()) {
        m_noteTime -= dt;
        if (m_noteTime <= 0) {
            m_note->setVisible(false);
            m_noteBack->setVisible(false);
        }
    }
    Hand h;
    m_holding = holding && CardHand::values(hand, h);
    m_valuesButton->setVisible(m_holding);
    if (!m_holding) {
        hideMarks();
        m_rule->setVisible(false);
        m_ruleBack->setVisible(false);
        m_values->hide();
        return;
    }
    m_liveHand = h;
    m_liveBet = bet;
    // The option may change while the hand waits (the settings overlay is open at any time).
    if (!m_drawFixed) m_draw = TableServices::drawRule();
    if (!m_valued || h != m_hand || bet != m_bet || m_draw != m_analysedDraw) {
        m_valued = false;
        // The tables take a tenth of a second and a deal half a second, so in play they are
        // always ready by now; a faster clock (scripts, tests) waits for them here.
        if ((hintOn || m_valuesOn) && m_tables) m_tables->wait();
        if (value(h, bet)) m_valuesShown = -1;
    }
    // The panel follows the holds as the player changes them.
    int held = 0;
    for (unsigned i = 0; i < 5 && i < hand->count(); ++i)
        if (static_cast<PokerCard*>(hand->objectAtIndex(i))->getIsHold()) held |= 1 << i;
    if (m_valuesOn && m_valued) {
        if (held != m_valuesShown || !m_values->isShown()) m_values->show(*m_analysis, m_hand, m_bet, held);
        m_valuesShown = held;
    } else {
        m_values->hide();
    }
    for (int i = 0; i < 5; ++i) {
        const bool on = hintOn && m_valued && (m_best >> i & 1);
        m_hintShown = m_hintShown || on;
        m_marks[i]->setVisible(on);
        if (on)
            m_marks[i]->setPosition(cardCentres[i].x - m_cardSize.width / 2 - kGlow,
                                    cardCentres[i].y - m_cardSize.height / 2 - kGlow);
    }
    // The hint names the chart's rule on the strip, and so does the values panel just above it.
    const bool ruleOn = (hintOn || m_values->isShown()) && m_valued && !m_ruleText.empty();
    m_rule->setVisible(ruleOn);
    m_ruleBack->setVisible(ruleOn);
    if (ruleOn) m_rule->setString(m_ruleText);
}

std::string TableCoach::ruleText() const { return m_rule->isVisible() ? m_rule->getString() : std::string(); }

void TableCoach::onDraw(kv::Array* hand, int heldMask, int bet, bool hintOn) {
    hideMarks();
    Hand h;
    if (!CardHand::values(hand, h)) return;
    m_drawn = true;
    m_drawHand = h;
    m_drawMask = heldMask;
    m_drawBet = bet;
    m_drawValued = false;
    // Valued under the draw that is about to deal the replacements.
    if (!m_drawFixed) m_draw = TableServices::drawRule();
    if ((m_valued && h == m_hand && bet == m_bet && m_draw == m_analysedDraw) || value(h, bet)) scoreDraw();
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

void TableCoach::practise(DrawRule draw) {
    m_drawFixed = true;
    m_draw = draw;
    m_valuesOn = true;
    m_valuesShown = -1;
}

void TableCoach::toggleValues() {
    if (!m_holding) return;
    m_valuesOn = !m_valuesOn;
    m_valuesShown = -1;
}

bool TableCoach::valuesShown() const { return m_values->isShown(); }
int TableCoach::valuesMarkedRank() const { return m_values->isShown() ? m_values->markedRank() : -1; }

std::string TableCoach::valueLines() {
    if (!m_holding) return "";
    if ((!m_valued || m_liveHand != m_hand || m_liveBet != m_bet) && m_tables) {
        m_tables->wait();
        value(m_liveHand, m_liveBet);
    }
    return m_valued ? holdLines(*m_analysis, m_hand) : std::string();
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
                      m_drawDraw, m_hintShown);
    m_hintShown = false;
    if (valued && !m_perfect) logMistake();
    m_drawn = false;
    m_drawValued = false;
}

void TableCoach::scoreDraw() {
    const HoldAnalysis& a = *m_analysis;
    m_chosen = a.holds[m_drawMask].ev();
    m_bestValue = a.holds[a.best()].ev();
    // A hold worth exactly as much as the best one is perfect play: the tie-break only orders
    // equals.
    m_perfect = a.isPerfect(m_drawMask);
    m_drawBest = a.best();
    m_drawDraw = a.draw;
    m_drawValued = true;
}

void TableCoach::logMistake() {
    GameStates* states = TableServices::states();
    if (!states) return;
    MistakeLog::Record r;
    r.variant = m_variant;
    r.draw = m_drawDraw;
    r.bet = m_drawBet;
    for (const CardValue& c : m_drawHand) r.dealt.push_back(HandRecall::cardText(c.number, c.suit));
    r.held = MistakeLog::slotsText(m_drawMask);
    r.best = MistakeLog::slotsText(m_drawBest);
    r.cost = m_bestValue - m_chosen;
    r.time = TableServices::now();
    states->setMistakeLog(MistakeLog::prepend(states->getMistakeLog(), r));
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
