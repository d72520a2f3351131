#include "Classes/persistence/StateKeys.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/Saturating.h"

namespace {

using Type = StateKey::Type;
using Numbered = StateKey::Numbered;

GameDataMananger* data() { return GameDataMananger::sharedGameDataMananger(); }

StateKey integer(const char* name, int fallback, int lo = INT_MIN, int hi = INT_MAX) {
    return {name, Type::Integer, fallback, lo, hi};
}
StateKey flag(const char* name, bool fallback, Numbered numbered = Numbered::No) {
    StateKey k{name, Type::Bool, fallback ? 1 : 0};
    k.numbered = numbered;
    return k;
}
StateKey of(const char* name, Type type, Numbered numbered = Numbered::No) {
    StateKey k{name, type};
    k.numbered = numbered;
    return k;
}

// The table, in dump-state order. To add a key, add its row where it belongs in that order:
//   integer(name, default[, lowest, highest])   an int; stored values outside the range load
//                                                as the nearest value inside it
//   flag(name, default)                          a bool
//   of(name, Type::Time / Text / Total / Number) a time, a text ("" by default), a whole
//                                                number in a double or a double (0 by default)
// then read and write it by name through the typed accessors of StateKeys. Keep every name
// and its stored format once a version with it has shipped.
std::vector<StateKey> buildTable() {
    const int kMax = INT_MAX;
    std::vector<StateKey> t = {
        integer("game_states_level", 1, 1, kMax),
        flag("game_states_ismusic", true),
        of("game_states_last_bonus_time", Type::Time),
        of("game_states_last_reword_time", Type::Time),
        of("game_states_last_record_time", Type::Time),
        integer("game_states_choose_center", 1),
        integer("game_states_EXP", 0, 0, kMax),
        integer("game_states_tip_step", 1),
        flag("game_states_is_tip", true),
        integer("game_states_lauch_count", 0, 0, kMax),
        integer("stats_day_play_number", 0, 0, kMax),
        integer("stats_day_win_coin", 0),  // net coins: may be negative
        integer("stats_day_royal_flush", 0, 0, kMax),
        integer("stats_history_play_number", 0, 0, kMax),
        integer("stats_history_win_coin", 0),
        integer("stats_history_royal_flush", 0, 0, kMax),
        integer("record_money", 500, 0, kMax),
        integer("record_high_score", 500, 0, kMax),
    };
    // The saved rounds, in the variants' order, under the names of the variants' table.
    for (const VariantRules& row : VariantRules::all()) t.push_back(of(row.savedRoundKey, Type::Text));
    t.push_back(flag("game_states_is_hint", false));
    // How well the player draws, for today and for all time (PlayScore).
    for (const char* period : {"score_day_", "score_history_"}) {
        static std::deque<std::string> names;  // the rows keep pointers to these
        const std::pair<const char*, Type> fields[] = {
            {"rounds", Type::Integer},      {"staked", Type::Total},      {"paid", Type::Total},
            {"valued", Type::Integer},      {"perfect", Type::Integer},   {"valued_stake", Type::Number},
            {"chosen_value", Type::Number}, {"best_value", Type::Number}, {"valued_casino", Type::Integer},
            {"hinted", Type::Integer},  // rounds drawn with the hint showing the best hold
        };
        for (const auto& [field, type] : fields) {
            names.push_back(std::string(period) + field);
            t.push_back(type == Type::Integer ? integer(names.back().c_str(), 0) : of(names.back().c_str(), type));
        }
    }
    t.push_back(flag("game_states_unlcok", false, Numbered::Unlock));
    // Desktop settings (the phone never writes them).
    t.push_back(flag("settings_music_on", true));
    t.push_back(flag("settings_effects_on", true));
    StateKey speed = integer("settings_speed", 0, 0, 2);  // 0 normal, 1 fast, 2 instant
    speed.outsideReadsDefault = true;
    t.push_back(speed);
    t.push_back(flag("settings_four_colour_deck", false));
    t.push_back(flag("settings_effects_calm", false));  // the win burst sized by the win
    t.push_back(flag("settings_casino_draw", false));   // replacements skip the round's cards
    t.push_back(flag("settings_auto_hold", true));      // the deal's paying cards held for the player
    t.push_back(integer("window_width", 0));
    t.push_back(integer("window_height", 0));
    t.push_back(flag("window_full_screen", false));
    // The last settled hands and each variant's round at its draw (HandRecall).
    t.push_back(of("recall_hands", Type::Text));
    t.push_back(of("recall_draw_", Type::Text, Numbered::Variant));
    // The hands drawn worse than the best hold, newest first (MistakeLog).
    t.push_back(of("mistake_log", Type::Text));
    // Each variant's hands per round and the extra hands of its round (one hand: nothing stored).
    StateKey hands = integer("hands_per_round_", 1, 1, 100);
    hands.outsideReadsDefault = true;
    hands.numbered = Numbered::Variant;
    t.push_back(hands);
    t.push_back(of("extra_hands_", Type::Text, Numbered::Variant));
    return t;
}

bool isDecimal(const char* s) {
    if (!*s) return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9') return false;
    return true;
}

const StateKey& rowOf(const char* key) {
    const StateKey* row = StateKeys::find(key);
    assert(row && "a key the table does not list");
    static const StateKey unknown{"", Type::Text};
    return row ? *row : unknown;
}

int withinRange(const StateKey& row, long long v) {
    if (v >= row.lo && v <= row.hi) return static_cast<int>(v);
    if (row.outsideReadsDefault) return static_cast<int>(row.fallback);
    return Saturating::clamp(v, row.lo, row.hi);
}

std::string shownText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string valueOf(const StateKey& row, const char* key) {
    switch (row.type) {
    case Type::Integer: return std::to_string(StateKeys::getInt(key));
    case Type::Bool: return StateKeys::getBool(key) ? "true" : "false";
    case Type::Time: return std::to_string(StateKeys::getTime(key));
    case Type::Text: return shownText(StateKeys::getText(key));
    case Type::Total: return std::to_string(StateKeys::getTotal(key));
    case Type::Number: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6f", StateKeys::getNumber(key));
        return buf;
    }
    }
    return "";
}

}  // namespace

