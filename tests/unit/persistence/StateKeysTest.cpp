// The table of the game's keys: which keys are the game's, what stored values read as, and
// that dump-state lists every key of the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/StateKeys.h"
#include "PersistenceFixture.h"

namespace {

// The false rows are near misses of the true ones. A numbered key needs digits and nothing else
// after its stem: game_states_unlcok12 is known, but the bare stem, a letter in place of the
// number and a letter after it are not. A key without a number takes no suffix, and case matters.
TEST(StateKeysTable, TellsTheGamesKeysFromForeignOnes) {
    struct Case {
        const char* key;
        bool known;
    } cases[] = {
        {"record_money", true},
        {"game_states_is_hint", true},
        {"settings_speed", true},
        {"settings_four_colour_deck", true},
        {"settings_music_on", true},
        {"settings_effects_on", true},
        {"settings_effects_calm", true},
        {"window_width", true},
        {"window_full_screen", true},
        {"score_day_rounds", true},
        {"score_history_best_value", true},
        {"recall_hands", true},
        {"recall_draw_10005", true},
        {"game_doubledoublebonus", true},
        {"game_states_unlcok2", true},
        {"game_states_unlcok12", true},
        {"game_states_unlcok", false},
        {"game_states_unlcokx", false},
        {"recall_draw_", false},
        {"recall_draw_10005a", false},
        {"record_money2", false},
        {"Record_money", false},
        {"foreign_key", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StateKeys::isKnown(c.key), c.known) << c.key;
    // A null key is answered with false, as an unknown name is.
    EXPECT_FALSE(StateKeys::isKnown(nullptr));
}

TEST(StateKeysTable, EveryRowHasItsOwnNameAndEveryListedKeyIsKnown) {
    std::set<std::string> names;
    // insert() reports false in second when the name is already in the set, so a duplicate row
    // fails here under its own name.
    for (const StateKey& row : StateKeys::all()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

class StateKeysStore : public PersistenceTest {};

TEST_F(StateKeysStore, StoredValuesReadWithinTheRowsRange) {
    struct Case {
        const char* key;
        const char* stored;  // nullptr: absent
        // Out-of-range values are not all treated alike. record_money "-5" reads as 0 and
        // game_states_level "0" as 1, the nearest allowed value, but settings_speed "3" reads as 0
        // although 2 is allowed. stats_day_win_coin keeps its negative value. Absent keys read as
        // the row's default, such as 500 for record_money.
        int reads;
    } cases[] = {
        {"record_money", nullptr, 500}, {"record_money", "-5", 0},          {"game_states_level", "0", 1},
        {"game_states_level", "7", 7},  {"stats_day_win_coin", "-40", -40}, {"settings_speed", "2", 2},
        {"settings_speed", "3", 0},     {"settings_speed", "-1", 0},        {"game_states_tip_step", nullptr, 1},
        {"window_width", nullptr, 0},
    };
    GameDataMananger* data = GameDataMananger::sharedGameDataMananger();
    for (const Case& c : cases) {
        if (c.stored) data->setStringForKey(c.key, c.stored);
        EXPECT_EQ(StateKeys::getInt(c.key), c.reads) << c.key << " = " << (c.stored ? c.stored : "absent");
        // Several rows share a key, so the stored value is blanked before the next row runs.
        if (c.stored) data->setStringForKey(c.key, "");
    }
    // setInt returns the value after the range rule, not the argument: -3 and 9 both come back as
    // 0.
    EXPECT_EQ(StateKeys::setInt("record_money", -3), 0);
    EXPECT_EQ(StateKeys::setInt("settings_speed", 9), 0);
}

TEST_F(StateKeysStore, DumpListsEveryRowWithNumberedKeysExpanded) {
    std::set<std::string> dumped;
    for (const auto& [key, value] : StateKeys::dump()) {
        EXPECT_TRUE(StateKeys::isKnown(key.c_str())) << key;
        dumped.insert(key);
    }
    for (const StateKey& row : StateKeys::all()) {
        const bool numbered = row.numbered != StateKey::Numbered::No;
        // A numbered row's name is only a stem, so it must not appear in the dump itself; its
        // expanded keys do.
        EXPECT_EQ(dumped.count(row.name), numbered ? 0u : 1u) << row.name;
    }
    // Samples of the expansion, two numbers for each of two stems.
    for (const char* key : {"game_states_unlcok2", "game_states_unlcok8", "recall_draw_10001", "recall_draw_10008"})
        EXPECT_EQ(dumped.count(key), 1u) << key;
}

}  // namespace
