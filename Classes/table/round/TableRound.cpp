#include "Classes/table/round/TableRound.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "Classes/cards/rules/CardText.h"
#include "Classes/cards/rules/PresetHand.h"
#include "Classes/cards/rules/RandomSource.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/round/BetLadder.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/RoundSnapshot.h"
#include "Classes/table/round/RoundStore.h"

namespace {

int clampInt(long long v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v); }

}  // namespace

const char* roundRefusalName(RoundRefusal r) {
    switch (r) {
    case RoundRefusal::None: return "none";
    case RoundRefusal::WrongPhase: return "wrong phase";
    case RoundRefusal::Dealing: return "dealing";
    case RoundRefusal::Credits: return "credits";
    case RoundRefusal::CreditsFull: return "credits full";
    case RoundRefusal::NoStep: return "no step";
    case RoundRefusal::NoCard: return "no card";
    case RoundRefusal::Unknown: return "unknown variant";
    case RoundRefusal::Hands: return "hands count";
    }
    return "?";
}

std::string RoundCard::text() const {
    const CardText t{value.suit, value.number, show, hold, deal, wild, index};
    return t.toString();
}

TableRound::TableRound(int variant, RoundStore& store, Setup setup)
    : gameLevel(variant), m_rules(&VariantRules::forIdOrFirst(variant)), m_known(VariantRules::isKnown(variant)),
      m_store(store), m_setup(std::move(setup)) {
    if (m_setup.maxBet <= 0) m_setup.maxBet = m_rules->maxBet;
    for (int i = 0; i < 52; ++i) {
        RoundCard& c = m_cards[size_t(i)];
        c.value = CardValue::fromDeckIndex(i);
        c.index = i;
        c.wild = m_rules->wild;
        m_order.push_back(i);
    }
    if (m_known && isHandCount(m_store.handsPerRound(variant))) m_handCount = m_store.handsPerRound(variant);
    m_hands.resize(size_t(m_handCount));
    curBet = m_rules->minBet;
}

constexpr int TableRound::kHandCounts[6];

bool TableRound::isHandCount(int n) {
    return std::find(std::begin(kHandCounts), std::end(kHandCounts), n) != std::end(kHandCounts);
}

bool TableRound::handsChangeAllowed() const {
    return m_known && roundState == RoundState::Betting && !isDealing && !isBetPlaced;
}

RoundRefusal TableRound::setHands(int hands) {
    if (!m_known) return RoundRefusal::Unknown;
    if (isDealing) return RoundRefusal::Dealing;
    // The stake on the table was taken for the hands it was placed with.
    if (roundState != RoundState::Betting || isBetPlaced) return RoundRefusal::WrongPhase;
    if (!isHandCount(hands)) return RoundRefusal::Hands;
    if (hands == m_handCount) {
        save();
        return RoundRefusal::None;
    }
    m_handCount = hands;
    m_hands.resize(size_t(hands));
    for (size_t k = 1; k < m_hands.size(); ++k) m_hands[k].cards.fill(-1);
    m_store.setHandsPerRound(gameLevel, hands);
    save();
    return RoundRefusal::None;
}

std::array<int, 5> TableRound::handCards(int hand) const {
    if (hand < 1 || hand > int(m_hands.size())) return {{-1, -1, -1, -1, -1}};
    return m_hands[size_t(hand - 1)].cards;
}

int TableRound::handCode(int hand) const {
    const std::array<int, 5> cards = handCards(hand);
    Hand h;
    for (int k = 0; k < 5; ++k) {
        if (cards[size_t(k)] < 0) return 0;
        h[size_t(k)] = m_cards[size_t(cards[size_t(k)])].value;
    }
    return m_rules->award(h);
}

int TableRound::handWin(int hand) const {
    const int code = handCode(hand);
    return code > 0 ? m_rules->settle(code, curBet, m_setup.maxBet).win : 0;
}

std::string TableRound::extraText() const {
    if (m_handCount <= 1 || m_hands.size() < 2 || m_hands[1].cards[0] < 0) return "";
    std::string out;
    out.reserve(size_t(m_handCount) * 16);
    out += std::to_string(m_handCount);
    out += ':';
    for (size_t k = 1; k < m_hands.size(); ++k) {
        if (k > 1) out += '/';
        for (int i = 0; i < 5; ++i) {
            if (i) out += ',';
            out += std::to_string(m_hands[k].cards[size_t(i)]);
        }
    }
    return out;
}