const std::vector<StateKey>& StateKeys::all() {
    static const std::vector<StateKey> table = buildTable();
    return table;
}

const StateKey* StateKeys::find(const char* key) {
    if (!key) return nullptr;
    static const auto* exact = [] {
        auto* m = new std::unordered_map<std::string, const StateKey*>();
        for (const StateKey& row : all())
            if (row.numbered == Numbered::No) (*m)[row.name] = &row;
        return m;
    }();
    auto it = exact->find(key);
    if (it != exact->end()) return it->second;
    for (const StateKey& row : all()) {
        if (row.numbered == Numbered::No) continue;
        const size_t n = std::strlen(row.name);
        if (std::strncmp(key, row.name, n) == 0 && isDecimal(key + n)) return &row;
    }
    return nullptr;
}

bool StateKeys::isKnown(const char* key) { return find(key) != nullptr; }

int StateKeys::getInt(const char* key) {
    const StateKey& row = rowOf(key);
    return withinRange(row, data()->getIntegerForKey(key, static_cast<int>(row.fallback)));
}
int StateKeys::setInt(const char* key, int value) {
    const int stored = withinRange(rowOf(key), value);
    data()->setIntegerForKey(key, stored);
    return stored;
}
bool StateKeys::getBool(const char* key) { return data()->getBoolForKey(key, rowOf(key).fallback != 0); }
void StateKeys::setBool(const char* key, bool value) { data()->setBoolForKey(key, value); }
long StateKeys::getTime(const char* key) {
    return Saturating::toTime(data()->getDoubleForKey(key, static_cast<double>(rowOf(key).fallback)));
}
long StateKeys::setTime(const char* key, long seconds) {
    const long stored = Saturating::toTime(static_cast<double>(seconds));
    data()->setDoubleForKey(key, static_cast<double>(stored));
    return stored;
}
std::string StateKeys::getText(const char* key) {
    rowOf(key);
    return data()->getStringForKey(key, "");
}
void StateKeys::setText(const char* key, const std::string& text) {
    rowOf(key);
    data()->setStringForKey(key, text);
}
long StateKeys::getTotal(const char* key) {
    return static_cast<long>(data()->getDoubleForKey(key, static_cast<double>(rowOf(key).fallback)));
}
void StateKeys::setTotal(const char* key, long value) {
    rowOf(key);
    data()->setDoubleForKey(key, static_cast<double>(value));
}
double StateKeys::getNumber(const char* key) {
    return data()->getDoubleForKey(key, static_cast<double>(rowOf(key).fallback));
}
void StateKeys::setNumber(const char* key, double value) {
    rowOf(key);
    data()->setDoubleForKey(key, value);
}

std::vector<std::pair<std::string, std::string>> StateKeys::dump() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const StateKey& row : all()) {
        std::vector<std::string> keys;
        if (row.numbered == Numbered::Unlock) {
            for (int index = 2; index <= 8; ++index) keys.push_back(row.name + std::to_string(index));
        } else if (row.numbered == Numbered::Variant) {
            for (const VariantRules& variant : VariantRules::all())
                keys.push_back(row.name + std::to_string(variant.id));
        } else {
            keys.push_back(row.name);
        }
        for (const std::string& key : keys) rows.emplace_back(key, valueOf(row, key.c_str()));
    }
    return rows;
}
