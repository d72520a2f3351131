// Soak run of the real play table, headless: many rounds across every variant, with random
// stakes, the advisor's holds, visits that end with Back (sometimes in the middle of a round, so
// the saved round is restored on the next visit) and purchases when the credits run low. After
// every round it checks the coin ledger (credits = start + wins - stakes + purchases) and every
// counter the round moves; at the end the scene must be back to its size and, under the leak
// checker, nothing may be left over.
//
//   kestravane-soak [--rounds N] [--seed N] [--log FILE] [--verbose]
//
// --log writes one line per settled round ("variant bet win n/s n/s n/s n/s n/s", number 1-13 and
// suit 0-3 of the final cards) for an independent check of the pays.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "Classes/app/GameApp.h"
#include "Classes/app/HostCallbacks.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/SplashScene.h"
#include "Classes/table/ZylPlayScene.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/platform/EngineLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/SharedGameData.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kVariants[8] = {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008};
constexpr int kMaxBet[8] = {5, 10, 15, 20, 25, 30, 50, 80};
constexpr int kLadder[8][5] = {{1, 2, 3, 4, 5},     {1, 2, 3, 5, 10},    {1, 2, 5, 10, 15},   {1, 5, 10, 15, 20},
                               {5, 10, 15, 20, 25}, {5, 15, 20, 25, 30}, {5, 20, 25, 30, 50}, {5, 25, 30, 50, 80}};
// Level at which variant index i (2 to 8) opens.
constexpr int kUnlockLevel[9] = {0, 0, 2, 4, 6, 8, 10, 12, 15};
// Experience needed to leave level L (index L - 1); level 15 is the last.
constexpr int kLevelLimit[14] = {1200,  1500,  2100,  3000,  4200,  6000,  8400,
                                 12000, 15000, 19000, 24200, 28000, 40000, 40000};

struct Counters {
    int money, level, exp, dayPlay, dayWin, dayRoyal, histPlay, histWin, histRoyal, highScore;
    long lastRecord;
    bool unlocked[9];
};

Counters read(GameStates* s) {
    Counters c{};
    c.money = s->getMoney();
    c.level = s->getLevel();
    c.exp = s->getEXP();
    c.dayPlay = s->getPlayNumberDay();
    c.dayWin = s->getWinCoinDay();
    c.dayRoyal = s->getRoyalFlushDay();
    c.histPlay = s->getPlayNumberHistroy();
    c.histWin = s->getWinCoinHistroy();
    c.histRoyal = s->getRoyalFlushHistroy();
    c.highScore = s->getHighScore();
    c.lastRecord = s->getLastRecordTime();
    for (int i = 2; i <= 8; ++i) c.unlocked[i] = s->getUnlockIndex(i);
    return c;
}

int dayOfMonth(long epoch) {
    time_t t = static_cast<time_t>(epoch);
    struct tm local {};
    localtime_r(&t, &local);
    return local.tm_mday;
}

/// Resident memory of this process in kB (0 when unknown).
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

int countNodes(const kv::Node* node) {
    int n = 1;
    for (const kv::Node* c : const_cast<kv::Node*>(node)->getChildren()) n += countNodes(c);
    return n;
}

struct Card {
    int number, suit;
    bool operator==(const Card& o) const { return number == o.number && suit == o.suit; }
};

std::vector<Card> cardsOf(kv::Array* hand) {
    std::vector<Card> out;
    if (!hand) return out;
    for (kv::Ref* r : *hand) {
        auto* c = static_cast<PokerCard*>(r);
        out.push_back({c->getCardNumber(), int(c->getCardSuit())});
    }
    return out;
}

class Soak {
public:
    Soak(int rounds, uint32_t seed, const std::string& log, bool verbose)
        : m_rounds(rounds), m_rng(seed), m_verbose(verbose) {
        if (!log.empty()) m_log.open(log);
        m_seed = seed;
    }

    int run();

private:
    bool fail(const char* what, const std::string& detail = "");
    bool frames(int n) { return m_loop->frames(n, kFrame); }
    /// Runs frames until `done` or `seconds` of game time passed; false on time-out.
    template <class F> bool runUntil(F done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            if (!frames(1)) return false;
        }
        return done();
    }
    ZylPlayScene* table() { return ZylPlayScene::runningTable(); }
    bool openTable(int variantIndex);
    bool leaveTable();
    bool playRound(int round);
    void topUp(int variantIndex);
    bool checkCounters(const Counters& before, const Counters& after, int bet, int win, bool royal);

    int m_rounds;
    std::mt19937 m_rng;
    uint32_t m_seed = 0;
    bool m_verbose;
    std::ofstream m_log;
    std::unique_ptr<kv::EngineLoop> m_loop;
    std::unique_ptr<GameApp> m_app;
    GameStates* m_states = nullptr;
    int m_variant = 0;  // index into kVariants of the open table
    long long m_start = 0, m_wins = 0, m_stakes = 0, m_purchases = 0;
    int m_failures = 0;
    int m_round = 0;
    int m_midRoundLeaves = 0, m_royals = 0, m_levelUps = 0, m_visits = 0;
    int m_baseNodes = -1, m_maxNodes = 0;
    long m_warmKb = 0;
};

