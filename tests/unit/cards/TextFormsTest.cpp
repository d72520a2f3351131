// The card text form, the text splitter and the time read-out.
#include <gtest/gtest.h>

#include "Classes/cards/rules/CardText.h"
#include "Classes/cards/rules/TextForms.h"

namespace {

// Runs 52 cards by 16 flag sets, 832 texts in all, with each bit of flags driving one of the four
// booleans. Comparing texts compares all seven fields at once.
TEST(CardTextForm, RoundTripsEveryCardAndFlag) {
    for (int index = 0; index < 52; ++index) {
        for (int flags = 0; flags < 16; ++flags) {
            // The deck runs suit by suit with 13 numbers each: index 37 gives suit 37 / 13 = 2 and
            // number 37 % 13 + 1 = 12, the card spelled out below.
            CardText c{index / 13,       index % 13 + 1, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0,
                       (flags & 8) != 0, index};
            CardText back;
            ASSERT_TRUE(CardText::parse(c.toString(), back)) << c.toString();
            EXPECT_EQ(back.toString(), c.toString());
            EXPECT_TRUE(back.sameCard(c.toString()));
        }
    }
    EXPECT_EQ((CardText{2, 12, true, true, true, false, 37}).toString(), "2_12_1_1_1_0_37");
    EXPECT_EQ((CardText{1, 1, false, false, false, false, 13}).toString(), "1_1_0_0_0_0_13");
}

TEST(CardTextForm, RejectsDamagedText) {
    const char* bad[] = {
        "",                  // nothing
        "1_1_0_0_0_0",       // six pieces
        "1_1_0_0_0_0_13_5",  // eight pieces
        "x_1_0_0_0_0_13",    // not a number
        "1_1_0_0_0_0_1x",
        "4_1_0_0_0_0_13",  // no such suit
        "-1_1_0_0_0_0_13",
        "1_0_0_0_0_0_13",  // no such number
        "1_14_0_0_0_0_13",
        "1_1_0_0_0_0_52",  // index outside the deck
        "1_1_2_0_0_0_13",  // flags are 0 or 1
        "1__0_0_0_0_13",   // empty piece
        "1_1_0_0_0_0_99999999999999999999",
    };
    // A refused text must leave the output as it was. Starting from a valid card that no bad text
    // describes makes a partial write visible: for "1_14_0_0_0_0_13", storing the suit before
    // refusing the number would turn the 3 into a 1.
    CardText out{3, 7, true, true, true, true, 5};
    for (const char* t : bad) {
        EXPECT_FALSE(CardText::parse(t, out)) << t;
        EXPECT_EQ(out.toString(), "3_7_1_1_1_1_5") << "changed by " << t;
    }
    // A separator at the very end adds no piece.
    EXPECT_TRUE(CardText::parse("1_1_0_0_0_0_13_", out));
}

// The flags differ in the first text and are ignored, while another index or suit is a mismatch.
// Text that does not parse, with six pieces or with letters, counts as a different card.
TEST(CardTextForm, SameCardComparesSuitNumberAndIndexOnly) {
    const CardText aceOfHearts{0, 1, false, false, false, false, 0};
    EXPECT_TRUE(aceOfHearts.sameCard("0_1_1_1_1_0_0"));
    EXPECT_FALSE(aceOfHearts.sameCard("0_1_1_1_1_0_1"));
    EXPECT_FALSE(aceOfHearts.sameCard("1_1_0_0_0_0_0"));
    EXPECT_FALSE(aceOfHearts.sameCard("0_1_0_0_0_0"));
    EXPECT_FALSE(aceOfHearts.sameCard("a_b_c_d_e_f_g"));
}

// As with std::getline, a separator closes a piece and does not open another, so "_" holds one
// empty piece and "" holds none. In "1;2;;" the last separator closes the empty third piece.
TEST(TextSplit, BehavesLikeALineReader) {
    using V = std::vector<std::string>;
    EXPECT_EQ(TextForms::componentByChar("a__b_", '_'), (V{"a", "", "b"}));
    EXPECT_EQ(TextForms::componentByChar("", '_'), V{});
    EXPECT_EQ(TextForms::componentByChar("_", '_'), V{""});
    EXPECT_EQ(TextForms::componentByChar("abc", '_'), V{"abc"});
    EXPECT_EQ(TextForms::componentByChar("1;2;;", ';'), (V{"1", "2", ""}));
}

// Times are in milliseconds and part seconds are dropped, so 59999 reads as 59 seconds. Hours show
// from 3600000 on, or earlier when the second argument is true, and they do not wrap at 24:
// 360000000 / 3600000 = 100.
TEST(TimeReadout, MinutesSecondsAndUnwrappedHours) {
    EXPECT_EQ(TextForms::convertTimeToString(59999, false), "00:59");
    EXPECT_EQ(TextForms::convertTimeToString(3600000, false), "01:00:00");
    EXPECT_EQ(TextForms::convertTimeToString(0, true), "00:00:00");
    EXPECT_EQ(TextForms::convertTimeToString(360000000, false), "100:00:00");
    EXPECT_EQ(TextForms::convertTimeToString(3599999, false), "59:59");
    EXPECT_EQ(TextForms::convertTimeToString(61000, false), "01:01");
}

}  // namespace
