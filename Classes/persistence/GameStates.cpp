/*
 * Maps the game's named settings, counters and saved rounds onto keyed entries that StateKeys
 * reads and writes. Apart from the in-memory background music flag, a getter asks StateKeys afresh
 * on each call; where a member exists for the value it is refreshed on the way, never used as a
 * cache. Plain accessors share the small read and write helpers, while values numbered by index or
 * variant build their key on the spot and go to StateKeys directly. Saved rounds can be reached by
 * name or by variant id, and both ways end in the same named accessor. Setters only hand values to
 * StateKeys; saveGameDate is the one method here that asks the data file manager to save.
 */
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
#include "Classes/persistence/StateKeys.h"

namespace {

// Looked up at each use, so no pointer to the manager is held between calls.
GameDataMananger* data() { return GameDataMananger::sharedGameDataMananger(); }

// These literals are the names the values are stored under, so their exact spelling belongs to the
// save format. Changing a letter leaves the value already saved under the old name unread, and the
// getter falls back to its default.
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
// Only the start of a key: unlockKey appends the index directly, with no separator.
const char* const kUnlockPrefix = "game_states_unlcok";
const char* const kMusicTrackOn = "settings_music_on";
const char* const kEffectsOn = "settings_effects_on";
const char* const kSpeed = "settings_speed";
const char* const kFourColourDeck = "settings_four_colour_deck";
const char* const kAutoHold = "settings_auto_hold";
const char* const kCasinoDraw = "settings_casino_draw";
const char* const kWindowWidth = "window_width";
const char* const kWindowHeight = "window_height";
const char* const kWindowFullScreen = "window_full_screen";
const char* const kEffectsCalm = "settings_effects_calm";
const char* const kRecallHands = "recall_hands";
const char* const kMistakeLog = "mistake_log";
// Also only the start of a key, but here the underscore before the number is part of the prefix.
const char* const kRecallDrawPrefix = "recall_draw_";

// The saved-round key of the variant at `index` (0 … 7) in the variants' table.
const char* roundKey(int index) { return VariantRules::all()[index].savedRoundKey; }

using RoundGetter = std::string (GameStates::*)();
using RoundSetter = void (GameStates::*)(const std::string&);
// The per-variant accessors in the variants' order.
const RoundGetter kRoundGetters[8] = {&GameStates::getJacksOrBetterStates, &GameStates::getTensOrBetterStates,
                                      &GameStates::getAllAmericanStates,   &GameStates::getAceAndEightStates,
                                      &GameStates::getDeucesWildStates,    &GameStates::getBonusDeucesStates,
                                      &GameStates::getDoubleBonusStates,   &GameStates::getDoubleDoubleBonusStates};
// Entry i must name the same variant as entry i of kRoundGetters and as row i of the variants'
// table, because all three are picked by position. Entry 4, for example, is the deuces wild pair,
// whose accessors use roundKey(4). The pointers refer to virtual methods, so a call through them
// still reaches an override in a derived class.
const RoundSetter kRoundSetters[8] = {&GameStates::setJacksOrBetterStates, &GameStates::setTensOrBetterStates,
                                      &GameStates::setAllAmericanStates,   &GameStates::setAceAndEightStates,
                                      &GameStates::setDeucesWildStates,    &GameStates::setBonusDeucesStates,
                                      &GameStates::setDoubleBonusStates,   &GameStates::setDoubleDoubleBonusStates};

// The format goes straight to fprintf with a single C string behind it, so it must be a literal
// holding exactly one %s and no other conversion. Returns before printing anything when debug
// logging is off.
void debugLog(const char* fmt, const std::string& arg) {
    if (!kv::isDebugLogEnabled()) return;
    std::fprintf(stderr, "[state] ");
    std::fprintf(stderr, fmt, arg.c_str());
    std::fprintf(stderr, "\n");
}

// Index 3 gives "game_states_unlcok3". The number is not range checked, so any int yields a key.
std::string unlockKey(int index) { return kUnlockPrefix + std::to_string(index); }
// Takes the variant id itself, not the zero-based index used for unlock flags: 10001 gives
// "recall_draw_10001".
std::string recallDrawKey(int variant) { return kRecallDrawPrefix + std::to_string(variant); }
std::string handsPerRoundKey(int variant) { return "hands_per_round_" + std::to_string(variant); }
std::string extraHandsKey(int variant) { return "extra_hands_" + std::to_string(variant); }

}  // namespace

