// Card regions and the caption strip, on the cards of a real table.
#include "TableFixture.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

class TableRegions : public TableTest {};

TEST_F(TableRegions, SlotAddsOnceRemovesOnlyItsOwnAndHoldFollowsItsCard)
{
    open(10001);
    ZylBuildRegion* slot = ZylBuildRegion::create(nullptr, 1, 30, 105, 105, 380, 266, 266);
    slot->setHold(true);
    EXPECT_FALSE(slot->getHold());  // empty: nothing to hold
    PokerCard* jack = card(S, 11);
    slot->addCard(jack);
    slot->addCard(jack);
    EXPECT_EQ(slot->cardCount(), 1u);
    EXPECT_EQ(jack->getPosition(), kv::Vec2(67.5f, 323));
    slot->removeCard(card(H, 3));
    EXPECT_EQ(slot->cardCount(), 1u);
    jack->setIsHold(true);
    EXPECT_TRUE(slot->getHold());
}

TEST_F(TableRegions, SlotTextRoundTrip)
{
    open(10001);
    ZylBuildRegion* slot = ZylBuildRegion::create(nullptr, 2, 117, 192, 192, 380, 266, 266);
    PokerCard* jack = card(S, 11);
    jack->setIsShow(true);
    jack->setIsHold(true);
    jack->setIsDeal(true);
    slot->addCard(jack);
    EXPECT_EQ(slot->toString()->str(), "1_11_1_1_1_0_23");
    jack->setIsHold(false);
    jack->setIsShow(false);
    jack->setIsDeal(false);
    slot->removeCard();
    EXPECT_TRUE(slot->toString()->str().empty());

    EXPECT_TRUE(slot->load(probe().deck(), "1_11_1_1_1_0_23"));
    ASSERT_EQ(slot->cardCount(), 1u);
    EXPECT_EQ(slot->lastCard(), jack);
    EXPECT_TRUE(jack->getIsShow());
    EXPECT_TRUE(jack->getIsHold());
    EXPECT_TRUE(jack->getIsDeal());
    EXPECT_EQ(jack->getPosition(), kv::Vec2(154.5f, 323));

    slot->removeCard();
    EXPECT_TRUE(slot->load(probe().deck(), ""));
    EXPECT_EQ(slot->cardCount(), 0u);
    EXPECT_TRUE(slot->load(probe().deck(), "3_14_0_0_0_0_52,1_11_0_0_0_0_23"));  // the bad piece is skipped
    EXPECT_EQ(slot->cardCount(), 1u);
}

TEST_F(TableRegions, StockStacksItsCardsOffScreen)
{
    open(10001);
    EXPECT_EQ(probe().stock()->getCardPosition(), kv::Vec2(-37.5f, -171));
    EXPECT_EQ(card(D, 13)->getPosition(), kv::Vec2(-37.5f, -171));
}

TEST_F(TableRegions, CaptionStripShowsTheFrameOfItsNumber)
{
    BackgroundDiaplay* strip = BackgroundDiaplay::create();
    EXPECT_EQ(strip->getShowRewardNumber(), SHOW_GOOD_LUCK);
    EXPECT_EQ(strip->getCurrentShowTexture(), resourceName("reward_good_luck"));
    strip->setShowRewardNumber(SHOW_JACKS_OR_BETTER);
    EXPECT_EQ(strip->getShowRewardNumber(), 11);
    EXPECT_EQ(strip->getCurrentShowTexture(), resourceName("reward_jacks_or_better"));
    EXPECT_TRUE(strip->isFrameDisplayed(
        kv::SpriteFrameCache::shared().getSpriteFrameByName(resourceName("reward_jacks_or_better"))));
    strip->setShowRewardNumber(SHOW_NUMBER_REWARD(30));  // not a caption: ignored
    EXPECT_EQ(strip->getShowRewardNumber(), 11);
}

TEST_F(TableRegions, DeuceCardsOfWildTablesAreWild)
{
    open(10005);
    int markers = 0;
    for (kv::Ref* ref : *probe().deck())
        markers += static_cast<PokerCard*>(ref)->getWildMarker() != nullptr;
    EXPECT_EQ(markers, 4);
}

} // namespace
