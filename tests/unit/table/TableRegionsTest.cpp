// Card regions and the caption strip, on the cards of a real table.
#include "TableFixture.h"

#include <SDL.h>

#include "Classes/cards/rules/CaptionTable.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// Checks where cards lie, what a slot accepts, writes and reads back, and what the caption strip
// and the table's decoration show. The two slot tests open a table for its deck and then build a
// slot of their own, so the slot's rules run apart from the round while the cards are the table's.
// Hold, shown and dealt flags sit on the card, and the slot's text carries them, so the tests
// change the card and read the slot, or the reverse. Decoration is checked by opening one variant
// after another and searching a text dump of the node tree.
class TableRegions : public TableTest {};

TEST_F(TableRegions, SlotAddsOnceRemovesOnlyItsOwnAndHoldFollowsItsCard) {
    open(10001);
    ZylBuildRegion* slot = ZylBuildRegion::create(nullptr, 1, 30, 105, 105, 380, 266, 266);
    slot->setHold(true);
    EXPECT_FALSE(slot->getHold());  // empty: nothing to hold
    PokerCard* jack = card(S, 11);
    slot->addCard(jack);
    slot->addCard(jack);
    EXPECT_EQ(slot->cardCount(), 1u);
    // The position is the middle of the bounds given to create: (30 + 105) / 2 = 67.5 across and
    // (380 + 266) / 2 = 323 up.
    EXPECT_EQ(jack->getPosition(), kv::Vec2(67.5f, 323));
    // This card was never in the slot, so a remove that took whatever card lies there would empty
    // it.
    slot->removeCard(card(H, 3));
    EXPECT_EQ(slot->cardCount(), 1u);
    // The flag is set on the card alone; the slot's answer has to follow from it.
    jack->setIsHold(true);
    EXPECT_TRUE(slot->getHold());
}

TEST_F(TableRegions, TheHeldTabLeavesTheCardFaceClear) {
    open(10001);
    struct Case {
        int suit, number;  // a few pip layouts and a court card
    } cases[] = {{H, 2}, {S, 3}, {C, 10}, {D, 13}, {S, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.suit) + "/" + std::to_string(k.number));
        PokerCard* c = card(k.suit, k.number);
        c->setIsHold(true);
        kv::Sprite* marker = c->getHoldMarker();
        ASSERT_NE(marker, nullptr);
        ASSERT_EQ(marker->getParent(), c);
        const kv::Size cardSize = c->getContentSize();
        // The marker is centred on the card, which is what lets the overhang above the card be
        // worked out from the two heights below.
        EXPECT_EQ(marker->getPosition(), kv::Vec2(cardSize.width / 2, cardSize.height / 2));
        // The picture: rows above the card carry the tab; over the face (from the top pips, 10
        // points down, to the rim) nothing.
        kv::SpriteFrame* frame = marker->getSpriteFrame();
        ASSERT_NE(frame, nullptr);
        SDL_Surface* pixels = frame->getTexture()->getSurface();
        ASSERT_NE(pixels, nullptr);
        const kv::Rect r = frame->getRect();
        // A taller picture centred on the card sticks out equally above and below, so half the
        // difference in height is the row of the card's top edge. A picture 120 high on a card 100
        // high would give 10.
        const int top = int(r.size.height - cardSize.height) / 2;  // the card's top edge in the picture
        ASSERT_GT(top, 0);
        auto alpha = [&](int x, int y) {
            // The frame may be one part of a larger texture, so its origin is added first. Rows
            // are pitch bytes apart, which can exceed width times 4, and alpha is the fourth byte
            // of a pixel.
            const auto* p = static_cast<const uint8_t*>(pixels->pixels) + (int(r.origin.y) + y) * pixels->pitch +
                            (int(r.origin.x) + x) * 4;
            return p[3];
        };
        int tab = 0, overFace = 0;
        for (int y = 0; y < top; ++y)
            for (int x = 0; x < int(r.size.width); ++x) tab += alpha(x, y) > 0;
        // Insets of 8 points at the sides and bottom leave out the card's rim, where the marker
        // may draw.
        for (int y = top + 10; y < top + int(cardSize.height) - 8; ++y)
            for (int x = 8; x < int(cardSize.width) - 8; ++x) overFace += alpha(x, y) > 0;
        // Without a lower bound on the tab, a fully transparent picture would pass the face check.
        EXPECT_GT(tab, 100);
        EXPECT_EQ(overFace, 0);
        c->setIsHold(false);
    }
}

