#include "Classes/persistence/GameStates.h"

#include "Classes/cards/rules/VariantRules.h"

#include "engine/base/Log.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/PlayScore.h"
#include "Classes/persistence/Saturating.h"

namespace {

GameDataMananger* data() { return GameDataMananger::sharedGameDataMananger(); }

const char* const kLevel = "game_states_level";
const char* const kIsMusic = "game_states_ismusic";
const char* const kLastBonusTime = "game_states_last_bonus_time";
const char* const kLastRewardTime = "game_states_last_reword_time";
const char* const kLastRecordTime = "game_states_last_record_time";
const char* const kChooseCenter = "game_states_choose_center";
const char* const kEXP = "game_states_EXP";
const char* const kTipStep = "game_states_tip_step";
const char* const kIsTip = "game_states_is_tip";
const char* const kLaunchCount = "game_states_lauch_count";
const char* const kDayPlay = "stats_day_play_number";
const char* const kDayWin = "stats_day_win_coin";
const char* const kDayRoyal = "stats_day_royal_flush";
const char* const kHistoryPlay = "stats_history_play_number";
const char* const kHistoryWin = "stats_history_win_coin";
const char* const kHistoryRoyal = "stats_history_royal_flush";
const char* const kMoney = "record_money";
const char* const kHighScore = "record_high_score";
const char* const kIsHint = "game_states_is_hint";
const char* const kUnlockPrefix = "game_states_unlcok";
const char* const kMusicTrackOn = "settings_music_on";
const char* const kEffectsOn = "settings_effects_on";
const char* const kSpeed = "settings_speed";
const char* const kFourColourDeck = "settings_four_colour_deck";
const char* const kWindowWidth = "window_width";
const char* const kWindowHeight = "window_height";
const char* const kWindowFullScreen = "window_full_screen";

// The saved-round key of the variant at `index` (0 … 7) in the variants' table.
const char* roundKey(int index) { return VariantRules::all()[index].savedRoundKey; }

using RoundGetter = std::string (GameStates::*)();
using RoundSetter = void (GameStates::*)(const std::string&);
// The per-variant accessors in the variants' order.
const RoundGetter kRoundGetters[8] = {&GameStates::getJacksOrBetterStates, &GameStates::getTensOrBetterStates,
                                      &GameStates::getAllAmericanStates,   &GameStates::getAceAndEightStates,
                                      &GameStates::getDeucesWildStates,    &GameStates::getBonusDeucesStates,
                                      &GameStates::getDoubleBonusStates,   &GameStates::getDoubleDoubleBonusStates};
const RoundSetter kRoundSetters[8] = {&GameStates::setJacksOrBetterStates, &GameStates::setTensOrBetterStates,
                                      &GameStates::setAllAmericanStates,   &GameStates::setAceAndEightStates,
                                      &GameStates::setDeucesWildStates,    &GameStates::setBonusDeucesStates,
                                      &GameStates::setDoubleBonusStates,   &GameStates::setDoubleDoubleBonusStates};

void debugLog(const char* fmt, const std::string& arg) {
    if (!kv::isDebugLogEnabled()) return;
    std::fprintf(stderr, "[state] ");
    std::fprintf(stderr, fmt, arg.c_str());
    std::fprintf(stderr, "\n");
}

struct Range {
    int lo, hi;
};

// What a player can reach for each integer: balances, experience and counters never go below
// 0, the level never below 1; the net coin results may be negative. Stored values outside the
// range load as the nearest value inside it, and setters store no other.
Range rangeOf(const char* key) {
    static const char* const nonNegative[] = {kEXP,         kLaunchCount,  kDayPlay, kDayRoyal,
                                              kHistoryPlay, kHistoryRoyal, kMoney,   kHighScore};
    for (const char* k : nonNegative)
        if (k == key) return {0, INT_MAX};
    if (key == kLevel) return {1, INT_MAX};
    return {INT_MIN, INT_MAX};
}

std::string unlockKey(int index) { return kUnlockPrefix + std::to_string(index); }

}  // namespace

