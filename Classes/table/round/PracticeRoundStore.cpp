#include "Classes/table/round/PracticeRoundStore.h"

int PracticeRoundStore::get(RoundCounter counter) {
    if (counter == RoundCounter::Money) return m_credits;
    // The level stays where it is: experience from nothing never reaches the next threshold.
    auto it = m_counters.find(counter);
    return it == m_counters.end() ? (counter == RoundCounter::Level ? 1 : 0) : it->second;
}

void PracticeRoundStore::set(RoundCounter counter, int value) {
    // The balance on show never moves: a practice round stakes and wins nothing real.
    if (counter == RoundCounter::Money) return;
    m_counters[counter] = value;
}
