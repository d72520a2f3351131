// The card sprite (flip, hold and wild markers, text form), the deck operations, NumberArray,
// the configuration record and the adapters from card arrays to the hand rules.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <utility>
#include <vector>

#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/ControlPoker.h"
#include "Classes/cards/NumberArray.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/PokerDeck.h"
#include "Classes/cards/rules/TextForms.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/TableHandRules.h"
#include "HandText.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// A small card atlas made in memory: every face, the backs and the two markers as frames of one
// texture, and a resolver that names the marker keys.
class CardFixture : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture. The frames sit in the shared cache and the
    // resolver is static, so the later tests count on both lasting through the pool drain in
    // TearDown.
    static void SetUpTestSuite() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        kv::Texture2D* texture = kv::Texture2D::createWithSurface(surface);
        auto add = [&](const std::string& name, float w, float h) {
            // The frames all start at the same corner of one blank texture and overlap. Only their
            // names, their sizes and which frame object a sprite holds matter here, not the
            // picture.
            kv::SpriteFrameCache::shared().addSpriteFrame(kv::SpriteFrame::create(texture, kv::Rect(0, 0, w, h)), name);
        };
        for (int s = 0; s < 4; ++s)
            for (int n = 1; n <= 13; ++n) add(CardResources::frontName(s, n), 75, 114);
        // Four variants are enough for the four different backs, since the remaining tables reuse
        // one of these names.
        for (int v : {10001, 10002, 10005, 10008}) add(CardResources::backName(v), 75, 114);
        add("hold.png", 60, 30);
        add("wild.png", 30, 30);
        CardResources::setResolver([](const std::string& key) {
            if (key == "play_card_hold") return std::string("hold.png");
            if (key == "play_card_wild") return std::string("wild.png");
            return std::string();
        });
    }
    // Objects from create() belong to the autorelease pool, and no frame loop runs here to empty
    // it, so each test's cards and arrays are let go at this point.
    void TearDown() override { kv::AutoreleasePool::shared().drain(); }

    // The last argument is the card's place in an unshuffled deck, 13 * suit + number - 1. The
    // queen of clubs, suit 2 and number 12, gets 26 + 11 = 37.
    static PokerCard* card(int number, Suit suit, bool wild = false) {
        return PokerCard::create(CardResources::frontName(suit, number), CardResources::backName(10001), "hold.png",
                                 "wild.png", number, suit, wild, 13 * suit + number - 1);
    }
    // Cards keep the order of the text, so the first one written is slot 0 in the hand rules.
    static kv::Array* handOf(const std::string& text) {
        kv::Array* a = kv::Array::create();
        for (const CardValue& v : handFromText(text)) a->addObject(card(v.number, static_cast<Suit>(v.suit)));
        return a;
    }
    // Compares frame objects instead of pictures, and reports "back" for whatever is not the front
    // frame of the card's present suit and number.
    static std::string frameName(PokerCard* c) {
        return c->getSpriteFrame() == kv::SpriteFrameCache::shared().findSpriteFrame(
                                          CardResources::frontName(c->getCardSuit(), c->getCardNumber()))
                   ? "front"
                   : "back";
    }
};

