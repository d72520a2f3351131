#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameDataOperate.h"
#include "PersistenceFixture.h"
#include "engine/base/Settings.h"

namespace {

using Names = std::vector<std::string>;

std::string name(const std::string& tag, int n) { return "GameData_" + tag + "_" + std::to_string(n) + ".xml"; }
std::string v100(int n) { return name("1_0_0", n); }

GameDataMananger* manager() { return GameDataMananger::sharedGameDataMananger(); }

}  // namespace

class GameDataManangerTest : public PersistenceTest {
protected:
    void writeMoney(const std::string& file, int money) { writeState(file, {{"record_money", std::to_string(money)}}); }
    // The money value stored in a file, as a fresh document reads it (-1 when unreadable).
    int moneyIn(const std::string& file) {
        GameDataOperate op;
        if (!exists(file) || !op.openFileWithAppID(path(file).c_str(), kPassword.c_str(), false)) return -1;
        return op.getIntegerForKey("record_money", 500);
    }
};

TEST_F(GameDataManangerTest, FreshDirectoryStartsWithDefaultsAndWritesFourFiles) {
    const _datafile& names = manager()->getDataFile();
    EXPECT_EQ(names.primary, v100(3));
    EXPECT_EQ(names.backup1, v100(2));
    EXPECT_EQ(names.backup2, v100(1));
    EXPECT_EQ(names.backup3, v100(0));
    EXPECT_EQ(manager()->getCurFileName(), v100(3));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 500);
    EXPECT_TRUE(listDir().empty());  // loading writes nothing

    manager()->setIntegerForKey("record_money", 321);
    manager()->saveIfDirty();
    EXPECT_EQ(listDir(), (Names{v100(0), v100(1), v100(3), v100(4)}));
    for (int n : {0, 1, 3, 4}) EXPECT_EQ(moneyIn(v100(n)), 321) << n;

    // Later saves of the run write the next file alone, once.
    const long before = GameDataMananger::filesWritten();
    manager()->setIntegerForKey("record_money", 322);
    manager()->setIntegerForKey("record_high_score", 900);
    EXPECT_EQ(moneyIn(v100(4)), 321);  // setters only change the document in memory
    EXPECT_TRUE(manager()->isDirty());
    EXPECT_TRUE(manager()->saveIfDirty());
    EXPECT_FALSE(manager()->saveIfDirty());  // nothing new: nothing written
    manager()->setIntegerForKey("record_money", 322);
    EXPECT_FALSE(manager()->isDirty()) << "a setter that keeps the stored value leaves nothing to write";
    EXPECT_EQ(GameDataMananger::filesWritten() - before, 1);
    EXPECT_EQ(moneyIn(v100(4)), 322);
    EXPECT_EQ(moneyIn(v100(0)), 321);
    EXPECT_EQ(moneyIn(v100(3)), 321);  // keeps the state of the run's first save

    restart();
    EXPECT_EQ(manager()->getDataFile().primary, v100(4));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 322);
}

TEST_F(GameDataManangerTest, RotationMovesThePrimaryForward) {
    writeMoney(v100(4), 40);
    writeMoney(v100(3), 30);
    writeMoney(v100(1), 10);
    writeMoney(v100(0), 0);
    const _datafile& names = manager()->getDataFile();
    EXPECT_EQ(names.primary, v100(4));
    EXPECT_EQ(names.backup1, v100(3));
    EXPECT_EQ(names.backup2, v100(1));
    EXPECT_EQ(names.backup3, v100(0));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 40);

    manager()->setIntegerForKey("record_money", 41);
    manager()->saveIfDirty();
    EXPECT_EQ(listDir(), (Names{v100(0), v100(1), v100(4), v100(5)}));
    EXPECT_EQ(moneyIn(v100(5)), 41);
    EXPECT_EQ(moneyIn(v100(4)), 41);
    EXPECT_EQ(moneyIn(v100(1)), 10);

    restart();
    EXPECT_EQ(manager()->getDataFile().primary, v100(5));
    EXPECT_EQ(manager()->getDataFile().backup1, v100(4));
}

