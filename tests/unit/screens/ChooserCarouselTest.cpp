// The chooser's wrapping carousel: geometry, snapping, drags, swipes and taps.
#include "ChooserFixture.h"
#include "Classes/screens/ChooseCarousel.h"

namespace {

// The ring is eight steps of 315 long, 2520 in all. A place past an end moves by that length: 2296
// becomes -224 and -226 becomes 2294, while the ends 2295 and -225 stay put. An item counts as
// near up to one full step from the centre, so 555 is near and 556 is not. Half a step away, at
// 397.5, opacity is 191 and scale 0.9.
TEST(ChooseCarouselGeometry, WrapFadeAndShrinkFollowTheStepOfTheRing) {
    const ChooseCarousel c;  // centre 240, items 300 wide, 15 apart: step 315, ring -225 .. 2295
    struct Case {
        float x, wrapped;
        bool near;
        int opacity;
        float scale;
    } cases[] = {
        {240, 240, true, 255, 1.0f},       {555, 555, true, 127, 0.8f}, {-75, -75, true, 127, 0.8f},
        {397.5f, 397.5f, true, 191, 0.9f}, {556, 556, false, -1, 0},    {-76, -76, false, -1, 0},
        {2295, 2295, false, -1, 0},        {2296, -224, false, -1, 0},  {-225, -225, false, -1, 0},
        {-226, 2294, false, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        EXPECT_FLOAT_EQ(c.wrap(k.x), k.wrapped);
        EXPECT_EQ(c.nearCentre(k.x), k.near);
        // For places that are not near, the table's -1 and 0 are fillers and are not compared.
        if (k.near) {
            EXPECT_EQ(int(c.opacityAt(k.x)), k.opacity);
            EXPECT_NEAR(c.scaleAt(k.x), k.scale, 1e-5);
        }
    }
}

// The offset is the move that would bring the item to the centre, centre minus place. In the last
// case item 3 at 330 gives 240 - 330 = -90. In the second, items 1 and 8 are both 157.5 away, at
// 397.5 and 82.5, and item 1 wins.
TEST(ChooseCarouselGeometry, NearestItemPrefersTheLowerNumberOnATie) {
    struct Case {
        float xs[8];
        int item;
        float offset;
    } cases[] = {
        {{240, 555, 870, 1185, 1500, 1815, 2130, -75}, 1, 0},
        {{397.5f, 712.5f, 1027.5f, 1342.5f, 1657.5f, 1972.5f, 2287.5f, 82.5f}, 1, -157.5f},
        {{82.5f, 397.5f, 712.5f, 1027.5f, 1342.5f, 1657.5f, 1972.5f, -232.5f}, 1, 157.5f},
        {{-300, 15, 330, 645, 960, 1275, 1590, 1905}, 3, -90},
    };
    for (const Case& k : cases) {
        float offset = 0;
        EXPECT_EQ(ChooseCarousel::nearest(k.xs, 240, &offset), k.item);
        EXPECT_FLOAT_EQ(offset, k.offset);
    }
}

class ChooserCarousel : public ChooserTest {};

TEST_F(ChooserCarousel, StartsWithTheRingAroundItemOneAndTheNeighboursFadedAndShrunk) {
    openChooser();
    // Item 8 would be at 240 + 7 * 315 = 2445, past the ring's end, so it wraps by 2520 to -75 and
    // becomes the left neighbour.
    const float expected[8] = {240, 555, 870, 1185, 1500, 1815, 2130, -75};
    for (int i = 1; i <= 8; ++i) EXPECT_FLOAT_EQ(probe().x(i), expected[i - 1]) << i;
    EXPECT_EQ(m_chooser->getItem(2)->getOpacity(), 127);
    EXPECT_FLOAT_EQ(m_chooser->getItem(8)->getScaleX(), 0.8f);
    EXPECT_EQ(m_chooser->getItem(1)->getOpacity(), 255);
    EXPECT_EQ(m_chooser->getItem(5)->getTag(), 10005);
    EXPECT_TRUE(m_chooser->getPoint(1)->getIsSelected());
}

TEST_F(ChooserCarousel, SnapsFivePointsAFrameAndStoresTheCentre) {
    openChooser();
    // Item 2 goes from 555 to 228, and the remaining 12 points are covered in steps of 5, 5 and 2.
    m_chooser->moveDistance(kv::Vec2(-327, 0));  // item 2 sits 12 points left of the centre
    const float path[] = {233, 238, 240};        // item 2 after each frame: 5, 5, then the rest
    for (float x : path) {
        frames(1);
        EXPECT_FLOAT_EQ(probe().x(2), x);
    }
    EXPECT_EQ(m_chooser->getCenterIndex(), 2);
    EXPECT_EQ(states()->getChooseCenter(), 2);
    EXPECT_TRUE(m_chooser->getPoint(2)->getIsSelected());
    EXPECT_FALSE(m_chooser->getPoint(1)->getIsSelected());
}

TEST_F(ChooserCarousel, HalfwayBetweenTwoItemsTheLowerNumberWins) {
    openChooser();
    m_chooser->moveDistance(kv::Vec2(-157.5f, 0));  // items 1 and 2 equally far from the centre
    // Item 1 has 157.5 points to go at 5 a frame, which takes 32 frames, so 40 are enough.
    frames(40);
    EXPECT_FLOAT_EQ(probe().x(1), 240.0f);
    EXPECT_EQ(m_chooser->getCenterIndex(), 1);
}

TEST_F(ChooserCarousel, DraggingFarLeftBringsItemOneBackRightOfItemEight) {
    openChooser();
    // Item 1 lands on -360 and wraps to 2160, item 8 on -675 and wraps to 1845, and item 7 moves
    // to 1530: neighbours stay 315 apart. No frame runs in between, so the wrap must happen within
    // the move itself.
    m_chooser->moveDistance(kv::Vec2(-600, 0));
    EXPECT_FLOAT_EQ(probe().x(1) - probe().x(8), 315.0f);
    EXPECT_FLOAT_EQ(probe().x(8) - probe().x(7), 315.0f);
}

TEST_F(ChooserCarousel, TheFingerMovesTheCarouselAtTwiceItsSpeedOnceFivePointsAway) {
    openChooser();
    m_loop->touchDown(kv::Vec2(300, 470));
    frames(1);
    // Creeping by 2 points a move: nothing until the finger is 5 points from the last point.
    m_loop->touchMove(kv::Vec2(298, 470));
    m_loop->touchMove(kv::Vec2(296, 470));
    frames(1);
    EXPECT_FLOAT_EQ(probe().x(1), 240.0f);
    // Now the finger is 6 points from 300, the last point that counted, and twice that gives the
    // -12 below.
    m_loop->touchMove(kv::Vec2(294, 470));
    EXPECT_FLOAT_EQ(probe().velocity().x, -12.0f);
    frames(1);
    EXPECT_FLOAT_EQ(probe().x(1), 228.0f);
    // Released slowly (well under 0.6 points a millisecond): no glide, the carousel snaps back.
    frames(30);
    m_loop->touchUp(kv::Vec2(294, 470));
    frames(30);
    EXPECT_FLOAT_EQ(probe().x(1), 240.0f);
    EXPECT_EQ(runningClass(), "ZylChooseScene");  // a drag is no tap
}

TEST_F(ChooserCarousel, AFastSwipeKeepsMovingAfterTheRelease) {
    openChooser();
    m_loop->touchDown(kv::Vec2(400, 470));
    frames(1);
    m_loop->touchMove(kv::Vec2(300, 470));
    frames(1);  // -200: the finger's 100 points twice over
    m_loop->touchMove(kv::Vec2(200, 470));
    // The release comes before any frame has applied the -200 of the move to 200. It replaces that
    // velocity with the last leg's own -100 and does not add to it, hence 240 - 200 - 100 = -60
    // after the next frame.
    m_loop->touchUp(kv::Vec2(100, 470));  // 300 points in 2 frames: a swipe; the last leg glides
    EXPECT_FLOAT_EQ(probe().velocity().x, -100.0f);
    frames(1);
    EXPECT_FLOAT_EQ(probe().x(1), 240 - 200 - 100.0f);
}

TEST_F(ChooserCarousel, OnlyATapOnTheCentreItemStartsAGame) {
    openChooser();
    struct Case {
        kv::Vec2 down, up;
        const char* why;
    } refused[] = {
        {{450, 470}, {450, 470}, "a side item"},
        {{240, 170}, {240, 170}, "below the touch area"},
        {{240, 765}, {240, 765}, "above the touch area"},
    };
    for (const Case& k : refused) {
        m_loop->touchDown(k.down);
        frames(1);
        m_loop->touchUp(k.up);
        frames(3);
        EXPECT_EQ(runningClass(), "ZylChooseScene") << k.why;
        // Also makes sure each refused tap leaves the carousel in place, so the next case starts
        // from the same position.
        EXPECT_FLOAT_EQ(probe().x(1), 240.0f) << k.why;
    }
    // A finger that wobbles less than 5 points still taps.
    m_loop->touchDown(kv::Vec2(240, 470));
    frames(1);
    // 3 across and 1 up is about 3.2 points, under the limit of 5.
    m_loop->touchMove(kv::Vec2(243, 471));
    m_loop->touchUp(kv::Vec2(243, 471));
    frames(3);
    ASSERT_EQ(runningClass(), "ZylPlayScene");
    EXPECT_EQ(int(ZylPlayScene::runningTable()->getGameLevel()), 10001);
}

TEST_F(ChooserCarousel, ATapInTheFrameOfTheBackKeyStartsNoGame) {
    openChooser();
    const unsigned depth = sceneCount();
    tap(240, 470);
    key(kv::kKeyBack);
    frames(3);
    EXPECT_EQ(ZylPlayScene::runningTable(), nullptr);
    // Exactly one scene fewer: the back key closed the chooser, and the tap did not push a table
    // in its place.
    EXPECT_EQ(sceneCount(), depth - 1);
}

TEST_F(ChooserCarousel, AReleaseOnTheCentreItemAfterADragStartsNoGame) {
    openChooser();
    m_loop->touchDown(kv::Vec2(240, 470));
    frames(1);
    m_loop->touchMove(kv::Vec2(260, 470));
    frames(1);
    // The finger returns to where it went down, so comparing the two end points would look like a
    // tap; the 20 points travelled in between have to be remembered.
    m_loop->touchMove(kv::Vec2(240, 470));
    frames(60);
    m_loop->touchUp(kv::Vec2(240, 470));
    frames(30);
    EXPECT_EQ(runningClass(), "ZylChooseScene");
}

TEST_F(ChooserCarousel, ReopensOnTheLastCentredVariantWithItsDot) {
    // Both the unlocked variants and the stored centre are set before the chooser opens, so that
    // it starts on item 6 and the tap there can start a game.
    for (int i = 2; i <= 8; ++i) states()->setUnlockIndex(i, true);
    states()->setChooseCenter(6);
    openChooser();
    EXPECT_FLOAT_EQ(probe().x(6), 240.0f);
    EXPECT_EQ(m_chooser->getCenterIndex(), 6);
    EXPECT_TRUE(m_chooser->getPoint(6)->getIsSelected());
    tap(240, 470);
    frames(3);
    ASSERT_EQ(runningClass(), "ZylPlayScene");
    EXPECT_EQ(int(ZylPlayScene::runningTable()->getGameLevel()), 10006);
    // Back from the table, the chooser still shows variant 6.
    director()->popScene();
    frames(2);
    EXPECT_EQ(runningClass(), "ZylChooseScene");
    EXPECT_FLOAT_EQ(probe().x(6), 240.0f);
}

TEST_F(ChooserCarousel, ACentreIndexOutsideTheRingLeavesItemOneCentred) {
    // 12 lies outside the items 1 to 8. The chooser falls back to item 1 and, after one frame, has
    // replaced the stored number with 1 as well.
    states()->setChooseCenter(12);
    openChooser();
    EXPECT_FLOAT_EQ(probe().x(1), 240.0f);
    frames(1);
    EXPECT_EQ(states()->getChooseCenter(), 1);
}

}  // namespace
