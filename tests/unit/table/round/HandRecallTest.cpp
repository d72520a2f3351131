/*
 * Checks the text form of the recall list, which holds finished rounds one per line with the
 * newest first. Records are written with prepend or toText, read back with parse and compared
 * field by field or through their dump line. A line that does not parse is dropped alone, and its
 * neighbours survive. The shorter text of a draw in progress, read by parseDraw, is covered here
 * too.
 */
#include <gtest/gtest.h>

#include "Classes/table/round/HandRecall.h"

namespace {

// Builds a round whose credits and time shift with n, so a test can tell from either value which
// record it got. Credits before and after are equal because the win of 5 returns the bet of 5.
HandRecall::Record record(int n) {
    HandRecall::Record r;
    r.variant = 10001;
    r.bet = 5;
    r.dealt = {"TS", "AH", "2C", "KD", "9S"};
    r.held = "01000";
    r.final = {"3H", "AH", "4C", "AD", "QS"};
    r.hand = "Jacks or Better; one pair";  // a separator in a name must not break the list
    r.win = 5;
    r.creditsBefore = 500 + n;
    r.creditsAfter = 500 + n;
    r.time = 1767225600 + n;
    return r;
}

TEST(HandRecall, KeepsTheTenNewestFirstAndReadsBackWhatItWrote) {
    std::string text;
    for (int n = 1; n <= 12; ++n) text = HandRecall::prepend(text, record(n));
    const auto list = HandRecall::parse(text);
    ASSERT_EQ(list.size(), HandRecall::kCapacity);
    // Twelve records go in and ten stay, so the credits run from 512 down to 503 and records 1 and
    // 2 are gone.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].creditsBefore, 500 + 12 - int(i)) << i;
    EXPECT_EQ(list[0].dealt, record(12).dealt);
    EXPECT_EQ(list[0].final, record(12).final);
    EXPECT_EQ(list[0].held, "01000");
    EXPECT_EQ(list[0].time, 1767225612);
    EXPECT_EQ(HandRecall::dumpLine(1, list[0]),
              "recall 1 variant=10001 bet=5 dealt=TS,AH,2C,KD,9S held=01000 final=3H,AH,4C,AD,QS win=5 "
              "credits=512->512 draw=table");
}

// Each record says which draw dealt its replacements; a record of an older game, written before
// the casino draw existed, reads as the table's draw.
TEST(HandRecall, RecordsTheDrawAndReadsOldRecordsAsTheTables) {
    HandRecall::Record casino = record(2);
    casino.draw = DrawRule::Casino;
    const std::string text = HandRecall::prepend(HandRecall::toText({record(1)}), casino);
    EXPECT_NE(text.find(";1767225602;casino\n"), std::string::npos) << text;
    // This line ends at the time, its tenth field. The draw is an eleventh field, and a line
    // without it is still valid.
    const std::string old = "10001;5;TS,AH,2C,KD,9S;01000;3H,AH,4C,AD,QS;One pair;5;5;5;1767225600";
    const auto list = HandRecall::parse(text + "\n" + old);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].draw, DrawRule::Casino);
    EXPECT_EQ(list[1].draw, DrawRule::Table);
    EXPECT_EQ(list[2].draw, DrawRule::Table);
    EXPECT_EQ(list[2].hand, "One pair");
    EXPECT_EQ(HandRecall::dumpLine(1, list[0]).substr(HandRecall::dumpLine(1, list[0]).size() - 12), " draw=casino");
    EXPECT_EQ(HandRecall::parse(old + ";dealer").size(), 0u);  // an unknown draw does not read

    std::vector<std::string> dealt;
    std::string held;
    // Starts as Casino so that the Table result below must have been written by parseDraw and not
    // left over.
    DrawRule draw = DrawRule::Casino;
    EXPECT_TRUE(HandRecall::parseDraw("TS,AH,2C,KD,9S;11000", dealt, held, &draw));  // an older save
    EXPECT_EQ(draw, DrawRule::Table);
    // The text is built in full before parseDraw runs, so passing dealt both as source and as
    // output is sound.
    EXPECT_TRUE(HandRecall::parseDraw(HandRecall::drawText(dealt, "10001", DrawRule::Casino), dealt, held, &draw));
    EXPECT_EQ(draw, DrawRule::Casino);
    EXPECT_EQ(held, "10001");
}