TEST_F(GameDataManangerTest, NamesOrderByVersionThenNumberAsIntegers) {
    struct Case {
        std::string a, b;
        int expected;
    } cases[] = {
        {v100(10), v100(9), 1},
        {v100(9), v100(10), -1},
        {v100(7), v100(7), 0},
        {name("1_0_1", 0), v100(99), 1},
        {name("2_0_0", 1), name("10_0_0", 1), -1},
        {name("1_0_0", 3), "GameData_1_0_0_03.xml", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDataMananger::compareFileName(c.a.c_str(), c.b.c_str()), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(GameDataMananger::compareFileVersion("1_0_0", "1_0_1"), -1);
    EXPECT_EQ(GameDataMananger::compareFileVersion("1_0", "1_0_5"), 0);
    EXPECT_EQ(GameDataMananger::compareFileVersion("1_2_0", "1_1_9"), 1);
    std::string tag, number;
    GameDataMananger::splitStringWithStr("GameData_1_0_0_12.xml", tag, number);
    EXPECT_EQ(tag, "1_0_0");
    EXPECT_EQ(number, "12");

    writeMoney(v100(9), 9);
    writeMoney(v100(10), 10);
    EXPECT_EQ(manager()->getDataFile().primary, v100(10));
    EXPECT_EQ(manager()->getDataFile().backup1, v100(9));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 10);
    manager()->setIntegerForKey("record_money", 11);
    manager()->saveIfDirty();
    EXPECT_TRUE(exists(v100(11)));
    EXPECT_FALSE(exists(v100(9)));
}

TEST_F(GameDataManangerTest, FilesBeyondFourArePrunedAtStart) {
    for (int n : {1, 2, 3, 4, 5, 6}) writeMoney(v100(n), n);
    EXPECT_EQ(manager()->getDataFile().primary, v100(6));
    EXPECT_EQ(manager()->getDataFile().backup3, v100(3));
    EXPECT_EQ(listDir(), (Names{v100(3), v100(4), v100(5), v100(6)}));
}

TEST_F(GameDataManangerTest, DamagedFilesFallBackToTheNextBackup) {
    writeRaw(v100(4), "PK\x03\x04 torn");
    writeMoney(v100(3), 30);
    writeMoney(v100(1), 10);
    EXPECT_EQ(manager()->getCurFileName(), v100(3));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 30);
    EXPECT_FALSE(exists(v100(4)));  // the damaged file is removed

    manager()->setIntegerForKey("record_money", 31);
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn(v100(3)), 31);  // the loaded backup is rewritten
    EXPECT_EQ(moneyIn(v100(4)), 31);  // and a new primary written
    EXPECT_EQ(moneyIn(v100(1)), 10);
    restart();
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 31);
}

TEST_F(GameDataManangerTest, NothingReadableStartsFromDefaults) {
    writeRaw(v100(2), "garbage");
    writeArchive(v100(1), "<?1.0?>no root here");
    writeArchive(v100(0), "<Root><record_money>5</record_money></Root>", "other password");
    // Every unreadable file is set aside; the last name tried (missing now) gives the defaults.
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 500);
    const Names aside{v100(0) + ".unreadable", v100(1) + ".unreadable", v100(2) + ".unreadable"};
    EXPECT_EQ(listDir(), aside);
    EXPECT_EQ(manager()->getCurFileName(), v100(0));
    manager()->setIntegerForKey("record_money", 1);
    manager()->saveIfDirty();
    Names expected{v100(0), v100(1), v100(2)};
    expected.insert(expected.end(), aside.begin(), aside.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listDir(), expected);
    for (int n : {0, 1, 2}) EXPECT_EQ(moneyIn(v100(n)), 1) << n;
}