TEST_F(CardFixture, DeckOrderAndWildMarkers) {
    // Two of these variants, 10005 and 10006, play with wild deuces and two do not, so both kinds
    // of deck are built.
    for (int variant : {10001, 10005, 10006, 10008}) {
        kv::Array* deck = PokerDeck::createDeck(variant);
        ASSERT_EQ(deck->count(), 52u);
        int markers = 0;
        for (unsigned i = 0; i < 52; ++i) {
            PokerCard* c = static_cast<PokerCard*>(deck->objectAtIndex(i));
            EXPECT_EQ(c->getIndex(), static_cast<int>(i));
            EXPECT_EQ(c->getIndex(), 13 * c->getCardSuit() + c->getCardNumber() - 1);
            EXPECT_FALSE(c->getIsShow() || c->getIsDeal() || c->getIsHold());
            // In a wild deck the wild flag is set on all 52 cards, not just the deuces. It is the
            // marker sprite that singles out the four deuces, as the count below checks.
            EXPECT_EQ(c->getIsWild(), variant == 10005 || variant == 10006);
            if (c->getWildMarker()) {
                ++markers;
                EXPECT_EQ(c->getCardNumber(), 2);
            }
        }
        EXPECT_EQ(markers, (variant == 10005 || variant == 10006) ? 4 : 0) << variant;
        PokerCard* first = static_cast<PokerCard*>(deck->objectAtIndex(0));
        PokerCard* last = static_cast<PokerCard*>(deck->objectAtIndex(51));
        EXPECT_EQ(first->getCardNumber(), 1);
        EXPECT_EQ(first->getCardSuit(), SuitHeart);
        EXPECT_EQ(last->getCardNumber(), 13);
        EXPECT_EQ(last->getCardSuit(), SuitDiamond);
        EXPECT_EQ(first->getFrontTextureName()->str(), "poker_card_heart01_normal.png");
    }
    EXPECT_EQ(CardResources::backName(10002), "poker_card_back3_normal.png");
    EXPECT_EQ(CardResources::backName(10006), "poker_card_back2_normal.png");
    EXPECT_EQ(CardResources::backName(10007), "poker_card_back_normal.png");
    EXPECT_EQ(CardResources::frontName(3, 12), "poker_card_diamond12_normal.png");
    EXPECT_EQ(CardResources::frontName(4, 1), "");
    EXPECT_EQ(CardResources::frontName(0, 14), "");
}

TEST_F(CardFixture, FlipTakesSevenUpdatesAndTurnsEdgeOn) {
    PokerCard* c = card(12, SuitClub);
    EXPECT_EQ(frameName(c), "back");
    c->setIsShow(true);
    ASSERT_TRUE(c->isFlipping());
    // The width shrinks by 0.3 an update, goes from 0.4 straight to 0 on the third, then grows by
    // 0.3 until it is stopped at 1. The picture changes on that third update, when the card is
    // edge-on and the swap cannot be seen.
    const float expected[7] = {0.7f, 0.4f, 0.0f, 0.3f, 0.6f, 0.9f, 1.0f};
    for (int step = 0; step < 7; ++step) {
        c->update(1.0f / 60);
        EXPECT_NEAR(c->getScaleX(), expected[step], 1e-5) << step;
        EXPECT_EQ(frameName(c), step < 2 ? "back" : "front") << step;
    }
    EXPECT_FALSE(c->isFlipping());
    EXPECT_FLOAT_EQ(c->getFlipScale(), 1.0f);
    c->setIsShow(true);  // already face up: nothing to do
    EXPECT_FALSE(c->isFlipping());

    // Turning back half-way reverses the same flip.
    c->setIsShow(false);
    // A zero time step still advances the flip, so its pace is counted in updates and not in
    // seconds. Two updates bring the width to 0.4, and after the reversal two more bring it
    // through 0.7 to 1.
    c->update(0);
    c->update(0);
    c->setIsShow(true);
    int updates = 0;
    // The bound of 20 ends the loop if a flip never finishes, so that fault shows as a failed
    // count instead of a hanging test.
    while (c->isFlipping() && updates < 20) {
        c->update(0);
        ++updates;
    }
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(c->getFlipScale(), 1.0f);
}

