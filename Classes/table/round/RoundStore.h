#pragma once
// The interface through which a round reads and writes its numbers in the state store.
#include <string>

/// The numbers a round reads and writes in the game state store.
enum class RoundCounter {
    Money,
    Exp,
    Level,
    HighScore,
    PlayNumberDay,
    WinCoinDay,
    RoyalFlushDay,
    PlayNumberHistroy,
    WinCoinHistroy,
    RoyalFlushHistroy,
};

/// What a table's round needs of the game state store: the credits, the counters settlement
/// keeps, the unlock flags, the saved round of each variant and the record of the last hands.
/// The game's adapter (GameStatesRoundStore) forwards to GameStates, which buffers every write
/// until the frame's one durable write; tests use a map. Setters take the value as it is to be
/// stored: the round never asks the store to clamp anything.
struct RoundStore {
    virtual ~RoundStore() = default;

    virtual int get(RoundCounter counter) = 0;
    virtual void set(RoundCounter counter, int value) = 0;
    /// Seconds since the epoch of the last settled round's statistics (0 = never).
    virtual long lastRecordTime() = 0;
    virtual void setLastRecordTime(long seconds) = 0;
    /// Unlock flag of variant number `index` (1 … 8).
    virtual bool unlocked(int index) = 0;
    virtual void setUnlocked(int index, bool flag) = 0;
    /// The saved round of a variant (opaque text, "" when none).
    virtual std::string snapshot(int variant) = 0;
    virtual void setSnapshot(int variant, const std::string& text) = 0;
    /// The last settled hands (HandRecall text) and a variant's draw kept until it settles.
    virtual std::string recallHands() = 0;
    virtual void setRecallHands(const std::string& text) = 0;
    virtual std::string recallDraw(int variant) = 0;
    virtual void setRecallDraw(int variant, const std::string& text) = 0;
    /// Hands per round of a variant's table (1, 3, 5, 10, 50 or 100; anything else reads as 1).
    virtual int handsPerRound(int variant) = 0;
    virtual void setHandsPerRound(int variant, int hands) = 0;
    /// The cards of a variant's round's extra hands (the hands after the first), "" when none.
    virtual std::string extraHands(int variant) = 0;
    virtual void setExtraHands(int variant, const std::string& text) = 0;

    /// The present moment, seconds since the epoch.
    virtual long now() = 0;
    /// The day rule of the statistics: true when `now` lies on a later calendar day than `last`.
    virtual bool isNewDay(long last, long now) = 0;
};