bool Soak::fail(const char* what, const std::string& detail) {
    ++m_failures;
    std::printf("soak: round %d (variant %d): %s%s%s\n", m_round, kVariants[m_variant], what,
                detail.empty() ? "" : ": ", detail.c_str());
    if (ZylPlayScene* t = table()) std::printf("%s", t->dumpHand().c_str());
    return false;
}

void Soak::topUp(int variantIndex) {
    // Keep more than the largest stake in hand so that a lost round never empties the credits
    // (that would give way to the out-of-credits screen, which the sessions test on their own).
    const int need = kMaxBet[variantIndex] + 5;
    if (m_states->getMoney() > need) return;
    const int coins = 500 + int(m_rng() % 2000);
    HostCallbacks::paySuccess(coins, "soak-order", "soak-goods");
    kv::MainThreadQueue::shared().drain();
    m_purchases += coins;
}

bool Soak::openTable(int variantIndex) {
    m_variant = variantIndex;
    ++m_visits;
    kv::Director::getInstance()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(kVariants[variantIndex])));
    if (!runUntil([&] { return table() && table()->getIsInitialised(); }, 2.0)) return fail("the table did not open");
    return true;
}

bool Soak::leaveTable() {
    ZylPlayScene* t = table();
    if (!t) return fail("no table to leave");
    if (!m_loop->tapNode("btnBack")) return fail("no Back button");
    if (!runUntil([&] { return table() == nullptr; }, 2.0)) return fail("Back did not leave the table");
    return true;
}

bool Soak::checkCounters(const Counters& b, const Counters& a, int bet, int win, bool royal) {
    char buf[256];
    bool ok = true;
    auto expectEq = [&](const char* name, long long got, long long want) {
        if (got == want) return;
        std::snprintf(buf, sizeof buf, "%s is %lld, expected %lld", name, got, want);
        ok = fail("counter", buf);
    };
    expectEq("credits after the round", a.money, b.money - bet + win);
    expectEq("credits against the ledger", a.money, m_start + m_wins - m_stakes + m_purchases);
    expectEq("hands played (all time)", a.histPlay, b.histPlay + 1);
    expectEq("coins won (all time)", a.histWin, b.histWin + win - bet);
    expectEq("royal flushes (all time)", a.histRoyal, b.histRoyal + (royal ? 1 : 0));
    const bool newDay = dayOfMonth(b.lastRecord) < dayOfMonth(a.lastRecord);
    expectEq("hands played today", a.dayPlay, newDay ? 1 : b.dayPlay + 1);
    expectEq("coins won today", a.dayWin, newDay ? win - bet : b.dayWin + win - bet);
    if (royal && a.dayRoyal != 1 && a.dayRoyal != b.dayRoyal + 1)
        ok = fail("counter",
                  "royal flushes today " + std::to_string(a.dayRoyal) + " after " + std::to_string(b.dayRoyal));
    if (!royal) expectEq("royal flushes today", a.dayRoyal, b.dayRoyal);
    expectEq("high score", a.highScore, std::max(b.highScore, a.money));
    if (a.lastRecord < b.lastRecord) ok = fail("counter", "the last record time went back");
    // Level: the stake is experience; one level at most per round, the surplus is kept.
    int level = b.level, exp = b.exp + bet;
    if (level < 15 && exp > kLevelLimit[level - 1]) {
        exp -= kLevelLimit[level - 1];
        ++level;
        ++m_levelUps;
    }
    expectEq("level", a.level, level);
    expectEq("experience", a.exp, exp);
    // Levels open the variants; flags are never taken back.
    for (int i = 2; i <= 8; ++i) {
        const bool should = b.unlocked[i] || a.level >= kUnlockLevel[i];
        if (a.unlocked[i] != should)
            ok = fail("counter", "unlock flag " + std::to_string(i) + " is " + (a.unlocked[i] ? "set" : "clear") +
                                     " at level " + std::to_string(a.level));
    }
    if (a.money < 0) ok = fail("counter", "credits below zero");
    return ok;
}