bool TableRound::takeExtraHands(const std::string& text) {
    // "N:" then N-1 hands of five card indices; each hand keeps the main hand's held cards in
    // their slots and holds five different cards.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || std::atoi(text.c_str()) != m_handCount) return false;
    if (m_hands.empty() || m_handCount < 1) return false;
    std::vector<RoundHand> hands(m_hands.begin(), m_hands.begin() + 1);
    hands.resize(static_cast<size_t>(m_handCount));
    size_t at = colon + 1;
    for (size_t k = 1; k < hands.size(); ++k) {
        std::array<bool, 52> seen{};
        for (int i = 0; i < 5; ++i) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
            int v = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9' && v < 100) v = v * 10 + (text[at++] - '0');
            if (v >= 52 || seen[size_t(v)]) return false;
            seen[size_t(v)] = true;
            const int main = m_hands.front().cards[size_t(i)];
            if (main >= 0 && m_cards[size_t(main)].hold && v != main) return false;
            hands[k].cards[size_t(i)] = v;
            const char want = i < 4 ? ',' : (k + 1 < hands.size() ? '/' : '\0');
            if (want == '\0') {
                if (at != text.size()) return false;
            } else {
                if (at >= text.size() || text[at] != want) return false;
                ++at;
            }
        }
    }
    m_hands.swap(hands);
    return true;
}

void TableRound::drawExtraHands(const std::array<bool, 52>& dealt) {
    const RoundHand& main = m_hands.front();
    std::array<bool, 52> held{};
    for (int c : main.cards)
        if (c >= 0 && m_cards[size_t(c)].hold) held[size_t(c)] = true;
    std::vector<int> allowed;
    for (int i = 0; i < 52; ++i)
        if (m_setup.casinoDraw ? !dealt[size_t(i)] && !held[size_t(i)] : !held[size_t(i)]) allowed.push_back(i);
    std::vector<int> pool;
    for (size_t k = 1; k < m_hands.size(); ++k) {
        // Each hand draws without replacement from its own copy of the allowed cards.
        pool = allowed;
        int left = int(pool.size());
        for (int i = 0; i < 5; ++i) {
            const int c = main.cards[size_t(i)];
            if (c >= 0 && held[size_t(c)]) {
                m_hands[k].cards[size_t(i)] = c;
                continue;
            }
            if (left <= 0) {
                m_hands[k].cards[size_t(i)] = -1;
                continue;
            }
            const int r = RandomSource::getRandomNumber(0, left);
            m_hands[k].cards[size_t(i)] = pool[size_t(r)];
            pool[size_t(r)] = pool[size_t(--left)];
        }
    }
}

// Reading

int TableRound::credits() const { return m_store.get(RoundCounter::Money); }

int TableRound::reserved(int i) const {
    return i == 1 ? reserved1 : i == 2 ? reserved2 : i == 3 ? reserved3 : reserved4;
}

int TableRound::slotCard(int slot) const {
    if (slot < 1 || slot > 5) return -1;
    return m_hands.front().cards[size_t(slot - 1)];
}

bool TableRound::slotHeld(int slot) const {
    const int c = slotCard(slot);
    return c >= 0 && m_cards[size_t(c)].hold;
}

int TableRound::holdMask() const {
    int mask = 0;
    for (int k = 1; k <= 5; ++k)
        if (slotHeld(k)) mask |= 1 << (k - 1);
    return mask;
}

bool TableRound::handValues(Hand& out) const {
    for (int k = 0; k < 5; ++k) {
        const int c = m_hands.front().cards[size_t(k)];
        if (c < 0) return false;
        out[size_t(k)] = m_cards[size_t(c)].value;
    }
    return true;
}

namespace {

// Writes `v` in decimal at `p`; returns the end.
char* putInt(char* p, int v) {
    char buf[12];
    int n = 0;
    unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    do buf[n++] = char('0' + u % 10);
    while ((u /= 10) != 0);
    if (v < 0) *p++ = '-';
    while (n > 0) *p++ = buf[--n];
    return p;
}

// Writes a card text "suit_number_show_hold_deal_wild_index" at `p`; returns the end.
char* putCard(char* p, const RoundCard& c) {
    p = putInt(p, c.value.suit);
    *p++ = '_';
    p = putInt(p, c.value.number);
    for (bool flag : {c.show, c.hold, c.deal, c.wild}) {
        *p++ = '_';
        *p++ = flag ? '1' : '0';
    }
    *p++ = '_';
    return putInt(p, c.index);
}

}  // namespace

