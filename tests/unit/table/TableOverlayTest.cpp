// Back, the back key and the overlays the table opens over itself.
#include "TableFixture.h"

namespace {

// Drives a real table through the ways out of it and the layers opened over it, by calling its
// handlers directly or by sending keys and taps through the loop. The results are read from the
// scene count, the round state, the button states and the back block. Overlays come from factories
// on TableOverlays, which a test replaces before the press that uses them, with a stub or with one
// returning null.
class TableOverlay : public TableTest {};

TEST_F(TableOverlay, BackSavesAndLeavesButNotWhileDealing) {
    open(10001);
    const unsigned depth = kv::Director::getInstance()->getSceneCount();
    m_table->btnDealPressed(nullptr);
    frames(2);
    m_table->onKeyReleased(kv::kKeyBack, nullptr);
    frames(1);
    EXPECT_EQ(kv::Director::getInstance()->getSceneCount(), depth);
    runFor(0.8);
    // The save, the back block and the disabled button are checked before another frame runs, so
    // they must happen inside this call; the scene count is only checked two frames later.
    m_table->onKeyReleased(kv::kKeyBack, nullptr);
    EXPECT_TRUE(probe().isBackBlocked());
    EXPECT_FALSE(probe().back()->isEnabled());
    EXPECT_FALSE(states()->getJacksOrBetterStates().empty());
    frames(2);
    EXPECT_EQ(kv::Director::getInstance()->getSceneCount(), depth - 1);
}

TEST_F(TableOverlay, SettingsOverlayBlocksTheTableUntilShortlyAfterItCloses) {
    open(10001);
    m_table->btnSettingPressed(nullptr);
    frames(1);
    kv::Layer* overlay = m_table->getSettingLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), m_table);
    EXPECT_EQ(overlay->getLocalZOrder(), 7);
    EXPECT_FALSE(probe().deal()->isEnabled());
    EXPECT_TRUE(probe().isBackBlocked());
    // The back key reaches the overlay, which closes; the table stays.
    const unsigned depth = kv::Director::getInstance()->getSceneCount();
    // Sent through the loop, not to the table's own handler, so the test shows which layer
    // receives the key.
    m_loop->key(kv::kKeyBack);
    frames(1);
    EXPECT_EQ(m_table->getChildByName("settingLayer"), nullptr);
    EXPECT_EQ(kv::Director::getInstance()->getSceneCount(), depth);
    EXPECT_FALSE(probe().isBackBlocked());
    EXPECT_TRUE(probe().deal()->isEnabled());
    // Input comes back 0.3 s after closing: a tap on Deal before that does nothing.
    EXPECT_TRUE(m_loop->tapNode("btnDeal"));
    // tapNode returned true although no deal began, so only the round state tells an ignored tap
    // from an accepted one.
    EXPECT_EQ(m_table->getRoundState(), 0);
    runFor(0.35);
    EXPECT_TRUE(m_loop->tapNode("btnDeal"));
    EXPECT_EQ(m_table->getRoundState(), 1);
}

TEST_F(TableOverlay, PaytableOverlayOpensWithTheTablesVariantAndClosesOnAnyKey) {
    // The factory captures this local by reference, so it must not run after the test body has
    // ended.
    int shownVariant = 0;
    TableOverlays::setPaytableFactory([&](ZylPlayScene*, int variant) {
        shownVariant = variant;
        return kv::Layer::create();
    });
    open(10006);
    m_table->btnPayTablePressed(nullptr);
    EXPECT_EQ(shownVariant, 10006);
    EXPECT_FALSE(probe().payTable()->isEnabled());
    m_table->ZylPaytableSceneDissmissed(nullptr);
    EXPECT_TRUE(probe().payTable()->isEnabled());
    EXPECT_FALSE(probe().isBackBlocked());
}

TEST_F(TableOverlay, MissingOverlayLeavesTheTableUsable) {
    TableOverlays::setSettingFactory([](ZylPlayScene*) -> kv::Layer* { return nullptr; });
    TableOverlays::setPaytableFactory([](ZylPlayScene*, int) -> kv::Layer* { return nullptr; });
    open(10001);
    m_table->btnSettingPressed(nullptr);
    m_table->btnPayTablePressed(nullptr);
    frames(1);
    EXPECT_FALSE(probe().isBackBlocked());
    EXPECT_TRUE(probe().payTable()->isEnabled());
    EXPECT_TRUE(m_loop->tapNode("btnDeal"));
    EXPECT_EQ(m_table->getRoundState(), 1);
}

TEST_F(TableOverlay, MissingLowCreditScreensLeaveAWayOut) {
    TableOverlays::setMinBetFactory([](ZylPlayScene*) -> kv::Layer* { return nullptr; });
    TableOverlays::setBrokeFactory([](ZylPlayScene*) -> kv::Layer* { return nullptr; });
    // Below the minimum bet without a prompt: the table keeps its Back button.
    open(10005);
    // A balance of 3 is under this variant's minimum bet but not zero, so the min-bet factory is
    // asked and not the broke one.
    setCredits(3);
    runFor(1.5);
    EXPECT_EQ(m_table->getChildByName("minBetScene"), nullptr);
    EXPECT_TRUE(probe().back()->isEnabled());
    closeTable();

    // Out of credits without a screen: back to the scene below the table, not an empty one.
    open(10001);
    // Counted while the table is still on top, hence the minus one.
    const unsigned below = kv::Director::getInstance()->getSceneCount() - 1;
    setCredits(0);
    frames(3);
    EXPECT_EQ(ZylPlayScene::runningTable(), nullptr);
    EXPECT_EQ(kv::Director::getInstance()->getSceneCount(), below);
    ASSERT_NE(kv::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_GT(kv::Director::getInstance()->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(TableOverlay, NodesCarryTheirFieldNames) {
    open(10001);
    for (const char* name : {"btnBetOne", "btnBetMax", "btnDeal", "btnPayTable", "btnSetting", "btnBack", "btnHold1",
                             "btnHold5", "labelWin", "labelBet", "labelCredits", "rewardDisplay", "cardLayer"})
        EXPECT_NE(m_table->findNodeByName(name), nullptr) << name;
    const std::string dump = m_table->dumpHand();
    // rfind with position 0 can match only at the start, so this checks a prefix: five empty slots
    // before the first deal.
    EXPECT_EQ(dump.rfind("hand: - - - - -\n", 0), 0u);
    EXPECT_NE(dump.find("variant=10001 roundState=0"), std::string::npos);
    EXPECT_NE(dump.find("credits=500"), std::string::npos);
}

}  // namespace
