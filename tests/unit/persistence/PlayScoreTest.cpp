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

// A hint-assisted round counts in the rounds, stakes and pay and among the hinted ones, never in
// the measures of the player's own holds; the share of the best holds' worth stays within 100 %.
TEST_F(PlayScoreTest, HintedRoundsCountApartAndTheValueShareNeverPassesAll) {
    PlayScore::record(false, 5, 20, true, true, 6.0, 6.0, DrawRule::Table, true);
    PlayScore::record(false, 5, 0, true, false, 2.0, 4.0);
    PlayScore::record(false, 5, 0, true, true, 4.0000001, 4.0);  // equal holds, rounding apart
    GameDataMananger::sharedGameDataMananger()->saveIfDirty();
    restart();
    const PlayScore::Period p = PlayScore::allTime();
    EXPECT_EQ(p.rounds, 3);
    EXPECT_EQ(p.staked, 15);
    EXPECT_EQ(p.paid, 20);
    EXPECT_EQ(p.hinted, 1);
    EXPECT_EQ(p.scored, 2);
    EXPECT_EQ(p.perfect, 1);
    EXPECT_NEAR(p.valueShare(), 0.75, 1e-6);
    PlayScore::Period onlyPerfect;
    onlyPerfect.scored = 1;
    onlyPerfect.chosenValue = 3.0000001;
    onlyPerfect.bestValue = 3.0;
    EXPECT_DOUBLE_EQ(onlyPerfect.valueShare(), 1.0);
    PlayScore::Period nothingToWin;  // every hold worth nothing: played as well as it could be
    nothingToWin.scored = 2;
    EXPECT_DOUBLE_EQ(nothingToWin.valueShare(), 1.0);
    EXPECT_DOUBLE_EQ(PlayScore::Period().valueShare(), 0.0);
}