std::string TableRound::toText() const {
    // The text of RoundSnapshot::toText, written straight from the round: it is built after
    // every verb. A card text is at most 17 characters and a number 11.
    char buf[57 * 18 + 12 * 12 + 8];
    char* p = buf;
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (i) *p++ = ',';
        p = putCard(p, m_cards[size_t(m_order[i])]);
    }
    *p++ = ';';
    for (int c : m_hands.front().cards) {
        if (c >= 0) p = putCard(p, m_cards[size_t(c)]);
        *p++ = ';';
    }
    for (int v : {curBet, curWin, int(roundState), int(isDealing), int(isPreparedDeal), reserved1, reserved3, reserved2,
                  reserved4, int(isBetPlaced), int(isAutoHoldArmed), int(isHoldTouched)}) {
        p = putInt(p, v);
        *p++ = ';';
    }
    return std::string(buf, size_t(p - buf));
}

RoundSnapshot TableRound::snapshot() const {
    RoundSnapshot s;
    for (int index : m_order) s.deck.push_back(m_cards[size_t(index)].text());
    for (int k = 0; k < 5; ++k) {
        const int c = m_hands.front().cards[size_t(k)];
        if (c >= 0) s.slots[k].push_back(m_cards[size_t(c)].text());
    }
    s.curBet = curBet;
    s.curWin = curWin;
    s.roundState = int(roundState);
    s.isDealing = isDealing;
    s.isPreparedDeal = isPreparedDeal;
    s.reserved1 = reserved1;
    s.reserved3 = reserved3;
    s.reserved2 = reserved2;
    s.reserved4 = reserved4;
    s.isBetPlaced = isBetPlaced;
    s.isAutoHoldArmed = isAutoHoldArmed;
    s.isHoldTouched = isHoldTouched;
    return s;
}

std::string TableRound::storedText() const {
    if (roundState == RoundState::Drawn && isSettled && !isDealing) {
        // Paid, counted and waiting only to be shown: stored as the Betting round it becomes (the
        // stake flag stays, in case Deal already took the next stake in the pause).
        TableRound copy = *this;
        copy.roundState = RoundState::Betting;
        return copy.toText();
    }
    return toText();
}

int TableRound::maxWinAt(int bet) const {
    int best = 0;
    for (int code = 1; code <= m_rules->highestCode(); ++code)
        best = std::max(best, m_rules->settle(code, bet, m_setup.maxBet).win);
    return best;
}

bool TableRound::betOneAllowed() const {
    if (!m_known || roundState != RoundState::Betting || isDealing) return false;
    const BetLadder ladder = BetLadder::forVariant(gameLevel, m_setup.maxBet);
    if (m_handCount == 1) return ladder.betOneEnabled(credits(), curBet, isBetPlaced);
    // The ladder's tests with every coin amount taken once per hand.
    const long long c = credits();
    if (c < stakeOf(ladder.gate())) return false;
    if (!isBetPlaced || ladder.wraps(curBet)) return true;
    return c >= stakeOf(ladder.stepCost(curBet));
}

bool TableRound::betMaxAllowed() const {
    if (!m_known || roundState != RoundState::Betting || isDealing) return false;
    const BetLadder ladder = BetLadder::forVariant(gameLevel, m_setup.maxBet);
    if (m_handCount == 1) return ladder.betMaxEnabled(credits(), curBet, isBetPlaced);
    const long long c = credits();
    return isBetPlaced ? c >= stakeOf(ladder.top() - curBet) : c >= stakeOf(ladder.top());
}

bool TableRound::dealAllowed() const {
    if (!m_known) return false;
    return !(isDealing || (roundState == RoundState::Betting && !isBetPlaced && credits() < stakeOf(curBet)));
}

int TableRound::betStepTarget(int direction) const {
    const BetLadder ladder = BetLadder::forVariant(gameLevel, m_setup.maxBet);
    const auto& rungs = ladder.rungs();
    int at = 0;
    for (int i = 0; i < 5; ++i)
        if (rungs[size_t(i)] == curBet) at = i;
    const int to = at + (direction > 0 ? 1 : -1);
    return to < 0 || to > 4 ? -1 : rungs[size_t(to)];
}

// Betting

RoundRefusal TableRound::betOne() {
    if (const RoundRefusal why = bettingRefusal(); why != RoundRefusal::None) return why;
    const BetLadder ladder = BetLadder::forVariant(gameLevel, m_setup.maxBet);
    const int c = credits();
    int bet = curBet;
    long long after = c;
    // Every coin amount is per hand: the stake moves by it once for each hand.
    if (!isBetPlaced) {
        // A new stake starts the ladder over.
        if (c < stakeOf(ladder.bottom())) return RoundRefusal::Credits;
        bet = ladder.bottom();
        after = c - stakeOf(bet);
    } else if (ladder.wraps(curBet)) {
        if (c < stakeOf(ladder.gate())) return RoundRefusal::Credits;
        bet = ladder.bottom();
        after = static_cast<long long>(c) + stakeOf(curBet) - stakeOf(bet);
    } else {
        const long long cost = stakeOf(ladder.stepCost(curBet));
        if (c < cost || c < stakeOf(ladder.gate())) return RoundRefusal::Credits;
        bet = ladder.nextRung(curBet);
        after = static_cast<long long>(c) - cost;
    }
    return placeBet(bet, after, m_rules->freshReservedOnEveryBet);
}