// The signature matches the isKnown callback that GameDataOperate takes for its key filter, so
// this can be passed there as a plain function pointer.
bool GameStates::isStateKey(const char* key) { return StateKeys::isKnown(key); }

// Reads no state. Until a getter or setter runs, the members hold only their initialisers, which
// can differ from the stored defaults: level starts at 0 although a missing level key reads as 1.
// Code added to this class should therefore call the getter instead of using the member.
GameStates::GameStates() = default;
GameStates::~GameStates() = default;

// The assignment is also the return value, so the member and the result always agree. The old
// content of the member is overwritten without being looked at.
long GameStates::readTime(const char* key, long& copy) { return copy = StateKeys::getTime(key); }
// The member takes what setTime returns, not the argument, so it follows the value StateKeys
// reports back. writeInt does the same.
void GameStates::writeTime(const char* key, long value, long& copy) { copy = StateKeys::setTime(key, value); }
int GameStates::readInt(const char* key, int& copy) { return copy = StateKeys::getInt(key); }
void GameStates::writeInt(const char* key, int value, int& copy) { copy = StateKeys::setInt(key, value); }
bool GameStates::readBool(const char* key, bool& copy) { return copy = StateKeys::getBool(key); }
// Unlike the numeric writers, this one copies the argument itself and uses no result from
// StateKeys.
void GameStates::writeBool(const char* key, bool value, bool& copy) {
    copy = value;
    StateKeys::setBool(key, value);
}
// Returns by value, so a string handed out earlier does not change when the member is refreshed or
// written later.
std::string GameStates::readString(const char* key, std::string& copy) { return copy = StateKeys::getText(key); }
// An empty text is passed on like any other; the setters that skip needless empty writes check for
// that themselves.
void GameStates::writeString(const char* key, const std::string& value, std::string& copy) {
    copy = value;
    StateKeys::setText(key, value);
}

long GameStates::getLastBonusTime() { return readTime(kLastBonusTime, lastBonusTime); }
void GameStates::setLastBonusTime(long s) { writeTime(kLastBonusTime, s, lastBonusTime); }
long GameStates::getlastRewardTime() { return readTime(kLastRewardTime, lastRewardTime); }
void GameStates::setlastRewardTime(long s) { writeTime(kLastRewardTime, s, lastRewardTime); }
long GameStates::getLastRecordTime() { return readTime(kLastRecordTime, lastRecordTime); }
void GameStates::setLastRecordTime(long s) { writeTime(kLastRecordTime, s, lastRecordTime); }
// Has no key behind it: the flag lives only in this object and is false again in a new one.
bool GameStates::getIsPlayBgMusic() const { return isPlayBgMusic; }
void GameStates::setIsPlayBgMusic(bool playing) { isPlayBgMusic = playing; }
bool GameStates::getIsMusic() { return readBool(kIsMusic, isMusic); }
void GameStates::setIsMusic(bool on) { writeBool(kIsMusic, on, isMusic); }
int GameStates::getLevel() { return readInt(kLevel, level); }
void GameStates::setLevel(int v) { writeInt(kLevel, v, level); }
int GameStates::getChooseCenter() { return readInt(kChooseCenter, chooseCenter); }
void GameStates::setChooseCenter(int v) { writeInt(kChooseCenter, v, chooseCenter); }
int GameStates::getEXP() { return readInt(kEXP, exp); }
void GameStates::setEXP(int v) { writeInt(kEXP, v, exp); }
int GameStates::getLaunchCount() { return readInt(kLaunchCount, launchCount); }
void GameStates::setLaunchCount(int v) { writeInt(kLaunchCount, v, launchCount); }
int GameStates::getPlayNumberDay() { return readInt(kDayPlay, playNumberDay); }
void GameStates::setPlayNumberDay(int v) { writeInt(kDayPlay, v, playNumberDay); }
int GameStates::getWinCoinDay() { return readInt(kDayWin, winCoinDay); }
void GameStates::setWinCoinDay(int v) { writeInt(kDayWin, v, winCoinDay); }
int GameStates::getRoyalFlushDay() { return readInt(kDayRoyal, royalFlushDay); }
void GameStates::setRoyalFlushDay(int v) { writeInt(kDayRoyal, v, royalFlushDay); }
int GameStates::getPlayNumberHistroy() { return readInt(kHistoryPlay, playNumberHistroy); }
void GameStates::setPlayNumberHistroy(int v) { writeInt(kHistoryPlay, v, playNumberHistroy); }
int GameStates::getWinCoinHistroy() { return readInt(kHistoryWin, winCoinHistroy); }
void GameStates::setWinCoinHistroy(int v) { writeInt(kHistoryWin, v, winCoinHistroy); }
int GameStates::getRoyalFlushHistroy() { return readInt(kHistoryRoyal, royalFlushHistroy); }
void GameStates::setRoyalFlushHistroy(int v) { writeInt(kHistoryRoyal, v, royalFlushHistroy); }
int GameStates::getMoney() { return readInt(kMoney, money); }
void GameStates::setMoney(int v) { writeInt(kMoney, v, money); }
int GameStates::getHighScore() { return readInt(kHighScore, highScore); }
void GameStates::setHighScore(int v) { writeInt(kHighScore, v, highScore); }
int GameStates::getStepTip() { return readInt(kTipStep, stepTip); }
void GameStates::setStepTip(int v) { writeInt(kTipStep, v, stepTip); }
bool GameStates::getIsTip() { return readBool(kIsTip, isTip); }
void GameStates::setIsTip(bool on) { writeBool(kIsTip, on, isTip); }
bool GameStates::getIsHint() { return readBool(kIsHint, isHint); }
void GameStates::setIsHint(bool on) { writeBool(kIsHint, on, isHint); }