bool Soak::playRound(int round) {
    m_round = round;
    ZylPlayScene* t = table();
    if (!t) return fail("no table");
    if (t->getRoundState() != 0 || t->getIsDealing() || t->getIsSettled()) return fail("the table is not betting");
    topUp(m_variant);
    const Counters before = read(m_states);

    // Stake: keep the last one, jump to the top, or climb the ladder a few rungs.
    const unsigned pick = m_rng() % 4;
    if (pick == 1) {
        m_loop->tapNode("btnBetMax");
    } else if (pick >= 2) {
        const int presses = 1 + int(m_rng() % 5);
        for (int i = 0; i < presses; ++i) m_loop->tapNode("btnBetOne");
    }
    frames(1);
    if (!m_loop->tapNode("btnDeal")) return fail("no Deal button");
    if (!runUntil([&] { return t->getRoundState() == 1 && !t->getIsDealing(); }, 3.0))
        return fail("the deal did not finish");
    frames(2);  // the advisor's frame
    const int bet = t->getCurBet();
    const int* ladder = kLadder[m_variant];
    if (std::find(ladder, ladder + 5, bet) == ladder + 5)
        return fail("the stake is not on the ladder", std::to_string(bet));
    if (m_states->getMoney() != before.money - bet)
        return fail("the stake left the credits wrongly", std::to_string(before.money) + " - " + std::to_string(bet) +
                                                              " != " + std::to_string(m_states->getMoney()));
    std::vector<Card> dealt = cardsOf(t->getHand());
    std::set<std::pair<int, int>> distinct;
    for (const Card& c : dealt) distinct.insert({c.number, c.suit});
    if (dealt.size() != 5 || distinct.size() != 5) return fail("the deal is not five different cards");
    std::vector<bool> held;
    for (kv::Ref* r : *t->getHand()) held.push_back(static_cast<PokerCard*>(r)->getIsHold());

    // Now and then leave in the middle of the round and come back: the round must be restored.
    if (m_rng() % 40 == 0) {
        ++m_midRoundLeaves;
        if (!leaveTable() || !openTable(m_variant)) return false;
        t = table();
        frames(2);
        if (t->getRoundState() != 1 || t->getCurBet() != bet) return fail("the saved round came back wrongly");
        if (!(cardsOf(t->getHand()) == dealt)) return fail("the saved round came back with other cards");
        if (m_states->getMoney() != before.money - bet) return fail("leaving the round changed the credits");
        // Holds are restored with the round or preset again by the advisor; use what is shown.
        held.clear();
        for (kv::Ref* r : *t->getHand()) held.push_back(static_cast<PokerCard*>(r)->getIsHold());
    }

    if (!m_loop->tapNode("btnDeal")) return fail("no Deal button for the draw");
    if (!runUntil([&] { return t->getRoundState() == 0 && !t->getIsDealing() && !t->getIsSettled(); }, 4.0))
        return fail("the round did not come back to betting");
    const int win = t->getCurWin();
    std::vector<Card> final = cardsOf(t->getHand());
    if (final.size() != 5) return fail("the drawn hand is not five cards");
    for (size_t k = 0; k < 5; ++k)
        if (held[k] && !(final[k] == dealt[k]))
            return fail("a held card was replaced", "slot " + std::to_string(k + 1));
    const int variant = kVariants[m_variant];
    const bool royal = win > 0 && (win == 800 * kMaxBet[m_variant] || win == 250 * bet);
    m_royals += royal;
    m_wins += win;
    m_stakes += bet;
    if (m_log.is_open()) {
        m_log << variant << ' ' << bet << ' ' << win;
        for (const Card& c : final) m_log << ' ' << c.number << '/' << c.suit;
        m_log << '\n';
    }
    const Counters after = read(m_states);
    if (m_verbose)
        std::printf("round %d variant %d bet %d win %d credits %d level %d exp %d\n", round, variant, bet, win,
                    after.money, after.level, after.exp);
    if (!checkCounters(before, after, bet, win, royal)) return false;

    // The scene must not grow from round to round (effects come and go; popups stay per visit).
    const int nodes = countNodes(kv::Director::getInstance()->getRunningScene());
    m_maxNodes = std::max(m_maxNodes, nodes);
    return true;
}