TEST_F(GameDataManangerTest, AWrongPasswordSettingRefusesTheStartAndKeepsThePlayersFiles) {
    writeMoney(v100(3), 777);
    writeMoney(v100(2), 666);
    const std::string before3 = readRaw(v100(3)), before2 = readRaw(v100(2));
    kv::Settings::shared().set("app_id", "not the password");
    restart();
    EXPECT_TRUE(manager()->isRefused());
    EXPECT_NE(manager()->getRefusal().find(v100(3)), std::string::npos) << manager()->getRefusal();
    EXPECT_NE(manager()->getRefusal().find("app_id"), std::string::npos) << manager()->getRefusal();
    manager()->setIntegerForKey("record_money", 1);  // a refused start writes nothing
    EXPECT_EQ(listDir(), (Names{v100(2), v100(3)}));
    EXPECT_EQ(readRaw(v100(3)), before3);
    EXPECT_EQ(readRaw(v100(2)), before2);

    kv::Settings::shared().set("app_id", kPassword);
    restart();
    EXPECT_FALSE(manager()->isRefused());
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 777);
}

TEST_F(GameDataManangerTest, SetAsideCopiesAreNumberedAndOnlyTheThreeNewestKept) {
    // Five damaged starts in a row: no copy replaces another, and the oldest two go.
    for (int run = 0; run < 5; ++run) {
        writeRaw(v100(3), "damaged " + std::to_string(run));
        restart();
        EXPECT_FALSE(manager()->isRefused());
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 500);
    }
    const Names left = listDir();
    EXPECT_EQ(left, (Names{v100(3) + ".3.unreadable", v100(3) + ".4.unreadable", v100(3) + ".5.unreadable"}));
    EXPECT_EQ(readRaw(v100(3) + ".5.unreadable"), "damaged 4");
    EXPECT_EQ(readRaw(v100(3) + ".3.unreadable"), "damaged 2");
}

TEST_F(GameDataManangerTest, NewApplicationVersionMigratesTheState) {
    writeMoney(v100(5), 55);
    writeMoney(v100(4), 44);
    kv::Settings::shared().set("app_version", "1.1");
    restart();
    EXPECT_EQ(manager()->getCurAppVersion(), "1_1_0");
    const _datafile& names = manager()->getDataFile();
    EXPECT_EQ(names.primary, name("1_1_0", 0));
    EXPECT_EQ(names.backup1, v100(5));
    EXPECT_EQ(names.backup2, v100(4));
    EXPECT_EQ(names.backup3, name("1_1_0", 0));
    EXPECT_EQ(moneyIn(name("1_1_0", 0)), 55);
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 55);

    manager()->setIntegerForKey("record_money", 56);
    manager()->saveIfDirty();
    EXPECT_FALSE(exists(v100(5)));
    EXPECT_EQ(moneyIn(name("1_1_0", 1)), 56);
    EXPECT_EQ(moneyIn(v100(4)), 44);
}

TEST_F(GameDataManangerTest, MigrationFallsBackToAnOlderReadableCopy) {
    writeRaw(v100(5), "damaged");
    writeMoney(v100(4), 44);
    kv::Settings::shared().set("app_version", "1.1");
    restart();
    EXPECT_EQ(moneyIn(name("1_1_0", 0)), 44);
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 44);
}

TEST_F(GameDataManangerTest, VersionTagsAlwaysHaveThreeNumbers) {
    struct Case {
        const char* version;
        const char* tag;
    } cases[] = {{"1.0", "1_0_0"},      {"2", "2_0_0"}, {"1.2.3", "1_2_3"}, {"1.2.3.4", "1_2_3"},
                 {"1.0-beta", "1_0_0"}, {"", "1_0_0"},  {"10.04", "10_4_0"}};
    for (const Case& c : cases) {
        kv::Settings::shared().set("app_version", c.version);
        restart();
        EXPECT_EQ(manager()->getCurAppVersion(), c.tag) << c.version;
        EXPECT_TRUE(GameDataMananger::isDataFileName(manager()->getDataFile().primary)) << c.version;
    }
}

