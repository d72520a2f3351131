// Settlement and the statistics at the limits of the stored numbers: nothing wraps.
#include <climits>

#include "TableFixture.h"

namespace {

class TableLimits : public TableTest {};

TEST_F(TableLimits, WinsExperienceAndStatisticsStopAtTheirLimits) {
    struct Case {
        const char* name;
        bool royal;      // a royal flush at the maximum bet (4000 for 5) or a losing hand
        int start;       // every stored number starts here (the balance after the stake too)
        int money, exp;  // expected afterwards
        int counts;      // play and royal flush counters
        int netCoins;    // day and history net results
    };
    const Case cases[] = {
        {"royal at the top", true, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"royal just below the top", true, INT_MAX - 10, INT_MAX, INT_MAX - 5, INT_MAX - 9, INT_MAX},
        {"loss at the bottom of the net result", false, INT_MIN, 0, 5, 1, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(10001);
        GameStates* s = states();
        s->setLastRecordTime(long(kv::Clock::now()));  // the same day: the day counters go on
        s->setLevel(15);                               // the last level: experience stays as it is
        for (auto set : {&GameStates::setEXP, &GameStates::setPlayNumberDay, &GameStates::setPlayNumberHistroy,
                         &GameStates::setRoyalFlushDay, &GameStates::setRoyalFlushHistroy, &GameStates::setWinCoinDay,
                         &GameStates::setWinCoinHistroy, &GameStates::setHighScore})
            (s->*set)(c.start);
        probe().curBet() = 5;
        if (c.royal)
            dealHand({{S, 10}, {S, 11}, {S, 12}, {S, 13}, {S, 1}});
        else
            dealHand({{H, 2}, {S, 5}, {C, 9}, {D, 11}, {H, 13}});
        setCredits(c.start);  // the balance once the stake is taken
        holdAll();
        m_table->btnDealPressed(nullptr);
        runFor(1.0);
        EXPECT_EQ(credits(), c.money);
        EXPECT_EQ(s->getEXP(), c.exp);
        EXPECT_EQ(s->getPlayNumberDay(), c.counts);
        EXPECT_EQ(s->getPlayNumberHistroy(), c.counts);
        if (c.royal) {
            EXPECT_EQ(s->getRoyalFlushDay(), c.counts);
            EXPECT_EQ(s->getRoyalFlushHistroy(), c.counts);
        }
        EXPECT_EQ(s->getWinCoinDay(), c.netCoins);
        EXPECT_EQ(s->getWinCoinHistroy(), c.netCoins);
        EXPECT_GE(s->getHighScore(), s->getMoney());
        closeTable();
    }
}

}  // namespace