RoundRefusal TableRound::betMax() {
    if (const RoundRefusal why = bettingRefusal(); why != RoundRefusal::None) return why;
    const int maxBet = m_setup.maxBet;
    const int c = credits();
    long long after;
    if (!isBetPlaced) {
        if (c < stakeOf(maxBet)) return RoundRefusal::Credits;
        after = static_cast<long long>(c) - stakeOf(maxBet);
    } else {
        if (static_cast<long long>(c) < stakeOf(maxBet) - stakeOf(curBet)) return RoundRefusal::Credits;
        after = static_cast<long long>(c) + stakeOf(curBet) - stakeOf(maxBet);
    }
    return placeBet(maxBet, after, false);
}

RoundRefusal TableRound::betStep(int direction) {
    if (const RoundRefusal why = bettingRefusal(); why != RoundRefusal::None) return why;
    const int target = betStepTarget(direction);
    if (target < 0) return RoundRefusal::NoStep;
    const BetLadder ladder = BetLadder::forVariant(gameLevel, m_setup.maxBet);
    const int c = credits();
    // A placed stake only moves by the difference (coins come back on the way down).
    const long long cost = isBetPlaced ? stakeOf(target) - stakeOf(curBet) : stakeOf(target);
    if (cost > 0 && (c < cost || c < stakeOf(ladder.gate()))) return RoundRefusal::Credits;
    return placeBet(target, c - cost, m_rules->freshReservedOnEveryBet);
}

RoundRefusal TableRound::bettingRefusal() const {
    if (!m_known) return RoundRefusal::Unknown;
    if (isDealing) return RoundRefusal::Dealing;
    if (roundState != RoundState::Betting) return RoundRefusal::WrongPhase;
    return RoundRefusal::None;
}

RoundRefusal TableRound::placeBet(int bet, long long creditsAfter, bool freshReserved) {
    if (creditsAfter > INT_MAX) return RoundRefusal::CreditsFull;
    // A new stake (and, on some tables, every bet change) clears the third and fourth reserved values.
    if (!isBetPlaced || freshReserved) reserved3 = reserved4 = 0;
    m_store.set(RoundCounter::Money, int(creditsAfter));
    curBet = bet;
    isBetPlaced = true;
    curWin = 0;
    save();
    return RoundRefusal::None;
}

RoundRefusal TableRound::dealCards() {
    chooseCards();
    if (!isBetPlaced) {
        takeStake();
        curWin = 0;
    }
    save();
    return RoundRefusal::None;
}

void TableRound::takeStake() {
    m_store.set(RoundCounter::Money, int(credits() - stakeOf(curBet)));
    isBetPlaced = true;
    reserved3 = reserved4 = 0;
}

// Deal and draw

RoundRefusal TableRound::deal() {
    if (!m_known) return RoundRefusal::Unknown;
    if (isDealing) return RoundRefusal::Dealing;
    const int c = credits();
    if (roundState == RoundState::Dealt) return draw();
    if (roundState == RoundState::Drawn) {
        // The pause before the presentation: only the next round's stake can be taken. The round's
        // win stays on show: the presentation still reads it.
        if (c < stakeOf(curBet)) return RoundRefusal::Credits;
        if (isBetPlaced) return RoundRefusal::WrongPhase;
        takeStake();
        save();
        return RoundRefusal::None;
    }
    // A stake that the credits cannot cover is refused before any card moves.
    if (!isBetPlaced && c < stakeOf(curBet)) return RoundRefusal::Credits;
    if (static_cast<long long>(c) - (isBetPlaced ? 0 : stakeOf(curBet)) + stakeOf(maxWinAt(curBet)) > INT_MAX)
        return RoundRefusal::CreditsFull;

    clearTable();
    shuffle();
    isDealing = true;
    roundState = RoundState::Dealt;
    // The prepared set is made at every deal (the deal only uses it in the prepared-deal mode).
    std::vector<CardValue> values;
    for (int index : m_order) values.push_back(m_cards[size_t(index)].value);
    const std::vector<int> positions =
        m_rules->wild ? PresetHand::makePresetHandWild(values, 6) : PresetHand::makePresetHand(values, 9);
    m_prepared.clear();
    for (int p : positions) m_prepared.push_back(m_order[size_t(p)]);
    m_dealtThisRound.fill(false);
    return dealCards();
}