TEST_F(GameDataManangerTest, OnlyDataFilesDirectlyInTheDirectoryCount) {
    writeMoney(v100(2), 2);
    ASSERT_EQ(::mkdir(path("sub").c_str(), 0700), 0);
    writeMoney("sub/" + v100(9), 9);
    writeMoney("GameData_backup.xml", 7);
    writeMoney("MyGameData_1_0_0_7.xml", 7);
    writeMoney("GameData_1_0_0_7.xml.bak", 7);
    writeMoney("GameData_1_0_0.xml", 7);
    writeMoney("GameData_1_0_0_x.xml", 7);

    EXPECT_EQ(manager()->getFileNames(), Names{v100(2)});
    EXPECT_EQ(manager()->getDataFile().primary, v100(2));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 2);
    manager()->setIntegerForKey("record_money", 3);
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn("sub/" + v100(9)), 9);
    for (const char* other : {"GameData_backup.xml", "MyGameData_1_0_0_7.xml", "GameData_1_0_0_7.xml.bak"})
        EXPECT_EQ(moneyIn(other), 7) << other;
    EXPECT_TRUE(GameDataMananger::isDirectory(path("sub").c_str()));
    EXPECT_FALSE(GameDataMananger::isDirectory(path(v100(2)).c_str()));
}

TEST_F(GameDataManangerTest, AFullDiskNeverDamagesTheSavedState) {
    writeMoney(v100(4), 40);
    writeMoney(v100(3), 30);
    writeMoney(v100(1), 10);
    writeMoney(v100(0), 0);
    ASSERT_EQ(manager()->getIntegerForKey("record_money", 500), 40);
    const Names before = listDir();

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;  // every archive write breaks off part-way
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    manager()->setIntegerForKey("record_money", 222);
    manager()->saveIfDirty();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 222);  // memory keeps the change
    EXPECT_EQ(listDir(), before);  // no torn or temporary files, and the oldest backup is kept
    EXPECT_EQ(moneyIn(v100(4)), 40);
    EXPECT_EQ(moneyIn(v100(3)), 30);
    restart();
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 40);
}

TEST_F(GameDataManangerTest, LeftoverTemporaryFilesAreRemovedAtStart) {
    writeMoney(v100(4), 4);
    writeRaw("." + v100(5) + ".part-Ab12Cd", "half an archive");
    EXPECT_EQ(manager()->getDataFile().primary, v100(4));
    EXPECT_EQ(listDir(), Names{v100(4)});
}

TEST_F(GameDataManangerTest, MissingDataDirectoryIsCreated) {
    kv::Settings::shared().set("data_dir", dir + "/nested/deeper");
    restart();
    manager()->setIntegerForKey("record_money", 12);
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn("nested/deeper/" + v100(4)), 12);
}

TEST_F(GameDataManangerTest, UnknownKeysAreCarriedThroughUpToTheirBounds) {
    struct Case {
        const char* name;
        size_t keys, valueBytes;
        size_t keptKeys;  // unknown keys still there after a load and a save
    };
    const size_t maxKeys = GameDataMananger::kMaxUnknownKeys;
    const Case cases[] = {
        {"a few", 10, 10, 10},
        {"exactly the key limit", maxKeys, 4, maxKeys},
        {"a flood of keys", 300 * maxKeys / 10, 4, maxKeys},
        {"large values", 40, 4000, 16},  // 64 KiB of text hold 16 keys of about 4 KiB each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string xml = "<Root><record_money>1734</record_money>";
        for (size_t i = 0; i < c.keys; ++i)
            xml += "<extra" + std::to_string(i) + ">" + std::string(c.valueBytes, 'v') + "</extra" + std::to_string(i) +
                   ">";
        xml += "<game_states_unlcok5>true</game_states_unlcok5></Root>";
        writeArchive(v100(3), xml);
        restart();
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 1734);
        EXPECT_TRUE(manager()->getBoolForKey("game_states_unlcok5", false));  // known keys always stay
        size_t kept = 0;
        for (size_t i = 0; i < c.keys; ++i)
            kept += manager()->getStringForKey(("extra" + std::to_string(i)).c_str(), "").size() == c.valueBytes;
        EXPECT_EQ(kept, c.keptKeys);
        // The first keys in document order are the ones kept.
        EXPECT_EQ(manager()->getStringForKey("extra0", ""), std::string(c.valueBytes, 'v'));
        for (const std::string& n : listDir()) ::unlink(path(n).c_str());
    }
}