TEST_F(CardFixture, HoldMarkerIsMadeOnceAndReused) {
    PokerCard* c = card(5, SuitSpade);
    EXPECT_EQ(c->getHoldMarker(), nullptr);
    c->setIsHold(true);
    kv::Sprite* marker = c->getHoldMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), c);
    // The marker is centred on the card in the card's own coordinates, which for a 75 x 114 card
    // is (37.5, 57).
    EXPECT_FLOAT_EQ(marker->getPosition().x, c->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(marker->getPosition().y, c->getContentSize().height / 2);
    c->setIsHold(false);
    // Releasing the hold only detaches the marker. The card keeps the sprite alive, so this
    // pointer remains usable and the next hold attaches the same object.
    EXPECT_EQ(marker->getParent(), nullptr);
    c->setIsHold(true);
    EXPECT_EQ(c->getHoldMarker(), marker);
    EXPECT_EQ(marker->getParent(), c);
}

TEST_F(CardFixture, TextFormLoadAndEquels) {
    PokerCard* aceOfSpades = card(1, SuitSpade);
    // The fields are suit, number, three state flags, the wild flag and the deck index. The ace of
    // spades is suit 1, number 1 and index 13 * 1 + 1 - 1 = 13.
    EXPECT_EQ(aceOfSpades->toString()->str(), "1_1_0_0_0_0_13");

    PokerCard* other = card(9, SuitHeart);
    ASSERT_TRUE(other->load("1_1_0_0_0_0_13"));
    EXPECT_EQ(other->toString()->str(), "1_1_0_0_0_0_13");
    // The comparison ignores the three state flags, so a face-down card equals its own face-up,
    // held and dealt form.
    EXPECT_TRUE(other->equels("1_1_1_1_1_0_13"));

    // A restored face-up, held, dealt card rests face up without a flip.
    PokerCard* queen = card(12, SuitClub);
    ASSERT_TRUE(queen->load("2_12_1_1_1_0_37"));
    EXPECT_EQ(queen->toString()->str(), "2_12_1_1_1_0_37");
    // Loading puts the card straight into its resting state. Going through the ordinary turn would
    // leave it flipping and still showing its back.
    EXPECT_FALSE(queen->isFlipping());
    EXPECT_EQ(frameName(queen), "front");
    ASSERT_NE(queen->getHoldMarker(), nullptr);
    queen->setIsShow(false);  // ... and turns over from there
    EXPECT_TRUE(queen->isFlipping());

    // The bad texts have too few or too many fields, a suit or number out of range, a negative
    // index, or something that is not a number. The card must keep its old state after each one,
    // so nothing may be assigned until the whole text has been accepted.
    for (const char* bad : {"1_1_0_0_0_0", "", "garbage", "9_1_0_0_0_0_13", "1_99_0_0_0_0_13", "1_1_0_0_0_0_-4",
                            "1_1_0_0_0_0_13_7", "1_1_0_0_0_0_x"}) {
        EXPECT_FALSE(aceOfSpades->load(bad)) << bad;
        EXPECT_EQ(aceOfSpades->toString()->str(), "1_1_0_0_0_0_13") << bad;
        EXPECT_FALSE(aceOfSpades->equels(bad)) << bad;
    }

    PokerCard* aceOfHearts = card(1, SuitHeart);
    EXPECT_TRUE(aceOfHearts->equels("0_1_1_1_1_0_0"));
    // Suit and number match, but the index is 1 where this card has 0, and that alone makes the
    // two unequal.
    EXPECT_FALSE(aceOfHearts->equels("0_1_1_1_1_0_1"));
}

TEST_F(CardFixture, LoadGivesARestoredWildDeuceOneMarker) {
    PokerCard* c = card(7, SuitClub);
    EXPECT_EQ(c->getWildMarker(), nullptr);
    // The card was made as an ordinary seven, so its marker has to come from load() itself. The
    // index for the two of clubs is 13 * 2 + 2 - 1 = 27.
    ASSERT_TRUE(c->load("2_2_0_0_0_1_27"));
    kv::Sprite* marker = c->getWildMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    ASSERT_TRUE(c->load("2_2_0_0_0_1_27"));
    EXPECT_EQ(c->getWildMarker(), marker);
    // One child after two loads shows that the second load reused the marker instead of stacking
    // another on top.
    EXPECT_EQ(c->getChildrenCount(), 1u);
}