bool GameStates::getIsMusicTrackOn() { return readBool(kMusicTrackOn, isMusicTrackOn); }
void GameStates::setIsMusicTrackOn(bool on) { writeBool(kMusicTrackOn, on, isMusicTrackOn); }
bool GameStates::getIsEffectsOn() { return readBool(kEffectsOn, isEffectsOn); }
void GameStates::setIsEffectsOn(bool on) { writeBool(kEffectsOn, on, isEffectsOn); }
int GameStates::getSpeed() { return readInt(kSpeed, speed); }
// A value outside 0 to 2 becomes 0 instead of the nearest limit: 2 is stored as 2, while 3 and -1
// are both stored as 0.
void GameStates::setSpeed(int v) { writeInt(kSpeed, (v >= 0 && v <= 2) ? v : 0, speed); }
bool GameStates::getIsEffectsCalm() { return readBool(kEffectsCalm, isEffectsCalm); }
void GameStates::setIsEffectsCalm(bool on) { writeBool(kEffectsCalm, on, isEffectsCalm); }
bool GameStates::getIsFourColourDeck() { return readBool(kFourColourDeck, isFourColourDeck); }
void GameStates::setIsFourColourDeck(bool on) { writeBool(kFourColourDeck, on, isFourColourDeck); }
bool GameStates::getIsCasinoDraw() { return readBool(kCasinoDraw, isCasinoDraw); }
void GameStates::setIsCasinoDraw(bool on) { writeBool(kCasinoDraw, on, isCasinoDraw); }
int GameStates::getWindowWidth() { return readInt(kWindowWidth, windowWidth); }
int GameStates::getWindowHeight() { return readInt(kWindowHeight, windowHeight); }
bool GameStates::getIsWindowFullScreen() { return readBool(kWindowFullScreen, isWindowFullScreen); }
bool GameStates::getIsAutoHold() { return readBool(kAutoHold, isAutoHold); }
void GameStates::setIsAutoHold(bool on) { writeBool(kAutoHold, on, isAutoHold); }
// The three values go out as separate keys, and the sizes are passed on without a range check. The
// window getters have no single setters beside them, so this is the way to change any of the
// three.
void GameStates::setWindow(int width, int height, bool fullScreen) {
    writeInt(kWindowWidth, width, windowWidth);
    writeInt(kWindowHeight, height, windowHeight);
    writeBool(kWindowFullScreen, fullScreen, isWindowFullScreen);
}

