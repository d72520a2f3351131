/*
 * Checks the saved text of a round: the deck, five slots, the bet, the state and the flags, joined
 * by semicolons. A sample round is written with toText and read back with parse, then damaged in
 * one place at a time. The parser reports three separate results: whether the bet can be used,
 * whether the whole text is well formed, and whether the hand is complete.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Classes/table/round/RoundSnapshot.h"

namespace {

// Writes a card as seven pieces, the last being its deck index, 13 * suit + number - 1. Suit 1
// with number 11 gives 23.
std::string card(int suit, int number, int show = 0, int hold = 0, int deal = 0) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d_%d_%d_%d_%d_0_%d", suit, number, show, hold, deal, 13 * suit + number - 1);
    return buf;
}

// A round dealt and waiting for the draw, with slots 2 and 4 held. The five slot cards also remain
// in the deck list, which names all 52.
RoundSnapshot holding() {
    RoundSnapshot s;
    for (int i = 0; i < 52; ++i) s.deck.push_back(card(i / 13, i % 13 + 1));
    for (int k = 0; k < 5; ++k) s.slots[k] = {card(1, k + 2, 1, k == 1 || k == 3, 1)};
    s.curBet = 5;
    s.roundState = 1;
    s.isBetPlaced = true;
    s.isAutoHoldArmed = false;
    s.isHoldTouched = true;
    return s;
}

TEST(RoundSnapshot, WritesEighteenFieldsInTheStoredOrder) {
    RoundSnapshot s = holding();
    const std::string text = s.toText();
    // The match starts at the bet, field 6 counting from 0. The state is field 8, the stake flag
    // field 15, and the last two are the auto-hold and hold-touched flags.
    EXPECT_NE(text.find(";5;0;1;0;0;0;0;0;0;1;0;1;"), std::string::npos);
    EXPECT_EQ(text.back(), ';');
    // The closing semicolon must not count as a nineteenth field.
    EXPECT_EQ(RoundSnapshot::split(text, ';').size(), 18u);
    EXPECT_EQ(text.substr(0, 14), "0_1_0_0_0_0_0,");

    const auto parsed = RoundSnapshot::parse(text, 5);
    EXPECT_TRUE(parsed.betUsable);
    EXPECT_TRUE(parsed.wellFormed);
    EXPECT_TRUE(parsed.handComplete);
    EXPECT_EQ(parsed.snapshot.toText(), text);
}

TEST(RoundSnapshot, ReservedFieldsKeepTheirOrder) {
    RoundSnapshot s = holding();
    // Reserved field 3 is stored ahead of 2. Four different values make a swap visible on writing
    // and on reading.
    s.reserved1 = 11;
    s.reserved3 = 33;
    s.reserved2 = 22;
    s.reserved4 = 44;
    const std::string text = s.toText();
    EXPECT_NE(text.find(";11;33;22;44;"), std::string::npos);
    const auto back = RoundSnapshot::parse(text, 5).snapshot;
    EXPECT_EQ(back.reserved1, 11);
    EXPECT_EQ(back.reserved2, 22);
    EXPECT_EQ(back.reserved3, 33);
    EXPECT_EQ(back.reserved4, 44);
}

TEST(RoundSnapshot, SplitterKeepsInnerEmptyPiecesAndDropsTheTrailingOne) {
    EXPECT_EQ(RoundSnapshot::split("a__b_", '_'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(RoundSnapshot::split("", ';').empty());
}

TEST(RoundSnapshot, CardTextMustNameARealCard) {
    EXPECT_EQ(RoundSnapshot::cardIndex("1_11_1_1_1_0_23"), 23);
    EXPECT_FALSE(RoundSnapshot::cardIndex("1_11_1_1_1_0_24"));  // index of another card
    EXPECT_FALSE(RoundSnapshot::cardIndex("1_1_0_0_0_0"));      // six pieces
    // Here the index agrees with the formula, 13 * 4 + 1 - 1 = 52, so the suit's range must be
    // checked as well.
    EXPECT_FALSE(RoundSnapshot::cardIndex("4_1_0_0_0_0_52"));
    EXPECT_FALSE(RoundSnapshot::cardIndex("0_1_2_0_0_0_0"));  // flag not 0/1
    EXPECT_FALSE(RoundSnapshot::cardIndex("0_x_0_0_0_0_0"));
}

TEST(RoundSnapshot, MalformedTextIsSortedByWhatCanStillBeUsed) {
    const std::string good = holding().toText();
    // Puts one value in place of a field in the good text and closes every field with a semicolon
    // again, as toText does.
    auto replaceField = [&](int field, const std::string& value) {
        auto fields = RoundSnapshot::split(good, ';');
        fields[size_t(field)] = value;
        std::string out;
        for (auto& f : fields) out += f + ";";
        return out;
    };
    RoundSnapshot doubled = holding();
    // The deck still has 52 entries, so a count alone would not notice the repeated card.
    doubled.deck[51] = doubled.deck[0];
    RoundSnapshot shortDeck = holding();
    shortDeck.deck.pop_back();
    RoundSnapshot emptySlot = holding();
    // An empty slot is valid text in itself, so only handComplete turns false. The same goes for a
    // card placed in two slots.
    emptySlot.slots[2].clear();
    RoundSnapshot twice = holding();
    twice.slots[4] = twice.slots[0];

    struct Case {
        const char* what;
        std::string text;
        bool betUsable, wellFormed, handComplete;
    };
    // The three results narrow in order: a text with no usable bet fails all of them. The
    // truncated case loses its last four characters, "0;1;", and so keeps both the bet and the
    // stake flag.
    const Case cases[] = {
        {"empty", "", false, false, false},
        {"fourteen characters", "12345678901234", false, false, false},
        {"no fields", "xxxxxxxxxxxxxxxxxxxxxxx", false, false, false},
        {"bet not a number", replaceField(6, "five"), false, false, false},
        {"bet above the maximum", replaceField(6, "500"), false, false, false},
        {"stake flag not 0/1", replaceField(15, "7"), false, false, false},
        {"state not a number", replaceField(8, "x"), true, false, false},
        {"state out of range", replaceField(8, "3"), true, false, false},
        {"a card named twice", doubled.toText(), true, false, false},
        {"51 cards", shortDeck.toText(), true, false, false},
        {"garbage card", replaceField(0, "bogus"), true, false, false},
        {"holding without slot 3", emptySlot.toText(), true, true, false},
        {"one card in two slots", twice.toText(), true, true, false},
        {"truncated after the stake flag", good.substr(0, good.size() - 4), true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The maximum bet passed here is 5, which is why 500 is refused.
        const auto parsed = RoundSnapshot::parse(c.text, 5);
        EXPECT_EQ(parsed.betUsable, c.betUsable);
        EXPECT_EQ(parsed.wellFormed, c.wellFormed);
        EXPECT_EQ(parsed.handComplete, c.handComplete);
        // The bet and the stake flag must come through even when the deck or the state is
        // unreadable.
        if (c.betUsable) {
            EXPECT_EQ(parsed.snapshot.curBet, 5);
            EXPECT_TRUE(parsed.snapshot.isBetPlaced);
        }
    }
}

}  // namespace
