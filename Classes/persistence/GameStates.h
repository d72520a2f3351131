#pragma once
// The game's persistent state by key (credits, level, settings, clocks, statistics, saved rounds).
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

/// The keyed persistent game state: credits, level and experience, the sound setting, the
/// bonus and statistics clocks, the statistics counters, the high score, the tutorial, the
/// saved round of each variant and the variants' unlock flags. Every getter reads the
/// document of GameDataMananger and every setter writes into it; a setter that changes a value
/// marks the document unsaved, and the application writes an unsaved document to the data files
/// once, at the end of the frame (at once when it goes to the background or quits). The
/// application owns (retains) one instance; creating it touches no file.
///
/// Times are seconds since the epoch, stored as "%f" text. A missing key reads as its default.
class GameStates : public kv::Ref {
public:
    KV_CREATE_FUNC(GameStates)
    GameStates();
    ~GameStates() override;
    bool init() { return true; }

    /// "game_states_last_bonus_time", seconds; 0 by default.
    virtual long getLastBonusTime();
    virtual void setLastBonusTime(long seconds);
    /// "game_states_last_reword_time", seconds; 0 by default.
    virtual long getlastRewardTime();
    virtual void setlastRewardTime(long seconds);
    /// "game_states_last_record_time", seconds; 0 by default.
    virtual long getLastRecordTime();
    virtual void setLastRecordTime(long seconds);
    /// Whether the application last started (true) or paused the music; in memory only.
    virtual bool getIsPlayBgMusic() const;
    virtual void setIsPlayBgMusic(bool playing);
    /// "game_states_ismusic", the sound setting; true by default.
    virtual bool getIsMusic();
    virtual void setIsMusic(bool on);
    /// "game_states_level"; 1 by default.
    virtual int getLevel();
    virtual void setLevel(int level);
    /// "game_states_choose_center", the chooser's centre item; 1 by default.
    virtual int getChooseCenter();
    virtual void setChooseCenter(int center);
    /// "game_states_EXP"; 0 by default.
    virtual int getEXP();
    virtual void setEXP(int exp);
    /// "game_states_lauch_count"; 0 by default.
    virtual int getLaunchCount();
    virtual void setLaunchCount(int count);
    /// "stats_day_play_number"; 0 by default.
    virtual int getPlayNumberDay();
    virtual void setPlayNumberDay(int n);
    /// "stats_day_win_coin" (net coins, may be negative); 0 by default.
    virtual int getWinCoinDay();
    virtual void setWinCoinDay(int n);
    /// "stats_day_royal_flush"; 0 by default.
    virtual int getRoyalFlushDay();
    virtual void setRoyalFlushDay(int n);
    /// "stats_history_play_number"; 0 by default.
    virtual int getPlayNumberHistroy();
    virtual void setPlayNumberHistroy(int n);
    /// "stats_history_win_coin" (net coins); 0 by default.
    virtual int getWinCoinHistroy();
    virtual void setWinCoinHistroy(int n);
    /// "stats_history_royal_flush"; 0 by default.
    virtual int getRoyalFlushHistroy();
    virtual void setRoyalFlushHistroy(int n);
    /// "record_money", the credits balance; 500 by default.
    virtual int getMoney();
    virtual void setMoney(int money);
    /// "record_high_score"; 500 by default.
    virtual int getHighScore();
    virtual void setHighScore(int score);
    /// "game_states_tip_step", the tutorial step; 1 by default.
    virtual int getStepTip();
    virtual void setStepTip(int step);
    /// "game_states_is_tip", whether tutorial tips show; true by default.
    virtual bool getIsTip();
    virtual void setIsTip(bool on);
    /// Saved rounds of the eight variants (opaque text, "" by default), keys "game_jackorbetter",
    /// "game_tensorbetter", "game_allamerican", "game_aceandeight", "game_deuceswild",
    /// "game_bonusdeuces", "game_doublebonus", "game_doubledoublebonus".
    /// The saved round of `variant` through its accessor below ("" for an unknown variant).
    std::string getRoundStates(int variant);
    /// Stores the saved round of `variant` through its accessor below (ignored when unknown).
    void setRoundStates(int variant, const std::string& round);
    virtual std::string getJacksOrBetterStates();
    virtual void setJacksOrBetterStates(const std::string& round);
    virtual std::string getTensOrBetterStates();
    virtual void setTensOrBetterStates(const std::string& round);
    virtual std::string getAllAmericanStates();
    virtual void setAllAmericanStates(const std::string& round);
    virtual std::string getAceAndEightStates();
    virtual void setAceAndEightStates(const std::string& round);
    virtual std::string getDeucesWildStates();
    virtual void setDeucesWildStates(const std::string& round);
    virtual std::string getBonusDeucesStates();
    virtual void setBonusDeucesStates(const std::string& round);
    virtual std::string getDoubleBonusStates();
    virtual void setDoubleBonusStates(const std::string& round);
    virtual std::string getDoubleDoubleBonusStates();
    virtual void setDoubleDoubleBonusStates(const std::string& round);

