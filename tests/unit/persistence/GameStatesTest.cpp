/*
 * Tests GameStates, the typed view of the saved values: money, level, times, statistics, settings
 * and stored rounds. Its persistent values live in the shared GameDataMananger, so the tests look
 * from both ends: they set through GameStates and read the stored text from the manager, or store
 * a text there and read it back typed. Amounts, counts and times outside their range become the
 * nearest valid value, on reading as well as on writing. Setters change memory; the disk follows
 * when the manager saves, and restart() shows what was kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/persistence/Saturating.h"
#include "PersistenceFixture.h"

// Pairs the typed access under test with a look at the raw text beneath it, so that a getter and a
// setter sharing the same mistake cannot hide it from each other.
class GameStatesTest : public PersistenceTest {
protected:
    std::string text(const char* key) {
        // The marker tells a key that was never written from one that holds an empty text, which
        // is a valid value for a stored round.
        return GameDataMananger::sharedGameDataMananger()->getStringForKey(key, "<absent>");
    }
    GameStates states;
};

// Nothing is stored yet, so these are the defaults the getters bring themselves, and with them the
// state a new player begins with.
TEST_F(GameStatesTest, FreshStateReadsTheDefaults) {
    EXPECT_EQ(states.getMoney(), 500);
    EXPECT_EQ(states.getHighScore(), 500);
    EXPECT_EQ(states.getLevel(), 1);
    EXPECT_EQ(states.getChooseCenter(), 1);
    EXPECT_EQ(states.getStepTip(), 1);
    EXPECT_TRUE(states.getIsTip());
    EXPECT_TRUE(states.getIsMusic());
    EXPECT_EQ(states.getEXP(), 0);
    EXPECT_EQ(states.getLastBonusTime(), 0);
    EXPECT_EQ(states.getWinCoinHistroy(), 0);
    EXPECT_EQ(states.getDoubleDoubleBonusStates(), "");
    EXPECT_FALSE(states.getUnlockIndex(4));
    EXPECT_FALSE(states.getIsPlayBgMusic());
}

// Integers are stored as plain digits, bools as true or false, times as decimals with six places,
// and rounds as the text given. The stored form is checked because existing save files depend on
// it: another encoding could still pass a test that goes through the accessors alone.
TEST_F(GameStatesTest, ValuesAreStoredUnderTheirKeysInTheirEncodings) {
    states.setLastBonusTime(1000);
    states.setLastRecordTime(1767225600);
    states.setUnlockIndex(3, true);
    states.setIsMusic(false);
    states.setWinCoinDay(-25);
    states.setJacksOrBetterStates("");
    states.setDeucesWildStates("1|5|2 3 4 5 6|10100");

    EXPECT_EQ(text("game_states_last_bonus_time"), "1000.000000");
    EXPECT_EQ(states.getLastBonusTime(), 1000);
    EXPECT_EQ(text("game_states_last_record_time"), "1767225600.000000");
    EXPECT_EQ(text("game_states_unlcok3"), "true");
    EXPECT_TRUE(states.getUnlockIndex(3));
    EXPECT_EQ(text("game_states_ismusic"), "false");
    EXPECT_EQ(text("stats_day_win_coin"), "-25");
    EXPECT_EQ(states.getJacksOrBetterStates(), "");
    EXPECT_EQ(states.getDeucesWildStates(), "1|5|2 3 4 5 6|10100");

    // Times well past 2038 keep their value (up to 2038 itself where long has 32 bits).
    const long later = static_cast<long>(std::min<long long>(4102444800LL, Saturating::kMaxTime));
    // 4102444800 is above 2147483647, so this time would not survive a trip through an int. A
    // double holds whole numbers of this size exactly, so the decimal text gives the same value
    // back.
    states.setlastRewardTime(later);
    EXPECT_EQ(states.getlastRewardTime(), later);
}

TEST_F(GameStatesTest, EachIntegerAccessorOwnsItsKeyAndDefault) {
    // Wrapping the accessors in functions lets one loop serve them all. The time accessors work on
    // long and are narrowed to int here, which is enough for the small test values.
    struct Row {
        const char* key;
        int def;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    GameStates& s = states;
    // The keys are the spellings found in the save files, odd ones such as lauch and reword
    // included. Changing one in the accessor would leave the value already stored under the old
    // key unread.
    const Row rows[] = {
        {"game_states_level", 1, [&] { return s.getLevel(); }, [&](int v) { s.setLevel(v); }},
        {"game_states_choose_center", 1, [&] { return s.getChooseCenter(); }, [&](int v) { s.setChooseCenter(v); }},
        {"game_states_EXP", 0, [&] { return s.getEXP(); }, [&](int v) { s.setEXP(v); }},
        {"game_states_tip_step", 1, [&] { return s.getStepTip(); }, [&](int v) { s.setStepTip(v); }},
        {"game_states_lauch_count", 0, [&] { return s.getLaunchCount(); }, [&](int v) { s.setLaunchCount(v); }},
        {"stats_day_play_number", 0, [&] { return s.getPlayNumberDay(); }, [&](int v) { s.setPlayNumberDay(v); }},
        {"stats_day_win_coin", 0, [&] { return s.getWinCoinDay(); }, [&](int v) { s.setWinCoinDay(v); }},
        {"stats_day_royal_flush", 0, [&] { return s.getRoyalFlushDay(); }, [&](int v) { s.setRoyalFlushDay(v); }},
        {"stats_history_play_number", 0, [&] { return s.getPlayNumberHistroy(); },
         [&](int v) { s.setPlayNumberHistroy(v); }},
        {"stats_history_win_coin", 0, [&] { return s.getWinCoinHistroy(); }, [&](int v) { s.setWinCoinHistroy(v); }},
        {"stats_history_royal_flush", 0, [&] { return s.getRoyalFlushHistroy(); },
         [&](int v) { s.setRoyalFlushHistroy(v); }},
        {"record_money", 500, [&] { return s.getMoney(); }, [&](int v) { s.setMoney(v); }},
        {"record_high_score", 500, [&] { return s.getHighScore(); }, [&](int v) { s.setHighScore(v); }},
        {"game_states_last_bonus_time", 0, [&] { return int(s.getLastBonusTime()); },
         [&](int v) { s.setLastBonusTime(v); }},
        {"game_states_last_reword_time", 0, [&] { return int(s.getlastRewardTime()); },
         [&](int v) { s.setlastRewardTime(v); }},
        {"game_states_last_record_time", 0, [&] { return int(s.getLastRecordTime()); },
         [&](int v) { s.setLastRecordTime(v); }},
    };
    // The defaults are checked before the first setter runs, while no key is stored.
    for (const Row& r : rows) EXPECT_EQ(r.get(), r.def) << r.key;
    // A distinct value per accessor: a setter writing a neighbour's key shows up as a mismatch.
    int value = 7001;
    // All setters run before the first check, so a setter that overwrites the key of an earlier
    // row is noticed as well. The sixteen rows get 7001 to 7016.
    for (const Row& r : rows) r.set(value++);
    value = 7001;
    for (const Row& r : rows) {
        // The three time keys are the ones stored with decimals: the last row must hold
        // 7016.000000, where the first holds plain 7001.
        const bool isTime = std::string(r.key).find("_time") != std::string::npos;
        EXPECT_EQ(text(r.key), isTime ? std::to_string(value) + ".000000" : std::to_string(value)) << r.key;
        // The counter moves on here, at its last use in the round, so both checks of a row see the
        // same value.
        EXPECT_EQ(r.get(), value++) << r.key;
    }

    // The two bools and the eight saved rounds, the same way.
    s.setIsMusic(false);
    s.setIsTip(false);
    EXPECT_EQ(text("game_states_ismusic"), "false");
    EXPECT_EQ(text("game_states_is_tip"), "false");
    // The setters, the getters and the keys below are listed in the same order, so index i means
    // the same round in all three arrays. A change of order in one has to be made in the others
    // too.
    const std::function<void(const std::string&)> setRound[8] = {
        [&](const std::string& v) { s.setJacksOrBetterStates(v); },
        [&](const std::string& v) { s.setTensOrBetterStates(v); },
        [&](const std::string& v) { s.setAllAmericanStates(v); },
        [&](const std::string& v) { s.setAceAndEightStates(v); },
        [&](const std::string& v) { s.setDeucesWildStates(v); },
        [&](const std::string& v) { s.setBonusDeucesStates(v); },
        [&](const std::string& v) { s.setDoubleBonusStates(v); },
        [&](const std::string& v) { s.setDoubleDoubleBonusStates(v); }};
    const std::function<std::string()> getRound[8] = {
        [&] { return s.getJacksOrBetterStates(); }, [&] { return s.getTensOrBetterStates(); },
        [&] { return s.getAllAmericanStates(); },   [&] { return s.getAceAndEightStates(); },
        [&] { return s.getDeucesWildStates(); },    [&] { return s.getBonusDeucesStates(); },
        [&] { return s.getDoubleBonusStates(); },   [&] { return s.getDoubleDoubleBonusStates(); }};
    const char* roundKeys[8] = {"game_jackorbetter", "game_tensorbetter", "game_allamerican", "game_aceandeight",
                                "game_deuceswild",   "game_bonusdeuces",  "game_doublebonus", "game_doubledoublebonus"};
    // Eight different texts, round 10001 to round 10008, so two accessors that shared a key would
    // be found out.
    for (int i = 0; i < 8; ++i) setRound[i]("round " + std::to_string(10001 + i));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(text(roundKeys[i]), "round " + std::to_string(10001 + i)) << roundKeys[i];
        EXPECT_EQ(getRound[i](), "round " + std::to_string(10001 + i)) << roundKeys[i];
    }
}

// Texts that the setters would not write are put in through the manager, as an edited file might
// bring them. Reading them must give a usable value and no error.
TEST_F(GameStatesTest, ForeignTextsReadByTheDocumentedRules) {
    GameDataMananger* data = GameDataMananger::sharedGameDataMananger();
    // Both defaults are true, so the false read below comes from the text: whatever is not exactly
    // true counts as false, TRUE and 1 included.
    data->setStringForKey("game_states_is_tip", "TRUE");
    data->setStringForKey("game_states_ismusic", "1");
    data->setStringForKey("record_money", "12abc");
    data->setStringForKey("game_states_level", "level");
    data->setStringForKey("game_states_last_bonus_time", "1234.99");
    // A text without a number reads as 0, which for a time is also the default.
    data->setStringForKey("game_states_last_reword_time", "soon");
    EXPECT_FALSE(states.getIsTip());
    EXPECT_FALSE(states.getIsMusic());
    EXPECT_EQ(states.getMoney(), 12);
    EXPECT_EQ(states.getLevel(), 1);             // reads 0, below the lowest level a player can have
    EXPECT_EQ(states.getLastBonusTime(), 1234);  // truncated toward zero
    EXPECT_EQ(states.getlastRewardTime(), 0);
}

TEST_F(GameStatesTest, SettersReachTheDiskTogetherAtTheNextSave) {
    states.setMoney(1234);
    states.setLevel(6);
    // The & and the angle brackets are escaped in the XML, so the check after the restart also
    // shows that the text comes back unchanged.
    states.setBonusDeucesStates("round & <text>");
    states.setIsPlayBgMusic(true);
    EXPECT_TRUE(GameDataMananger::sharedGameDataMananger()->saveIfDirty());
    // Changes after the last save are lost together when the process dies.
    states.setMoney(1);
    states.setLevel(2);
    // The start loads the last save and with it 1234 and 6; the 1 and the 2 were in memory alone.
    restart();
    // A new object is used, so nothing the old one may remember can answer in place of the loaded
    // state.
    GameStates fresh;
    EXPECT_EQ(fresh.getMoney(), 1234);
    EXPECT_EQ(fresh.getLevel(), 6);
    EXPECT_EQ(fresh.getBonusDeucesStates(), "round & <text>");
    EXPECT_FALSE(fresh.getIsPlayBgMusic());  // never persisted
}

TEST_F(GameStatesTest, DumpListsEveryKeyInOrderWithCurrentValues) {
    states.setMoney(750);
    states.setLastBonusTime(1000);
    states.setIsTip(false);
    states.setUnlockIndex(5, true);
    // The line break shows that the dump writes it as a backslash and an n, which keeps a value on
    // one line of output.
    states.setAceAndEightStates("line one\nline two");
    states.setRecallDraw(10005, "dealt\nheld");
    auto rows = states.dumpAll();
    // The order is part of what is tested, since the keys are compared by position: a key added to
    // the dump needs its entry at the same place here. The unlock keys run from 2 to 8, the
    // numbered groups from 10001 to 10008.
    const char* expectedKeys[] = {
        "game_states_level",
        "game_states_ismusic",
        "game_states_last_bonus_time",
        "game_states_last_reword_time",
        "game_states_last_record_time",
        "game_states_choose_center",
        "game_states_EXP",
        "game_states_tip_step",
        "game_states_is_tip",
        "game_states_lauch_count",
        "stats_day_play_number",
        "stats_day_win_coin",
        "stats_day_royal_flush",
        "stats_history_play_number",
        "stats_history_win_coin",
        "stats_history_royal_flush",
        "record_money",
        "record_high_score",
        "game_jackorbetter",
        "game_tensorbetter",
        "game_allamerican",
        "game_aceandeight",
        "game_deuceswild",
        "game_bonusdeuces",
        "game_doublebonus",
        "game_doubledoublebonus",
        "game_states_is_hint",
        "score_day_rounds",
        "score_day_staked",
        "score_day_paid",
        "score_day_valued",
        "score_day_perfect",
        "score_day_valued_stake",
        "score_day_chosen_value",
        "score_day_best_value",
        "score_day_valued_casino",
        "score_day_hinted",
        "score_history_rounds",
        "score_history_staked",
        "score_history_paid",
        "score_history_valued",
        "score_history_perfect",
        "score_history_valued_stake",
        "score_history_chosen_value",
        "score_history_best_value",
        "score_history_valued_casino",
        "score_history_hinted",
        "game_states_unlcok2",
        "game_states_unlcok3",
        "game_states_unlcok4",
        "game_states_unlcok5",
        "game_states_unlcok6",
        "game_states_unlcok7",
        "game_states_unlcok8",
        "settings_music_on",
        "settings_effects_on",
        "settings_speed",
        "settings_four_colour_deck",
        "settings_effects_calm",
        "settings_casino_draw",
        "settings_auto_hold",
        "window_width",
        "window_height",
        "window_full_screen",
        "recall_hands",
        "recall_draw_10001",
        "recall_draw_10002",
        "recall_draw_10003",
        "recall_draw_10004",
        "recall_draw_10005",
        "recall_draw_10006",
        "recall_draw_10007",
        "recall_draw_10008",
        "mistake_log",
        "hands_per_round_10001",
        "hands_per_round_10002",
        "hands_per_round_10003",
        "hands_per_round_10004",
        "hands_per_round_10005",
        "hands_per_round_10006",
        "hands_per_round_10007",
        "hands_per_round_10008",
        "extra_hands_10001",
        "extra_hands_10002",
        "extra_hands_10003",
        "extra_hands_10004",
        "extra_hands_10005",
        "extra_hands_10006",
        "extra_hands_10007",
        "extra_hands_10008",
    };
    // This is an ASSERT because the loop below runs over rows and indexes expectedKeys with the
    // same counter; a longer dump would read past the end of the array.
    ASSERT_EQ(rows.size(), sizeof expectedKeys / sizeof expectedKeys[0]);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].first, expectedKeys[i]) << i;
    // Gives a marker for a key that is not in the dump, so that a missing row cannot pass for an
    // empty value.
    auto value = [&](const std::string& key) {
        for (const auto& r : rows)
            if (r.first == key) return r.second;
        return std::string("<missing>");
    };
    EXPECT_EQ(value("record_money"), "750");
    // Setting the money to 750 leaves the high score at its default; setMoney() does not raise it.
    EXPECT_EQ(value("record_high_score"), "500");
    // The dump shows the time as a whole number, although it is stored as 1000.000000.
    EXPECT_EQ(value("game_states_last_bonus_time"), "1000");
    EXPECT_EQ(value("game_states_is_tip"), "false");
    EXPECT_EQ(value("game_states_ismusic"), "true");
    EXPECT_EQ(value("game_states_unlcok5"), "true");
    EXPECT_EQ(value("game_states_unlcok6"), "false");
    EXPECT_EQ(value("game_aceandeight"), "line one\\nline two");
    EXPECT_EQ(value("game_jackorbetter"), "");
    EXPECT_EQ(value("settings_speed"), "0");
    EXPECT_EQ(value("window_width"), "0");
    EXPECT_EQ(value("settings_effects_calm"), "false");
    EXPECT_EQ(value("recall_draw_10005"), "dealt\\nheld");
    EXPECT_EQ(value("recall_draw_10006"), "");
}

TEST_F(GameStatesTest, DesktopSettingsKeepTheirValuesAndAStrayStoredSpeedReadsNormal) {
    EXPECT_TRUE(states.getIsMusicTrackOn());
    EXPECT_TRUE(states.getIsEffectsOn());
    EXPECT_FALSE(states.getIsFourColourDeck());
    EXPECT_FALSE(states.getIsWindowFullScreen());
    // The values set here are the opposite of the defaults checked above, so a setter that did
    // nothing would be noticed.
    states.setIsMusicTrackOn(false);
    states.setIsEffectsOn(false);
    states.setIsFourColourDeck(true);
    states.setWindow(1000, 600, true);
    EXPECT_FALSE(states.getIsMusicTrackOn());
    EXPECT_FALSE(states.getIsEffectsOn());
    EXPECT_TRUE(states.getIsFourColourDeck());
    EXPECT_EQ(states.getWindowWidth(), 1000);
    EXPECT_EQ(states.getWindowHeight(), 600);
    EXPECT_TRUE(states.getIsWindowFullScreen());
    // Pairs of the speed set and the speed read. The 3 follows directly after 2, so reading 0
    // shows that a wrong speed becomes normal speed and does not leave the earlier one in place.
    const int speeds[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& s : speeds) {
        states.setSpeed(s[0]);
        EXPECT_EQ(states.getSpeed(), s[1]) << s[0];
    }
    // a value written by something else (an edited file) reads as normal speed
    GameDataMananger::sharedGameDataMananger()->setIntegerForKey("settings_speed", 7);
    // The 7 went in past setSpeed(), so here it is the getter that has to catch it. It gives
    // normal speed and not 2, the nearest valid one.
    EXPECT_EQ(states.getSpeed(), 0);
}

TEST_F(GameStatesTest, StoredNumbersOutsideWhatAPlayerCanReachLoadAsTheNearestValidValue) {
    // Each row: a stored text, and what the getter gives (and a setter stores) for it.
    struct Row {
        const char* key;
        std::function<long()> get;
        std::function<void(long)> set;
        const char* stored;
        long expected;
    };
    // Turns an int getter and setter into a pair of functions on long, so that integers and times
    // fit one table. The cast back to int loses nothing in the loop, because a setter is given
    // what its own getter returned.
    auto i = [](int (GameStates::*g)(), void (GameStates::*s)(int), GameStates& st) {
        // The functions are used after this lambda has returned, so g and s are captured by value.
        // st refers to the fixture's states, which lasts as long as the test.
        return std::make_pair(std::function<long()>([&st, g] { return (st.*g)(); }),
                              std::function<void(long)>([&st, s](long v) { (st.*s)(static_cast<int>(v)); }));
    };
    // The same for the time accessors, which work on long already and need no cast.
    auto t = [](long (GameStates::*g)(), void (GameStates::*s)(long), GameStates& st) {
        return std::make_pair(std::function<long()>([&st, g] { return (st.*g)(); }),
                              std::function<void(long)>([&st, s](long v) { (st.*s)(v); }));
    };
    const auto money = i(&GameStates::getMoney, &GameStates::setMoney, states);
    const auto exp = i(&GameStates::getEXP, &GameStates::setEXP, states);
    const auto level = i(&GameStates::getLevel, &GameStates::setLevel, states);
    const auto dayWin = i(&GameStates::getWinCoinDay, &GameStates::setWinCoinDay, states);
    const auto plays = i(&GameStates::getPlayNumberHistroy, &GameStates::setPlayNumberHistroy, states);
    const auto royals = i(&GameStates::getRoyalFlushDay, &GameStates::setRoyalFlushDay, states);
    const auto bonus = t(&GameStates::getLastBonusTime, &GameStates::setLastBonusTime, states);
    // Money, experience and counts range from 0 to 2147483647, the level begins at 1, and the
    // day's winnings may be negative down to the smallest int. That one is spelled -2147483647L -
    // 1 because 2147483648 does not fit a 32-bit long. Times are read as floating-point numbers,
    // so 1e300 and inf end at kMaxTime, while nan, which has no nearest value, gives 0.
    const Row rows[] = {
        {"record_money", money.first, money.second, "2147483647", 2147483647},
        {"record_money", money.first, money.second, "99999999999", 2147483647},
        {"record_money", money.first, money.second, "-5", 0},
        {"record_money", money.first, money.second, "-99999999999", 0},
        {"game_states_EXP", exp.first, exp.second, "-1", 0},
        {"game_states_EXP", exp.first, exp.second, "3000000000", 2147483647},
        {"game_states_level", level.first, level.second, "0", 1},
        {"game_states_level", level.first, level.second, "-7", 1},
        {"stats_day_win_coin", dayWin.first, dayWin.second, "-3000000000", -2147483647L - 1},
        {"stats_day_win_coin", dayWin.first, dayWin.second, "3000000000", 2147483647},
        {"stats_history_play_number", plays.first, plays.second, "-2", 0},
        {"stats_day_royal_flush", royals.first, royals.second, "1e99", 1},  // atoi reads the leading 1
        {"game_states_last_bonus_time", bonus.first, bonus.second, "-1000.000000", 0},
        {"game_states_last_bonus_time", bonus.first, bonus.second, "1767225600.000000", 1767225600L},
        {"game_states_last_bonus_time", bonus.first, bonus.second, "1e300", Saturating::kMaxTime},
        {"game_states_last_bonus_time", bonus.first, bonus.second, "nan", 0},
        {"game_states_last_bonus_time", bonus.first, bonus.second, "inf", Saturating::kMaxTime},
    };
    GameDataMananger* data = GameDataMananger::sharedGameDataMananger();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " = " + r.stored);
        // Stored as text, past the typed setter, so the getter meets the value as it might stand
        // in a file.
        data->setStringForKey(r.key, r.stored);
        EXPECT_EQ(r.get(), r.expected);
        // A setter given the value read stores it as a valid number of its own.
        r.set(r.get());
        // For the stored text 99999999999 the getter gives 2147483647, the setter stores that, and
        // the second read must find the same number.
        EXPECT_EQ(r.get(), r.expected);
    }
    // Setters given values beyond the range store the nearest valid one.
    states.setMoney(-1);
    // Checked in the stored text, because the getter would turn a stored -1 into 0 as well and so
    // hide a setter that let it through.
    EXPECT_EQ(text("record_money"), "0");
    states.setLevel(0);
    EXPECT_EQ(text("game_states_level"), "1");
    states.setLastRecordTime(-5);
    EXPECT_EQ(text("game_states_last_record_time"), "0.000000");
    // Where long has 64 bits, its largest value has no exact double and would round up to a number
    // that no longer fits a long. The setter therefore has to limit it before it is stored.
    states.setLastRecordTime(std::numeric_limits<long>::max());
    EXPECT_EQ(states.getLastRecordTime(), Saturating::kMaxTime);
}
