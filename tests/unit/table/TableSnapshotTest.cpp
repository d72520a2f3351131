// The saved round: its text, saving at the exits, restoring on the first update, bad text.
#include "TableFixture.h"

#include "Classes/table/round/RoundSnapshot.h"

namespace {

// Saves a round as text, reopens the table and compares what comes back with what was left. A
// table writes its text to the store of its own variant, and a newly opened table reads that text
// on its first update, so a test must store its text before opening. The text holds the deck, the
// five slots, the bet, the win, the state and flags. When the hand cannot be restored but the bet
// and the stake flag can, the table falls back to state 0 with the stake kept. The credits are
// stored apart from the text, so restoring must not charge or pay them again.
class TableSnapshot : public TableTest {
protected:
    /// Leaves through Back and opens the same variant again.
    void leaveAndReturn(int variant) {
        m_table->btnBackPressed(probe().back());
        frames(2);
        // The old table goes with its scene, so the pointer is dropped before open sets it to the
        // new one.
        m_table = nullptr;
        open(variant);
    }
    // Lists the deck in order by suit and number alone, so that two tables can be compared
    // although their cards are different objects and their flags may differ.
    std::vector<std::string> deckTexts() {
        std::vector<std::string> out;
        for (kv::Ref* ref : *probe().deck()) {
            auto* c = static_cast<PokerCard*>(ref);
            out.push_back(std::to_string(c->getCardSuit()) + "_" + std::to_string(c->getCardNumber()));
        }
        return out;
    }
};

TEST_F(TableSnapshot, HoldingRoundComesBackWithItsCardsAndHolds) {
    open(10001);
    m_table->btnBetOnePressed(nullptr);
    m_table->btnBetOnePressed(nullptr);  // bet 2
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    m_table->btnHoldPressed(probe().holdButton(2));
    m_table->btnHoldPressed(probe().holdButton(4));
    const auto cards = slots();
    const auto order = deckTexts();
    const int creditsAtExit = credits();
    leaveAndReturn(10001);

    EXPECT_EQ(m_table->getRoundState(), 1);
    EXPECT_EQ(m_table->getCurBet(), 2);
    EXPECT_TRUE(m_table->getIsBetPlaced());
    EXPECT_EQ(slots(), cards);
    // The order matters as well as the cards: the restored deck must be the one that was left, not
    // a fresh shuffle.
    EXPECT_EQ(deckTexts(), order);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const bool held = k == 2 || k == 4;
        EXPECT_EQ(probe().slot(k)->getHold(), held);
        EXPECT_EQ(probe().holdButton(k)->isSelected(), held);
        EXPECT_TRUE(probe().slot(k)->lastCard()->getIsShow());
        EXPECT_TRUE(probe().holdButton(k)->isEnabled());
    }
    // With the hand dealt the bet is fixed, so a restored table must lock the bet buttons just as
    // the first one did.
    EXPECT_FALSE(probe().betOne()->isEnabled());
    EXPECT_TRUE(probe().deal()->isEnabled());
    EXPECT_EQ(probe().stock()->cardCount(), 47u);
    EXPECT_EQ(credits(), creditsAtExit);
    m_table->btnDealPressed(nullptr);  // the draw takes no second stake
    EXPECT_EQ(credits(), creditsAtExit);
    runFor(1.0);
    // Indexes here count from 0, so 1 and 3 are the held slots 2 and 4.
    EXPECT_EQ(slots()[1], cards[1]);
    EXPECT_EQ(slots()[3], cards[3]);
    EXPECT_EQ(m_table->getRoundState(), 0);
}

TEST_F(TableSnapshot, BettingWithTheStakeTakenKeepsIt) {
    open(10001);
    for (int i = 0; i < 3; ++i) m_table->btnBetOnePressed(nullptr);
    // Bet One takes credits at each press, so three presses bring 500 down to 497 before any deal.
    EXPECT_EQ(credits(), 497);
    leaveAndReturn(10001);
    EXPECT_EQ(m_table->getCurBet(), 3);
    // Leaving does not refund the stake. The flag has to come back with the bet, or Deal would
    // charge the 3 credits a second time.
    EXPECT_TRUE(m_table->getIsBetPlaced());
    EXPECT_EQ(m_table->getRoundState(), 0);
    m_table->btnDealPressed(nullptr);
    EXPECT_EQ(credits(), 497);
}

