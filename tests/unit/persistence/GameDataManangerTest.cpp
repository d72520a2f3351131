/*
 * Tests how the shared GameDataMananger chooses, reads, rotates and protects the numbered save
 * archives of a data directory. A typical test prepares files, lets the manager load them, changes
 * a key, saves, and compares the directory listing and the stored money with worked-out values.
 * Files are read back through a separate GameDataOperate, so a check sees the disk and not the
 * manager's memory. Order matters: files and settings prepared after the manager has loaded take
 * effect at the next restart(). Two tests cap the file size of the process to make writes fail.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameDataOperate.h"
#include "PersistenceFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Settings.h"

namespace {

using Names = std::vector<std::string>;

// The tag is a version written with underscores and n the number of the save, so name("1_1_0", 3)
// gives GameData_1_1_0_3.xml.
std::string name(const std::string& tag, int n) { return "GameData_" + tag + "_" + std::to_string(n) + ".xml"; }
// Names for the version the tests run as until they set app_version.
std::string v100(int n) { return name("1_0_0", n); }

// Asked for anew at each use, so that no test here holds a pointer across restart().
GameDataMananger* manager() { return GameDataMananger::sharedGameDataMananger(); }

}  // namespace

// Works mainly on one value, record_money, which is enough to tell one saved state from another:
// the rotation tests encode the run and the save in it, such as 23 for the third save of run 2.
class GameDataManangerTest : public PersistenceTest {
protected:
    // Puts a save holding just the money into the directory without the manager's part, as if an
    // earlier run had left it there.
    void writeMoney(const std::string& file, int money) { writeState(file, {{"record_money", std::to_string(money)}}); }
    // The money value stored in a file, as a fresh document reads it (-1 when unreadable).
    int moneyIn(const std::string& file) {
        GameDataOperate op;
        // The existence test must come first: openFileWithAppID() gives a default document for a
        // missing file and reports success, so the money would read as 500 and not as -1.
        if (!exists(file) || !op.openFileWithAppID(path(file).c_str(), kPassword.c_str(), false)) return -1;
        return op.getIntegerForKey("record_money", 500);
    }
};

// An empty directory gives the run two names: 3 for its first save and 4 for the saves that
// follow. Both are known after loading, before anything is written.
TEST_F(GameDataManangerTest, FreshDirectoryWritesTheRunsStartThenItsNewestState) {
    EXPECT_EQ(manager()->getSessionStartName(), v100(3));
    EXPECT_EQ(manager()->getSessionNewestName(), v100(4));
    EXPECT_EQ(manager()->getCurFileName(), "");  // nothing was read
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 500);
    EXPECT_TRUE(listDir().empty());  // loading writes nothing

    // The setter changes memory alone; saveIfDirty() carries the change to the disk, and the run's
    // first save goes to the start file.
    manager()->setIntegerForKey("record_money", 321);
    EXPECT_TRUE(manager()->saveIfDirty());
    EXPECT_EQ(listDir(), (Names{v100(3)}));
    EXPECT_EQ(moneyIn(v100(3)), 321);

    // Later saves of the run replace the newest file alone, once each.
    const long before = GameDataMananger::filesWritten();
    // Two keys changed between saves cost one write. Together with the save of 323 below the
    // counter rises by 2, although saveIfDirty() is called three times.
    manager()->setIntegerForKey("record_money", 322);
    manager()->setIntegerForKey("record_high_score", 900);
    EXPECT_TRUE(manager()->isDirty());
    EXPECT_TRUE(manager()->saveIfDirty());
    EXPECT_FALSE(manager()->saveIfDirty());  // nothing new: nothing written
    manager()->setIntegerForKey("record_money", 322);
    EXPECT_FALSE(manager()->isDirty()) << "a setter that keeps the stored value leaves nothing to write";
    manager()->setIntegerForKey("record_money", 323);
    EXPECT_TRUE(manager()->saveIfDirty());
    EXPECT_EQ(GameDataMananger::filesWritten() - before, 2);
    EXPECT_EQ(listDir(), (Names{v100(3), v100(4)}));
    EXPECT_EQ(moneyIn(v100(4)), 323);
    EXPECT_EQ(moneyIn(v100(3)), 321);  // keeps the state of the run's first save

    // The new run reads the highest number, 4, and takes 5 as its own start, so it overwrites
    // neither file of the run before.
    restart();
    EXPECT_EQ(manager()->getCurFileName(), v100(4));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 323);
    EXPECT_EQ(manager()->getSessionStartName(), v100(5));
}

// A run takes the next two numbers: run r writes 2r + 1 first and 2r + 2 afterwards. Run 6
// therefore ends with 13 and 14, beside 11 and 12 from run 5, and the older files have gone as the
// new ones arrived.
TEST_F(GameDataManangerTest, RotationKeepsTheNewestThisRunsStartAndTheLastRunsEndAndStart) {
    // Six runs, each saving three times (its first save, then two more): after each, the
    // directory holds exactly these moments, newest first.
    for (int run = 1; run <= 6; ++run) {
        restart();
        for (int save = 1; save <= 3; ++save) {
            // Run 2 writes 21, 22 and 23. The 22 is gone at the end, because the third save
            // replaces the second in the same file.
            manager()->setIntegerForKey("record_money", run * 10 + save);
            ASSERT_TRUE(manager()->saveIfDirty());
        }
        std::vector<int> held;
        for (const std::string& n : listDir()) held.push_back(moneyIn(n));
        // Sorting through reverse iterators puts the largest value first, and by the encoding the
        // largest is the newest state.
        std::sort(held.rbegin(), held.rend());
        std::vector<int> expected{run * 10 + 3, run * 10 + 1};
        // run * 10 - 7 is the third save of the run before and run * 10 - 9 its first: for run 2
        // these are 13 and 11. Run 1 has no predecessor and leaves two files.
        if (run > 1) expected.insert(expected.end(), {run * 10 - 7, run * 10 - 9});
        EXPECT_EQ(held, expected) << "after run " << run;
    }
    EXPECT_EQ(listDir(), (Names{v100(11), v100(12), v100(13), v100(14)}));
    // primary is what the load found, number 12 from run 5; the saves of run 6 do not move it.
    EXPECT_EQ(manager()->getDataFile().primary, v100(12));
}

// The start file cannot keep the run's first save for good here: at save 12 it must hold 8 or
// later, while the listing still shows two files at the end.
TEST_F(GameDataManangerTest, ALongRunKeepsAStateAboutAMinuteOld) {
    // Saves every 20 s of play: from the second minute on, the run's first file holds a state
    // at most a minute and a save older than the newest, so a damaged newest file costs that.
    kv::Clock::set(1767225600);
    for (int save = 1; save <= 12; ++save) {
        manager()->setIntegerForKey("record_money", save);
        ASSERT_TRUE(manager()->saveIfDirty());
        const int newest = moneyIn(manager()->getSessionNewestName());
        const int first = moneyIn(manager()->getSessionStartName());
        // The first save goes to the start file alone, so the newest file does not exist yet and
        // reads -1. From the second save on it holds the save just made.
        EXPECT_EQ(newest, save == 1 ? -1 : save) << save;
        // The bound begins to bite at save 6, which demands 2 or more: the state of save 1 must
        // have been replaced by then.
        EXPECT_GE(first, save - 4) << save;  // 60 s of saves every 20 s, and the one before
        // The clock moves after the checks, so save n falls 20 * (n - 1) seconds into the run,
        // save 12 at 220 s.
        kv::Clock::advance(20);
    }
    EXPECT_EQ(listDir().size(), 2u);
}

// By the rotation, numbers 3 to 6 hold 11, 13, 21 and 23 when the damage begins, and a start walks
// down from the highest number until a file opens.
TEST_F(GameDataManangerTest, WhatDamagedNewestFilesCost) {
    // Two runs of three saves each; then the newest files are damaged one after another.
    for (int run = 1; run <= 2; ++run) {
        restart();
        for (int save = 1; save <= 3; ++save) {
            manager()->setIntegerForKey("record_money", run * 10 + save);
            manager()->saveIfDirty();
        }
    }
    struct Case {
        int damaged;  // newest files damaged
        int money;    // the state the next start reads
    } cases[] = {
        {1, 21},  // the newest: back to the last run's first save
        {2, 13},  // and the last run's start: back to the end of the run before
        {3, 11},  // and that: back to that run's start
        {4, 500},
    };
    // The names come in ascending order, which for one-digit numbers is also the order of age, so
    // the last entry is the newest file.
    const Names files = listDir();
    // The raw bytes are kept because a start renames the damaged files it meets; with them each
    // case can begin from the same four files.
    std::vector<std::string> saved;
    for (const std::string& n : files) saved.push_back(readRaw(n));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        // Clears the renamed copies of the case before as well as the data files.
        for (const std::string& n : listDir()) ::unlink(path(n).c_str());
        for (size_t i = 0; i < files.size(); ++i) writeRaw(files[i], saved[i]);
        // Counts from the end of the list: with damaged = 2, files 6 and 5 are torn and the start
        // falls back to file 4, which holds 13. The text begins with the signature of a zip
        // archive but has no archive behind it.
        for (int k = 0; k < c.damaged; ++k) writeRaw(files[files.size() - 1 - k], "PK\x03\x04 torn");
        restart();
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), c.money);
    }
}

// Versions and numbers compare as integers, part by part, because as plain text 10 would sort
// before 9 and 10_0_0 before 2_0_0. A leading zero therefore makes no difference, and the number
// matters just where the versions are equal.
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
    // The part that 1_0 lacks does not count, so a shorter version equals a longer one that begins
    // with it.
    EXPECT_EQ(GameDataMananger::compareFileVersion("1_0", "1_0_5"), 0);
    EXPECT_EQ(GameDataMananger::compareFileVersion("1_2_0", "1_1_9"), 1);
    std::string tag, number;
    // The last number is cut off as the number of the save; what stands between it and the
    // GameData_ prefix is the version tag.
    GameDataMananger::splitStringWithStr("GameData_1_0_0_12.xml", tag, number);
    EXPECT_EQ(tag, "1_0_0");
    EXPECT_EQ(number, "12");

    // The same order decides what a start reads: 10 is the primary, 9 its first backup, and the
    // next save becomes 11. Both files are written before the test first calls manager(), so the
    // load finds them.
    writeMoney(v100(9), 9);
    writeMoney(v100(10), 10);
    EXPECT_EQ(manager()->getDataFile().primary, v100(10));
    EXPECT_EQ(manager()->getDataFile().backup1, v100(9));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 10);
    manager()->setIntegerForKey("record_money", 11);
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn(v100(11)), 11);
}

// Pruning belongs to the load: numbers 1 and 2 are gone without a save having been made. What
// stays is ordered from the newest, 6 as primary, down to 3 as backup3.
TEST_F(GameDataManangerTest, FilesBeyondFourArePrunedAtStart) {
    for (int n : {1, 2, 3, 4, 5, 6}) writeMoney(v100(n), n);
    EXPECT_EQ(manager()->getDataFile().primary, v100(6));
    EXPECT_EQ(manager()->getDataFile().backup3, v100(3));
    EXPECT_EQ(listDir(), (Names{v100(3), v100(4), v100(5), v100(6)}));
}

// The number of a file that was set aside is not used again: 4 is damaged, so the next save
// becomes 5, although the state was read from 3.
TEST_F(GameDataManangerTest, DamagedFilesFallBackToTheNextBackup) {
    writeRaw(v100(4), "PK\x03\x04 torn");
    writeMoney(v100(3), 30);
    writeMoney(v100(1), 10);
    EXPECT_EQ(manager()->getCurFileName(), v100(3));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 30);
    EXPECT_FALSE(exists(v100(4)));  // the damaged file is set aside
    EXPECT_TRUE(exists(v100(4) + ".unreadable"));

    manager()->setIntegerForKey("record_money", 31);
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn(v100(3)), 30);  // the file read stays as it was
    EXPECT_EQ(moneyIn(v100(5)), 31);
    EXPECT_EQ(moneyIn(v100(1)), 10);
    // File 5 is now the highest readable one, so the new run continues from 31 and not from the 30
    // in file 3.
    restart();
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 31);
}

// Shows three ways of being unreadable: bytes that are no archive, an archive whose text has no
// root element, and an archive locked with a different password.
TEST_F(GameDataManangerTest, NothingReadableStartsFromDefaults) {
    writeRaw(v100(2), "garbage");
    writeArchive(v100(1), "<?1.0?>no root here");
    writeArchive(v100(0), "<Root><record_money>5</record_money></Root>", "other password");
    // Every unreadable file is set aside; the defaults are used.
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 500);
    // A name with the added suffix no longer counts as a data file, yet the file itself stays in
    // the directory.
    const Names aside{v100(0) + ".unreadable", v100(1) + ".unreadable", v100(2) + ".unreadable"};
    EXPECT_EQ(listDir(), aside);
    EXPECT_EQ(manager()->getCurFileName(), "");
    manager()->setIntegerForKey("record_money", 1);
    manager()->saveIfDirty();
    Names expected{v100(3)};
    expected.insert(expected.end(), aside.begin(), aside.end());
    // listDir() is ordered by name, so the expected names have to be sorted the same way before
    // they are compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listDir(), expected);
    EXPECT_EQ(moneyIn(v100(3)), 1);
}

TEST_F(GameDataManangerTest, UnreadableNewestSavesNeverCostTheReadableOlderOnes) {
    // Four damaged newest saves, four good older ones: the newest good one is read, the
    // damaged ones are set aside (all four kept), and no good save is deleted unread.
    for (int n : {1, 2, 3, 4}) writeMoney(v100(n), n * 100);
    // Setting aside has to come before pruning: if the four highest names were kept first, 5 to 8
    // would stay and the readable 1 to 4 would be deleted.
    for (int n : {5, 6, 7, 8}) writeRaw(v100(n), "damaged " + std::to_string(n));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 400);
    EXPECT_EQ(manager()->getCurFileName(), v100(4));
    // Eight names remain, since the set-aside copies do not count towards the four data files.
    Names expected{v100(1), v100(2), v100(3), v100(4)};
    for (int n : {5, 6, 7, 8}) expected.push_back(v100(n) + ".unreadable");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listDir(), expected);
    for (int n : {5, 6, 7, 8}) EXPECT_EQ(readRaw(v100(n) + ".unreadable"), "damaged " + std::to_string(n));
    // The run's saves go above every number in use and replace only the oldest files.
    manager()->setIntegerForKey("record_money", 401);
    // The set-aside numbers still count as used, so this save becomes 9. With 2, 3 and 4 that
    // makes four data files, and number 1 is the one that has to go.
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn(v100(9)), 401);
    EXPECT_FALSE(exists(v100(1)));
    EXPECT_EQ(moneyIn(v100(2)), 200);
}

// By name order version 9_0_0 would come first, yet an own save is preferred, and the newer file
// is read just where there is none. Its bytes are compared before and after, because this version
// must neither overwrite, rename nor delete it.
TEST_F(GameDataManangerTest, FilesOfANewerVersionAreLeftAloneAndNeverBecomeTheSaveName) {
    struct Case {
        const char* name;
        bool newerReadable;
        bool ownFile;
        int money;  // what the start reads
    } cases[] = {
        {"damaged newer file beside an own save", false, true, 44},
        {"readable newer file beside an own save", true, true, 44},
        {"damaged newer file alone", false, false, 500},
        {"readable newer file alone", true, false, 99},
    };
    // With number 0, a run that counted on from this file would write 9_0_0_1, the name searched
    // for below.
    const std::string newer = name("9_0_0", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& n : listDir()) ::unlink(path(n).c_str());
        if (c.newerReadable)
            writeMoney(newer, 99);
        else
            writeRaw(newer, "written by a version this one cannot read");
        if (c.ownFile) writeMoney(v100(4), 44);
        const std::string before = readRaw(newer);
        restart();
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), c.money);
        // The new value differs from the one read, so the manager is dirty and writes a save under
        // its own version, even in the cases that began without one.
        manager()->setIntegerForKey("record_money", c.money + 1);
        ASSERT_TRUE(manager()->saveIfDirty());
        EXPECT_EQ(readRaw(newer), before);
        for (const std::string& n : listDir()) EXPECT_EQ(n.find("9_0_0_1"), std::string::npos) << n;
        // This start finds an own save beside the newer file. In the last case the money came from
        // the newer file as 99 before, and now it is 100 from the own save.
        restart();
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), c.money + 1) << "the own save comes first";
        EXPECT_EQ(readRaw(newer), before);
    }
}

// The text has to be exactly one root element with at least one key in it. A root without keys
// would otherwise load as a state of nothing but defaults and hide the older save with 33.
TEST_F(GameDataManangerTest, ArchivesThatAreNotOneSaveAreUnreadable) {
    // Each of these is set aside and the older save beside it read instead.
    const std::string ok = "<record_money>7</record_money>";
    struct Case {
        const char* name;
        std::string xml;
    } cases[] = {
        {"empty root", "<?xml version=\"1.0\"?><Root/>"},
        {"root without keys", "<Root>   </Root>"},
        {"an element before the root", "<Other/><Root>" + ok + "</Root>"},
        {"a second element after the root", "<Root>" + ok + "</Root><Root>" + ok + "</Root>"},
        {"text after the root", "<Root>" + ok + "</Root>trailing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing the directory, the .unreadable copy of the case before would satisfy
        // the check below whatever this case did.
        for (const std::string& n : listDir()) ::unlink(path(n).c_str());
        writeMoney(v100(3), 33);
        writeArchive(v100(4), c.xml);
        restart();
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 33);
        EXPECT_TRUE(exists(v100(4) + ".unreadable"));
        EXPECT_TRUE(exists(v100(3)));
    }
}

// A failed save leaves the state dirty and raises a notice; saveIfDirty() then lets kRetryFrames
// calls pass before it tries again, so a full disk is not hit on each frame.
TEST_F(GameDataManangerTest, AFailedWriteStaysUnsavedAndIsRetriedAfterAPause) {
    writeMoney(v100(4), 40);
    // Reading loads the state before the limit is set, so the failure below comes from the save
    // alone.
    ASSERT_EQ(manager()->getIntegerForKey("record_money", 500), 40);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, and the manager can react to it.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Just the soft limit is lowered, so the process may raise it again afterwards without special
    // rights.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // From here until the limit is restored the checks are EXPECT and not ASSERT: a failing ASSERT
    // leaves the test at once, and the limit would stay for the tests that follow in the same
    // process.
    manager()->setIntegerForKey("record_money", 41);
    EXPECT_FALSE(manager()->saveDataFile());
    EXPECT_TRUE(manager()->isDirty());
    EXPECT_TRUE(manager()->isSaveFailing());
    EXPECT_NE(manager()->getSaveNotice().find("Progress cannot be saved"), std::string::npos);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    // Space is back: the frames of the pause write nothing, the one after writes.
    for (int i = 0; i < GameDataMananger::kRetryFrames; ++i) ASSERT_FALSE(manager()->saveIfDirty()) << i;
    // The next number is still free: neither the failed write nor the pause has put a readable
    // file there.
    EXPECT_EQ(moneyIn(v100(5)), -1);
    // The first call after the pause writes, and its success clears both the dirty mark and the
    // notice.
    EXPECT_TRUE(manager()->saveIfDirty());
    EXPECT_FALSE(manager()->isDirty());
    EXPECT_EQ(manager()->getSaveNotice(), "");
    EXPECT_EQ(moneyIn(v100(5)), 41);
}

// noticeFor() turns an errno value into the text for the player; calling it directly covers causes
// that are hard to bring about in a test. The texts share their beginning, which the test of a
// failed write searches for.
TEST_F(GameDataManangerTest, FailedWritesNameTheirCause) {
    EXPECT_EQ(GameDataMananger::noticeFor(ENOSPC), "Progress cannot be saved: the disk is full");
    EXPECT_EQ(GameDataMananger::noticeFor(EROFS), "Progress cannot be saved: the disk is read-only");
    EXPECT_EQ(GameDataMananger::noticeFor(EACCES), "Progress cannot be saved: the data folder is read-only");
}

// With a wrong password every save looks damaged. Setting them all aside would cost the player's
// progress over a mere setting, so the start is refused and the directory stays as it is.
TEST_F(GameDataManangerTest, AWrongPasswordSettingRefusesTheStartAndKeepsThePlayersFiles) {
    writeMoney(v100(3), 777);
    writeMoney(v100(2), 666);
    const std::string before3 = readRaw(v100(3)), before2 = readRaw(v100(2));
    kv::Settings::shared().set("app_id", "not the password");
    restart();
    EXPECT_TRUE(manager()->isRefused());
    // The message has to name both a file that could not be opened and the setting to look at.
    EXPECT_NE(manager()->getRefusal().find(v100(3)), std::string::npos) << manager()->getRefusal();
    EXPECT_NE(manager()->getRefusal().find("app_id"), std::string::npos) << manager()->getRefusal();
    manager()->setIntegerForKey("record_money", 1);  // a refused start writes nothing
    EXPECT_EQ(listDir(), (Names{v100(2), v100(3)}));
    EXPECT_EQ(readRaw(v100(3)), before3);
    EXPECT_EQ(readRaw(v100(2)), before2);

    // Correcting the setting and starting again brings 777 back, because the refused start renamed
    // nothing.
    kv::Settings::shared().set("app_id", kPassword);
    restart();
    EXPECT_FALSE(manager()->isRefused());
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 777);
}

TEST_F(GameDataManangerTest, SetAsideCopiesAreNumberedAndOnlyTheThreeNewestKept) {
    // Five damaged starts in a row: no copy replaces another, and the oldest two go.
    for (int run = 0; run < 5; ++run) {
        // The start before has renamed its damaged file away, so the same name is free to be
        // damaged again.
        writeRaw(v100(3), "damaged " + std::to_string(run));
        restart();
        EXPECT_FALSE(manager()->isRefused());
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 500);
    }
    const Names left = listDir();
    // Copies count from 1 and runs from 0, so copy 5 holds the text of run 4 and copy 3 that of
    // run 2.
    EXPECT_EQ(left, (Names{v100(3) + ".3.unreadable", v100(3) + ".4.unreadable", v100(3) + ".5.unreadable"}));
    EXPECT_EQ(readRaw(v100(3) + ".5.unreadable"), "damaged 4");
    EXPECT_EQ(readRaw(v100(3) + ".3.unreadable"), "damaged 2");
}

// Version 1.1 becomes the tag 1_1_0, whose numbers begin at 3 again, as in an empty directory.
// Until its first save the files of the old version are the source of the state.
TEST_F(GameDataManangerTest, NewApplicationVersionMigratesTheState) {
    writeMoney(v100(5), 55);
    writeMoney(v100(4), 44);
    kv::Settings::shared().set("app_version", "1.1");
    restart();
    EXPECT_EQ(manager()->getCurAppVersion(), "1_1_0");
    EXPECT_EQ(manager()->getCurFileName(), v100(5));
    EXPECT_EQ(manager()->getSessionStartName(), name("1_1_0", 3));
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 55);
    EXPECT_EQ(listDir(), (Names{v100(4), v100(5)}));  // reading writes nothing

    manager()->setIntegerForKey("record_money", 56);
    manager()->saveIfDirty();
    // The old files stay in place, since three data files are within the limit of four.
    EXPECT_EQ(moneyIn(name("1_1_0", 3)), 56);
    EXPECT_EQ(moneyIn(v100(5)), 55);
    EXPECT_EQ(moneyIn(v100(4)), 44);
    // The version outranks the number, so 1_1_0_3 is read before 1_0_0_5.
    restart();
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 56);
}

// Falling back works across versions too: 1_0_0_5 is damaged, so 1_0_0_4 gives the 44, and the
// save still goes to the new version's first name.
TEST_F(GameDataManangerTest, MigrationFallsBackToAnOlderReadableCopy) {
    writeRaw(v100(5), "damaged");
    writeMoney(v100(4), 44);
    kv::Settings::shared().set("app_version", "1.1");
    restart();
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 44);
    manager()->setIntegerForKey("record_money", 45);
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn(name("1_1_0", 3)), 45);
}

// Missing parts become 0, a fourth part and a suffix such as -beta are dropped, and parts are
// numbers, so 10.04 gives 10_4_0. A fixed length matters because file names are recognised by it:
// GameData_1_0_0.xml, one number short, is ignored in the next test.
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
        // No save is made in this test, yet primary has to be a well-formed name.
        EXPECT_TRUE(GameDataMananger::isDataFileName(manager()->getDataFile().primary)) << c.version;
    }
}

// Several near misses carry 7 or 9, above the 2 of the real save, and hold other amounts, so
// accepting one of them would change both the primary and the money read.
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
    // Files that are not data files must survive the load and the save: they are neither pruned
    // nor renamed nor rewritten.
    for (const char* other : {"GameData_backup.xml", "MyGameData_1_0_0_7.xml", "GameData_1_0_0_7.xml.bak"})
        EXPECT_EQ(moneyIn(other), 7) << other;
    EXPECT_TRUE(GameDataMananger::isDirectory(path("sub").c_str()));
    EXPECT_FALSE(GameDataMananger::isDirectory(path(v100(2)).c_str()));
}

// The directory already holds four saves, so a successful save would push out number 0. The new
// archive has to be complete before the oldest is deleted, or a failed write would cost a backup
// for nothing.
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
    // The change to 222 lived in memory alone, so the new run goes back to the last complete save.
    restart();
    EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 40);
}

// The temporary name is a dot, the name of the save being written and a .part- tail. File 5 was
// never completed, so 4 stays the primary.
TEST_F(GameDataManangerTest, LeftoverTemporaryFilesAreRemovedAtStart) {
    writeMoney(v100(4), 4);
    writeRaw("." + v100(5) + ".part-Ab12Cd", "half an archive");
    EXPECT_EQ(manager()->getDataFile().primary, v100(4));
    EXPECT_EQ(listDir(), Names{v100(4)});
}

// Two levels are missing, so creating just the last one would not do. moneyIn() takes names
// relative to the fixture's directory, which is why the nested path is spelled out.
TEST_F(GameDataManangerTest, MissingDataDirectoryIsCreated) {
    kv::Settings::shared().set("data_dir", dir + "/nested/deeper");
    restart();
    manager()->setIntegerForKey("record_money", 12);
    manager()->saveIfDirty();
    EXPECT_EQ(moneyIn("nested/deeper/" + v100(3)), 12);
}

// Keys this version does not know are kept when a file is loaded, within two bounds: their number
// and the total size of their text.
TEST_F(GameDataManangerTest, UnknownKeysAreCarriedThroughUpToTheirBounds) {
    struct Case {
        const char* name;
        size_t keys, valueBytes;
        size_t keptKeys;  // unknown keys still there after a load and a save
    };
    const size_t maxKeys = GameDataMananger::kMaxUnknownKeys;
    // 300 * maxKeys / 10 is thirty times the limit. For the large values the size decides first:
    // 16 values of 4000 bytes make 64000, and a seventeenth would make 68000, more than the 65536
    // of 64 KiB.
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
        // This known key stands behind the flood: if known keys shared the bound, it would be
        // among the first to drop out.
        xml += "<game_states_unlcok5>true</game_states_unlcok5></Root>";
        writeArchive(v100(3), xml);
        restart();
        EXPECT_EQ(manager()->getIntegerForKey("record_money", 500), 1734);
        EXPECT_TRUE(manager()->getBoolForKey("game_states_unlcok5", false));  // known keys always stay
        size_t kept = 0;
        // A dropped key reads as an empty text, whose size differs from the valueBytes of all four
        // cases, so it adds 0 where a kept key adds 1.
        for (size_t i = 0; i < c.keys; ++i)
            kept += manager()->getStringForKey(("extra" + std::to_string(i)).c_str(), "").size() == c.valueBytes;
        EXPECT_EQ(kept, c.keptKeys);
        // The first keys in document order are the ones kept.
        EXPECT_EQ(manager()->getStringForKey("extra0", ""), std::string(c.valueBytes, 'v'));
        for (const std::string& n : listDir()) ::unlink(path(n).c_str());
    }
}