int Soak::run() {
    // Every round rewrites the data files several times; memory-backed storage keeps a long run
    // from waiting on the disk.
    char shm[] = "/dev/shm/kv-soak-XXXXXX";
    char tmp[] = "/tmp/kv-soak-XXXXXX";
    const char* dir = mkdtemp(shm);
    if (!dir) dir = mkdtemp(tmp);
    if (!dir) {
        std::printf("soak: cannot make a data folder\n");
        return 1;
    }
    const std::string data = std::string(dir) + "/";
    kv::Settings::shared().set("data_dir", data);
    kv::Settings::shared().set("writable_dir", data);
    kv::Clock::set(time_t(1767268800));  // 2026-01-01 12:00 UTC; moves with the frames
    Config::setRandomSeed(long(m_seed));
    m_loop = std::make_unique<kv::EngineLoop>(std::make_unique<kv::HeadlessBackend>());
    if (!m_loop->init()) {
        std::printf("soak: the headless backend did not start\n");
        return 1;
    }
    m_loop->setClockFollowsFrames(true);
    m_app = std::make_unique<GameApp>();
    m_app->setFirstScene(&SplashScene::scene);
    if (!m_app->applicationDidFinishLaunching()) {
        std::printf("soak: launch failed\n");
        return 1;
    }
    frames(60);  // splash, then the home screen
    m_states = m_app->getGameStates();
    m_start = m_states->getMoney();
    m_states->setIsTip(false);  // the tutorial is covered by its own tests

    // The home screen under the tables is measured once it has settled (its cards get their
    // markers on first use) and again at the end: a visit must not leave anything behind.
    int round = 0, visits = 0, homeNodes = 0;
    std::string homeTree;
    while (round < m_rounds && m_failures == 0) {
        const int variantIndex = int(m_rng() % 8);
        if (!openTable(variantIndex)) break;
        const int visitRounds = 1 + int(m_rng() % 30);
        for (int i = 0; i < visitRounds && round < m_rounds && m_failures == 0; ++i) {
            playRound(++round);
            if (round == std::max(1, m_rounds / 10)) m_warmKb = residentKb();
            if (m_baseNodes < 0 && table()) m_baseNodes = countNodes(kv::Director::getInstance()->getRunningScene());
        }
        if (m_failures == 0) leaveTable();
        frames(2);
        if (++visits == 10) {
            homeNodes = countNodes(kv::Director::getInstance()->getRunningScene());
            homeTree = kv::EngineLoop::dumpTree(kv::Director::getInstance()->getRunningScene());
        }
    }
    const int homeNodesAtEnd = countNodes(kv::Director::getInstance()->getRunningScene());
    if (m_failures == 0 && homeNodes > 0 && homeNodesAtEnd > homeNodes + 20) {
        std::printf("--- home screen after 10 visits\n%s--- and at the end\n%s", homeTree.c_str(),
                    kv::EngineLoop::dumpTree(kv::Director::getInstance()->getRunningScene()).c_str());
        fail("the home screen keeps growing",
             std::to_string(homeNodes) + " -> " + std::to_string(homeNodesAtEnd) + " nodes");
    }
    // A table holds 52 cards, their markers, regions, buttons and effects; popups may add up to
    // one per level reached in the visit. Anything beyond that is piling up.
    if (m_failures == 0 && m_baseNodes > 0 && m_maxNodes > m_baseNodes + 40)
        fail("the table scene keeps growing",
             std::to_string(m_baseNodes) + " -> " + std::to_string(m_maxNodes) + " nodes");

    // Memory must stay flat once the caches are warm. The sanitizers keep freed memory in
    // quarantine, so there the leak checker at exit does this job instead.
    const long endKb = residentKb();
    if (m_failures == 0 && !kSanitized && m_warmKb > 0 && endKb - m_warmKb > 32 * 1024)
        fail("memory keeps growing", std::to_string(m_warmKb) + " kB -> " + std::to_string(endKb) + " kB");
    std::printf("soak: resident memory %ld kB after %d rounds, %ld kB at the end\n", m_warmKb,
                std::max(1, m_rounds / 10), endKb);
    std::printf("soak: %d rounds in %d visits, %d left mid-round, seed %u: stakes %lld, wins %lld, purchases %lld, "
                "credits %d, level %d, %d level-ups, %d royal flushes: %s\n",
                round, m_visits, m_midRoundLeaves, m_seed, m_stakes, m_wins, m_purchases, m_states->getMoney(),
                m_states->getLevel(), m_levelUps, m_royals, m_failures ? "FAILED" : "ok");
    const int status = m_failures ? 1 : 0;
    m_states = nullptr;
    m_loop->shutdown();
    m_app.reset();
    m_loop.reset();
    kv::test::purgeSharedGameDataMananger();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 500;
    uint32_t seed = 1;
    std::string log;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--log" && i + 1 < argc) {
            log = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::printf("usage: kestravane-soak [--rounds N] [--seed N] [--log FILE] [--verbose]\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    if (rounds < 1) {
        std::printf("soak: --rounds must be at least 1\n");
        return 2;
    }
    Soak soak(rounds, seed, log, verbose);
    return soak.run();
}
