// The round of one table without the engine: every verb in every phase, the coin flow at the
// edges of the credits, and a long random walk that checks after every verb that no credit was
// made or lost and that the saved round gives back the round.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Classes/cards/rules/RandomSource.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/round/RoundSnapshot.h"
#include "Classes/table/round/TableRound.h"
#include "tests/support/game/FakeRoundStore.h"

namespace {

TableRound::Setup setupFor(int variant) {
    TableRound::Setup s;
    s.maxBet = VariantRules::forIdOrFirst(variant).maxBet;
    s.levelThreshold = [](int level) { return level >= 1 && level < 15 ? 1000 * level : -1; };
    return s;
}

using Verb = std::function<RoundRefusal(TableRound&)>;
struct NamedVerb {
    const char* name;
    Verb run;
};

const std::vector<NamedVerb>& verbs() {
    static const std::vector<NamedVerb> all = {
        {"betOne", [](TableRound& r) { return r.betOne(); }},
        {"betMax", [](TableRound& r) { return r.betMax(); }},
        {"betUp", [](TableRound& r) { return r.betStep(+1); }},
        {"betDown", [](TableRound& r) { return r.betStep(-1); }},
        {"deal", [](TableRound& r) { return r.deal(); }},
        {"draw", [](TableRound& r) { return r.draw(); }},
        {"hold3", [](TableRound& r) { return r.hold(3); }},
        {"setHolds", [](TableRound& r) { return r.setHolds(0b00101); }},
        {"autoHold", [](TableRound& r) { return r.autoHold(); }},
        {"turnOver1", [](TableRound& r) { return r.turnOver(1); }},
        {"finishDeal", [](TableRound& r) { return r.finishDeal(); }},
        {"settle", [](TableRound& r) { return r.settle(); }},
        {"finishRound", [](TableRound& r) { return r.finishRound(); }},
        {"hands",
         [](TableRound& r) {
             static std::mt19937 pickHands(7);
             return r.setHands(TableRound::kHandCounts[pickHands() % 6]);
         }},
    };
    return all;
}

/// The stake a saved round text holds on its table (fields 6 and 15), 0 when none is placed.
int stakeIn(const std::string& text) {
    int field = 0, bet = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size() && field <= 15; ++i) {
        if (text[i] != ';') continue;
        if (field == 6) bet = std::atoi(text.c_str() + start);
        if (field == 15) return text.compare(start, i - start, "1") == 0 ? bet : 0;
        ++field;
        start = i + 1;
    }
    return 0;
}

/// Credits plus every stake the saved rounds hold on their tables (the bet per hand times the
/// table's hands).
long long onTheTable(FakeRoundStore& store) {
    long long total = store.get(RoundCounter::Money);
    for (const VariantRules& row : VariantRules::all()) {
        const ParsedSnapshot p = RoundSnapshot::parse(store.snapshot(row.id), row.maxBet);
        if (p.betUsable && p.snapshot.isBetPlaced)
            total += static_cast<long long>(p.snapshot.curBet) * store.handsPerRound(row.id);
    }
    return total;
}

// Every verb in every phase

struct PhaseCase {
    const char* phase;
    std::vector<const char*> steps;    // verbs that bring the round there
    std::vector<const char*> applied;  // the verbs it takes there; every other one is refused
};

