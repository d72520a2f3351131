#pragma once
// A real play table on the headless engine: a launched GameApp (configuration, sound, state store
// in a fresh data directory), the clock fixed, and helpers that reach into the table's round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/cards/NumberArray.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/SplashScene.h"
#include "Classes/table/TableOverlays.h"
#include "Classes/table/TableTutorial.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlayScene.h"
#include "Classes/table/ZylStockRegion.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/EngineLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/SharedGameData.h"
#include "tests/support/game/TableOverlaysReset.h"

/// White-box access to the table and its round (defined in TableProbe.cpp, the one file of the
/// table's tests that reaches private members).
struct ZylPlaySceneProbe {
    ZylPlayScene* t;
    TableRound& r();
    RoundState& roundState();
    int& curBet();
    int& curWin();
    bool& isBetPlaced();
    bool& isDealing();
    bool& isSettled();
    bool& isPreparedDeal();
    bool& isHoldTouched();
    bool& isAutoHoldArmed();
    bool& isFlashing();
    bool& isJetRunning();
    bool& isMinBetShown();
    bool& isBackBlocked();
    bool isTipShowing();
    int& reserved(int i);
    PokerCard* pendingCard(int k);
    /// Makes the running deal or draw turn over the card (suit, number) in slot k.
    bool rigChosen(int k, int suit, int number);
    int dealStep();
    kv::Array* hand();
    kv::Array* deck();
    ZylStockRegion* stock();
    ZylBuildRegion* slot(int k);
    kv::MenuItemSprite* holdButton(int k);
    kv::MenuItemSprite* betOne();
    kv::MenuItemSprite* betMax();
    kv::MenuItemSprite* deal();
    kv::MenuItemSprite* payTable();
    kv::MenuItemSprite* back();
    BackgroundDiaplay* reward();
    kv::Sprite* loseMask();
    kv::Node* jackpotFlash();
    kv::Node* royalFlash();
    kv::Sprite* tipArrow();
    kv::Sprite* highlight(int k);
    NumberArray* bright();
};

/// Noon of a local calendar date.
inline time_t localNoon(int year, int month, int day) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return mktime(&t);
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv-table-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_dir = made ? std::string(made) + "/" : std::string("/tmp/");
        kv::Settings::shared().setDefaults(GameApp::defaults());
        kv::Settings::shared().set("data_dir", m_dir);
        kv::Settings::shared().set("writable_dir", m_dir);
        kv::Clock::set(localNoon(2026, 1, 10));
        kv::test::purgeSharedGameDataMananger();
        kv::test::resetTableOverlays();
        m_loop = std::make_unique<kv::EngineLoop>(std::make_unique<kv::HeadlessBackend>());
        ASSERT_TRUE(m_loop->init());
        m_app = std::make_unique<GameApp>();
        m_app->setFirstScene(&SplashScene::scene);
        m_app->applicationDidFinishLaunching();
        // Past the splash: its timed switch to the home screen must not replace a table.
        m_loop->frames(40, 1.0f / 60);
    }

    void TearDown() override {
        m_table = nullptr;
        m_loop->shutdown();
        m_app.reset();
        m_loop.reset();
        kv::test::purgeSharedGameDataMananger();
        kv::Clock::useSystem();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    GameStates* states() { return m_app->getGameStates(); }
    void setCredits(int c) { states()->setMoney(c); }
    int credits() { return states()->getMoney(); }
    void frames(int n) { m_loop->frames(n, 1.0f / 60); }
    void runFor(double seconds) { frames(int(seconds * 60 + 0.5)); }

    /// Pushes a new table of `variant` and runs the frames that build its cards.
    ZylPlayScene* open(int variant) {
        kv::Director::getInstance()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(variant)));
        frames(3);
        m_table = ZylPlayScene::runningTable();
        EXPECT_NE(m_table, nullptr) << "scenes " << kv::Director::getInstance()->getSceneCount() << "\n"
                                    << m_loop->dumpScene().substr(0, 400);
        EXPECT_TRUE(m_table && m_table->getIsInitialised());
        return m_table;
    }

    ZylPlaySceneProbe probe() { return ZylPlaySceneProbe{m_table}; }

    /// Pops the open table; leaves credits so that no out-of-credits screen takes its place.
    void closeTable() {
        setCredits(1000);
        kv::Director::getInstance()->popScene();
        frames(2);
        m_table = nullptr;
    }

    /// The deck card of suit and number.
    PokerCard* card(int suit, int number) {
        for (kv::Ref* ref : *probe().deck()) {
            auto* c = static_cast<PokerCard*>(ref);
            if (c->getCardSuit() == suit && c->getCardNumber() == number) return c;
        }
        return nullptr;
    }

    /// Replaces the cards the last Deal press chose for the slots it fills (suit, number; in slot
    /// order, one per slot that has a chosen card).
    void rigChosenCards(const std::vector<std::pair<int, int>>& cards) {
        size_t next = 0;
        for (int k = 1; k <= 5 && next < cards.size(); ++k) {
            if (!probe().pendingCard(k)) continue;
            ASSERT_TRUE(probe().rigChosen(k, cards[next].first, cards[next].second))
                << "slot " << k << " card " << cards[next].first << "_" << cards[next].second;
            ++next;
        }
    }

    /// Presses Deal in Betting and makes the deal hand out exactly these cards (suit, number) in
    /// slot order, then runs until the table is holding (the advisor has had its frame).
    void dealHand(const std::vector<std::pair<int, int>>& cards) {
        m_table->btnDealPressed(nullptr);
        ASSERT_EQ(m_table->getRoundState(), 1);
        rigChosenCards(cards);
        for (int guard = 0; guard < 120 && m_table->getIsDealing(); ++guard) frames(1);
        frames(1);
        ASSERT_FALSE(m_table->getIsDealing());
        ASSERT_EQ(slots(), cards);
    }

    /// The five cards in slot order as (suit, number).
    std::vector<std::pair<int, int>> slots() {
        std::vector<std::pair<int, int>> out;
        for (int k = 1; k <= 5; ++k) {
            PokerCard* c = probe().slot(k)->lastCard();
            out.emplace_back(c ? int(c->getCardSuit()) : -1, c ? c->getCardNumber() : -1);
        }
        return out;
    }

    void holdAll() {
        for (int k = 1; k <= 5; ++k)
            if (!probe().slot(k)->getHold()) m_table->btnHoldPressed(probe().holdButton(k));
    }

    /// Files of the effects played since the last clear.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& r : kv::AudioEngine::shared().getRecord())
            if (r.op == kv::AudioRequest::Op::PlayEffect) out.push_back(r.file);
        return out;
    }
    static std::string resourceName(const char* key) {
        return ResourceManager::defaultResourceManager()->getResourceName(key);
    }
    int countEffect(const char* key) {
        int n = 0;
        for (const auto& f : effects()) n += f == resourceName(key);
        return n;
    }
    void clearSounds() { kv::AudioEngine::shared().clearRecord(); }

    std::string m_dir;
    std::unique_ptr<kv::EngineLoop> m_loop;
    std::unique_ptr<GameApp> m_app;
    ZylPlayScene* m_table = nullptr;
};

// Suits: 0 heart, 1 spade, 2 club, 3 diamond.
constexpr int H = 0, S = 1, C = 2, D = 3;