bool GameStates::isStateKey(const char* key) {
    if (!key) return false;
    static const char* const keys[] = {kLevel,        kIsMusic, kLastBonusTime, kLastRewardTime, kLastRecordTime,
                                       kChooseCenter, kEXP,     kTipStep,       kIsTip,          kLaunchCount,
                                       kDayPlay,      kDayWin,  kDayRoyal,      kHistoryPlay,    kHistoryWin,
                                       kHistoryRoyal, kMoney,   kHighScore};
    for (const char* k : keys)
        if (std::strcmp(k, key) == 0) return true;
    for (const VariantRules& row : VariantRules::all())
        if (std::strcmp(row.savedRoundKey, key) == 0) return true;
    const size_t n = std::strlen(kUnlockPrefix);
    if (std::strncmp(key, kUnlockPrefix, n) != 0 || key[n] == '\0') return false;
    for (const char* c = key + n; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

GameStates::GameStates() = default;
GameStates::~GameStates() = default;

long GameStates::readTime(const char* key, long& copy) {
    copy = Saturating::toTime(data()->getDoubleForKey(key, 0.0));
    return copy;
}
void GameStates::writeTime(const char* key, long value, long& copy) {
    copy = Saturating::toTime(static_cast<double>(value));
    data()->setDoubleForKey(key, static_cast<double>(copy));
}
int GameStates::readInt(const char* key, int def, int& copy) {
    const Range r = rangeOf(key);
    copy = Saturating::clamp(data()->getIntegerForKey(key, def), r.lo, r.hi);
    return copy;
}
void GameStates::writeInt(const char* key, int value, int& copy) {
    const Range r = rangeOf(key);
    copy = Saturating::clamp(value, r.lo, r.hi);
    data()->setIntegerForKey(key, copy);
}
bool GameStates::readBool(const char* key, bool def, bool& copy) {
    copy = data()->getBoolForKey(key, def);
    return copy;
}
void GameStates::writeBool(const char* key, bool value, bool& copy) {
    copy = value;
    data()->setBoolForKey(key, value);
}
std::string GameStates::readString(const char* key, std::string& copy) {
    copy = data()->getStringForKey(key, "");
    return copy;
}
void GameStates::writeString(const char* key, const std::string& value, std::string& copy) {
    copy = value;
    data()->setStringForKey(key, value);
}

long GameStates::getLastBonusTime() { return readTime(kLastBonusTime, lastBonusTime); }
void GameStates::setLastBonusTime(long s) { writeTime(kLastBonusTime, s, lastBonusTime); }
long GameStates::getlastRewardTime() { return readTime(kLastRewardTime, lastRewardTime); }
void GameStates::setlastRewardTime(long s) { writeTime(kLastRewardTime, s, lastRewardTime); }
long GameStates::getLastRecordTime() { return readTime(kLastRecordTime, lastRecordTime); }
void GameStates::setLastRecordTime(long s) { writeTime(kLastRecordTime, s, lastRecordTime); }
bool GameStates::getIsPlayBgMusic() const { return isPlayBgMusic; }
void GameStates::setIsPlayBgMusic(bool playing) { isPlayBgMusic = playing; }
bool GameStates::getIsMusic() { return readBool(kIsMusic, true, isMusic); }
void GameStates::setIsMusic(bool on) { writeBool(kIsMusic, on, isMusic); }
int GameStates::getLevel() { return readInt(kLevel, 1, level); }
void GameStates::setLevel(int v) { writeInt(kLevel, v, level); }
int GameStates::getChooseCenter() { return readInt(kChooseCenter, 1, chooseCenter); }
void GameStates::setChooseCenter(int v) { writeInt(kChooseCenter, v, chooseCenter); }
int GameStates::getEXP() { return readInt(kEXP, 0, exp); }
void GameStates::setEXP(int v) { writeInt(kEXP, v, exp); }
int GameStates::getLaunchCount() { return readInt(kLaunchCount, 0, launchCount); }
void GameStates::setLaunchCount(int v) { writeInt(kLaunchCount, v, launchCount); }
int GameStates::getPlayNumberDay() { return readInt(kDayPlay, 0, playNumberDay); }
void GameStates::setPlayNumberDay(int v) { writeInt(kDayPlay, v, playNumberDay); }
int GameStates::getWinCoinDay() { return readInt(kDayWin, 0, winCoinDay); }
void GameStates::setWinCoinDay(int v) { writeInt(kDayWin, v, winCoinDay); }
int GameStates::getRoyalFlushDay() { return readInt(kDayRoyal, 0, royalFlushDay); }
void GameStates::setRoyalFlushDay(int v) { writeInt(kDayRoyal, v, royalFlushDay); }
int GameStates::getPlayNumberHistroy() { return readInt(kHistoryPlay, 0, playNumberHistroy); }
void GameStates::setPlayNumberHistroy(int v) { writeInt(kHistoryPlay, v, playNumberHistroy); }
int GameStates::getWinCoinHistroy() { return readInt(kHistoryWin, 0, winCoinHistroy); }
void GameStates::setWinCoinHistroy(int v) { writeInt(kHistoryWin, v, winCoinHistroy); }
int GameStates::getRoyalFlushHistroy() { return readInt(kHistoryRoyal, 0, royalFlushHistroy); }
void GameStates::setRoyalFlushHistroy(int v) { writeInt(kHistoryRoyal, v, royalFlushHistroy); }
int GameStates::getMoney() { return readInt(kMoney, 500, money); }
void GameStates::setMoney(int v) { writeInt(kMoney, v, money); }
int GameStates::getHighScore() { return readInt(kHighScore, 500, highScore); }
void GameStates::setHighScore(int v) { writeInt(kHighScore, v, highScore); }
int GameStates::getStepTip() { return readInt(kTipStep, 1, stepTip); }
void GameStates::setStepTip(int v) { writeInt(kTipStep, v, stepTip); }
bool GameStates::getIsTip() { return readBool(kIsTip, true, isTip); }
void GameStates::setIsTip(bool on) { writeBool(kIsTip, on, isTip); }
bool GameStates::getIsHint() { return readBool(kIsHint, false, isHint); }
void GameStates::setIsHint(bool on) { writeBool(kIsHint, on, isHint); }

bool GameStates::getIsMusicTrackOn() { return readBool(kMusicTrackOn, true, isMusicTrackOn); }
void GameStates::setIsMusicTrackOn(bool on) { writeBool(kMusicTrackOn, on, isMusicTrackOn); }
bool GameStates::getIsEffectsOn() { return readBool(kEffectsOn, true, isEffectsOn); }
void GameStates::setIsEffectsOn(bool on) { writeBool(kEffectsOn, on, isEffectsOn); }
int GameStates::getSpeed() {
    readInt(kSpeed, 0, speed);
    if (speed < 0 || speed > 2) speed = 0;
    return speed;
}
void GameStates::setSpeed(int v) { writeInt(kSpeed, (v >= 0 && v <= 2) ? v : 0, speed); }
bool GameStates::getIsFourColourDeck() { return readBool(kFourColourDeck, false, isFourColourDeck); }
void GameStates::setIsFourColourDeck(bool on) { writeBool(kFourColourDeck, on, isFourColourDeck); }
int GameStates::getWindowWidth() { return readInt(kWindowWidth, 0, windowWidth); }
int GameStates::getWindowHeight() { return readInt(kWindowHeight, 0, windowHeight); }
bool GameStates::getIsWindowFullScreen() { return readBool(kWindowFullScreen, false, isWindowFullScreen); }
void GameStates::setWindow(int width, int height, bool fullScreen) {
    writeInt(kWindowWidth, width, windowWidth);
    writeInt(kWindowHeight, height, windowHeight);
    writeBool(kWindowFullScreen, fullScreen, isWindowFullScreen);
}

std::string GameStates::getRoundStates(int variant) {
    const VariantRules* row = VariantRules::forId(variant);
    return row ? (this->*kRoundGetters[row->number() - 1])() : std::string();
}

void GameStates::setRoundStates(int variant, const std::string& round) {
    if (const VariantRules* row = VariantRules::forId(variant)) (this->*kRoundSetters[row->number() - 1])(round);
}

std::string GameStates::getJacksOrBetterStates() { return readString(roundKey(0), roundStates[0]); }
void GameStates::setJacksOrBetterStates(const std::string& r) { writeString(roundKey(0), r, roundStates[0]); }
std::string GameStates::getTensOrBetterStates() { return readString(roundKey(1), roundStates[1]); }
void GameStates::setTensOrBetterStates(const std::string& r) { writeString(roundKey(1), r, roundStates[1]); }
std::string GameStates::getAllAmericanStates() { return readString(roundKey(2), roundStates[2]); }
void GameStates::setAllAmericanStates(const std::string& r) { writeString(roundKey(2), r, roundStates[2]); }
std::string GameStates::getAceAndEightStates() { return readString(roundKey(3), roundStates[3]); }
void GameStates::setAceAndEightStates(const std::string& r) { writeString(roundKey(3), r, roundStates[3]); }
std::string GameStates::getDeucesWildStates() { return readString(roundKey(4), roundStates[4]); }
void GameStates::setDeucesWildStates(const std::string& r) { writeString(roundKey(4), r, roundStates[4]); }
std::string GameStates::getBonusDeucesStates() { return readString(roundKey(5), roundStates[5]); }
void GameStates::setBonusDeucesStates(const std::string& r) { writeString(roundKey(5), r, roundStates[5]); }
std::string GameStates::getDoubleBonusStates() { return readString(roundKey(6), roundStates[6]); }
void GameStates::setDoubleBonusStates(const std::string& r) { writeString(roundKey(6), r, roundStates[6]); }
std::string GameStates::getDoubleDoubleBonusStates() { return readString(roundKey(7), roundStates[7]); }
void GameStates::setDoubleDoubleBonusStates(const std::string& r) { writeString(roundKey(7), r, roundStates[7]); }

void GameStates::setUnlockIndex(int index, bool flag) {
    std::string key = unlockKey(index);
    debugLog("set unlock index is %s", key);
    data()->setBoolForKey(key.c_str(), flag);
}

bool GameStates::getUnlockIndex(int index) {
    std::string key = unlockKey(index);
    debugLog("get unlock index is %s", key);
    return data()->getBoolForKey(key.c_str(), false);
}

std::string GameStates::getRecallHands() { return data()->getStringForKey("recall_hands", ""); }
void GameStates::setRecallHands(const std::string& text) { data()->setStringForKey("recall_hands", text); }

std::string GameStates::getRecallDraw(int variant) {
    return data()->getStringForKey(("recall_draw_" + std::to_string(variant)).c_str(), "");
}
void GameStates::setRecallDraw(int variant, const std::string& text) {
    std::string key = "recall_draw_" + std::to_string(variant);
    // Nothing is written for a variant that never drew (no empty elements piling up).
    if (text.empty() && data()->getStringForKey(key.c_str(), "").empty()) return;
    data()->setStringForKey(key.c_str(), text);
}

int GameStates::getHandsPerRound(int variant) {
    return data()->getIntegerForKey(("hands_per_round_" + std::to_string(variant)).c_str(), 1);
}
void GameStates::setHandsPerRound(int variant, int hands) {
    data()->setIntegerForKey(("hands_per_round_" + std::to_string(variant)).c_str(), hands);
}

std::string GameStates::getExtraHands(int variant) {
    return data()->getStringForKey(("extra_hands_" + std::to_string(variant)).c_str(), "");
}
void GameStates::setExtraHands(int variant, const std::string& text) {
    std::string key = "extra_hands_" + std::to_string(variant);
    // A table that never played several hands writes nothing.
    if (text.empty() && data()->getStringForKey(key.c_str(), "").empty()) return;
    data()->setStringForKey(key.c_str(), text);
}

void GameStates::saveGameDate() { data()->saveDataFile(); }

std::vector<std::pair<std::string, std::string>> GameStates::dumpAll() {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto i = [](long v) { return std::to_string(v); };
    auto text = [](std::string s) {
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
    };
    std::vector<std::pair<std::string, std::string>> rows = {
        {kLevel, i(getLevel())},
        {kIsMusic, b(getIsMusic())},
        {kLastBonusTime, i(getLastBonusTime())},
        {kLastRewardTime, i(getlastRewardTime())},
        {kLastRecordTime, i(getLastRecordTime())},
        {kChooseCenter, i(getChooseCenter())},
        {kEXP, i(getEXP())},
        {kTipStep, i(getStepTip())},
        {kIsTip, b(getIsTip())},
        {kLaunchCount, i(getLaunchCount())},
        {kDayPlay, i(getPlayNumberDay())},
        {kDayWin, i(getWinCoinDay())},
        {kDayRoyal, i(getRoyalFlushDay())},
        {kHistoryPlay, i(getPlayNumberHistroy())},
        {kHistoryWin, i(getWinCoinHistroy())},
        {kHistoryRoyal, i(getRoyalFlushHistroy())},
        {kMoney, i(getMoney())},
        {kHighScore, i(getHighScore())},
        {roundKey(0), text(getJacksOrBetterStates())},
        {roundKey(1), text(getTensOrBetterStates())},
        {roundKey(2), text(getAllAmericanStates())},
        {roundKey(3), text(getAceAndEightStates())},
        {roundKey(4), text(getDeucesWildStates())},
        {roundKey(5), text(getBonusDeucesStates())},
        {roundKey(6), text(getDoubleBonusStates())},
        {roundKey(7), text(getDoubleDoubleBonusStates())},
        {kIsHint, b(getIsHint())},
    };
    for (auto& row : PlayScore::dumpAll()) rows.push_back(std::move(row));
    // Unlock flags without the per-call debug line of getUnlockIndex.
    for (int index = 2; index <= 8; ++index) {
        std::string key = unlockKey(index);
        rows.emplace_back(key, b(data()->getBoolForKey(key.c_str(), false)));
    }
    rows.emplace_back(kMusicTrackOn, b(getIsMusicTrackOn()));
    rows.emplace_back(kEffectsOn, b(getIsEffectsOn()));
    rows.emplace_back(kSpeed, i(getSpeed()));
    rows.emplace_back(kFourColourDeck, b(getIsFourColourDeck()));
    rows.emplace_back(kWindowWidth, i(getWindowWidth()));
    rows.emplace_back(kWindowHeight, i(getWindowHeight()));
    rows.emplace_back(kWindowFullScreen, b(getIsWindowFullScreen()));
    // The hands per round and the extra hands of tables that play several hands (nothing for a
    // table of one hand).
    for (const VariantRules& row : VariantRules::all()) {
        const int hands = getHandsPerRound(row.id);
        if (hands != 1) rows.emplace_back("hands_per_round_" + std::to_string(row.id), i(hands));
        const std::string extra = getExtraHands(row.id);
        if (!extra.empty()) rows.emplace_back("extra_hands_" + std::to_string(row.id), extra);
    }
    return rows;
}
