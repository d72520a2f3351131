#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "PersistenceFixture.h"
#include "tests/support/game/SharedGameData.h"

namespace {

// A child process that counts upward through states and reports each completed setter on a
// pipe until it is killed. State v is "money = ceil(v/2), experience = floor(v/2)": every
// setter moves v by one, so a loaded pair tells exactly which state it is, and any pair that
// no setter produced is a mix.
[[noreturn]] void saveForever(int ackFd) {
    kv::test::purgeSharedGameDataMananger();
    GameStates states;
    int money = states.getMoney();
    int exp = states.getEXP();
    long v = money + exp;
    for (;;) {
        ++v;
        if (v % 2)
            states.setMoney(static_cast<int>((v + 1) / 2));
        else
            states.setEXP(static_cast<int>(v / 2));
        GameDataMananger::sharedGameDataMananger()->saveIfDirty();
        if (::write(ackFd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) ::_exit(3);
    }
}

}  // namespace

using CrashConsistencyTest = PersistenceTest;

TEST_F(CrashConsistencyTest, KilledInTheMiddleOfSavesStillLoadsACompleteState) {
    {
        GameStates states;
        states.setMoney(1);  // state 1: money 1, experience 0
        GameDataMananger::sharedGameDataMananger()->saveIfDirty();
    }
    long known = 1;  // the last state known to be completely saved
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    const int kKills = 220;
    int killedMidway = 0;

    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        kv::test::purgeSharedGameDataMananger();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(fds[1]);
        }
        ::close(fds[1]);
        // Let the child load and finish one save, then kill it at a random moment.
        long acked = known, v;
        if (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;
        while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) acked = v;
        ::close(fds[0]);

        restart();
        GameStates loaded;
        const long money = loaded.getMoney();
        const long exp = loaded.getEXP();
        const long state = money + exp;
        ASSERT_TRUE(money == exp || money == exp + 1)
            << "mixed state: money " << money << ", experience " << exp << " (round " << round << ")";
        // Everything acknowledged is there; at most the setter cut off by the kill is ahead.
        ASSERT_GE(state, acked) << "lost a completed save (round " << round << ")";
        ASSERT_LE(state, acked + 1) << "state from nowhere (round " << round << ")";
        if (state != acked) ++killedMidway;
        known = state;
        for (const std::string& name : listDir()) ASSERT_TRUE(GameDataMananger::isDataFileName(name)) << name;
    }
    EXPECT_GT(killedMidway, 0) << "no kill landed inside a save";
    RecordProperty("kills_with_a_save_cut_off", killedMidway);
}