TEST_F(TableSnapshot, SnapshotTextHasTheStoredLayout) {
    open(10001);
    m_table->btnBetMaxPressed(nullptr);
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    m_table->btnHoldPressed(probe().holdButton(1));
    const std::string text = m_table->toString()->str();
    const auto fields = RoundSnapshot::split(text, ';');
    // The text also ends with a semicolon, and split adds no empty field for it, so the count is 1
    // deck, 5 slots and 12 values.
    ASSERT_EQ(fields.size(), 18u);
    EXPECT_EQ(RoundSnapshot::split(fields[0], ',').size(), 52u);
    // The fourth field is the hold flag, 1 for the held slot and 0 in the next. The last is suit *
    // 13 + number - 1: the two of spades gives 13 + 2 - 1 = 14, the five of hearts 0 + 5 - 1 = 4.
    EXPECT_EQ(fields[1], "1_2_1_1_1_0_14");
    EXPECT_EQ(fields[2], "0_5_1_0_1_0_4");
    // These are fields 6 to 17: field 6 is the bet of 5, field 7 the win, field 8 the state 1, and
    // field 15, the tenth value here, the stake flag.
    EXPECT_NE(text.find(";5;0;1;0;0;0;0;0;0;1;0;1;"), std::string::npos);
}

TEST_F(TableSnapshot, RoundLeftInThePauseComesBackAsBettingAndIsNotPaidTwice) {
    open(10001);
    // A pair of queens pays 1 at bet 1, so a second payment would show in the credits.
    dealHand({{S, 12}, {H, 5}, {C, 12}, {D, 9}, {S, 3}});
    holdAll();
    m_table->btnDealPressed(nullptr);
    while (!m_table->getIsSettled()) frames(1);
    m_table->btnBackPressed(probe().back());  // within the pause before the presentation
    frames(2);
    // Read after the payment, so both must be unchanged once the table has been opened again.
    const int creditsAfter = credits(), exp = states()->getEXP();
    const std::string saved = states()->getJacksOrBetterStates();
    // Stored as the Betting round it becomes: bet 1, win 1, state 0, no stake.
    EXPECT_NE(saved.find(";1;1;0;0;0;0;0;0;0;0;"), std::string::npos);
    open(10001);
    // A second is enough for a settlement or presentation left over from the old round to run, if
    // one had been restored.
    runFor(1.0);
    EXPECT_EQ(m_table->getRoundState(), 0);
    EXPECT_FALSE(m_table->getIsBetPlaced());
    EXPECT_EQ(m_table->getCurBet(), 1);
    EXPECT_EQ(credits(), creditsAfter);
    EXPECT_EQ(states()->getEXP(), exp);
}

TEST_F(TableSnapshot, DamagedSnapshotsNeverCrashNorLoseAStake) {
    open(10002);
    for (int i = 0; i < 4; ++i) m_table->btnBetOnePressed(nullptr);  // bet 5 placed
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    // The text is copied while the table is still open and then serves as the model for the
    // damaged ones.
    const std::string good = m_table->toString()->str();
    kv::Director::getInstance()->popScene();
    frames(2);
    // Replaces one field by its index from 0 and joins the rest again, with the closing semicolon
    // the stored text has.
    auto field = [&](int index, const std::string& value) {
        auto fields = RoundSnapshot::split(good, ';');
        fields[size_t(index)] = value;
        std::string out;
        for (auto& f : fields) out += f + ";";
        return out;
    };
    // Overwrites the last card with the first. The deck still has 52 entries, each readable, so a
    // check of the count alone would accept it.
    auto deckWithTwice = [&]() {
        auto cards = RoundSnapshot::split(RoundSnapshot::split(good, ';')[0], ',');
        cards[51] = cards[0];
        std::string deck;
        for (size_t i = 0; i < cards.size(); ++i) deck += (i ? "," : "") + cards[i];
        return field(0, deck);
    };
    struct Case {
        const char* what;
        std::string text;
        int bet;
        bool placed;
        int state;
    };
    // The results follow one rule. If the bet or the stake flag cannot be read, or the bet is out
    // of range, the table starts afresh with bet 1 and no stake. If both are good but the cards,
    // deck or state are not, bet 5 and its stake survive and the round goes back to state 0.
    const Case cases[] = {
        {"as saved", good, 5, true, 1},
        {"empty", "", 1, false, 0},
        {"short", "1;2;3;", 1, false, 0},
        {"garbage", std::string(200, 'x'), 1, false, 0},
        {"slot 3 names no card", field(3, "9_99_1_0_1_0_99"), 5, true, 0},
        {"slot 4 empty", field(4, ""), 5, true, 0},
        {"deck names a card twice", deckWithTwice(), 5, true, 0},
        {"deck missing", field(0, ""), 5, true, 0},
        {"state unreadable", field(8, "one"), 5, true, 0},
        {"bet unreadable", field(6, "lots"), 1, false, 0},
        {"bet above the maximum", field(6, "100000"), 1, false, 0},
        {"stake flag unreadable", field(15, "yes"), 1, false, 0},
        {"state 2", field(8, "2"), 5, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setCredits(300);
        states()->setTensOrBetterStates(c.text);
        open(10002);
        frames(3);
        EXPECT_EQ(probe().deck()->count(), 52u);
        EXPECT_EQ(m_table->getRoundState(), c.state);
        EXPECT_EQ(m_table->getCurBet(), c.bet);
        EXPECT_EQ(m_table->getIsBetPlaced(), c.placed);
        // Restoring moves no credits, neither taking the stake again nor paying it back.
        EXPECT_EQ(credits(), 300);
        // The table plays on: a round from here deals five cards.
        if (c.state == 0) {
            m_table->btnDealPressed(nullptr);
            runFor(0.8);
            EXPECT_EQ(m_table->getHand()->count(), 5u);
            // A stake restored as placed is already paid, so 300 stays 300; without one the deal
            // takes the default bet of 1 and leaves 299.
            EXPECT_EQ(credits(), c.placed ? 300 : 300 - c.bet);
        }
        closeTable();
    }
}

TEST_F(TableSnapshot, EachVariantKeepsItsOwnRound) {
    open(10001);
    m_table->btnBetMaxPressed(nullptr);
    m_table->btnBackPressed(probe().back());
    frames(2);
    open(10003);
    EXPECT_EQ(m_table->getCurBet(), 1);
    EXPECT_FALSE(m_table->getIsBetPlaced());
    // Opening a table and placing nothing writes nothing, so this variant's store is still empty,
    // while the round left on the other table is there.
    EXPECT_TRUE(states()->getAllAmericanStates().empty());
    EXPECT_FALSE(states()->getJacksOrBetterStates().empty());
}

}  // namespace