TEST(TableRoundVerbs, EachPhaseTakesItsVerbsAndARefusedVerbChangesNothing) {
    const PhaseCase cases[] = {
        {"betting, no stake", {}, {"betOne", "betMax", "betUp", "deal", "hands"}},
        {"betting, stake placed", {"betOne"}, {"betOne", "betMax", "betUp", "deal"}},
        {"betting at the top", {"betMax"}, {"betOne", "betMax", "betDown", "deal"}},
        {"dealing", {"betOne", "deal"}, {"hold3", "setHolds", "turnOver1", "finishDeal"}},
        {"holding", {"betOne", "deal", "finishDeal"}, {"deal", "draw", "hold3", "setHolds", "autoHold"}},
        {"drawing", {"betOne", "deal", "finishDeal", "draw"}, {"turnOver1", "finishDeal"}},
        {"drawn, not settled", {"betOne", "deal", "finishDeal", "draw", "finishDeal"}, {"settle"}},
        {"paid, before the presentation",
         {"betOne", "deal", "finishDeal", "draw", "finishDeal", "settle"},
         {"deal", "finishRound"}},
        {"betting after a round",
         {"betOne", "deal", "finishDeal", "draw", "finishDeal", "settle", "finishRound"},
         {"betOne", "betMax", "betUp", "deal", "hands"}},
    };
    for (const PhaseCase& c : cases) {
        for (const NamedVerb& v : verbs()) {
            SCOPED_TRACE(std::string(c.phase) + ": " + v.name);
            RandomSource::seed(7);
            FakeRoundStore store;
            TableRound round(10001, store, setupFor(10001));
            for (const char* step : c.steps)
                for (const NamedVerb& s : verbs())
                    if (std::string(s.name) == step) {
                        ASSERT_EQ(s.run(round), RoundRefusal::None) << step;
                    }
            const auto before = store.contents();
            const std::string text = round.toText();
            const long long coins = onTheTable(store);
            bool wanted = false;
            for (const char* a : c.applied) wanted = wanted || std::string(a) == v.name;
            const RoundRefusal why = v.run(round);
            if (wanted) {
                EXPECT_EQ(why, RoundRefusal::None) << roundRefusalName(why);
                // What the round holds is what the store holds (a card turned over goes with the
                // next change).
                if (std::string(v.name) != "turnOver1") {
                    EXPECT_EQ(store.snapshot(10001), round.storedText());
                }
            } else {
                EXPECT_NE(why, RoundRefusal::None);
                EXPECT_TRUE(store.contents() == before);
                EXPECT_EQ(round.toText(), text);
            }
            if (std::string(v.name) != "settle") {
                EXPECT_EQ(onTheTable(store), coins);
            }
        }
    }
}

// Coins at the edges

