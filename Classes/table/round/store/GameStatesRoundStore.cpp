/*
 * Carries the round's counters, unlock flags, saved texts and hand counts to and from the
 * GameStates pointer given to the constructor. The accessors check that pointer first: with a null
 * state a read gives a neutral value and a write is dropped silently. Texts pass through unparsed
 * in both directions, so their format is a matter for the caller. The two time functions do
 * without the pointer and work even when there is no state.
 */
#include "Classes/table/round/store/GameStatesRoundStore.h"

#include "Classes/persistence/DateTime.h"
#include "Classes/persistence/GameStates.h"
#include "engine/base/Clock.h"

// A counter with no case leaves the switch and reads as 0, as does a null state, so the caller
// can't tell either from a stored 0. A new RoundCounter needs a case here and in set().
int GameStatesRoundStore::get(RoundCounter counter) {
    if (!m_states) return 0;
    switch (counter) {
    case RoundCounter::Money: return m_states->getMoney();
    case RoundCounter::Exp: return m_states->getEXP();
    case RoundCounter::Level: return m_states->getLevel();
    case RoundCounter::HighScore: return m_states->getHighScore();
    case RoundCounter::PlayNumberDay: return m_states->getPlayNumberDay();
    case RoundCounter::WinCoinDay: return m_states->getWinCoinDay();
    case RoundCounter::RoyalFlushDay: return m_states->getRoyalFlushDay();
    case RoundCounter::PlayNumberHistroy: return m_states->getPlayNumberHistroy();
    case RoundCounter::WinCoinHistroy: return m_states->getWinCoinHistroy();
    case RoundCounter::RoyalFlushHistroy: return m_states->getRoyalFlushHistroy();
    }
    return 0;
}

// Replaces the value and adds nothing: to pay a win of 5 onto Money 100, the caller reads 100
// through get() and passes 105. A counter with no case is ignored.
void GameStatesRoundStore::set(RoundCounter counter, int v) {
    if (!m_states) return;
    switch (counter) {
    case RoundCounter::Money: m_states->setMoney(v); break;
    case RoundCounter::Exp: m_states->setEXP(v); break;
    case RoundCounter::Level: m_states->setLevel(v); break;
    case RoundCounter::HighScore: m_states->setHighScore(v); break;
    case RoundCounter::PlayNumberDay: m_states->setPlayNumberDay(v); break;
    case RoundCounter::WinCoinDay: m_states->setWinCoinDay(v); break;
    case RoundCounter::RoyalFlushDay: m_states->setRoyalFlushDay(v); break;
    case RoundCounter::PlayNumberHistroy: m_states->setPlayNumberHistroy(v); break;
    case RoundCounter::WinCoinHistroy: m_states->setWinCoinHistroy(v); break;
    case RoundCounter::RoyalFlushHistroy: m_states->setRoyalFlushHistroy(v); break;
    }
}

long GameStatesRoundStore::lastRecordTime() { return m_states ? m_states->getLastRecordTime() : 0; }
void GameStatesRoundStore::setLastRecordTime(long s) {
    if (m_states) m_states->setLastRecordTime(s);
}
// The && stops at a null state, so every index then reads as locked.
bool GameStatesRoundStore::unlocked(int index) { return m_states && m_states->getUnlockIndex(index); }
void GameStatesRoundStore::setUnlocked(int index, bool flag) {
    if (m_states) m_states->setUnlockIndex(index, flag);
}
std::string GameStatesRoundStore::snapshot(int variant) { return m_states ? m_states->getRoundStates(variant) : ""; }
void GameStatesRoundStore::setSnapshot(int variant, const std::string& text) {
    if (m_states) m_states->setRoundStates(variant, text);
}
std::string GameStatesRoundStore::recallHands() { return m_states ? m_states->getRecallHands() : ""; }
void GameStatesRoundStore::setRecallHands(const std::string& text) {
    if (m_states) m_states->setRecallHands(text);
}
std::string GameStatesRoundStore::recallDraw(int variant) { return m_states ? m_states->getRecallDraw(variant) : ""; }
void GameStatesRoundStore::setRecallDraw(int variant, const std::string& text) {
    if (m_states) m_states->setRecallDraw(variant, text);
}
// Falls back to 1 where the other numbers fall back to 0, so a caller without a state still gets
// one hand to play.
int GameStatesRoundStore::handsPerRound(int variant) { return m_states ? m_states->getHandsPerRound(variant) : 1; }
void GameStatesRoundStore::setHandsPerRound(int variant, int hands) {
    if (m_states) m_states->setHandsPerRound(variant, hands);
}
std::string GameStatesRoundStore::extraHands(int variant) { return m_states ? m_states->getExtraHands(variant) : ""; }
void GameStatesRoundStore::setExtraHands(int variant, const std::string& text) {
    if (m_states) m_states->setExtraHands(variant, text);
}
long GameStatesRoundStore::now() { return long(kv::Clock::now()); }
// The earlier moment goes first; the day rule itself belongs to DateTime.
bool GameStatesRoundStore::isNewDay(long last, long now) {
    return DateTime::isNewCalendarDay(DateTime(last), DateTime(now));
}
