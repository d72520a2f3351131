#include "Classes/persistence/PlayScore.h"

#include <cstdio>

#include "Classes/persistence/GameDataMananger.h"

namespace {

GameDataMananger* data() { return GameDataMananger::sharedGameDataMananger(); }

// The keys of one period, in the order of Period's fields.
struct Keys {
    const char* rounds;
    const char* staked;
    const char* paid;
    const char* scored;
    const char* perfect;
    const char* scoredStake;
    const char* chosenValue;
    const char* bestValue;
    const char* hinted;
};

const Keys kDay = {"score_day_rounds",       "score_day_staked",     "score_day_paid",
                   "score_day_valued",       "score_day_perfect",    "score_day_valued_stake",
                   "score_day_chosen_value", "score_day_best_value", "score_day_hinted"};
const Keys kHistory = {"score_history_rounds",       "score_history_staked",     "score_history_paid",
                       "score_history_valued",       "score_history_perfect",    "score_history_valued_stake",
                       "score_history_chosen_value", "score_history_best_value", "score_history_hinted"};

PlayScore::Period read(const Keys& k) {
    PlayScore::Period p;
    GameDataMananger* d = data();
    p.rounds = d->getIntegerForKey(k.rounds, 0);
    // Coin totals can outgrow an int over a long career: kept as whole numbers in a double.
    p.staked = static_cast<long>(d->getDoubleForKey(k.staked, 0));
    p.paid = static_cast<long>(d->getDoubleForKey(k.paid, 0));
    p.scored = d->getIntegerForKey(k.scored, 0);
    p.perfect = d->getIntegerForKey(k.perfect, 0);
    p.scoredStake = d->getDoubleForKey(k.scoredStake, 0);
    p.chosenValue = d->getDoubleForKey(k.chosenValue, 0);
    p.bestValue = d->getDoubleForKey(k.bestValue, 0);
    p.hinted = d->getIntegerForKey(k.hinted, 0);
    return p;
}

void write(const Keys& k, const PlayScore::Period& p) {
    GameDataMananger* d = data();
    d->setIntegerForKey(k.rounds, p.rounds);
    d->setDoubleForKey(k.staked, static_cast<double>(p.staked));
    d->setDoubleForKey(k.paid, static_cast<double>(p.paid));
    d->setIntegerForKey(k.scored, p.scored);
    d->setIntegerForKey(k.perfect, p.perfect);
    d->setDoubleForKey(k.scoredStake, p.scoredStake);
    d->setDoubleForKey(k.chosenValue, p.chosenValue);
    d->setDoubleForKey(k.bestValue, p.bestValue);
    d->setIntegerForKey(k.hinted, p.hinted);
}

void add(PlayScore::Period& p, int bet, int win, bool valued, bool perfect, double chosen, double best, bool hinted) {
    ++p.rounds;
    p.staked += bet;
    p.paid += win;
    if (hinted) ++p.hinted;
    if (!valued || hinted) return;
    ++p.scored;
    if (perfect) ++p.perfect;
    p.scoredStake += bet;
    p.chosenValue += chosen;
    p.bestValue += best;
}

void dump(const Keys& k, const PlayScore::Period& p, std::vector<std::pair<std::string, std::string>>& rows) {
    auto num = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.6f", v);
        return std::string(buf);
    };
    rows.push_back({k.rounds, std::to_string(p.rounds)});
    rows.push_back({k.staked, std::to_string(p.staked)});
    rows.push_back({k.paid, std::to_string(p.paid)});
    rows.push_back({k.scored, std::to_string(p.scored)});
    rows.push_back({k.perfect, std::to_string(p.perfect)});
    rows.push_back({k.scoredStake, num(p.scoredStake)});
    rows.push_back({k.chosenValue, num(p.chosenValue)});
    rows.push_back({k.bestValue, num(p.bestValue)});
    rows.push_back({k.hinted, std::to_string(p.hinted)});
}

}  // namespace

PlayScore::Period PlayScore::today() { return read(kDay); }
PlayScore::Period PlayScore::allTime() { return read(kHistory); }

void PlayScore::record(bool newDay, int bet, int win, bool valued, bool perfect, double chosenValue, double bestValue,
                       bool hinted) {
    Period day = newDay ? Period() : today();
    add(day, bet, win, valued, perfect, chosenValue, bestValue, hinted);
    write(kDay, day);
    Period all = allTime();
    add(all, bet, win, valued, perfect, chosenValue, bestValue, hinted);
    write(kHistory, all);
}

void PlayScore::clearToday() { write(kDay, Period()); }

std::vector<std::pair<std::string, std::string>> PlayScore::dumpAll() {
    std::vector<std::pair<std::string, std::string>> rows;
    dump(kDay, today(), rows);
    dump(kHistory, allTime(), rows);
    return rows;
}