TEST(TableRoundVerbs, BetsMoveCoinsByTheLadderAndRefuseWhatTheCreditsCannotCover) {
    struct Case {
        const char* name;
        int variant;
        int credits;                     // before the steps
        std::vector<const char*> steps;  // applied in order
        const char* last;                // then this verb
        RoundRefusal expected;
        int bet, creditsAfter;  // after the last verb
    };
    const Case cases[] = {
        {"three Bet Ones on 3 credits", 10001, 3, {"betOne", "betOne"}, "betOne", RoundRefusal::None, 3, 0},
        {"nothing left for a fourth", 10001, 3, {"betOne", "betOne", "betOne"}, "betOne", RoundRefusal::Credits, 3, 0},
        {"nor for Bet Max", 10001, 3, {"betOne", "betOne", "betOne"}, "betMax", RoundRefusal::Credits, 3, 0},
        {"Bet Max tops up a placed stake", 10001, 5, {"betOne", "betOne"}, "betMax", RoundRefusal::None, 5, 0},
        {"Bet One wraps and gives back", 10008, 85, {"betMax"}, "betOne", RoundRefusal::None, 5, 80},
        {"wrapping needs the gate", 10005, 29, {"betMax"}, "betOne", RoundRefusal::Credits, 25, 4},
        {"a rung that costs too much",
         10007,
         49,
         {"betOne", "betOne", "betOne", "betOne"},
         "betOne",
         RoundRefusal::Credits,
         30,
         19},
        {"the same rung, just covered",
         10007,
         50,
         {"betOne", "betOne", "betOne", "betOne"},
         "betOne",
         RoundRefusal::None,
         50,
         0},
        {"Down gives back the difference", 10001, 500, {"betMax"}, "betDown", RoundRefusal::None, 4, 496},
        {"four Downs give back four",
         10001,
         500,
         {"betMax", "betDown", "betDown", "betDown"},
         "betDown",
         RoundRefusal::None,
         1,
         499},
        {"no rung below the bottom", 10001, 500, {"betOne"}, "betDown", RoundRefusal::NoStep, 1, 499},
        {"Up from an unplaced bet stakes the rung", 10004, 500, {}, "betUp", RoundRefusal::None, 5, 495},
        {"no credits, no deal", 10001, 0, {}, "deal", RoundRefusal::Credits, 1, 0},
        {"below the minimum", 10006, 4, {}, "betOne", RoundRefusal::Credits, 5, 4},
        {"a placed stake deals on 0 credits", 10001, 1, {"betOne"}, "deal", RoundRefusal::None, 1, 0},
        {"a win that would not fit", 10001, INT_MAX - 100, {}, "deal", RoundRefusal::CreditsFull, 1, INT_MAX - 100},
        {"a bet on the largest balance", 10008, INT_MAX, {}, "betUp", RoundRefusal::None, 25, INT_MAX - 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRoundStore store;
        store.counters[RoundCounter::Money] = c.credits;
        TableRound round(c.variant, store, setupFor(c.variant));
        for (const char* step : c.steps)
            for (const NamedVerb& s : verbs())
                if (std::string(s.name) == step) {
                    ASSERT_EQ(s.run(round), RoundRefusal::None) << step;
                }
        RoundRefusal why = RoundRefusal::Unknown;
        for (const NamedVerb& s : verbs())
            if (std::string(s.name) == c.last) why = s.run(round);
        EXPECT_EQ(why, c.expected) << roundRefusalName(why);
        EXPECT_EQ(round.getCurBet(), c.bet);
        EXPECT_EQ(store.get(RoundCounter::Money), c.creditsAfter);
        EXPECT_EQ(onTheTable(store), c.credits);
    }
}

TEST(TableRoundVerbs, ARefundPastTheIntegerLimitIsRefused) {
    FakeRoundStore store;
    store.counters[RoundCounter::Money] = 200;
    TableRound round(10008, store, setupFor(10008));
    ASSERT_EQ(round.betMax(), RoundRefusal::None);
    store.counters[RoundCounter::Money] = INT_MAX - 10;  // bought while the stake stood
    EXPECT_EQ(round.betOne(), RoundRefusal::CreditsFull);
    EXPECT_EQ(round.betStep(-1), RoundRefusal::CreditsFull);
    EXPECT_EQ(store.get(RoundCounter::Money), INT_MAX - 10);
    EXPECT_EQ(round.getCurBet(), 80);
}

TEST(TableRoundVerbs, SettlementPaysCountsAndRecordsTheHandInOneStep) {
    RandomSource::seed(3);
    FakeRoundStore store;
    store.counters[RoundCounter::Exp] = 996;
    TableRound round(10001, store, setupFor(10001));
    ASSERT_EQ(round.betMax(), RoundRefusal::None);
    ASSERT_EQ(round.deal(), RoundRefusal::None);
    // A royal flush in spades, whatever was chosen.
    const int numbers[5] = {10, 11, 12, 13, 1};
    for (int k = 1; k <= 5; ++k) ASSERT_TRUE(round.replaceChosen(k, CardValue{numbers[k - 1], SuitSpade}));
    ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
    ASSERT_EQ(round.setHolds(0x1f), RoundRefusal::None);
    ASSERT_EQ(round.draw(), RoundRefusal::None);
    ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
    RoundSettlement s;
    ASSERT_EQ(round.settle(&s), RoundRefusal::None);
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(s.jackpot);
    EXPECT_EQ(s.win, 4000);
    EXPECT_EQ(store.get(RoundCounter::Money), 495 + 4000);
    // 1001 experience is above the first level's 1000: level 2, the rest carried, its variant open.
    EXPECT_EQ(store.get(RoundCounter::Level), 2);
    EXPECT_EQ(store.get(RoundCounter::Exp), 1);
    ASSERT_NE(s.unlockedVariant, 0);
    EXPECT_TRUE(store.unlocks[VariantRules::forId(s.unlockedVariant)->number()]);
    EXPECT_EQ(store.get(RoundCounter::PlayNumberHistroy), 1);
    EXPECT_EQ(store.get(RoundCounter::WinCoinHistroy), 3995);
    EXPECT_EQ(store.get(RoundCounter::RoyalFlushHistroy), 1);
    EXPECT_EQ(store.get(RoundCounter::HighScore), 4495);
    EXPECT_EQ(store.lastRecord, store.clock);
    EXPECT_NE(store.recall.find("royal flush"), std::string::npos);
    EXPECT_EQ(round.settle(), RoundRefusal::WrongPhase);  // paid once
    // Stored as the Betting round it becomes: the stake is gone, the bet stays.
    const ParsedSnapshot p = RoundSnapshot::parse(store.snapshot(10001), 5);
    EXPECT_EQ(p.snapshot.roundState, 0);
    EXPECT_FALSE(p.snapshot.isBetPlaced);
    EXPECT_EQ(p.snapshot.curBet, 5);
}

// The casino draw

TEST(TableRoundVerbs, TheCasinoDrawNeverBringsBackADiscard) {
    for (bool casino : {false, true}) {
        SCOPED_TRACE(casino ? "casino draw" : "table draw");
        int comeBacks = 0;
        for (int seed = 1; seed <= 400; ++seed) {
            RandomSource::seed(seed);
            FakeRoundStore store;
            TableRound::Setup setup = setupFor(10001);
            setup.casinoDraw = casino;
            TableRound round(10001, store, setup);
            ASSERT_EQ(round.deal(), RoundRefusal::None);
            ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
            std::vector<int> dealt;
            for (int k = 1; k <= 5; ++k) dealt.push_back(round.slotCard(k));
            ASSERT_EQ(round.draw(), RoundRefusal::None);  // nothing held: five replacements
            for (int k = 1; k <= 5; ++k)
                for (int d : dealt) comeBacks += round.slotCard(k) == d;
        }
        if (casino)
            EXPECT_EQ(comeBacks, 0);
        else
            EXPECT_GT(comeBacks, 0);  // 400 draws of 5 from 52: a discard comes back about 190 times
    }
}

// The random walk

struct RoundView {
    int phase, bet;
    bool placed;
    std::vector<int> order;
    std::vector<int> cards;
    int holds;
    std::vector<int> extra;  // every extra hand's cards
    bool operator==(const RoundView& o) const {
        return phase == o.phase && bet == o.bet && placed == o.placed && order == o.order && cards == o.cards &&
               holds == o.holds && extra == o.extra;
    }
};

std::ostream& operator<<(std::ostream& out, const RoundView& v) {
    out << "phase " << v.phase << " bet " << v.bet << " placed " << v.placed << " holds " << v.holds << " cards";
    for (int c : v.cards) out << ' ' << c;
    return out << " deck " << (v.order.empty() ? -1 : v.order[0]) << "...";
}

RoundView view(const TableRound& r) {
    RoundView v{int(r.phase()), r.getCurBet(), r.getIsBetPlaced(), r.deckOrder(), {}, r.holdMask(), {}};
    for (int k = 1; k <= 5; ++k) v.cards.push_back(r.slotCard(k));
    for (int h = 2; h <= r.handCount(); ++h)
        for (int c : r.handCards(h)) v.extra.push_back(c);
    return v;
}

/// The round a restore of `r`'s saved round must give: a paid round comes back betting, a round
/// cut off in its deal comes back holding and one cut off in its draw comes back drawn; a round
/// without cards on the table comes back with none.
RoundView expectedAfterRestore(const TableRound& r, const std::string& stored) {
    RoundView v = view(r);
    const bool paid = r.phase() == RoundState::Drawn && r.getIsSettled();
    // A draw cut off in its animation stays one (and settles once it is back) until it is settled:
    // a round restored from it is not dealing any more, but its saved round still says so.
    const bool storedDealing = RoundSnapshot::parse(stored, 80).snapshot.isDealing;
    const bool cutDraw =
        r.phase() == RoundState::Drawn && !paid && (r.getIsDealing() || storedDealing) && r.getIsBetPlaced();
    if (r.phase() == RoundState::Betting || paid || (r.phase() == RoundState::Drawn && !cutDraw)) {
        v.phase = 0;
        v.cards.assign(5, -1);
        v.holds = 0;
    }
    // Extra hands only come back with a draw that still has to be paid.
    if (!cutDraw) v.extra.assign(v.extra.size(), -1);
    return v;
}

TEST(TableRoundVerbs, RandomVerbsNeverMakeOrLoseACreditAndRestoresGiveBackTheRound) {
    std::mt19937 rng(20261225);
    RandomSource::seed(99);
    FakeRoundStore store;
    long long expected = onTheTable(store);  // what the player has: 500
    int restores = 0, settled = 0, refused = 0;
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const int kVerbs = 120000;
    int done = 0;
    while (done < kVerbs) {
        const VariantRules& row = VariantRules::all()[size_t(pick(8))];
        // Credits as the shop, the hourly bonus or a long run of luck left them: none, below the
        // minimum bet, ordinary, or near the integer limit (leaving room for the wins of the hands
        // other tables may hold, which the integer could not take).
        bool handsOpen = false;
        for (const VariantRules& other : VariantRules::all()) {
            const ParsedSnapshot p = RoundSnapshot::parse(store.snapshot(other.id), other.maxBet);
            handsOpen = handsOpen || (p.wellFormed && p.snapshot.roundState != 0);
        }
        // (100 hands at the top bet can win 100 times what one hand can.)
        const int near = handsOpen ? INT_MAX - 70000 * 100 : INT_MAX;
        const int choices[] = {0, row.minBet - 1, pick(200), 500 + pick(5000), near - pick(300), near};
        const int credits = std::max(0, choices[pick(6)]);
        expected += credits - store.get(RoundCounter::Money);  // a purchase or a bonus
        store.counters[RoundCounter::Money] = credits;

        auto round = std::make_unique<TableRound>(row.id, store, setupFor(row.id));
        round->restore();
        // Only this table's saved round changes until the player moves to another table.
        auto stakeHere = [&] {
            return static_cast<long long>(stakeIn(store.snapshot(row.id))) * store.handsPerRound(row.id);
        };
        long long otherStakes = onTheTable(store) - store.get(RoundCounter::Money) - stakeHere();
        for (int n = pick(300); n > 0 && done < kVerbs; --n, ++done) {
            if (pick(40) == 0) {
                // The game is killed and launched again: the table comes back from the store.
                const RoundView want = expectedAfterRestore(*round, store.snapshot(row.id));
                const std::string was = round->toText();
                round = std::make_unique<TableRound>(row.id, store, setupFor(row.id));
                round->restore();
                ++restores;
                ASSERT_TRUE(view(*round) == want) << row.name << " after " << done << " verbs\n  got  " << view(*round)
                                                  << "\n  want " << want << "\n  from " << was;
                if (round->phase() == RoundState::Drawn && !round->getIsSettled()) {
                    RoundSettlement s;
                    ASSERT_EQ(round->settle(&s), RoundRefusal::None);
                    expected += s.win - round->stakeOf(round->getCurBet());
                    ++settled;
                }
                continue;
            }
            const NamedVerb& v = verbs()[size_t(pick(int(verbs().size())))];
            const long long bet = round->stakeOf(round->getCurBet());
            const int writes = store.writes;
            const std::string text = round->toText();
            RoundSettlement s;
            const RoundRefusal why = std::string(v.name) == "settle" ? round->settle(&s) : v.run(*round);
            if (why != RoundRefusal::None) {
                ++refused;
                ASSERT_EQ(store.writes, writes) << v.name << " refused but wrote the store";
                ASSERT_EQ(round->toText(), text) << v.name << " refused but changed the round";
            } else if (std::string(v.name) == "settle") {
                expected += s.win - bet;
                ++settled;
            }
            ASSERT_EQ(store.get(RoundCounter::Money) + otherStakes + stakeHere(), expected)
                << row.name << ", " << v.name << " after " << done << " verbs";
            ASSERT_GE(store.get(RoundCounter::Money), 0);
            if (why == RoundRefusal::None && std::string(v.name) != "turnOver1") {
                ASSERT_EQ(store.snapshot(row.id), round->storedText()) << v.name;
                ASSERT_EQ(store.extraHands(row.id), round->extraText()) << v.name;
                ASSERT_EQ(store.handsPerRound(row.id), round->handCount()) << v.name;
            }
            // The round's own text is the saved round's text form.
            if (done % 97 == 0) {
                ASSERT_EQ(round->toText(), round->snapshot().toText());
            }
        }
    }
    EXPECT_GT(restores, 1000);
    EXPECT_GT(settled, 1000);
    EXPECT_GT(refused, 1000);
}

}  // namespace
