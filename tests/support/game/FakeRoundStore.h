#pragma once
// A round store of plain maps for the round's tests, with a clock the test sets.
#include <map>
#include <string>
#include <tuple>

#include "Classes/table/round/RoundStore.h"

/// The state store as plain maps, with the game's defaults (500 credits, level 1) and a clock the
/// test sets. `writes` counts every setter call.
struct FakeRoundStore : RoundStore {
    std::map<RoundCounter, int> counters{
        {RoundCounter::Money, 500}, {RoundCounter::Level, 1}, {RoundCounter::HighScore, 500}};
    long lastRecord = 0;
    std::map<int, bool> unlocks;
    std::map<int, std::string> snapshots;
    std::string recall;
    std::map<int, std::string> draws;
    long clock = 1767225600;  // noon-ish, 1 January 2026 (UTC)
    int writes = 0;

    int get(RoundCounter c) override {
        auto it = counters.find(c);
        return it == counters.end() ? 0 : it->second;
    }
    void set(RoundCounter c, int v) override {
        ++writes;
        counters[c] = v;
    }
    long lastRecordTime() override { return lastRecord; }
    void setLastRecordTime(long s) override {
        ++writes;
        lastRecord = s;
    }
    bool unlocked(int index) override { return unlocks[index]; }
    void setUnlocked(int index, bool flag) override {
        ++writes;
        unlocks[index] = flag;
    }
    std::string snapshot(int variant) override { return snapshots[variant]; }
    void setSnapshot(int variant, const std::string& text) override {
        ++writes;
        snapshots[variant] = text;
    }
    std::string recallHands() override { return recall; }
    void setRecallHands(const std::string& text) override {
        ++writes;
        recall = text;
    }
    std::string recallDraw(int variant) override { return draws[variant]; }
    void setRecallDraw(int variant, const std::string& text) override {
        ++writes;
        draws[variant] = text;
    }
    std::map<int, int> handCounts;
    std::map<int, std::string> extras;
    int handsPerRound(int variant) override {
        auto it = handCounts.find(variant);
        return it == handCounts.end() ? 1 : it->second;
    }
    void setHandsPerRound(int variant, int hands) override {
        ++writes;
        handCounts[variant] = hands;
    }
    std::string extraHands(int variant) override { return extras[variant]; }
    void setExtraHands(int variant, const std::string& text) override {
        ++writes;
        extras[variant] = text;
    }
    long now() override { return clock; }
    // Days of 86400 s from the epoch: enough for the round's tests.
    bool isNewDay(long last, long now) override { return now / 86400 > last / 86400; }

    /// Everything stored, to compare before and after a verb.
    auto contents() const {
        return std::tie(counters, lastRecord, unlocks, snapshots, recall, draws, handCounts, extras);
    }
};