// A round of several hands keeps the final cards of every hand after the first; a damaged list of
// them loses the line, not the other records.
TEST(HandRecall, KeepsEveryHandOfARoundOfSeveral) {
    HandRecall::Record three = record(3);
    // Each extra hand is five two-character cards with nothing between them, and commas separate
    // the hands. hands() adds the first hand, so two entries make three.
    three.extra = {"3HAH4CKSQS", "9DAH5C2S7H"};
    const std::string text = HandRecall::prepend(HandRecall::toText({record(1)}), three);
    const auto list = HandRecall::parse(text);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].extra, three.extra);
    EXPECT_EQ(list[0].hands(), 3);
    EXPECT_EQ(list[1].hands(), 1);
    EXPECT_EQ(HandRecall::dumpLine(1, list[0]).substr(HandRecall::dumpLine(1, list[0]).size() - 8), " hands=3");
    // A round of one hand leaves the count out of its dump line.
    EXPECT_EQ(HandRecall::dumpLine(2, list[1]).find("hands="), std::string::npos);
    const std::string line = HandRecall::toText({three});
    // In order: an empty list, a card cut in half, a comma with no hand after it, a rank that does
    // not exist, and one field too many.
    for (const char* extra : {"", "3HAH4CKSQ", "3HAH4CKSQS,", "3HAH4CKS1S", "3HAH4CKSQS;x"}) {
        // Everything after the last separator is the list of extra hands, so only that field is
        // swapped.
        const std::string damaged = line.substr(0, line.rfind(';') + 1) + extra;
        EXPECT_EQ(HandRecall::parse(damaged + "\n" + HandRecall::toText({record(1)})).size(), 1u) << extra;
    }
}

TEST(HandRecall, DamagedLinesAreSkipped) {
    const std::string good = HandRecall::toText({record(1)});
    const char* bad[] = {
        "",                                                          // empty line
        "10001;5;TS,AH,2C,KD;01000;3H,AH,4C,AD,QS;x;5;1;1;1",        // four dealt cards
        "10001;5;TS,AH,2C,KD,1S;01000;3H,AH,4C,AD,QS;x;5;1;1;1",     // no such rank
        "10001;5;TS,AH,2C,KD,9S;01020;3H,AH,4C,AD,QS;x;5;1;1;1",     // held is not 0/1
        "10001;five;TS,AH,2C,KD,9S;01000;3H,AH,4C,AD,QS;x;5;1;1;1",  // bet not a number
        "10001;5;TS,AH,2C,KD,9S;01000;3H,AH,4C,AD,QS;x;5;1;1",       // a field short
    };
    for (const char* line : bad) {
        // The damaged line comes first, so the good record is found only if parsing goes on past
        // the damage.
        const auto list = HandRecall::parse(std::string(line) + "\n" + good);
        ASSERT_EQ(list.size(), 1u) << line;
        EXPECT_EQ(list[0].creditsBefore, 501);
    }
    std::vector<std::string> dealt;
    std::string held;
    // The draw argument may be left out.
    EXPECT_TRUE(HandRecall::parseDraw("TS,AH,2C,KD,9S;11000", dealt, held));
    EXPECT_EQ(held, "11000");
    EXPECT_FALSE(HandRecall::parseDraw("TS,AH,2C,KD,9S", dealt, held));
    // The arguments are number, then suit. Ace is 1 and ten is written T; suits 0 to 3 are H, S, C
    // and D.
    EXPECT_EQ(HandRecall::cardText(1, 0), "AH");
    EXPECT_EQ(HandRecall::cardText(10, 1), "TS");
    EXPECT_EQ(HandRecall::cardText(2, 2), "2C");
    EXPECT_EQ(HandRecall::cardText(13, 3), "KD");
}

}  // namespace