TEST_F(CardFixture, BoxAndCollisionAreStrict) {
    // Creating the record also makes it the current one, so the call matters although the pointer
    // is unused. It stays current until the pool is drained in TearDown.
    Config* config = Config::create();  // card size 75 x 114
    (void)config;
    PokerCard* c = card(3, SuitDiamond);
    c->setPosition(kv::Vec2(100, 200));
    // The position is the card's centre: 100 less half of 75 is 62.5, and 200 plus half of 114 is
    // 257. The top is the larger value because y grows upwards.
    EXPECT_FLOAT_EQ(c->left(), 62.5f);
    EXPECT_FLOAT_EQ(c->right(), 137.5f);
    EXPECT_FLOAT_EQ(c->top(), 257.0f);
    EXPECT_FLOAT_EQ(c->bottom(), 143.0f);
    EXPECT_TRUE(c->isCollision(kv::Vec2(100, 200)));
    // A point exactly on an edge is outside, so 62.5 on the left and 257 at the top both miss.
    EXPECT_FALSE(c->isCollision(kv::Vec2(62.5f, 200)));
    EXPECT_FALSE(c->isCollision(kv::Vec2(100, 257)));
    EXPECT_FALSE(c->handleInput(c));
}

TEST_F(CardFixture, ShuffleKeepsEveryCardAndDealSkipsDealtCards) {
    Config::setRandomSeed(11);
    kv::Array* deck = PokerDeck::createDeck(10001);
    PokerDeck::shuffleCard(deck);
    std::set<int> indexes;
    for (kv::Ref* o : *deck) indexes.insert(static_cast<PokerCard*>(o)->getIndex());
    // 52 different indexes among the cards show that the shuffle only moves them and neither loses
    // nor repeats one.
    EXPECT_EQ(indexes.size(), 52u);
    // A null deck and an empty deck must both be accepted and simply do nothing.
    PokerDeck::shuffleCard(nullptr);
    PokerDeck::shuffleCard(kv::Array::create());

    std::set<int> dealt;
    for (int k = 0; k < 52; ++k) {
        PokerCard* c = PokerDeck::dealOneCard(deck, nullptr, false, 1);
        ASSERT_NE(c, nullptr);
        // Dealing only picks a card; marking it as dealt is the caller's task. Without the mark on
        // the next line the same card could be picked again, and the 52 calls would not give 52
        // different cards.
        EXPECT_FALSE(c->getIsDeal());
        c->setIsDeal(true);
        dealt.insert(c->getIndex());
    }
    EXPECT_EQ(dealt.size(), 52u);
    EXPECT_EQ(PokerDeck::dealOneCard(deck, nullptr, false, 1), nullptr);  // nothing left: no endless search

    // A card discarded before the draw is free again and can come back.
    PokerCard* discarded = static_cast<PokerCard*>(deck->objectAtIndex(7));
    discarded->setIsDeal(false);
    // The other 51 cards are still marked as dealt, so the random pick has just one possible
    // result.
    EXPECT_EQ(PokerDeck::dealOneCard(deck, nullptr, false, 2), discarded);
}