RoundRefusal TableRound::draw() {
    if (!m_known) return RoundRefusal::Unknown;
    if (isDealing) return RoundRefusal::Dealing;
    if (roundState != RoundState::Dealt) return RoundRefusal::WrongPhase;
    const int c = credits();
    if (!isBetPlaced && c < stakeOf(curBet)) {
        // A hand without its stake (a damaged save) that the credits cannot stake either is given
        // up: its unheld cards go back and the table is betting again. No coin moves.
        roundState = RoundState::Betting;
        for (int& slot : m_hands.front().cards) {
            if (slot >= 0 && !m_cards[size_t(slot)].hold) {
                m_cards[size_t(slot)].show = m_cards[size_t(slot)].deal = false;
                slot = -1;
            }
        }
        save();
        return RoundRefusal::Credits;
    }
    // The record of the hand keeps the dealt cards and the holds the draw was made with.
    Hand dealt;
    if (handValues(dealt)) {
        std::vector<std::string> texts;
        std::string held;
        for (int k = 0; k < 5; ++k) {
            texts.push_back(HandRecall::cardText(dealt[size_t(k)].number, dealt[size_t(k)].suit));
            held += slotHeld(k + 1) ? '1' : '0';
        }
        m_store.setRecallDraw(gameLevel, HandRecall::drawText(texts, held, drawRule()));
    }
    roundState = RoundState::Drawn;
    // The extra hands draw with the allowed cards as the main hand sees them now.
    const std::array<bool, 52> dealtBefore = m_dealtThisRound;
    if (m_handCount > 1) drawExtraHands(dealtBefore);
    // The unheld cards go back to the stock; every card of the stock loses its flags.
    for (int& slot : m_hands.front().cards) {
        if (slot < 0) continue;
        RoundCard& card = m_cards[size_t(slot)];
        if (card.deal && card.show && !card.hold) slot = -1;
    }
    std::array<bool, 52> inHand{};
    for (int slot : m_hands.front().cards)
        if (slot >= 0) inHand[size_t(slot)] = true;
    for (RoundCard& card : m_cards)
        if (!inHand[size_t(card.index)]) card.show = card.deal = card.hold = false;
    isDealing = true;
    isHoldTouched = false;
    return dealCards();
}

bool TableRound::drawable(int index) const {
    // The round's earlier cards only count at the draw.
    return mayBeDealt(drawRule(), m_cards[size_t(index)].deal,
                      roundState == RoundState::Drawn && m_dealtThisRound[size_t(index)]);
}

int TableRound::pickCard() {
    // Random places of a list until one holds a card the draw allows, as the deal always did;
    // the list is checked for such a card first so that the search ends.
    auto randomFree = [this](const std::vector<int>& cards) -> int {
        if (std::none_of(cards.begin(), cards.end(), [this](int i) { return drawable(i); })) return -1;
        for (;;) {
            const int r = RandomSource::getRandomNumber(0, int(cards.size()));
            const int index = cards[size_t(r)];
            if (drawable(index)) return index;
        }
    };
    const bool usePrepared = isPreparedDeal && !(roundState == RoundState::Dealt && m_prepared.empty());
    if (!usePrepared || roundState == RoundState::Drawn) return randomFree(m_order);
    if (roundState != RoundState::Dealt) return -1;
    // A prepared set that cannot supply a card gives way to the ordinary deal.
    const int prepared = randomFree(m_prepared);
    return prepared >= 0 ? prepared : randomFree(m_order);
}

void TableRound::chooseCards() {
    for (int& slot : m_hands.front().cards) {
        if (slot >= 0 && m_cards[size_t(slot)].hold) continue;
        const int index = pickCard();
        if (index < 0) continue;
        if (slot >= 0) m_cards[size_t(slot)].show = m_cards[size_t(slot)].deal = false;
        RoundCard& card = m_cards[size_t(index)];
        // Dealt but not shown: later picks pass it over until the animation turns it over.
        card.deal = true;
        card.show = false;
        card.hold = false;
        m_dealtThisRound[size_t(index)] = true;
        slot = index;
    }
}

void TableRound::clearTable() {
    for (RoundCard& card : m_cards) card.show = card.deal = card.hold = false;
    for (RoundHand& h : m_hands) h.cards.fill(-1);
}

void TableRound::shuffle() {
    // Repeatedly moves a random remaining card to a new pile.
    std::vector<int> pile;
    pile.reserve(m_order.size());
    while (!m_order.empty()) {
        const int r = RandomSource::getRandomNumber(0, int(m_order.size()));
        pile.push_back(m_order[size_t(r)]);
        m_order.erase(m_order.begin() + r);
    }
    m_order.swap(pile);
}

