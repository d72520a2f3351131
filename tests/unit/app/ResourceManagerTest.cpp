/*
 * Checks name and position lookups against two small property lists written for each fixture test,
 * then the static card-name functions, then the game's own mapping. The manager is one object
 * shared by the whole process, and loading a mapping replaces what every later lookup sees. The
 * fixture therefore loads its own pair in SetUp and puts the game's pair back in TearDown. The
 * card-name tests depend on no mapping, while the last test loads the game's files itself and is
 * skipped when they cannot be found.
 */
#include <gtest/gtest.h>

#include "AppTestEnv.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "engine/base/FileUtils.h"

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // play_bg has a _png key and no _img key, while home_all has only an _img key, so the
        // package-name test reaches both the direct lookup and the fallback.
        dir.write("mapping.plist", plistOf({{"music_click", "click.wav"},
                                            {"play_bg_plist", "play_bg.plist"},
                                            {"play_bg_png", "play_bg.png"},
                                            {"home_all_plist", "home.plist"},
                                            {"home_all_img", "home_sheet.png"}}));
        // Each entry has a different shape: a plain pair, a pair with a space and a negative
        // fraction, text without a comma, and an integer node instead of a string.
        dir.write("positions.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                     "<key>play_btn_deal</key><string>240,400</string>"
                                     "<key>frac</key><string>12.5, -3.25</string>"
                                     "<key>nocomma</key><string>77</string>"
                                     "<key>number</key><integer>5</integer>"
                                     "</dict></plist>");
        rm()->loadMappings(dir.file("mapping.plist"), dir.file("positions.plist"));
    }
    // The manager outlives the fixture, so without this reload later tests would go on reading the
    // fixture's entries.
    void TearDown() override { rm()->loadMappings("ResourcesMapping.plist", "gameitemposition.plist"); }
    static ResourceManager* rm() { return ResourceManager::defaultResourceManager(); }
    TempDataDir dir;
};

TEST_F(ResourceManagerTest, NamesComeFromTheMappingAndAbsentKeysGiveNothing) {
    EXPECT_EQ(rm(), ResourceManager::defaultResourceManager());
    EXPECT_EQ(rm()->getResourceName("music_click"), "click.wav");
    EXPECT_EQ(rm()->getMusicName("music_click"), "click.wav");
    EXPECT_TRUE(rm()->hasResource("music_click"));
    EXPECT_EQ(rm()->getResourceName("music_missing"), "");
    EXPECT_FALSE(rm()->hasResource("music_missing"));
}

TEST_F(ResourceManagerTest, ItemPositions) {
    struct Case {
        const char* key;
        float x, y;
    } cases[] = {
        {"play_btn_deal", 240, 400},
        {"frac", 12.5f, -3.25f},
        {"nocomma", 77, 0},  // no comma: x from the whole text, y = 0
        {"number", 0, 0},    // not a string
        {"absent", 0, 0},
    };
    for (const Case& c : cases) {
        // "12.5, -3.25" must give x = 12.5 and y = -3.25, so the space after the comma may not
        // spoil the second number.
        kv::Vec2 p = rm()->getItemPosition(c.key);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.key;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.key;
    }
}

TEST_F(ResourceManagerTest, TexturePackageNames) {
    EXPECT_EQ(rm()->getTexturePackageName(true, "play_bg"), "play_bg.plist");
    // The picture key is name_img; the resources name it name_png, which is used when
    // name_img is absent.
    EXPECT_EQ(rm()->getTexturePackageName(false, "home_all"), "home_sheet.png");
    EXPECT_EQ(rm()->getTexturePackageName(false, "play_bg"), "play_bg.png");
    EXPECT_EQ(rm()->getTexturePackageName(true, "nothing"), "");
}

TEST_F(ResourceManagerTest, MissingFilesGiveEmptyMappings) {
    rm()->loadMappings(dir.file("none.plist"), dir.file("none2.plist"));
    // SetUp had already mapped this key to click.wav, so the empty answer shows that loading
    // absent files drops the earlier entries instead of keeping them.
    EXPECT_EQ(rm()->getResourceName("music_click"), "");
    EXPECT_FLOAT_EQ(rm()->getItemPosition("play_btn_deal").x, 0);
}

// Suits run 0 heart, 1 spade, 2 club, 3 diamond, and the number is padded to two digits, so (1, 9)
// gives spade09. A suit outside 0 to 3 or a number outside 1 to 13 gives an empty name.
TEST(ResourceManagerCards, FaceNames) {
    struct Case {
        int suit, number;
        const char* name;
    } cases[] = {
        {0, 1, "poker_card_heart01_normal.png"},
        {3, 12, "poker_card_diamond12_normal.png"},
        {2, 10, "poker_card_club10_normal.png"},
        {1, 9, "poker_card_spade09_normal.png"},
        {1, 13, "poker_card_spade13_normal.png"},
        {4, 1, ""},
        {-1, 1, ""},
        {0, 0, ""},
        {0, 14, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceManager::getPokerCard(c.suit, c.number), c.name) << c.suit << "/" << c.number;
}

// Only 10002, 10005, 10006 and 10008 have a back of their own kind; the other ids here, including
// 0 and 10009 just outside the range, get the plain back.
TEST(ResourceManagerCards, BackNames) {
    struct Case {
        int variant;
        const char* name;
    } cases[] = {
        {10001, "poker_card_back_normal.png"},  {10002, "poker_card_back3_normal.png"},
        {10003, "poker_card_back_normal.png"},  {10004, "poker_card_back_normal.png"},
        {10005, "poker_card_back2_normal.png"}, {10006, "poker_card_back2_normal.png"},
        {10007, "poker_card_back_normal.png"},  {10008, "poker_card_back1_normal.png"},
        {0, "poker_card_back_normal.png"},      {10009, "poker_card_back_normal.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResourceManager::getPokerCardBg(c.variant), c.name) << c.variant;
}

// The baked resources must name a file for the music and every effect.
TEST(BakedResources, EverySoundKeyNamesAFile) {
    kv::FileUtils& files = kv::FileUtils::shared();
    // The skip comes before loadMappings, so a skipped run leaves the manager's mapping as it was.
    if (files.fullPathForFilename("ResourcesMapping.plist").empty()) GTEST_SKIP() << "resources not baked";
    ResourceManager* rm = ResourceManager::defaultResourceManager();
    rm->loadMappings("ResourcesMapping.plist", "gameitemposition.plist");
    std::vector<std::string> keys = {Sound::kMusicKey};
    keys.insert(keys.end(), std::begin(Sound::kEffectKeys), std::end(Sound::kEffectKeys));
    for (const std::string& key : keys) {
        std::string file = rm->getResourceName(key);
        // The two checks tell two failures apart: an empty name means the mapping lacks the key,
        // while a failed file check means the mapping names a file that cannot be found.
        EXPECT_FALSE(file.empty()) << key;
        EXPECT_TRUE(files.isFileExist(file)) << key << " -> " << file;
    }
}

}  // namespace
