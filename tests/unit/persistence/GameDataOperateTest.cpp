/*
 * Tests GameDataOperate, the XML document behind a single save archive, without the manager on
 * top. The tests follow a document from its creation or opening through typed getters and setters
 * to the printed text and the file, and several open a second object on the written archive to see
 * what was really stored. openFileWithAppID() comes before flush(), which takes no path and writes
 * to the one the document was opened with. Values are kept as text, so the conversion rules are
 * checked on texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/persistence/GameDataOperate.h"
#include "PersistenceFixture.h"

namespace {

// Moves on by one character after a hit, so overlapping hits would count as well.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

using GameDataOperateTest = PersistenceTest;

TEST_F(GameDataOperateTest, DefaultDocumentLayoutAndWrites) {
    GameDataOperate op;
    ASSERT_TRUE(op.createDefaultXMLDoc());
    EXPECT_EQ(op.getIntegerForKey("record_money", 500), 500);
    op.setIntegerForKey("record_money", 250);
    op.setBoolForKey("game_states_ismusic", true);
    op.setIntegerForKey("record_money", 300);  // second write keeps the element where it was
    op.setDoubleForKey("t", 2.5);
    // A null key is ignored by the setter and gives the default from the getter.
    op.setStringForKey(nullptr, "ignored");

    EXPECT_EQ(op.getIntegerForKey("record_money", 500), 300);
    // A double is stored as text with six decimals, the form the save times have too.
    EXPECT_EQ(op.getStringForKey("t", ""), "2.500000");
    EXPECT_FLOAT_EQ(op.getFloatForKey("t", 0.f), 2.5f);
    EXPECT_EQ(op.getStringForKey(nullptr, "def"), "def");

    const std::string text = op.printDocument();
    // rfind() with position 0 can match at the very start alone, so this tests how the text begins
    // without searching the rest.
    EXPECT_EQ(text.rfind("<?1.0?>\n<Root>\n", 0), 0u) << text;
    EXPECT_EQ(count(text, "<record_money>"), 1u);
    EXPECT_LT(text.find("<record_money>300</record_money>"),
              text.find("<game_states_ismusic>true</game_states_ismusic>"));
}

// A bool is true for exactly the text true. Integers skip leading blanks, stop at the first
// character that is no digit, and are limited to the int range, so 99999999999 gives 2147483647.
TEST_F(GameDataOperateTest, TextConversions) {
    GameDataOperate op;
    op.createDefaultXMLDoc();
    struct Case {
        const char* text;
        bool asBool;
        int asInt;
    } cases[] = {
        {"true", true, 0},  {"false", false, 0},
        {"yes", false, 0},  {"TRUE", false, 0},
        {"1", false, 1},    {"42abc", false, 42},
        {"-7", false, -7},  {"abc", false, 0},
        {" 12", false, 12}, {"99999999999", false, 2147483647},
    };
    for (const Case& c : cases) {
        op.setStringForKey("k", c.text);
        // The defaults true and 5 differ from what the malformed texts should give, which shows
        // that a key that is present does not fall back to its default: abc reads as false and 0.
        EXPECT_EQ(op.getBoolForKey("k", true), c.asBool) << c.text;
        EXPECT_EQ(op.getIntegerForKey("k", 5), c.asInt) << c.text;
    }
    // Absent keys give the defaults, whatever they are.
    EXPECT_TRUE(op.getBoolForKey("absent", true));
    EXPECT_EQ(op.getIntegerForKey("absent", -3), -3);
    EXPECT_DOUBLE_EQ(op.getDoubleForKey("absent", 1.25), 1.25);
}

TEST_F(GameDataOperateTest, SpecialCharactersSurviveSaveAndReload) {
    // Holds all five characters that XML escapes and a ready-made &amp;, which has to be escaped
    // once more, or the reload would turn it into a plain &.
    const std::string tricky = "a<b>c&d \"q\" 'x' &amp; <Root/>";
    GameDataOperate op;
    // The file does not exist yet, so this gives the default document and sets the path for
    // flush().
    ASSERT_TRUE(op.openFileWithAppID(path("GameData_1_0_0_3.xml").c_str(), kPassword.c_str(), false));
    op.setStringForKey("game_jackorbetter", tricky);
    op.setStringForKey("empty", "");
    ASSERT_TRUE(op.flush());
    EXPECT_NE(op.printDocument().find("a&lt;b&gt;c&amp;d"), std::string::npos);

    GameDataOperate back;
    ASSERT_TRUE(back.openFileWithAppID(path("GameData_1_0_0_3.xml").c_str(), kPassword.c_str(), false));
    EXPECT_EQ(back.getStringForKey("game_jackorbetter", "?"), tricky);
    EXPECT_EQ(back.getStringForKey("empty", ""), "");
    // The entry inside the archive is named after the archive file itself.
    EXPECT_EQ(back.getEntryName(), "GameData_1_0_0_3.xml");
}

TEST_F(GameDataOperateTest, OpeningArchivesOfEveryKind) {
    const std::string good = "<?1.0?>\n<Root>\n<record_money>77</record_money>\n</Root>\n";
    writeArchive("locked.xml", good, kPassword);
    writeArchive("plain.xml", good, "");
    writeArchive("otherpw.xml", good, "another");
    writeArchive("noroot.xml", "<?1.0?>\njust text", kPassword);
    writeArchive("broken.xml", "<Root><a>1</a>", kPassword);
    writeArchive("anyroot.xml", "<State><record_money>9</record_money></State>", kPassword);
    writeRaw("garbage.xml", "PK\x03\x04 this is not an archive");

    // The given password is tried first and then none, so otherpw.xml fails both attempts. The
    // failures cover each layer: no archive, wrong password, no root element and XML that breaks
    // off.
    struct Case {
        const char* name;
        bool opens;
        int money;
    } cases[] = {
        {"locked.xml", true, 77},  {"plain.xml", true, 77},   // no password: loads on the retry
        {"otherpw.xml", false, 0}, {"noroot.xml", false, 0},  // valid archive, no root element
        {"broken.xml", false, 0},  {"anyroot.xml", true, 9},  // the root's name does not matter
        {"garbage.xml", false, 0},
    };
    for (const Case& c : cases) {
        GameDataOperate op;
        EXPECT_EQ(op.openFileWithAppID(path(c.name).c_str(), kPassword.c_str(), false), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(op.getIntegerForKey("record_money", 0), c.money) << c.name;
        } else {
            // The failed document stores nothing until a default or another archive replaces it.
            EXPECT_FALSE(op.hasRootElement());
            // Without a root there is no place for the element, so the value is dropped without an
            // error and the getter gives its default.
            op.setIntegerForKey("record_money", 1);
            EXPECT_EQ(op.getIntegerForKey("record_money", -1), -1);
        }
    }
    // A missing file gives the default document; openXMLFile alone leaves the document as it was.
    GameDataOperate op;
    EXPECT_TRUE(op.openFileWithAppID(path("missing.xml").c_str(), kPassword.c_str(), false));
    EXPECT_TRUE(op.hasRootElement());
    op.setIntegerForKey("kept", 4);
    // openXMLFile() treats the missing file as a failure, where openFileWithAppID() above took it
    // for a new save.
    EXPECT_FALSE(op.openXMLFile(path("still-missing.xml").c_str()));
    EXPECT_EQ(op.getIntegerForKey("kept", 0), 4);
    // Opening alone creates no file; that takes flush() or saveFileTo().
    EXPECT_FALSE(exists("missing.xml"));
}

// saveFileTo() writes the archive and makes the new path the document's own, so the entry name
// changes with it and a later flush() goes to two.xml.
TEST_F(GameDataOperateTest, SaveFileToMovesTheArchive) {
    GameDataOperate op;
    op.openFileWithAppID(path("one.xml").c_str(), kPassword.c_str(), false);
    op.setIntegerForKey("n", 1);
    ASSERT_TRUE(op.saveFileTo(path("two.xml").c_str()));
    EXPECT_EQ(op.getZipPath(), path("two.xml"));
    EXPECT_EQ(op.getEntryName(), "two.xml");
    EXPECT_FALSE(exists("one.xml"));
    // The value changes after the move, so the 2 in the reopened file can come from the flush
    // alone.
    op.setIntegerForKey("n", 2);
    ASSERT_TRUE(op.flush());

    GameDataOperate back;
    ASSERT_TRUE(back.openFileWithAppID(path("two.xml").c_str(), kPassword.c_str(), false));
    EXPECT_EQ(back.getIntegerForKey("n", 0), 2);
    GameDataOperate empty;
    EXPECT_FALSE(empty.flush());  // no document, nothing written
}

TEST_F(GameDataOperateTest, AttributesBeyondTheBoundAreDroppedAndNeverSaved) {
    // The game writes no attributes; a file carrying thousands keeps a few, on every element.
    auto attributes = [](int n) {
        // For n = 2 this gives " a0='v0' a1='v1'"; the numbers show afterwards which attributes
        // were kept.
        std::string text;
        for (int i = 0; i < n; ++i) text += " a" + std::to_string(i) + "='v" + std::to_string(i) + "'";
        return text;
    };
    const size_t bound = GameDataOperate::kMaxAttributes;
    // The comment in front holds a tag with 50 attributes, which must not be taken for the root.
    // The bare > inside t must not be taken for the end of a tag.
    writeArchive("hostile.xml", "<?xml version=\"1.0\"?><!-- <Root" + attributes(50) + "> --><Root" + attributes(5000) +
                                    "><record_money b=\"1\"" + attributes(3000) +
                                    ">1734</record_money><t>x > y</t></Root>");
    GameDataOperate op;
    ASSERT_TRUE(op.openFileWithAppID(path("hostile.xml").c_str(), kPassword.c_str(), false));
    EXPECT_EQ(op.getIntegerForKey("record_money", 500), 1734);
    EXPECT_EQ(op.getStringForKey("t", ""), "x > y");
    // Both quote styles are counted below, as the printed style may differ from the one read. The
    // value of b begins with no v, so it is not counted: 16 + 15 = 31.
    const std::string text = op.printDocument();
    // The bound on each element: the root keeps 16 of its own, the key b and 15 more.
    EXPECT_EQ(count(text, "='v") + count(text, "=\"v"), 2 * bound - 1) << text;
    EXPECT_NE(text.find("b=\"1\""), std::string::npos) << "the first ones are the ones kept";
    EXPECT_EQ(text.find("a4999"), std::string::npos);
    // The printed text is already within the bound, so saving and loading it again must change
    // nothing.
    ASSERT_TRUE(op.saveFileTo(path("saved.xml").c_str()));
    GameDataOperate again;
    ASSERT_TRUE(again.openFileWithAppID(path("saved.xml").c_str(), kPassword.c_str(), false));
    EXPECT_EQ(again.printDocument(), text);
}

// A second element of the same name cannot be reached through its key, so it is dropped on
// loading. The x behind it must survive that removal.
TEST_F(GameDataOperateTest, DuplicateKeysAndCommentsBetweenKeysAreNotKept) {
    writeArchive("dup.xml", "<Root><!-- a --><record_money>7</record_money><!-- b --><record_money>8</record_money>"
                            "<x>1</x></Root>");
    GameDataOperate op;
    ASSERT_TRUE(op.openFileWithAppID(path("dup.xml").c_str(), kPassword.c_str(), false));
    EXPECT_EQ(op.getIntegerForKey("record_money", 500), 7);  // a key reads its first element
    const std::string text = op.printDocument();
    EXPECT_EQ(count(text, "<record_money>"), 1u) << text;
    EXPECT_EQ(count(text, "<!--"), 0u) << text;
    EXPECT_EQ(op.getStringForKey("x", ""), "1");
}
