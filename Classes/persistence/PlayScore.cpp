/*
 * Keeps two sets of running totals in the state document, one for the current day and one for the
 * whole career, and holds nothing in memory between calls. Recording a round loads a period
 * through StateKeys, adds the round to it and writes the whole period back, first for the day and
 * then for the career. Both periods go through the same load, add and store helpers and differ
 * only in the key table passed in.
 */
#include "Classes/persistence/PlayScore.h"

#include <cstdio>

#include "Classes/persistence/StateKeys.h"

namespace {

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
    const char* scoredCasino;
    const char* hinted;
};

// Filled by position, so these strings must stay in the order of the fields of Keys. The "valued"
// names belong to the scored fields.
const Keys kDay = {"score_day_rounds",       "score_day_staked",     "score_day_paid",
                   "score_day_valued",       "score_day_perfect",    "score_day_valued_stake",
                   "score_day_chosen_value", "score_day_best_value", "score_day_valued_casino",
                   "score_day_hinted"};
const Keys kHistory = {"score_history_rounds",       "score_history_staked",     "score_history_paid",
                       "score_history_valued",       "score_history_perfect",    "score_history_valued_stake",
                       "score_history_chosen_value", "score_history_best_value", "score_history_valued_casino",
                       "score_history_hinted"};

PlayScore::Period read(const Keys& k) {
    PlayScore::Period p;
    p.rounds = StateKeys::getInt(k.rounds);
    // Coin totals can outgrow an int over a long career: kept as whole numbers in a double.
    p.staked = StateKeys::getTotal(k.staked);
    p.paid = StateKeys::getTotal(k.paid);
    p.scored = StateKeys::getInt(k.scored);
    p.perfect = StateKeys::getInt(k.perfect);
    p.scoredStake = StateKeys::getNumber(k.scoredStake);
    p.chosenValue = StateKeys::getNumber(k.chosenValue);
    p.bestValue = StateKeys::getNumber(k.bestValue);
    p.scoredCasino = StateKeys::getInt(k.scoredCasino);
    p.hinted = StateKeys::getInt(k.hinted);
    return p;
}

void write(const Keys& k, const PlayScore::Period& p) {
    StateKeys::setInt(k.rounds, p.rounds);
    StateKeys::setTotal(k.staked, p.staked);
    StateKeys::setTotal(k.paid, p.paid);
    StateKeys::setInt(k.scored, p.scored);
    StateKeys::setInt(k.perfect, p.perfect);
    StateKeys::setNumber(k.scoredStake, p.scoredStake);
    StateKeys::setNumber(k.chosenValue, p.chosenValue);
    StateKeys::setNumber(k.bestValue, p.bestValue);
    StateKeys::setInt(k.scoredCasino, p.scoredCasino);
    StateKeys::setInt(k.hinted, p.hinted);
}

void add(PlayScore::Period& p, int bet, int win, bool valued, bool perfect, double chosen, double best, DrawRule draw,
         bool hinted) {
    ++p.rounds;
    p.staked += bet;
    p.paid += win;
    if (hinted) ++p.hinted;
    // A hinted or unvalued round stops here. A hinted bet of 5 that pays 10 adds 1 to rounds, 5 to
    // staked, 10 to paid and 1 to hinted, and leaves the skill measures alone.
    if (!valued || hinted) return;
    ++p.scored;
    if (perfect) ++p.perfect;
    // Kept apart from staked because chosenReturn and bestReturn divide by the stakes of valued
    // rounds only.
    p.scoredStake += bet;
    p.chosenValue += chosen;
    p.bestValue += best;
    if (draw == DrawRule::Casino) ++p.scoredCasino;
}

}  // namespace

PlayScore::Period PlayScore::today() { return read(kDay); }
PlayScore::Period PlayScore::allTime() { return read(kHistory); }

void PlayScore::record(bool newDay, int bet, int win, bool valued, bool perfect, double chosenValue, double bestValue,
                       DrawRule draw, bool hinted) {
    // A new day starts from zeroed counters, and the write below replaces all ten stored values,
    // so nothing of the previous day survives.
    Period day = newDay ? Period() : today();
    add(day, bet, win, valued, perfect, chosenValue, bestValue, draw, hinted);
    write(kDay, day);
    Period all = allTime();
    add(all, bet, win, valued, perfect, chosenValue, bestValue, draw, hinted);
    write(kHistory, all);
}

void PlayScore::clearToday() { write(kDay, Period()); }