TEST_F(TableRegions, SlotTextRoundTrip) {
    open(10001);
    ZylBuildRegion* slot = ZylBuildRegion::create(nullptr, 2, 117, 192, 192, 380, 266, 266);
    PokerCard* jack = card(S, 11);
    jack->setIsShow(true);
    jack->setIsHold(true);
    jack->setIsDeal(true);
    slot->addCard(jack);
    // The text starts with suit and number, the fourth field is the hold flag, and the last is the
    // card's index, suit * 13 + number - 1: for the jack of spades 1 * 13 + 11 - 1 = 23.
    EXPECT_EQ(slot->toString()->str(), "1_11_1_1_1_0_23");
    // The flags are cleared and the card taken out so that the checks after load can pass only if
    // the text brings them back.
    jack->setIsHold(false);
    jack->setIsShow(false);
    jack->setIsDeal(false);
    slot->removeCard();
    EXPECT_TRUE(slot->toString()->str().empty());

    EXPECT_TRUE(slot->load(probe().deck(), "1_11_1_1_1_0_23"));
    ASSERT_EQ(slot->cardCount(), 1u);
    // The same pointer comes back: load looks the card up in the deck it is given and creates no
    // second one.
    EXPECT_EQ(slot->lastCard(), jack);
    EXPECT_TRUE(jack->getIsShow());
    EXPECT_TRUE(jack->getIsHold());
    EXPECT_TRUE(jack->getIsDeal());
    EXPECT_EQ(jack->getPosition(), kv::Vec2(154.5f, 323));

    slot->removeCard();
    // An empty text is a valid empty slot, so load succeeds.
    EXPECT_TRUE(slot->load(probe().deck(), ""));
    EXPECT_EQ(slot->cardCount(), 0u);
    // Number 14 is past the king, and index 52 is past the deck's 0 to 51. One bad piece does not
    // make load fail.
    EXPECT_TRUE(slot->load(probe().deck(), "3_14_0_0_0_0_52,1_11_0_0_0_0_23"));  // the bad piece is skipped
    EXPECT_EQ(slot->cardCount(), 1u);
}

TEST_F(TableRegions, StockStacksItsCardsOffScreen) {
    open(10001);
    EXPECT_EQ(probe().stock()->getCardPosition(), kv::Vec2(-37.5f, -171));
    // A card in the stock lies exactly on the stock's own point, with no offset for its place in
    // the pile.
    EXPECT_EQ(card(D, 13)->getPosition(), kv::Vec2(-37.5f, -171));
}

TEST_F(TableRegions, CaptionStripShowsTheFrameOfItsNumber) {
    BackgroundDiaplay* strip = BackgroundDiaplay::create();
    EXPECT_EQ(strip->getShowRewardNumber(), 0);
    EXPECT_EQ(strip->getCurrentShowTexture(), resourceName("reward_good_luck"));
    strip->setShowRewardNumber(static_cast<SHOW_NUMBER_REWARD>(11));
    EXPECT_EQ(strip->getShowRewardNumber(), BackgroundDiaplay::captionNumber("reward_jacks_or_better"));
    EXPECT_EQ(strip->getCurrentShowTexture(), resourceName("reward_jacks_or_better"));
    // The number and the name could both be right while the sprite still showed the former
    // picture, so the displayed frame is compared too.
    EXPECT_TRUE(strip->isFrameDisplayed(
        kv::SpriteFrameCache::shared().getSpriteFrameByName(resourceName("reward_jacks_or_better"))));
    // numbers past either end of the captions table name no caption: ignored
    const int past = static_cast<int>(CaptionTable::builtIn().all().size());
    // Captions are numbered from 0, so the table's size is the first number past its end and -1
    // the first before its start. Caption 11 has to survive both.
    for (int notACaption : {past, -1}) {
        strip->setShowRewardNumber(static_cast<SHOW_NUMBER_REWARD>(notACaption));
        EXPECT_EQ(strip->getShowRewardNumber(), 11) << notACaption;
        EXPECT_EQ(strip->getCurrentShowTexture(), resourceName("reward_jacks_or_better")) << notACaption;
    }
}