bool TableRound::replaceChosen(int slot, CardValue value) {
    const int old = slotCard(slot);
    if (!isDealing || old < 0 || m_cards[size_t(old)].show) return false;
    const int index = value.deckIndex();
    if (index < 0 || index >= 52) return false;
    if (index == old) return true;
    if (m_cards[size_t(index)].deal) {
        // Chosen for another slot and not turned over yet: the two slots trade their cards.
        for (int& other : m_hands.front().cards) {
            if (other != index || m_cards[size_t(index)].show) continue;
            other = old;
            m_hands.front().cards[size_t(slot - 1)] = index;
            save();
            return true;
        }
        return false;
    }
    m_cards[size_t(old)].deal = false;
    m_dealtThisRound[size_t(old)] = false;  // it never showed: not a card of this round
    m_cards[size_t(index)].deal = true;
    m_cards[size_t(index)].show = m_cards[size_t(index)].hold = false;
    m_dealtThisRound[size_t(index)] = true;
    m_hands.front().cards[size_t(slot - 1)] = index;
    save();
    return true;
}

RoundRefusal TableRound::turnOver(int slot) {
    if (!isDealing) return RoundRefusal::WrongPhase;
    const int c = slotCard(slot);
    if (c < 0 || m_cards[size_t(c)].show) return RoundRefusal::NoCard;
    m_cards[size_t(c)].show = true;
    m_cards[size_t(c)].deal = true;
    // Only the picture moved: the saved round takes the face-up flag with the next change (as the
    // table always stored it), which keeps the animation from writing the store every card.
    return RoundRefusal::None;
}

RoundRefusal TableRound::finishDeal() {
    if (!isDealing) return RoundRefusal::WrongPhase;
    for (int c : m_hands.front().cards)
        if (c >= 0) m_cards[size_t(c)].show = m_cards[size_t(c)].deal = true;
    isDealing = false;
    save();
    return RoundRefusal::None;
}

// Holds

RoundRefusal TableRound::hold(int slot) {
    if (roundState != RoundState::Dealt) return RoundRefusal::WrongPhase;
    if (slot < 1 || slot > 5) return RoundRefusal::NoCard;
    // A slot still waiting for its card in the deal animation cannot be held.
    const int c = slotCard(slot);
    if (c >= 0 && m_cards[size_t(c)].show) m_cards[size_t(c)].hold = !m_cards[size_t(c)].hold;
    isHoldTouched = true;
    save();
    return RoundRefusal::None;
}

RoundRefusal TableRound::setHolds(int mask) {
    if (roundState != RoundState::Dealt) return RoundRefusal::WrongPhase;
    for (int k = 1; k <= 5; ++k) {
        const int c = slotCard(k);
        if (c >= 0 && m_cards[size_t(c)].show) m_cards[size_t(c)].hold = (mask >> (k - 1)) & 1;
    }
    isAutoHoldArmed = false;
    save();
    return RoundRefusal::None;
}

RoundRefusal TableRound::autoHold() {
    if (roundState != RoundState::Dealt) return RoundRefusal::WrongPhase;
    if (isDealing) return RoundRefusal::Dealing;
    int mask = holdMask();
    Hand h;
    if (m_known && handValues(h))
        for (int slot : m_rules->holdAdvice(h)) mask |= 1 << slot;
    return setHolds(mask);
}

// Settlement

