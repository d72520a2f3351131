#include "Classes/persistence/GameStates.h"

#include "engine/base/Log.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/persistence/GameDataMananger.h"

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
const char* const kUnlockPrefix = "game_states_unlcok";

// Saved-round keys in variant order (10001 to 10008).
const char* const kRoundKeys[8] = {"game_jackorbetter", "game_tensorbetter", "game_allamerican",
                                   "game_aceandeight",  "game_deuceswild",   "game_bonusdeuces",
                                   "game_doublebonus",  "game_doubledoublebonus"};

void debugLog(const char* fmt, const std::string& arg) {
    if (!kv::isDebugLogEnabled()) return;
    std::fprintf(stderr, "[state] ");
    std::fprintf(stderr, fmt, arg.c_str());
    std::fprintf(stderr, "\n");
}

// Seconds read back from their "%f" text, truncated toward zero (out-of-range texts clamp).
long secondsFromDouble(double v) {
    if (std::isnan(v)) return 0;
    const double limit = 9.0e15;  // far beyond any calendar date, well inside long
    if (v > limit) v = limit;
    if (v < -limit) v = -limit;
    return static_cast<long>(v);
}

std::string unlockKey(int index) { return kUnlockPrefix + std::to_string(index); }

} // namespace

GameStates::GameStates() = default;
GameStates::~GameStates() = default;

long GameStates::readTime(const char* key, long& copy) {
    copy = secondsFromDouble(data()->getDoubleForKey(key, 0.0));
    return copy;
}
void GameStates::writeTime(const char* key, long value, long& copy) {
    copy = value;
    data()->setDoubleForKey(key, static_cast<double>(value));
}
int GameStates::readInt(const char* key, int def, int& copy) {
    copy = data()->getIntegerForKey(key, def);
    return copy;
}
void GameStates::writeInt(const char* key, int value, int& copy) {
    copy = value;
    data()->setIntegerForKey(key, value);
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

std::string GameStates::getJacksOrBetterStates() { return readString(kRoundKeys[0], roundStates[0]); }
void GameStates::setJacksOrBetterStates(const std::string& r) { writeString(kRoundKeys[0], r, roundStates[0]); }
std::string GameStates::getTensOrBetterStates() { return readString(kRoundKeys[1], roundStates[1]); }
void GameStates::setTensOrBetterStates(const std::string& r) { writeString(kRoundKeys[1], r, roundStates[1]); }
std::string GameStates::getAllAmericanStates() { return readString(kRoundKeys[2], roundStates[2]); }
void GameStates::setAllAmericanStates(const std::string& r) { writeString(kRoundKeys[2], r, roundStates[2]); }
std::string GameStates::getAceAndEightStates() { return readString(kRoundKeys[3], roundStates[3]); }
void GameStates::setAceAndEightStates(const std::string& r) { writeString(kRoundKeys[3], r, roundStates[3]); }
std::string GameStates::getDeucesWildStates() { return readString(kRoundKeys[4], roundStates[4]); }
void GameStates::setDeucesWildStates(const std::string& r) { writeString(kRoundKeys[4], r, roundStates[4]); }
std::string GameStates::getBonusDeucesStates() { return readString(kRoundKeys[5], roundStates[5]); }
void GameStates::setBonusDeucesStates(const std::string& r) { writeString(kRoundKeys[5], r, roundStates[5]); }
std::string GameStates::getDoubleBonusStates() { return readString(kRoundKeys[6], roundStates[6]); }
void GameStates::setDoubleBonusStates(const std::string& r) { writeString(kRoundKeys[6], r, roundStates[6]); }
std::string GameStates::getDoubleDoubleBonusStates() { return readString(kRoundKeys[7], roundStates[7]); }
void GameStates::setDoubleDoubleBonusStates(const std::string& r) { writeString(kRoundKeys[7], r, roundStates[7]); }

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

void GameStates::saveGameDate() { data()->saveDataFile(); }

std::vector<std::pair<std::string, std::string>> GameStates::dumpAll() {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto i = [](long v) { return std::to_string(v); };
    auto text = [](std::string s) {
        std::string out;
        for (char c : s) {
            if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else out += c;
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
        {kRoundKeys[0], text(getJacksOrBetterStates())},
        {kRoundKeys[1], text(getTensOrBetterStates())},
        {kRoundKeys[2], text(getAllAmericanStates())},
        {kRoundKeys[3], text(getAceAndEightStates())},
        {kRoundKeys[4], text(getDeucesWildStates())},
        {kRoundKeys[5], text(getBonusDeucesStates())},
        {kRoundKeys[6], text(getDoubleBonusStates())},
        {kRoundKeys[7], text(getDoubleDoubleBonusStates())},
    };
    // Unlock flags without the per-call debug line of getUnlockIndex.
    for (int index = 2; index <= 8; ++index) {
        std::string key = unlockKey(index);
        rows.emplace_back(key, b(data()->getBoolForKey(key.c_str(), false)));
    }
    return rows;
}
