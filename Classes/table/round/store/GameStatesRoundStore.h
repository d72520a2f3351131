#pragma once
// The round's store in the game, on the persistent game state.
#include "Classes/table/round/RoundStore.h"

class GameStates;

/// The round's store in the game: every call goes to GameStates, which buffers it for the
/// frame's one durable write. The clock is the game's clock and the day rule the statistics'.
class GameStatesRoundStore : public RoundStore {
public:
    explicit GameStatesRoundStore(GameStates* states) : m_states(states) {}

    int get(RoundCounter counter) override;
    void set(RoundCounter counter, int value) override;
    long lastRecordTime() override;
    void setLastRecordTime(long seconds) override;
    bool unlocked(int index) override;
    void setUnlocked(int index, bool flag) override;
    std::string snapshot(int variant) override;
    void setSnapshot(int variant, const std::string& text) override;
    std::string recallHands() override;
    void setRecallHands(const std::string& text) override;
    std::string recallDraw(int variant) override;
    void setRecallDraw(int variant, const std::string& text) override;
    int handsPerRound(int variant) override;
    void setHandsPerRound(int variant, int hands) override;
    std::string extraHands(int variant) override;
    void setExtraHands(int variant, const std::string& text) override;
    long now() override;
    bool isNewDay(long last, long now) override;

private:
    GameStates* m_states;  // not retained: the application owns it for the whole process
};