namespace {

using TableRoundStore = TableSnapshot;

// What the store holds at each step of a round, read as another process would find it.
TEST_F(TableRoundStore, EveryStepIsStoredWithTheCreditsItMoves) {
    open(10001);
    // Parses the stored text anew at each call, so the checks see what has been written and not
    // what the table holds in memory.
    auto stored = [&] { return RoundSnapshot::parse(states()->getJacksOrBetterStates(), 5); };
    m_table->btnBetMaxPressed(nullptr);
    EXPECT_EQ(credits(), 495);
    EXPECT_TRUE(stored().snapshot.isBetPlaced);
    EXPECT_EQ(stored().snapshot.curBet, 5);

    // The press has chosen all five cards: the store names them before the first one shows.
    m_table->btnDealPressed(nullptr);
    ParsedSnapshot atPress = stored();
    EXPECT_TRUE(atPress.handComplete);
    EXPECT_EQ(atPress.snapshot.roundState, 1);
    EXPECT_TRUE(atPress.snapshot.isDealing);
    // The slot is still empty while the store already names its card, so leaving in the middle of
    // the deal cannot change the hand.
    EXPECT_EQ(probe().slot(1)->lastCard(), nullptr);
    runFor(1.0);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(RoundSnapshot::cardIndex(atPress.snapshot.slots[k - 1][0]),
                  RoundSnapshot::cardIndex(probe().slot(k)->lastCard()->toString()->str()))
            << k;

    // A hold is stored at once; the draw's replacements as soon as Deal is pressed.
    holdAll();
    // All five are held, so this press releases the fifth and the store has to show both kinds of
    // flag.
    m_table->btnHoldPressed(probe().holdButton(5));
    // Splits the slot's first card text; index 3, counted from 0, is its hold flag.
    auto heldFlag = [&](int slot) { return RoundSnapshot::split(stored().snapshot.slots[slot - 1][0], '_')[3]; };
    EXPECT_EQ(heldFlag(1), "1");
    EXPECT_EQ(heldFlag(5), "0");
    m_table->btnDealPressed(nullptr);
    ParsedSnapshot atDraw = stored();
    EXPECT_TRUE(atDraw.handComplete);
    // State 2 is the draw in progress; the store names the complete new hand although the
    // replacement has not been shown yet.
    EXPECT_EQ(atDraw.snapshot.roundState, 2);
    EXPECT_TRUE(atDraw.snapshot.isDealing);

    // Settlement pays, counts and clears the round in one go, before the presentation.
    const int exp = states()->getEXP();
    while (!m_table->getIsSettled()) frames(1);
    // The replaced card is random, so the expected values are worked out from the win the table
    // reports.
    const int win = m_table->getCurWin();
    EXPECT_EQ(credits(), 495 + win);
    EXPECT_EQ(states()->getPlayNumberHistroy(), 1);
    // The total counts the net result: a round that pays nothing adds -5, one that pays 5 adds 0.
    EXPECT_EQ(states()->getWinCoinHistroy(), win - 5);
    EXPECT_EQ(states()->getEXP(), exp + 5);
    // The high score starts at 500 and never falls: a win of 0 leaves 500, a win of 20 raises it
    // to 515.
    EXPECT_EQ(states()->getHighScore(), std::max(500, 495 + win));
    EXPECT_EQ(stored().snapshot.roundState, 0);
    // The cleared stake is stored along with the payment, so a table reopened from here cannot
    // settle the same round twice.
    EXPECT_FALSE(stored().snapshot.isBetPlaced);
    runFor(1.0);  // the presentation changes nothing stored
    EXPECT_EQ(states()->getPlayNumberHistroy(), 1);
    EXPECT_EQ(credits(), 495 + win);
}

}  // namespace