    // Desktop settings (new keys; the phone never writes them).
    /// "settings_music_on": the music switch under the sound setting; true by default.
    virtual bool getIsMusicTrackOn();
    virtual void setIsMusicTrackOn(bool on);
    /// "settings_effects_on": the effects switch under the sound setting; true by default.
    virtual bool getIsEffectsOn();
    virtual void setIsEffectsOn(bool on);
    /// "settings_speed": deal and draw speed, 0 normal, 1 fast, 2 instant; 0 by default
    /// (other stored values read as 0).
    virtual int getSpeed();
    virtual void setSpeed(int speed);
    /// "settings_effects_calm": win bursts sized by the win instead of the full burst for every
    /// win; false by default.
    virtual bool getIsEffectsCalm();
    virtual void setIsEffectsCalm(bool on);
    /// "settings_four_colour_deck": clubs green and diamonds blue; false by default.
    virtual bool getIsFourColourDeck();
    virtual void setIsFourColourDeck(bool on);
    /// "settings_casino_draw": the table's draw takes replacements only from the cards not dealt
    /// in the round, so a discard never comes back; false by default (the table's own draw).
    virtual bool getIsCasinoDraw();
    virtual void setIsCasinoDraw(bool on);
    /// "settings_auto_hold": the table holds the paying cards of a deal for the player; true by
    /// default (off: nothing is held before the player's own choice).
    virtual bool getIsAutoHold();
    virtual void setIsAutoHold(bool on);
    /// "window_width", "window_height" (window points, 0 = never stored) and
    /// "window_full_screen" (false by default): the desktop window as it was last left.
    virtual int getWindowWidth();
    virtual int getWindowHeight();
    virtual bool getIsWindowFullScreen();
    /// Stores the three window values.
    virtual void setWindow(int width, int height, bool fullScreen);

    /// Unlock flag of variant index `index` (variant - 10000), key "game_states_unlcok<index>";
    /// false by default.
    void setUnlockIndex(int index, bool flag);
    bool getUnlockIndex(int index);

    /// The last settled hands, newest first, as the text of HandRecall (key "recall_hands";
    /// empty by default).
    std::string getRecallHands();
    void setRecallHands(const std::string& text);
    /// The dealt cards and holds of a variant's round at its draw, kept until it settles (key
    /// "recall_draw_" + variant; empty by default).
    std::string getRecallDraw(int variant);
    void setRecallDraw(int variant, const std::string& text);
    /// The hands drawn worse than the best hold, newest first, as the text of MistakeLog (key
    /// "mistake_log"; empty by default).
    std::string getMistakeLog();
    void setMistakeLog(const std::string& text);
    /// Hands per round at a variant's table (key "hands_per_round_" + variant; 1 by default).
    int getHandsPerRound(int variant);
    void setHandsPerRound(int variant, int hands);
    /// The extra hands of a variant's round (key "extra_hands_" + variant; empty by default).
    std::string getExtraHands(int variant);
    void setExtraHands(int variant, const std::string& text);
    /// The table's hint: marks the best hold after each deal and tells what a worse draw cost;
    /// key "game_states_is_hint", off by default.
    bool getIsHint();
    void setIsHint(bool on);

    /// Saves the data files now (the application calls it when going to the background).
    void saveGameDate();

    /// Every persisted key with its current value, in the order of the key table (StateKeys):
    /// integers in decimal, bools "true"/"false", times in whole seconds, texts with line
    /// breaks written "\n"; unlock flags 2 to 8 and each variant's recall draw. For `dump-state`.
    std::vector<std::pair<std::string, std::string>> dumpAll();

    /// True for every key the game stores (numbered keys with any decimal number).
    static bool isStateKey(const char* key);

private:
    long readTime(const char* key, long& copy);
    void writeTime(const char* key, long value, long& copy);
    int readInt(const char* key, int& copy);
    void writeInt(const char* key, int value, int& copy);
    bool readBool(const char* key, bool& copy);
    void writeBool(const char* key, bool value, bool& copy);
    std::string readString(const char* key, std::string& copy);
    void writeString(const char* key, const std::string& value, std::string& copy);

    long lastBonusTime = 0;
    long lastRewardTime = 0;
    long lastRecordTime = 0;
    bool isPlayBgMusic = false;
    bool isMusic = true;
    int level = 0;
    int chooseCenter = 0;
    int exp = 0;
    int launchCount = 0;
    int playNumberDay = 0;
    int winCoinDay = 0;
    int royalFlushDay = 0;
    int playNumberHistroy = 0;
    int winCoinHistroy = 0;
    int royalFlushHistroy = 0;
    int money = 0;
    int highScore = 0;
    int stepTip = 0;
    bool isTip = false;
    bool isHint = false;
    std::string roundStates[8];
    bool isMusicTrackOn = true;
    bool isEffectsOn = true;
    int speed = 0;
    bool isFourColourDeck = false;
    bool isEffectsCalm = false;
    bool isCasinoDraw = false;
    bool isAutoHold = true;
    int windowWidth = 0, windowHeight = 0;
    bool isWindowFullScreen = false;
};