TEST_F(CardFixture, PreparedDealUsesThePreparedSetOnlyForTheFirstFive) {
    Config::setRandomSeed(5);
    kv::Array* deck = PokerDeck::createDeck(10001);
    kv::Array* prepared = ControlPoker::makePresetHand(deck, 9);
    ASSERT_EQ(prepared->count(), 5u);
    // The hand is made for code 9 and then ranked by the ordinary rules, which must arrive at the
    // same code.
    EXPECT_EQ(TableHandRules::classify(PLAY_LEVEL_TENS_OR_BETTER, prepared), 9);
    std::set<PokerCard*> firstFive;
    for (int k = 0; k < 5; ++k) {
        PokerCard* c = PokerDeck::dealOneCard(deck, prepared, true, 1);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(prepared->containsObject(c));
        c->setIsDeal(true);
        firstFive.insert(c);
    }
    EXPECT_EQ(firstFive.size(), 5u);
    // The last argument selects the stage: 1 is the first deal and 2 the draw, while 0 gives no
    // card at all, even with a prepared set at hand.
    EXPECT_EQ(PokerDeck::dealOneCard(deck, prepared, true, 0), nullptr);
    PokerCard* drawn = PokerDeck::dealOneCard(deck, prepared, true, 2);
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->getIsDeal());
    // A used-up prepared set gives way to the ordinary deal.
    PokerCard* sixth = PokerDeck::dealOneCard(deck, prepared, true, 1);
    ASSERT_NE(sixth, nullptr);
    EXPECT_FALSE(prepared->containsObject(sixth));

    kv::Array* wildDeck = PokerDeck::createDeck(10005);
    kv::Array* wild = ControlPoker::makePresetHandWild(wildDeck, 6);
    ASSERT_EQ(wild->count(), 5u);
    const int code = TableHandRules::classify(PLAY_LEVEL_DEUCES_WILD, wild);
    // A wild hand made for code 6 may also rank as 5 or 3, so the check accepts those codes too.
    EXPECT_TRUE(code == 6 || code == 5 || code == 3) << code;
    // A code with no prepared hand, or a null deck, gives an empty array and not a null pointer,
    // so callers can ask for its count directly.
    EXPECT_EQ(ControlPoker::makePresetHand(deck, 4)->count(), 0u);
    EXPECT_EQ(ControlPoker::makePresetHand(nullptr, 9)->count(), 0u);
}

TEST_F(CardFixture, HandFamiliesReadCardArrays) {
    kv::Array* fours = handOf("Ac Ad Ah As 3c");
    EXPECT_EQ(TableHandRules::classify(PLAY_LEVEL_JACKS_OR_BETTER, fours), 3);
    EXPECT_EQ(TableHandRules::classify(PLAY_LEVEL_DOUBLE_DOUBLE_BONUS, fours), 3);
    EXPECT_EQ(TableHandRules::classify(PLAY_LEVEL_ACES_AND_EIGHTS, fours), 3);
    // An unknown table is dressed and ranked as Jacks or Better.
    EXPECT_EQ(TableHandRules::classify(10009, fours), 3);
    EXPECT_TRUE(Config::FourOfKindAand2To4(fours));
    EXPECT_FALSE(Config::FourOfKind7(fours));

    const SlotList bright = TableHandRules::brightSlots(PLAY_LEVEL_JACKS_OR_BETTER, fours);
    ASSERT_EQ(bright.count(), 4);
    // Only the four aces light up, and the 3 in slot 4 stays dark. The advice for Double Double
    // Bonus below holds all five cards, because there a 2, 3 or 4 beside four aces belongs to the
    // paid hand.
    EXPECT_FALSE(bright.contains(4));
    EXPECT_EQ(TableHandRules::adviseHolds(PLAY_LEVEL_DOUBLE_DOUBLE_BONUS, fours).count(), 5);

    kv::Array* deuces = handOf("2c 9d 7c 4h Ks");
    // The deuce can do no better than pair one of four unrelated cards, which pays nothing here,
    // so the code is 0 and the advice keeps only the deuce in slot 0.
    EXPECT_EQ(TableHandRules::classify(PLAY_LEVEL_DEUCES_WILD, deuces), 0);
    const SlotList hold = TableHandRules::adviseHolds(PLAY_LEVEL_DEUCES_WILD, deuces);
    ASSERT_EQ(hold.count(), 1);
    EXPECT_TRUE(hold.contains(0));
    EXPECT_EQ(Config::GetAssignPositionWild2(deuces)->count(), 1);

    kv::Array* four = handOf("Ac Ad Ah As 3c");
    four->removeLastObject();
    // The four cards left are still four aces, yet a hand must have exactly five cards to be
    // ranked. Short hands give code 0 and empty slot lists.
    EXPECT_EQ(TableHandRules::classify(PLAY_LEVEL_JACKS_OR_BETTER, four), 0);
    EXPECT_FALSE(Config::FourOfSame(four));
    EXPECT_EQ(Config::GetAssignPosition(four)->count(), 0);
    EXPECT_EQ(TableHandRules::brightSlots(PLAY_LEVEL_JACKS_OR_BETTER, four).count(), 0);
    // Anything but a PokerCard is no hand at all.
    kv::Array* strings = kv::Array::create();
    // Five entries get past the count check, so it is the type of the objects that has to be
    // refused.
    for (int k = 0; k < 5; ++k) strings->addObject(kv::String::create("Ac"));
    EXPECT_EQ(TableHandRules::classify(PLAY_LEVEL_JACKS_OR_BETTER, strings), 0);
    EXPECT_EQ(TableHandRules::adviseHolds(PLAY_LEVEL_JACKS_OR_BETTER, strings).count(), 0);

    // Code 1 at a bet of 5 wins 4000, which is 800 for each unit bet. The unknown table 10009 must
    // pay the same as Jacks or Better.
    EXPECT_EQ(TableHandRules::settle(PLAY_LEVEL_JACKS_OR_BETTER, 1, 5, 5).win, 4000);
    EXPECT_EQ(TableHandRules::settle(10009, 1, 5, 5).win, 4000);
}

