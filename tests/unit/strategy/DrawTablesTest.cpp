// The suit classes cover every hand once, and the tables agree with ranking the hands one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "Classes/cards/rules/HandCensus.h"
#include "Classes/cards/strategy/AsyncDrawTables.h"
#include "Classes/cards/strategy/SuitClasses.h"
#include "tests/unit/strategy/StrategyFixture.h"

namespace {

TEST(SuitClasses, EveryHandBelongsToExactlyOneClass) {
    const std::vector<SuitClass>& classes = SuitClass::all();
    EXPECT_EQ(classes.size(), 134459u);
    std::vector<std::uint8_t> seen(2598960, 0);
    long total = 0;
    for (const SuitClass& k : classes) {
        int members = 0;
        k.forEachMember([&](const std::array<int, 5>& idx) {
            ++seen[DrawTables::rank(idx.data(), 5)];
            ++members;
        });
        EXPECT_EQ(members, k.weight);
        total += k.weight;
    }
    EXPECT_EQ(total, 2598960);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 2598960);
}

// The whole-deck counts are the census of the variant, for every variant.
TEST(DrawTables, EmptySetCountsAreTheCensus) {
    for (const VariantRules& rules : VariantRules::all()) {
        const HandCensus census = HandCensus::run(rules, false, false);
        std::vector<std::int64_t> counts(tablesOf(rules.id).codes());
        ASSERT_EQ(counts.size(), census.codes.size());
        tablesOf(rules.id).countsContaining(nullptr, 0, counts.data());
        for (std::size_t c = 0; c < counts.size(); ++c)
            EXPECT_EQ(counts[c], census.codes[c]) << rules.id << " code " << c;
    }
}

// Sets of one to four cards against ranking every hand that contains them.
TEST(DrawTables, SubsetCountsMatchRankingEachHand) {
    std::mt19937 rng(7);
    for (int variant : {10001, 10006, 10008}) {
        const DrawTables& t = tablesOf(variant);
        const VariantRules& rules = t.rules();
        for (int k = 1; k <= 4; ++k) {
            std::vector<int> deck(52);
            for (int i = 0; i < 52; ++i) deck[i] = i;
            std::shuffle(deck.begin(), deck.end(), rng);
            std::vector<int> set(deck.begin(), deck.begin() + k);
            std::sort(set.begin(), set.end());
            std::vector<std::int64_t> expected(t.codes(), 0), got(t.codes(), 0);
            std::vector<int> rest;
            for (int i = 0; i < 52; ++i)
                if (!std::count(set.begin(), set.end(), i)) rest.push_back(i);
            // Every way of filling the other 5 - k places.
            std::vector<int> pick(5 - k);
            auto fill = [&](auto&& self, int from, int depth) -> void {
                if (depth == 5 - k) {
                    Hand h;
                    for (int i = 0; i < k; ++i) h[i] = CardValue::fromDeckIndex(set[i]);
                    for (int i = 0; i < 5 - k; ++i) h[k + i] = CardValue::fromDeckIndex(pick[i]);
                    ++expected[rules.award(h)];
                    return;
                }
                for (std::size_t i = from; i < rest.size(); ++i) {
                    pick[depth] = rest[i];
                    self(self, static_cast<int>(i) + 1, depth + 1);
                }
            };
            fill(fill, 0, 0);
            t.countsContaining(set.data(), k, got.data());
            EXPECT_EQ(got, expected) << variant << " with " << k << " cards";
        }
    }
}

}  // namespace

namespace {

// Built on a worker: ready() turns true once, wait() returns the same tables, and they are the
// tables a direct build makes.
TEST(AsyncDrawTables, BuildsOffTheCallersThread) {
    AsyncDrawTables async(*VariantRules::forId(10007));
    const DrawTables* t = async.wait();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(async.ready());
    EXPECT_EQ(async.get(), t);
    std::vector<std::int64_t> a(t->codes()), b(t->codes());
    t->countsContaining(nullptr, 0, a.data());
    tablesOf(10007).countsContaining(nullptr, 0, b.data());
    EXPECT_EQ(a, b);
}

// Dropped before the worker is done: the destructor waits for the worker, so once it returns
// nothing writes into the object's memory any more. The object lives in storage of the test's own
// that is filled with a pattern as soon as the object is gone; a worker left running would store
// its tables and its ready flag over the pattern when its build ends, and a direct build of the
// same tables lasts as long. The tables the worker made are freed with the object (a leak, or a
// late write into a freed block, is a fault the sanitizer builds report).
TEST(AsyncDrawTables, DestroyedWhileBuilding) {
    constexpr unsigned char kPattern = 0xA5;
    alignas(AsyncDrawTables) unsigned char storage[sizeof(AsyncDrawTables)];
    int destroyedWhileBuilding = 0;
    for (int id : {10001, 10005, 10008}) {
        const VariantRules& rules = *VariantRules::forId(id);
        // On the heap, where the address sanitizer watches the freed block.
        std::make_unique<AsyncDrawTables>(rules).reset();

        AsyncDrawTables* async = new (storage) AsyncDrawTables(rules);
        if (!async->ready()) ++destroyedWhileBuilding;
        async->~AsyncDrawTables();
        std::memset(storage, kPattern, sizeof storage);

        const std::unique_ptr<DrawTables> direct = DrawTables::build(rules);
        ASSERT_NE(direct, nullptr);
        EXPECT_TRUE(std::all_of(std::begin(storage), std::end(storage), [](unsigned char b) { return b == kPattern; }))
            << "variant " << id << ": written after its destructor returned";
    }
    // Building takes far longer than returning from the constructor: the objects above were
    // destroyed while their workers were still at it, which is the case this test is about.
    EXPECT_GT(destroyedWhileBuilding, 0);
}

}  // namespace