RoundRefusal TableRound::settle(RoundSettlement* out) {
    if (isDealing) return RoundRefusal::Dealing;
    if (roundState != RoundState::Drawn || isSettled) return RoundRefusal::WrongPhase;
    RoundSettlement result;
    Hand h;
    const bool complete = handValues(h);
    result.code = complete ? m_rules->award(h) : 0;
    const Payout pay = m_rules->settle(result.code, curBet, m_setup.maxBet);
    // Every extra hand is paid on its own at the bet per hand; the round's win is the sum.
    long long total = pay.win;
    int royals = result.code == 1 ? 1 : 0;
    bool jackpot = pay.jackpot, royal = pay.royal;
    for (int k = 2; k <= m_handCount; ++k) {
        const int code = handCode(k);
        if (code <= 0) continue;
        const Payout p = m_rules->settle(code, curBet, m_setup.maxBet);
        total += p.win;
        royals += code == 1 ? 1 : 0;
        jackpot = jackpot || p.jackpot;
        royal = royal || p.royal;
    }
    curWin = clampInt(total);
    result.win = curWin;
    result.caption = pay.caption;
    result.jackpot = jackpot;
    result.royal = royal;
    const long now = m_store.now();
    const long lastRecord = m_store.lastRecordTime();
    const bool newDay = m_store.isNewDay(lastRecord, now);
    result.newDay = newDay;
    auto add = [this](RoundCounter which, long long by) { m_store.set(which, clampInt(m_store.get(which) + by)); };

    if (m_known) {
        if (royals > 0) {
            if (newDay)
                m_store.set(RoundCounter::RoyalFlushDay, royals);
            else
                add(RoundCounter::RoyalFlushDay, royals);
            add(RoundCounter::RoyalFlushHistroy, royals);
        }
        add(RoundCounter::Money, curWin);
        add(RoundCounter::Exp, stakeOf(curBet));

        updateStatisticsValue(newDay, now);
        judgeIntoNextLevel(&result);

        // The record of the hand.
        if (complete) {
            HandRecall::Record r;
            r.variant = gameLevel;
            r.bet = curBet;  // per hand; the credits before and after tell the whole stake
            for (const CardValue& v : h) r.final.push_back(HandRecall::cardText(v.number, v.suit));
            for (int k = 2; k <= m_handCount; ++k) {
                std::string cards;
                for (int c : handCards(k)) {
                    const CardValue& v = m_cards[size_t(std::max(c, 0))].value;
                    cards += HandRecall::cardText(v.number, v.suit);
                }
                r.extra.push_back(cards);
            }
            // A round restored from an older save has no draw on record: its final cards stand in.
            if (!HandRecall::parseDraw(m_store.recallDraw(gameLevel), r.dealt, r.held, &r.draw)) {
                r.dealt = r.final;
                r.held = "00000";
            }
            const PaytableRow* row = m_rules->row(result.code);
            r.hand = row ? row->hand : "No win";
            r.win = curWin;
            r.creditsAfter = credits();
            r.creditsBefore = int(r.creditsAfter - static_cast<long long>(curWin) + stakeOf(curBet));
            r.time = now;
            m_store.setRecallHands(HandRecall::prepend(m_store.recallHands(), r));
            m_store.setRecallDraw(gameLevel, "");
        }
    }
    isBetPlaced = false;
    isSettled = true;
    isAutoHoldArmed = true;
    // Holds only live while holding.
    for (int c : m_hands.front().cards)
        if (c >= 0) m_cards[size_t(c)].hold = false;
    save();
    if (out) *out = result;
    return RoundRefusal::None;
}

void TableRound::updateStatisticsValue(bool newDay, long now) {
    auto add = [this](RoundCounter which, long long by) { m_store.set(which, clampInt(m_store.get(which) + by)); };
    // Every hand of the round is a hand played; the coins won are the round's net.
    const int stake = clampInt(stakeOf(curBet));
    const int net = clampInt(static_cast<long long>(curWin) - stake);
    if (m_setup.playScore) m_setup.playScore(newDay, stake, curWin);
    if (newDay) {
        m_store.set(RoundCounter::PlayNumberDay, m_handCount);
        m_store.set(RoundCounter::WinCoinDay, net);
    } else {
        add(RoundCounter::PlayNumberDay, m_handCount);
        add(RoundCounter::WinCoinDay, net);
    }
    add(RoundCounter::PlayNumberHistroy, m_handCount);
    add(RoundCounter::WinCoinHistroy, net);
    // The balance read here already holds the round's win.
    const int money = credits();
    if (money > m_store.get(RoundCounter::HighScore)) m_store.set(RoundCounter::HighScore, money);
    m_store.setLastRecordTime(now);
}

void TableRound::updateStatisticsValue() {
    const long now = m_store.now();
    updateStatisticsValue(m_store.isNewDay(m_store.lastRecordTime(), now), now);
}

void TableRound::judgeIntoNextLevel(RoundSettlement* out) {
    const int level = m_store.get(RoundCounter::Level);
    const int threshold = m_setup.levelThreshold ? m_setup.levelThreshold(level) : -1;
    const int exp = m_store.get(RoundCounter::Exp);
    if (threshold < 0 || exp <= threshold) return;
    m_store.set(RoundCounter::Level, level + 1);
    m_store.set(RoundCounter::Exp, exp - threshold);
    if (out) out->levelReached = level + 1;
    // Leaving a level opens the variant it names.
    if (const VariantRules* opened = level >= 1 ? VariantRules::unlockedAt(level + 1) : nullptr) {
        if (!m_store.unlocked(opened->number()) && out) out->unlockedVariant = opened->id;
        m_store.setUnlocked(opened->number(), true);
    }
}

RoundRefusal TableRound::finishRound() {
    if (isDealing) return RoundRefusal::Dealing;
    if (roundState != RoundState::Drawn || !isSettled) return RoundRefusal::WrongPhase;
    isSettled = false;
    roundState = RoundState::Betting;
    save();
    return RoundRefusal::None;
}

