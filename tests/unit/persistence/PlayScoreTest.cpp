// The player's score: what each settled round adds, the day rule and what survives a restart.
#include <gtest/gtest.h>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/PlayScore.h"
#include "PersistenceFixture.h"

class PlayScoreTest : public PersistenceTest {};

TEST_F(PlayScoreTest, RoundsAddToTodayAndAllTimeAndSurviveARestart) {
    EXPECT_EQ(PlayScore::today().rounds, 0);
    EXPECT_DOUBLE_EQ(PlayScore::today().accuracy(), 0);  // nothing to divide yet
    EXPECT_DOUBLE_EQ(PlayScore::allTime().realReturn(), 0);
    PlayScore::record(false, 5, 20, true, true, 4.25, 4.25);
    PlayScore::record(false, 5, 0, true, false, 1.5, 2.75);
    PlayScore::record(false, 80, 64000, false, false, 0, 0);    // not valued: counts in paid / staked only
    GameDataMananger::sharedGameDataMananger()->saveIfDirty();  // what the end of the frame does
    restart();
    for (const PlayScore::Period& p : {PlayScore::today(), PlayScore::allTime()}) {
        EXPECT_EQ(p.rounds, 3);
        EXPECT_EQ(p.staked, 90);
        EXPECT_EQ(p.paid, 64020);
        EXPECT_EQ(p.scored, 2);
        EXPECT_EQ(p.perfect, 1);
        EXPECT_DOUBLE_EQ(p.scoredStake, 10);
        EXPECT_DOUBLE_EQ(p.chosenValue, 5.75);
        EXPECT_DOUBLE_EQ(p.bestValue, 7.0);
        EXPECT_DOUBLE_EQ(p.accuracy(), 0.5);
        EXPECT_DOUBLE_EQ(p.chosenReturn(), 0.575);
        EXPECT_DOUBLE_EQ(p.bestReturn(), 0.7);
        EXPECT_DOUBLE_EQ(p.realReturn(), 64020.0 / 90);
    }
}

TEST_F(PlayScoreTest, ANewDayRestartsTodayOnlyAndTheScreenCanClearIt) {
    PlayScore::record(false, 5, 10, true, true, 4.0, 4.0);
    PlayScore::record(true, 1, 0, true, false, 0.25, 0.5);
    EXPECT_EQ(PlayScore::today().rounds, 1);
    EXPECT_EQ(PlayScore::today().staked, 1);
    EXPECT_EQ(PlayScore::allTime().rounds, 2);
    EXPECT_EQ(PlayScore::allTime().perfect, 1);
    PlayScore::clearToday();
    EXPECT_EQ(PlayScore::today().rounds, 0);
    EXPECT_EQ(PlayScore::today().scored, 0);
    EXPECT_EQ(PlayScore::allTime().rounds, 2);
}
