#pragma once
// The store of a practice round, kept in memory so that nothing of the game's state moves.
#include <functional>
#include <map>
#include <string>

#include "Classes/table/round/RoundStore.h"

/// The store of a practice round: everything the round writes stays in memory and goes with the
/// practice table, so no credit, counter, experience, saved round or recall of the game moves.
/// The credits read as the balance given at the start, whatever the round stakes or wins; every
/// variant reads as open (a practice round opens none).
class PracticeRoundStore : public RoundStore {
public:
    /// `credits`: the balance on show; `clock`: seconds since the epoch.
    PracticeRoundStore(int credits, std::function<long()> clock) : m_credits(credits), m_clock(std::move(clock)) {}

    int get(RoundCounter counter) override;
    void set(RoundCounter counter, int value) override;
    long lastRecordTime() override { return m_lastRecord; }
    void setLastRecordTime(long seconds) override { m_lastRecord = seconds; }
    bool unlocked(int) override { return true; }
    void setUnlocked(int, bool) override {}
    std::string snapshot(int variant) override { return m_snapshots[variant]; }
    void setSnapshot(int variant, const std::string& text) override { m_snapshots[variant] = text; }
    std::string recallHands() override { return m_recall; }
    void setRecallHands(const std::string& text) override { m_recall = text; }
    std::string recallDraw(int variant) override { return m_recallDraws[variant]; }
    void setRecallDraw(int variant, const std::string& text) override { m_recallDraws[variant] = text; }
    // A practice table starts at one hand; a count chosen there stays with it.
    int handsPerRound(int variant) override { return m_hands.count(variant) ? m_hands[variant] : 1; }
    void setHandsPerRound(int variant, int hands) override { m_hands[variant] = hands; }
    std::string extraHands(int variant) override { return m_extraHands[variant]; }
    void setExtraHands(int variant, const std::string& text) override { m_extraHands[variant] = text; }
    long now() override { return m_clock ? m_clock() : 0; }
    bool isNewDay(long, long) override { return false; }

private:
    int m_credits;
    std::function<long()> m_clock;
    std::map<RoundCounter, int> m_counters;
    long m_lastRecord = 0;
    std::map<int, std::string> m_snapshots, m_recallDraws, m_extraHands;
    std::map<int, int> m_hands;
    std::string m_recall;
};