// Turns the variant id into a table row, and the row's 1-based number into an array position:
// number 5 picks entry 4, getDeucesWildStates. An unknown id gives an empty text, which a caller
// cannot tell from a round that was never stored. The position is not checked, so number() must
// stay within 1 to 8; a ninth variant needs new entries in both accessor arrays and in
// roundStates.
std::string GameStates::getRoundStates(int variant) {
    const VariantRules* row = VariantRules::forId(variant);
    return row ? (this->*kRoundGetters[row->number() - 1])() : std::string();
}

// Takes the same path as getRoundStates; a round for an unknown id is dropped without notice.
void GameStates::setRoundStates(int variant, const std::string& round) {
    if (const VariantRules* row = VariantRules::forId(variant)) (this->*kRoundSetters[row->number() - 1])(round);
}

// In each of these pairs the index given to roundKey and to roundStates must be the same, and must
// equal the method's position in the accessor arrays. A mismatch would store one variant's round
// under another's key.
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

// The key is kept in a local string because the pointer from c_str() is valid only while that
// string lives.
void GameStates::setUnlockIndex(int index, bool flag) {
    std::string key = unlockKey(index);
    debugLog("set unlock index is %s", key);
    StateKeys::setBool(key.c_str(), flag);
}

// Unlock flags have no member copy, so the answer comes straight from StateKeys.
bool GameStates::getUnlockIndex(int index) {
    std::string key = unlockKey(index);
    debugLog("get unlock index is %s", key);
    return StateKeys::getBool(key.c_str());
}

std::string GameStates::getRecallHands() { return StateKeys::getText(kRecallHands); }
void GameStates::setRecallHands(const std::string& text) { StateKeys::setText(kRecallHands, text); }

// The temporary key string lives until the end of the full expression, so its c_str() stays valid
// during the call.
std::string GameStates::getRecallDraw(int variant) { return StateKeys::getText(recallDrawKey(variant).c_str()); }
void GameStates::setRecallDraw(int variant, const std::string& text) {
    const std::string key = recallDrawKey(variant);
    // Nothing is written for a variant that never drew (no empty elements piling up).
    if (text.empty() && StateKeys::getText(key.c_str()).empty()) return;
    // An empty text gets this far only when a non-empty one is stored, and then it blanks the old
    // draw. Skipping all empty texts above would leave a settled round's draw in place.
    StateKeys::setText(key.c_str(), text);
}

std::string GameStates::getMistakeLog() { return StateKeys::getText(kMistakeLog); }
void GameStates::setMistakeLog(const std::string& text) {
    // Nothing is written while there is nothing to keep (no empty element in every save).
    if (text.empty() && StateKeys::getText(kMistakeLog).empty()) return;
    // Clearing a log that has content still reaches this write; only empty over empty is skipped.
    StateKeys::setText(kMistakeLog, text);
}

int GameStates::getHandsPerRound(int variant) { return StateKeys::getInt(handsPerRoundKey(variant).c_str()); }
void GameStates::setHandsPerRound(int variant, int hands) {
    const std::string key = handsPerRoundKey(variant);
    // A table that never changed from one hand writes nothing.
    if (hands == 1 && StateKeys::getInt(key.c_str()) == 1) return;
    // A 1 arrives here only if another number is stored, so going from 5 hands back to 1 is
    // written. The shortcut above relies on a missing key reading as 1. The count is not range
    // checked here.
    StateKeys::setInt(key.c_str(), hands);
}

std::string GameStates::getExtraHands(int variant) { return StateKeys::getText(extraHandsKey(variant).c_str()); }
void GameStates::setExtraHands(int variant, const std::string& text) {
    const std::string key = extraHandsKey(variant);
    // A table that never played several hands writes nothing.
    if (text.empty() && StateKeys::getText(key.c_str()).empty()) return;
    // As with the recall draw, an empty text is written when it has to replace stored extra hands.
    StateKeys::setText(key.c_str(), text);
}

// Returns nothing, so a caller does not learn from this call whether the save succeeded.
void GameStates::saveGameDate() { data()->saveDataFile(); }

// Takes the values from StateKeys, not from the members, so the dump neither depends on which
// getters ran before nor refreshes any member.
std::vector<std::pair<std::string, std::string>> GameStates::dumpAll() { return StateKeys::dump(); }