// A 0 closes the argument list but is not stored, except in first place, where it counts as a
// number. So (4, 2, 0, 7) keeps 4 and 2 and never reaches 7, and a zero meant as a later entry
// cannot be passed this way.
TEST(NumberArrayTest, ZeroEndsTheArgumentsAfterTheFirst) {
    NumberArray* a = NumberArray::create(3, 1, 0);
    ASSERT_EQ(a->count(), 2);
    EXPECT_EQ(a->intWithIndex(0), 3);
    EXPECT_EQ(a->intWithIndex(1), 1);
    NumberArray* z = NumberArray::create(0);
    ASSERT_EQ(z->count(), 1);
    EXPECT_EQ(z->intWithIndex(0), 0);
    NumberArray* stop = NumberArray::create(4, 2, 0, 7);
    EXPECT_EQ(stop->count(), 2);
    EXPECT_TRUE(stop->containsInt(2));
    EXPECT_FALSE(stop->containsInt(7));
    stop->addInt(2);
    EXPECT_EQ(stop->count(), 3);  // duplicates are allowed
    // An index past either end gives -1, so a caller cannot tell it from a stored -1 by the result
    // alone.
    EXPECT_EQ(stop->intWithIndex(9), -1);
    EXPECT_EQ(stop->intWithIndex(-1), -1);
    // getNumbers() hands out the live array, so the text added here becomes entry 3, after 4, 2
    // and 2.
    stop->getNumbers()->addObject(kv::String::create("x"));
    EXPECT_EQ(stop->intWithIndex(3), -43);
    stop->removeAllNumber();
    EXPECT_EQ(stop->count(), 0);
    kv::AutoreleasePool::shared().drain();
}