TEST_F(TableRegions, DeuceCardsOfWildTablesAreWild) {
    open(10005);
    int markers = 0;
    // The count runs over the whole deck, so a marker on a fifth card fails it just as a missing
    // one does.
    for (kv::Ref* ref : *probe().deck()) markers += static_cast<PokerCard*>(ref)->getWildMarker() != nullptr;
    EXPECT_EQ(markers, 4);
}

}  // namespace

namespace {

class TableDressing : public TableTest {};

TEST_F(TableDressing, EachVariantHasItsBackgroundsAndDecoration) {
    struct Case {
        int variant;
        const char* up;
        const char* shine;  // nullptr: none
        bool fire;
        const char* paytable;
    };
    // The last case is an id with no dressing of its own: it gets the same pictures as 10001, yet
    // the table still reports 12345 as its level.
    const Case cases[] = {
        {10001, "gamepage_bg_kestravaneup_normal", "gamepage_bg_shine_normal", false, "gamepage_btn_paytable_normal"},
        {10004, "gamepage_bg_kestravaneup4_normal", "gamepage_bg_4shine_normal", false,
         "gamepage_btn_paytable4_normal"},
        {10005, "gamepage_bg_decueswildpoker5up_normal", nullptr, false, "gamepage_btn_paytable5_normal"},
        {10006, "gamepage_bg_boonusdeues6up_normal", nullptr, false, "gamepage_btn_paytable6_normal"},
        {10007, "gamepage_bg_kestravane7up_normal", nullptr, true, "gamepage_btn_paytable7_normal"},
        {10008, "gamepage_bg_doublebonuspoker8up_normal", "gamepage_bg_8shine_normal", false,
         "gamepage_btn_paytable1_normal"},
        {12345, "gamepage_bg_kestravaneup_normal", "gamepage_bg_shine_normal", false, "gamepage_btn_paytable_normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        open(c.variant);
        EXPECT_EQ(int(m_table->getGameLevel()), c.variant);
        const std::string tree = kv::EngineLoop::dumpTree(m_table);
        EXPECT_NE(tree.find("name=bgUp visible=1"), std::string::npos);
        EXPECT_NE(tree.find(resourceName(c.up)), std::string::npos);
        kv::Node* shine = m_table->getChildByName("shine");
        // Compared as two booleans, so a decoration that should be absent fails the test as well
        // as one that is missing.
        EXPECT_EQ(shine != nullptr, c.shine != nullptr);
        if (shine) {
            EXPECT_NE(kv::EngineLoop::dumpTree(shine).find(resourceName(c.shine)), std::string::npos);
            const float before = shine->getRotation();
            runFor(1.0);
            // The shine turns about 5 degrees a second; the half degree of slack covers frame
            // rounding.
            EXPECT_NEAR(shine->getRotation() - before, 5.0f, 0.5f);
        }
        kv::Node* fire = m_table->getChildByName("fire");
        EXPECT_EQ(fire != nullptr, c.fire);
        if (fire) {
            EXPECT_GT(fire->getNumberOfRunningActions(), 0u);
        }
        EXPECT_NE(kv::EngineLoop::dumpTree(probe().payTable()).find(resourceName(c.paytable)), std::string::npos);
        closeTable();
    }
}

}  // namespace
