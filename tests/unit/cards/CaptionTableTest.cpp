// The captions table: reading a captions file, its load errors, and the game's own table as the
// paytable rows and the strip use it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Classes/cards/rules/CaptionTable.h"
#include "Classes/cards/rules/VariantRules.h"

namespace {

// The sample mixes the layouts the reader accepts: a comment, an empty line, leading blanks, a tab
// between fields, trailing blanks and a CR LF ending. Four captions must come out of it.
const char* const kSmall = "# a comment\n"
                           "\n"
                           "0 reward_good_luck lose \"GOOD LUCK!\"\n"
                           "   1\treward_flush  win \"FLUSH\"  \n"
                           "2 reward_royal_flush big \"ROYAL FLUSH\"\r\n"
                           "3 reward_five_3_5 win \"FIVE 3s, 4s OR 5s\"\n";

TEST(CaptionTable, ReadsNumbersKeysStylesAndWords) {
    CaptionTable t;
    std::string error;
    ASSERT_TRUE(CaptionTable::parse(kSmall, "small.txt", t, error)) << error;
    EXPECT_EQ(error, "");
    ASSERT_EQ(t.all().size(), 4u);
    const Caption* flush = t.byKey("reward_flush");
    ASSERT_NE(flush, nullptr);
    EXPECT_EQ(flush->number, 1);
    EXPECT_EQ(flush->style, "win");
    EXPECT_EQ(flush->words, "FLUSH");
    EXPECT_EQ(t.byKey("reward_royal_flush")->words, "ROYAL FLUSH");  // a CR LF line end is not a word
    EXPECT_EQ(t.byKey("reward_five_3_5")->words, "FIVE 3s, 4s OR 5s");
    // This compares pointers, so both lookups must lead to the same stored caption and not to
    // equal copies.
    EXPECT_EQ(t.byNumber(2), t.byKey("reward_royal_flush"));
    EXPECT_EQ(t.number("reward_good_luck"), 0);
    // An unknown key gives -1 because 0 is a real caption number, here that of reward_good_luck.
    EXPECT_EQ(t.number("reward_two_pair"), -1);
    EXPECT_EQ(t.byKey("reward_two_pair"), nullptr);
    EXPECT_EQ(t.byNumber(4), nullptr);
    EXPECT_EQ(t.byNumber(-1), nullptr);
}

struct BadFile {
    const char* text;
    const char* reason;  // the error line must contain it
};

// Each text is parsed under the name bad.txt, and the reason must appear somewhere in the error,
// so cases that include "bad.txt:2:" also pin the line. Numbers have to count up from 0 without
// gaps: 0 then 0 is a duplicate, 0 then 2 is refused with 1 expected, and a file starting at 1 is
// refused with 0 expected.
TEST(CaptionTable, AFaultyFileIsALoadErrorNamingItsLineAndKey) {
    const BadFile cases[] = {
        {"0 reward_good_luck lose \"GOOD LUCK!\"\n1 reward_good_luck win \"AGAIN\"\n",
         "bad.txt:2: duplicate caption key reward_good_luck"},
        {"0 reward_good_luck lose \"GOOD LUCK!\"\n0 reward_flush win \"FLUSH\"\n",
         "bad.txt:2: duplicate caption number 0 (reward_flush)"},
        {"0 reward_good_luck lose \"GOOD LUCK!\"\n2 reward_flush win \"FLUSH\"\n",
         "bad.txt:2: caption reward_flush has number 2, expected 1"},
        {"1 reward_flush win \"FLUSH\"\n", "bad.txt:1: caption reward_flush has number 1, expected 0"},
        {"0 reward_good_luck lose GOOD LUCK\n", "bad.txt:1: expected number key style \"words\""},
        {"0 reward_good_luck lose \"GOOD\" \"LUCK\"\n", "expected number key style \"words\""},
        {"0 reward_good_luck \"GOOD LUCK\"\n", "expected number key style \"words\""},
        {"0 reward_good_luck lose \"GOOD LUCK!\n", "bad.txt:1: unclosed quote"},
        {"zero reward_good_luck lose \"GOOD LUCK!\"\n", "caption number \"zero\" is not a number"},
        {"0 reward_good_luck sad \"GOOD LUCK!\"\n", "caption reward_good_luck has unknown style \"sad\""},
        {"0 reward_good_luck lose \"\"\n", "caption reward_good_luck has no words"},
        {"# only a comment\n", "bad.txt:1: no caption"},
        {"", "no caption"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.text);
        CaptionTable t;
        std::string error;
        EXPECT_FALSE(CaptionTable::parse(c.text, "bad.txt", t, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(t.all().empty());  // nothing half read
        EXPECT_EQ(t.byKey("reward_good_luck"), nullptr);
    }
}

TEST(CaptionTable, AFileThatCannotBeReadNamesIt) {
    CaptionTable t;
    std::string error;
    EXPECT_FALSE(CaptionTable::readFile("/nonexistent/kv-captions.txt", t, error));
    EXPECT_NE(error.find("/nonexistent/kv-captions.txt"), std::string::npos) << error;
}

TEST(CaptionTable, TheBuiltInTableIsTheCaptionsFileOfTheSources) {
    // The program carries a copy made by the build; it must be the file as it is now.
    CaptionTable file;
    std::string error;
    // The file is read from the source tree at run time, so editing it without rebuilding the
    // program makes this test fail.
    ASSERT_TRUE(CaptionTable::readFile(std::string(KV_SOURCE_DIR) + "/assets/captions.txt", file, error)) << error;
    const CaptionTable& built = CaptionTable::builtIn();
    // Keys are unique, so equal sizes together with finding each file key in the built-in table
    // also prove that the built-in table holds nothing extra.
    ASSERT_EQ(built.all().size(), file.all().size());
    for (const Caption& c : file.all()) {
        const Caption* b = built.byKey(c.key);
        ASSERT_NE(b, nullptr) << c.key;
        EXPECT_EQ(b->number, c.number) << c.key;
        EXPECT_EQ(b->style, c.style) << c.key;
        EXPECT_EQ(b->words, c.words) << c.key;
    }
}

// Checks the link in both directions: first from each paytable row to its caption, then from each
// win or big caption back to some row.
TEST(CaptionTable, EveryPaytableRowShowsACaptionOfTheTable) {
    const CaptionTable& table = CaptionTable::builtIn();
    EXPECT_EQ(VariantRules::missingCaption(table), "");
    std::set<std::string> shown;
    for (const VariantRules& r : VariantRules::all())
        for (const PaytableRow& p : r.paytable) {
            const Caption* c = table.byKey(p.captionKey);
            ASSERT_NE(c, nullptr) << r.name << " code " << p.code;
            // A row carries both a caption key and a caption number. The two must agree, and
            // settle() must give the same number for that code, or the strip would announce a
            // different hand from the one the row shows.
            EXPECT_EQ(p.caption, c->number) << r.name << " code " << p.code;
            EXPECT_EQ(r.settle(p.code, r.minBet, r.maxBet).caption, c->number) << r.name << " code " << p.code;
            EXPECT_NE(c->style, "prompt") << p.captionKey;  // a paid hand is announced, not asked for
            shown.insert(p.captionKey);
        }
    // every hand caption is used by some paytable; the rest are the strip's own messages
    for (const Caption& c : table.all()) {
        if (c.style == "win" || c.style == "big") {
            // reward_show_flush is the one hand caption allowed to have no paytable row.
            EXPECT_TRUE(shown.count(c.key) || c.key == "reward_show_flush") << c.key;
        }
    }
}

TEST(CaptionTable, APaytableCaptionMissingFromTheTableIsNamed) {
    // the game's table without one caption a paytable row shows
    std::string text;
    int number = 0;
    for (const Caption& c : CaptionTable::builtIn().all()) {
        if (c.key == "reward_four_sevens") continue;
        // The number advances only for captions that are kept, so the rebuilt text has no gap
        // where the skipped one was. With the old numbers parse() would refuse the file before
        // missingCaption() could be tried.
        text += std::to_string(number++) + " " + c.key + " " + c.style + " \"" + c.words + "\"\n";
    }
    CaptionTable without;
    std::string error;
    ASSERT_TRUE(CaptionTable::parse(text, "without.txt", without, error)) << error;
    const std::string missing = VariantRules::missingCaption(without);
    EXPECT_NE(missing.find("reward_four_sevens"), std::string::npos) << missing;
    // The answer must name the row as well as the key, so that a maintainer can find which table
    // and code needs the caption.
    EXPECT_NE(missing.find("Aces and Eights code 4"), std::string::npos) << missing;
}

}  // namespace
