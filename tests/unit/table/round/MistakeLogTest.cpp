/*
 * Checks the log of holding mistakes: records go in with prepend, come back with parse, and are
 * summed by totalCost. It also checks that damaged lines are skipped one by one, and that a hold
 * mask converts to text and back.
 */
#include <gtest/gtest.h>

#include "Classes/table/round/MistakeLog.h"

namespace {

MistakeLog::Record record(int n, DrawRule draw = DrawRule::Table) {
    MistakeLog::Record r;
    r.variant = 10001 + n % 8;
    r.draw = draw;
    r.bet = 1 + n % 5;
    r.dealt = {"KS", "KD", "7C", "4H", "3S"};
    r.held = "10000";
    r.best = "11000";
    // Multiples of 0.25 are exact in binary, so the cost can be compared exactly after its trip
    // through text.
    r.cost = 0.25 * n;
    r.time = 1767225600 + n;
    return r;
}

// Newest first, the 200 newest kept; what is written reads back; the dump line and the total.
TEST(MistakeLog, KeepsTheNewestTwoHundredFirst) {
    std::string text;
    for (int n = 1; n <= 230; ++n)
        text = MistakeLog::prepend(text, record(n, n % 3 ? DrawRule::Table : DrawRule::Casino));
    const auto list = MistakeLog::parse(text);
    ASSERT_EQ(list.size(), MistakeLog::kCapacity);
    EXPECT_EQ(MistakeLog::kCapacity, 200u);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].time, 1767225600 + 230 - long(i)) << i;
    EXPECT_EQ(list[0].draw, DrawRule::Table);   // 230 % 3 != 0
    EXPECT_EQ(list[2].draw, DrawRule::Casino);  // 228
    EXPECT_EQ(list[0].dealt, record(1).dealt);
    EXPECT_DOUBLE_EQ(list[0].cost, 57.5);
    // The third newest is n = 228: 228 % 8 is 4, giving variant 10005; 228 % 5 is 3, giving bet 4;
    // and a quarter of 228 is 57.
    EXPECT_EQ(MistakeLog::dumpLine(3, list[2]),
              "mistake 3 variant=10005 draw=casino bet=4 dealt=KS,KD,7C,4H,3S held=10000 best=11000 cost=57.00");
    double total = 0;
    // Records 1 to 30 were pushed out, so the sum starts at 31.
    for (int n = 31; n <= 230; ++n) total += 0.25 * n;
    EXPECT_NEAR(MistakeLog::totalCost(list), total, 1e-6);
}

TEST(MistakeLog, DamagedLinesAreSkipped) {
    const std::string good = MistakeLog::toText({record(1)});
    const char* bad[] = {
        "",
        "10001;dealer;5;KS,KD,7C,4H,3S;10000;11000;0.5;1",  // no such draw
        "10001;table;5;KS,KD,7C,4H;10000;11000;0.5;1",      // four cards
        "10001;table;5;KS,KD,7C,4H,3S;10020;11000;0.5;1",   // held not 0/1
        "10001;table;0;KS,KD,7C,4H,3S;10000;11000;0.5;1",   // no stake
        "10001;table;5;KS,KD,7C,4H,3S;10000;11000;-0.5;1",  // a negative cost
        "10001;table;5;KS,KD,7C,4H,3S;10000;11000;x;1",     // cost not a number
        "10001;table;5;KS,KD,7C,4H,3S;10000;11000;0.5",     // a field short
    };
    for (const char* line : bad) {
        const auto list = MistakeLog::parse(std::string(line) + "\n" + good);
        ASSERT_EQ(list.size(), 1u) << line;
        EXPECT_EQ(list[0].time, 1767225601);
    }
    // Bit 0 is the leftmost character, so the text reads in the reverse order of the binary
    // literal.
    EXPECT_EQ(MistakeLog::slotsText(0b10011), "11001");
    EXPECT_EQ(MistakeLog::slotsMask("11001"), 0b10011);
    // Text of the wrong length gives 0, the same as holding nothing.
    EXPECT_EQ(MistakeLog::slotsMask("1100"), 0);
}

}  // namespace