TEST(ConfigTest, DefaultsAndLevelLimits) {
    Config* c = Config::create();
    EXPECT_EQ(Config::current(), c);
    EXPECT_EQ(c->getJacksOrBetterMax(), 5);
    EXPECT_EQ(c->getDoubleDoubleBonusMin(), 5);
    // The stock starts one card width and height below and left of the origin, that is at minus
    // the card size of 75 x 114.
    EXPECT_EQ(c->getCardStockStartPos(), kv::Vec2(-75, -114));
    EXPECT_FLOAT_EQ(c->getcard_FlipSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(c->getcard_DealDelay(), 0.1f);
    EXPECT_FLOAT_EQ(c->getCardBuildXStartPos().y, 380);
    EXPECT_FLOAT_EQ(c->getMenuRect().size.height, 405);
    EXPECT_EQ(c->getbackWidth(), 480);
    EXPECT_EQ(c->getbackHeight(), 800);
    // Levels from 13 up share the limit 40000, and so do 0 and negative levels, which are answered
    // with the top limit and not with the first.
    const int limits[][2] = {{1, 1200},   {2, 1500},   {8, 12000}, {12, 28000}, {13, 40000},
                             {14, 40000}, {20, 40000}, {0, 40000}, {-3, 40000}};
    for (const auto& l : limits) EXPECT_EQ(c->getCurLevelExpMax(l[0]), l[1]) << l[0];
    for (const VariantRules& r : VariantRules::all()) {
        EXPECT_EQ(c->getMaxBet(r.id), r.maxBet);
        EXPECT_EQ(c->getMinBet(r.id), r.minBet);
    }
    // Unlike the hand rules, the record does not treat an unknown table as Jacks or Better; its
    // bet is 0.
    EXPECT_EQ(c->getMaxBet(10009), 0);
    // The time is in milliseconds and is cut down, not rounded, so 59.999 seconds shows as 00:59.
    EXPECT_EQ(Config::convertTimeToString(59999, false)->str(), "00:59");
    kv::Array* pieces = Config::componentByChar("a__b_", '_');
    // The empty piece between two separators is kept, but the one after a trailing separator is
    // dropped, so "a__b_" splits into "a", "" and "b".
    ASSERT_EQ(pieces->count(), 3u);
    EXPECT_EQ(static_cast<kv::String*>(pieces->objectAtIndex(1))->str(), "");
    // The extra reference carries the record through the drain, so it is the release below that
    // destroys it. Its destruction must reset current(), or later callers would be left with a
    // dangling pointer.
    c->retain();
    kv::AutoreleasePool::shared().drain();
    c->release();
    EXPECT_EQ(Config::current(), nullptr);
}

TEST(ConfigTest, EveryPropertyStartsAtItsDefault) {
    Config* c = Config::create();
    // Values are matched with the expected list by position alone. A new property has to be added
    // at the same place in both arrays, or the later entries are compared with the wrong defaults.
    const std::pair<const char*, float> numbers[] = {
        {"scale", c->getscale()},
        {"cardWidth", c->getcardWidth()},
        {"cardHeight", c->getcardHeight()},
        {"cardBuildXSpace", c->getcardBuildXSpace()},
        {"card_FlipSpeed", c->getcard_FlipSpeed()},
        {"card_DealDelay", c->getcard_DealDelay()},
        {"Win_Lose_Delay", c->getWin_Lose_Delay()},
        {"DelayTime", c->getDelayTime()},
        {"cardScaleAnimationSpeed", c->getcardScaleAnimationSpeed()},
        {"MaxRewardMoney", static_cast<float>(c->getMaxRewardMoney())},
        {"PerHourRewardMoney", static_cast<float>(c->getPerHourRewardMoney())},
        {"ChooseSolidSpaces", static_cast<float>(c->getChooseSolidSpaces())},
        {"ChooseItemSpacesX", static_cast<float>(c->getChooseItemSpacesX())},
        {"ChooseItemWidth", static_cast<float>(c->getChooseItemWidth())},
        {"ChooseItemHigh", static_cast<float>(c->getChooseItemHigh())},
        {"PlayChangeCountWin", static_cast<float>(c->getPlayChangeCountWin())},
        {"PlayChangeCountMoney", static_cast<float>(c->getPlayChangeCountMoney())},
        {"NumberChangeDelay", c->getNumberChangeDelay()},
    };
    const float expected[] = {1.0f, 75,  114, 12, 0.3f, 0.1f, 0.1f, 1.0f, 0.02f,
                              500,  100, 30,  15, 300,  470,  10,   10,   0.1f};
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i)
        EXPECT_FLOAT_EQ(numbers[i].second, expected[i]) << numbers[i].first;

    const Point3 home = c->getCardHomeRegionStartPos(), build = c->getCardBuildXStartPos();
    EXPECT_EQ((std::vector<float>{home.x, home.y, home.z, build.x, build.y, build.z}),
              (std::vector<float>{30, 420, 0, 30, 380, 0}));
    EXPECT_EQ(c->getChooseSolidStartPos(), kv::Vec2(145, 200));
    EXPECT_EQ(c->getChooseItemCenterPos(), kv::Vec2(240, 470));
    const kv::Rect menu = c->getMenuRect();
    EXPECT_EQ((std::vector<float>{menu.origin.x, menu.origin.y, menu.size.width, menu.size.height}),
              (std::vector<float>{150, 180, 180, 405}));

    // Both bet arrays list the tables in the same order, so the last slot of each is Double Double
    // Bonus, with a maximum of 80 and a minimum of 5.
    const int maxBets[] = {c->getJacksOrBetterMax(), c->getTensOrBetterMax(),     c->getAllAmericanMax(),
                           c->getAceAndEightMax(),   c->getDeucesWildMax(),       c->getBonusDeucesMax(),
                           c->getDoubleBonusMax(),   c->getDoubleDoubleBonusMax()};
    const int minBets[] = {c->getJacksOrBetterMin(), c->getTensOrBetterMin(),     c->getAllAmericanMin(),
                           c->getAceAndEightMin(),   c->getDeucesWildMin(),       c->getBonusDeucesMin(),
                           c->getDoubleBonusMin(),   c->getDoubleDoubleBonusMin()};
    EXPECT_EQ(std::vector<int>(maxBets, maxBets + 8), (std::vector<int>{5, 10, 15, 20, 25, 30, 50, 80}));
    EXPECT_EQ(std::vector<int>(minBets, minBets + 8), (std::vector<int>{1, 1, 1, 1, 5, 5, 5, 5}));

    // Slot 0 holds the level two limit, so level 1 reads 1200 and level n reads slot n - 1. There
    // are 14 limits, and the loop below runs through levels 1 to 13.
    const int limits[] = {c->getLevelTwoLimit(),      c->getLevelThreeLimit(),  c->getLevelFourLimit(),
                          c->getLevelFiveLimit(),     c->getLevelSixLimit(),    c->getLevelSevenLimit(),
                          c->getLevelEightLimit(),    c->getLevelNightLimit(),  c->getLevelTenLimit(),
                          c->getLevelElevenLimit(),   c->getLevelTwelveLimit(), c->getLevelThirteenLimit(),
                          c->getLevelFourteenLimit(), c->getLevelFifteenLimit()};
    EXPECT_EQ(std::vector<int>(limits, limits + 14), (std::vector<int>{1200, 1500, 2100, 3000, 4200, 6000, 8400, 12000,
                                                                       15000, 19000, 24200, 28000, 40000, 40000}));
    // Each level reads the limit named after the next one.
    for (int level = 1; level <= 13; ++level) EXPECT_EQ(c->getCurLevelExpMax(level), limits[level - 1]) << level;
    kv::AutoreleasePool::shared().drain();
}

TEST(ConfigTest, FixedSeedRepeatsTheGame) {
    Config::setRandomSeed(99);
    Config* a = Config::create();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(a->getRandomNumber(0, 52));
    Config* b = Config::create();  // a new record reseeds with the same value
    // By now the first record has drawn 20 numbers. Had creating the second one not reseeded the
    // generator, it would go on from the 21st number instead of repeating the first 20.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b->getRandomNumber(0, 52), first[i]);
    kv::AutoreleasePool::shared().drain();
}

}  // namespace
