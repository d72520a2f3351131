// The table on the desktop: keys, a click on a card, the lit paytable, the deal speed and the
// four-colour faces.
#include "TableFixture.h"

#include <sstream>

#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/table/round/RoundSnapshot.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ScrollView.h"

namespace {

class TableDesktop : public TableTest {
protected:
    bool press(const char* key) {
        const bool ok = m_loop->press(key);
        frames(1);
        return ok;
    }
    /// Runs until the deal or draw animation has ended; returns the frames it took.
    int untilDealt() {
        int n = 0;
        while (m_table->getIsDealing() && n < 600) {
            frames(1);
            ++n;
        }
        frames(1);
        return n;
    }
    /// The dump-scene line of the named node ("" when absent).
    std::string dumpLine(const std::string& name) {
        std::istringstream in(m_loop->dumpScene());
        std::string line;
        while (std::getline(in, line))
            if (line.find(" name=" + name + " ") != std::string::npos) return line;
        return "";
    }
};

TEST_F(TableDesktop, KeysDoWhatTheirButtonsDoWhileTheButtonIsUsable) {
    setCredits(1000);
    open(10001);
    struct Step {
        const char* key;
        int bet, credits;
    };
    // From the bet on show (1, not yet staked) Up and + climb the ladder without wrapping,
    // Down and - come back down with the coins, M stakes the maximum.
    const Step steps[] = {{"Up", 2, 998},   {"Up", 3, 997},   {"=", 4, 996}, {"Down", 3, 997}, {"-", 2, 998},
                          {"Down", 1, 999}, {"Down", 1, 999}, {"M", 5, 995}, {"Up", 5, 995},   {"Down", 4, 996}};
    for (const Step& s : steps) {
        ASSERT_TRUE(press(s.key)) << s.key;
        EXPECT_EQ(m_table->getCurBet(), s.bet) << s.key;
        EXPECT_EQ(credits(), s.credits) << s.key;
        // The saved round moves with the credits: a quit or a kill now finds every coin.
        const RoundSnapshot saved = RoundSnapshot::parse(states()->getJacksOrBetterStates(), 5).snapshot;
        EXPECT_EQ(credits() + (saved.isBetPlaced ? saved.curBet : 0), 1000) << s.key;
        EXPECT_EQ(saved.curBet, s.bet) << s.key;
    }
    // Space deals; while holding, 1-5 toggle the holds and the bet keys do nothing.
    press("Space");
    EXPECT_EQ(m_table->getRoundState(), 1);
    untilDealt();
    const bool held = probe().slot(3)->getHold();
    press("3");
    EXPECT_EQ(probe().slot(3)->getHold(), !held);
    press("3");
    EXPECT_EQ(probe().slot(3)->getHold(), held);
    press("M");
    EXPECT_EQ(m_table->getCurBet(), 4);
    // Return draws, and the round settles with the same stake.
    press("Return");
    EXPECT_EQ(m_table->getRoundState(), 2);
    untilDealt();
    runFor(0.3);
    EXPECT_EQ(m_table->getRoundState(), 0);
    EXPECT_EQ(credits(), 996 + m_table->getCurWin());

    // With the settings overlay open the keys go to it: Space closes it and deals nothing.
    m_table->btnSettingPressed(nullptr);
    frames(1);
    ASSERT_NE(m_table->getSettingLayer(), nullptr);
    press("Space");
    EXPECT_EQ(m_table->getSettingLayer(), nullptr);
    EXPECT_EQ(m_table->getRoundState(), 0);
    // P opens the paytable, any key closes it again.
    runFor(0.5);
    press("P");
    EXPECT_NE(m_table->getChildByName("paytableLayer"), nullptr);
    press("Space");
    EXPECT_EQ(m_table->getChildByName("paytableLayer"), nullptr);
    EXPECT_EQ(m_table->getRoundState(), 0);
}

TEST_F(TableDesktop, ClickOnACardTogglesItsHoldOnlyWhileHolding) {
    setCredits(1000);
    open(10001);
    const kv::Vec2 second = probe().slot(2)->getCardPosition();
    m_loop->tap(second);  // betting: the cards take no clicks
    frames(1);
    EXPECT_FALSE(probe().slot(2)->getHold());
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    ASSERT_FALSE(probe().slot(2)->getHold());
    m_loop->tap(second);
    frames(1);
    EXPECT_TRUE(probe().slot(2)->getHold());
    EXPECT_TRUE(probe().holdButton(2)->isSelected());
    m_loop->tap(second + kv::Vec2(30, -50));  // near the card's corner
    frames(1);
    EXPECT_FALSE(probe().slot(2)->getHold());
    m_loop->tap(second + kv::Vec2(43.5, 0));  // between two cards: nothing
    frames(1);
    EXPECT_FALSE(probe().slot(2)->getHold());
    EXPECT_FALSE(probe().slot(3)->getHold());
}

TEST_F(TableDesktop, PaytableLightsTheBetsColumnAndTheWinningRow) {
    setCredits(1000);
    open(10001);
    // Columns start at x 204 and are 52 wide; the lit one sits 1 inside its column.
    struct Case {
        const char* key;
        const char* column;
    };
    EXPECT_NE(dumpLine("paytableColumnLight").find("visible=1 pos=205,"), std::string::npos);
    const Case cases[] = {{"Up", "pos=257,"}, {"Up", "pos=309,"}, {"M", "pos=413,"}, {"Down", "pos=361,"}};
    for (const Case& c : cases) {
        press(c.key);
        const std::string line = dumpLine("paytableColumnLight");
        EXPECT_NE(line.find("visible=1"), std::string::npos) << c.key << ": " << line;
        EXPECT_NE(line.find(c.column), std::string::npos) << c.key << ": " << line;
    }
    EXPECT_NE(dumpLine("paytableRowLight").find("visible=0"), std::string::npos);
    // Jacks or better is the ninth and last row: 26.2 high, its bottom at the grid's inner bottom.
    dealHand({{S, 11}, {H, 11}, {C, 9}, {D, 4}, {S, 2}});
    holdAll();
    m_table->btnDealPressed(nullptr);
    untilDealt();
    runFor(0.3);
    ASSERT_GT(m_table->getCurWin(), 0);
    EXPECT_EQ(m_table->getLitRow(), 8);
    const std::string row = dumpLine("paytableRowLight");
    EXPECT_NE(row.find("visible=1 pos=14,432"), std::string::npos) << row;
    // The next deal puts the row out; the column stays with the bet.
    m_table->btnDealPressed(nullptr);
    frames(1);
    EXPECT_EQ(m_table->getLitRow(), -1);
    EXPECT_NE(dumpLine("paytableRowLight").find("visible=0"), std::string::npos);
    EXPECT_EQ(m_table->getLitColumn(), 3);
}

TEST_F(TableDesktop, InstantSpeedSettlesTheSameCardsAndPayAsNormal) {
    struct Outcome {
        std::string hand;
        int win = 0, credits = 0, frames = 0;
    };
    auto play = [this](int speed) {
        states()->setSpeed(speed);
        // Each run starts from a fresh table: the saved round of the last one would carry its deck.
        states()->setRoundStates(10001, "");
        setCredits(1000);
        Config::setRandomSeed(4242);
        open(10001);
        Outcome o;
        m_table->btnBetMaxPressed(nullptr);
        m_table->btnDealPressed(nullptr);
        o.frames += untilDealt();
        m_table->btnDealPressed(nullptr);
        o.frames += untilDealt();
        runFor(0.3);
        o.hand = m_table->dumpHand().substr(0, m_table->dumpHand().find('\n'));
        o.win = m_table->getCurWin();
        o.credits = credits();
        closeTable();
        return o;
    };
    const Outcome normal = play(0), fast = play(1), instant = play(2);
    for (const Outcome* o : {&fast, &instant}) {
        EXPECT_EQ(o->hand, normal.hand);
        EXPECT_EQ(o->win, normal.win);
        EXPECT_EQ(o->credits, normal.credits);
    }
    EXPECT_LT(fast.frames, normal.frames);
    EXPECT_EQ(instant.frames, 2);  // each of the deal and the draw is over in its first frame
}

TEST_F(TableDesktop, FourColourDeckChangesTheClubsAndDiamondsFaces) {
    open(10001);
    dealHand({{C, 2}, {D, 5}, {H, 9}, {S, 11}, {C, 13}});
    auto faces = [this] {
        std::string out;
        for (int k = 1; k <= 5; ++k) out += probe().slot(k)->lastCard()->getFrontTextureName()->str() + " ";
        return out;
    };
    EXPECT_EQ(faces(), "poker_card_club02_normal.png poker_card_diamond05_normal.png poker_card_heart09_normal.png "
                       "poker_card_spade11_normal.png poker_card_club13_normal.png ");
    CardResources::setFourColour(true);
    m_table->applyCardFaces();
    EXPECT_EQ(faces(), "poker_card_club02_four.png poker_card_diamond05_four.png poker_card_heart09_normal.png "
                       "poker_card_spade11_normal.png poker_card_club13_four.png ");
    frames(1);
    // the face-up card shows its new picture
    kv::SpriteFrame* shown = probe().slot(1)->lastCard()->getSpriteFrame();
    EXPECT_EQ(shown ? shown->getName() : std::string(), "poker_card_club02_four.png");
    CardResources::setFourColour(false);
}

TEST_F(TableDesktop, OptionsInTheSettingsOverlayAreStoredAndTheirPaneKeepsItOpen) {
    open(10001);
    m_table->btnSettingPressed(nullptr);
    frames(1);
    ASSERT_NE(m_table->getSettingLayer(), nullptr);
    struct Case {
        const char* button;
        int speed;
        bool music, effects, fourColour;
    };
    const Case cases[] = {{"btnSpeed", 1, true, true, false},       {"btnSpeed", 2, true, true, false},
                          {"btnMusicTrack", 2, false, true, false}, {"btnEffects", 2, false, false, false},
                          {"btnFourColour", 2, false, false, true}, {"btnSpeed", 0, false, false, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_loop->tapNode(c.button)) << c.button;
        frames(1);
        ASSERT_NE(m_table->getSettingLayer(), nullptr) << c.button << " closed the overlay";
        EXPECT_EQ(states()->getSpeed(), c.speed) << c.button;
        EXPECT_EQ(states()->getIsMusicTrackOn(), c.music) << c.button;
        EXPECT_EQ(states()->getIsEffectsOn(), c.effects) << c.button;
        EXPECT_EQ(states()->getIsFourColourDeck(), c.fourColour) << c.button;
    }
    EXPECT_TRUE(CardResources::isFourColour());
    m_loop->tap(kv::Vec2(440, 80));  // on the options pane, beside the buttons
    frames(1);
    EXPECT_NE(m_table->getSettingLayer(), nullptr);
    m_loop->tap(kv::Vec2(240, 30));  // under both panes
    frames(1);
    EXPECT_EQ(m_table->getSettingLayer(), nullptr);
    CardResources::setFourColour(false);
}

TEST_F(TableDesktop, WheelScrollsThePaytableWithinItsEnds) {
    open(10003);  // a paytable taller than its view
    press("P");
    auto* scroll = dynamic_cast<kv::ScrollView*>(m_loop->findVisibleNode("paytableScroll"));
    ASSERT_NE(scroll, nullptr);
    const kv::Vec2 centre = kv::EngineLoop::centreOf(scroll);
    m_loop->touchDown(centre);  // the wheel turns where the pointer is
    m_loop->touchUp(centre);
    const float top = scroll->getContentOffset().y;
    EXPECT_FLOAT_EQ(top, scroll->minContainerOffset().y) << "opens at its top";
    m_loop->wheel(-2);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, top + 2 * kv::ScrollView::kWheelStep);
    for (int i = 0; i < 50; ++i) m_loop->wheel(-1);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->maxContainerOffset().y) << "stops at the bottom";
    m_loop->wheel(100);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, top);
}

}  // namespace