// The saved round

void TableRound::save() {
    if (!m_known) return;
    const std::string text = storedText();
    if (text != m_store.snapshot(gameLevel)) m_store.setSnapshot(gameLevel, text);
    // The extra hands go with the round in the same step.
    const std::string extra = extraText();
    if (extra != m_store.extraHands(gameLevel)) m_store.setExtraHands(gameLevel, extra);
}

void TableRound::restoreAsBetting(int bet, bool placed) {
    roundState = RoundState::Betting;
    curBet = bet;
    isBetPlaced = placed;
}

void TableRound::reset() {
    for (int i = 0; i < 52; ++i) {
        RoundCard& c = m_cards[size_t(i)];
        c.show = c.hold = c.deal = false;
        c.wild = m_rules->wild;
        m_order[size_t(i)] = i;
    }
    m_hands.assign(size_t(m_handCount), RoundHand{});
    m_prepared.clear();
    m_dealtThisRound.fill(false);
    roundState = RoundState::Betting;
    curBet = m_rules->minBet;
    curWin = 0;
    isBetPlaced = isDealing = isSettled = isPreparedDeal = isHoldTouched = false;
    isAutoHoldArmed = true;
    reserved1 = reserved2 = reserved3 = reserved4 = 0;
}

void TableRound::restore() {
    if (m_known) restoreFrom(m_store.snapshot(gameLevel));
}

void TableRound::restoreFrom(const std::string& text) {
    m_handCount = 1;
    if (m_known && isHandCount(m_store.handsPerRound(gameLevel))) m_handCount = m_store.handsPerRound(gameLevel);
    reset();
    if (!m_known) return;
    const ParsedSnapshot parsed = RoundSnapshot::parse(text, m_setup.maxBet);
    if (!parsed.betUsable) {
        if (text.size() > 14) std::printf("[table] saved round of %d unreadable, starting fresh\n", gameLevel);
        return;
    }
    const RoundSnapshot& s = parsed.snapshot;
    if (!parsed.wellFormed) {
        std::printf("[table] saved round of %d damaged, keeping its bet only\n", gameLevel);
        restoreAsBetting(s.curBet, s.isBetPlaced);
        return;
    }
    // The deck takes the saved order (a full 52-card set, checked by the parser).
    m_order.clear();
    for (const std::string& piece : s.deck) m_order.push_back(*RoundSnapshot::cardIndex(piece));

    // A round saved in the middle of its draw comes back drawn, with the replacement cards it had
    // chosen, and settles at once. Any other drawn round was already paid: it comes back as
    // Betting with its bet and stake flag, like a round saved before the deal.
    const bool unsettledDraw = s.roundState == int(RoundState::Drawn) && s.isDealing && s.isBetPlaced;
    if ((s.roundState != int(RoundState::Dealt) && !unsettledDraw) || !parsed.handComplete) {
        restoreAsBetting(s.curBet, s.isBetPlaced);
        return;
    }
    roundState = unsettledDraw ? RoundState::Drawn : RoundState::Dealt;
    curBet = s.curBet;
    isBetPlaced = s.isBetPlaced;
    clearTable();
    const std::vector<std::string> fields = RoundSnapshot::split(text, ';');
    for (int k = 1; k <= 5; ++k) {
        // Each card takes the flags written with it; the slot's card is dealt and face up.
        CardText t;
        if (!CardText::parse(fields[size_t(k)], t)) continue;
        RoundCard& card = m_cards[size_t(t.index)];
        card.hold = t.hold;
        card.wild = t.wild;
        card.deal = card.show = true;
        m_hands.front().cards[size_t(k - 1)] = t.index;
        m_dealtThisRound[size_t(t.index)] = true;
    }
    curWin = s.curWin;
    isPreparedDeal = s.isPreparedDeal;
    // Cards the animation had not shown yet are shown at once.
    isDealing = false;
    reserved1 = s.reserved1;
    reserved3 = s.reserved3;
    reserved2 = s.reserved2;
    reserved4 = s.reserved4;
    isAutoHoldArmed = s.isAutoHoldArmed;
    isHoldTouched = s.isHoldTouched;
    if (roundState == RoundState::Drawn && m_handCount > 1 && !takeExtraHands(m_store.extraHands(gameLevel))) {
        // The round was staked for every hand: hands whose cards did not survive are drawn now
        // from the held cards, so that all of them are paid.
        std::printf("[table] extra hands of %d missing, drawing them again\n", gameLevel);
        drawExtraHands(m_dealtThisRound);
    }
}
