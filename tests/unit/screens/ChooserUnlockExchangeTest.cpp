// Unlocking a variant for 1000 credits and exchanging experience for credits.
#include "ChooserFixture.h"
#include "engine/ui/PushButton.h"

namespace {

class ChooserUnlock : public ChooserTest {
protected:
    /// Opens the chooser with variant 2 (locked) in the centre and taps it.
    void openOfferOnVariantTwo(int credits) {
        // Both values are set before the chooser opens, so that it starts with variant 2 in the
        // centre, where the tap at (240, 470) lands.
        states()->setMoney(credits);
        states()->setChooseCenter(2);
        openChooser();
        // An ASSERT returns from the function it stands in, so this helper has to return void. A
        // failure here ends the helper and not the calling test.
        ASSERT_TRUE(m_chooser->getItem(2)->getIsLock());
        // Cleared before the tap and not after it, so the click counts in the tests also cover the
        // opening of the offer, which is silent.
        clearSounds();
        tap(240, 470);
        frames(2);
        ASSERT_TRUE(m_chooser->isUnlockOfferOpen());
        ASSERT_EQ(runningClass(), "ZylChooseScene");
    }
};

// Exactly the price: 1000 - 1000 leaves 0, so the comparison with the price has to let equality
// through.
TEST_F(ChooserUnlock, ThousandCreditsUnlockTheCentreVariantAndTheUnlockIsKept) {
    openOfferOnVariantTwo(1000);
    tap(340, 400);  // the offer's unlock button
    frames(1);
    EXPECT_EQ(states()->getMoney(), 0);
    EXPECT_TRUE(states()->getUnlockIndex(2));
    EXPECT_FALSE(m_chooser->isUnlockOfferOpen());
    EXPECT_EQ(find("unlockOffer"), nullptr);
    EXPECT_FALSE(m_chooser->getItem(2)->getIsLock());
    EXPECT_EQ(m_chooser->getPoint(2)->getType(), POINT_OPEN);
    // The neighbour stays locked: the purchase opens the one variant in the centre.
    EXPECT_TRUE(m_chooser->getItem(3)->getIsLock());
    EXPECT_EQ(text("labelTotalCredits"), "0");
    // Neither the tap on the item nor a successful unlock clicks; the unlock button does click
    // when the credits fall short, as the next test shows.
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(m_host->countOf("buyChips"), 0);

    // The item now opens its table.
    states()->setMoney(50);
    // The tap that brought up the offer before now leads to the table, because the item is no
    // longer locked.
    tap(240, 470);
    frames(3);
    ASSERT_EQ(runningClass(), "ZylPlayScene");
    EXPECT_EQ(int(ZylPlayScene::runningTable()->getGameLevel()), 10002);
}

// One credit below the price. The press must leave balance, lock and offer as they were and only
// ask the host, once, for the chip purchase.
TEST_F(ChooserUnlock, NineHundredNinetyNineCreditsOpenTheChipPurchaseAndKeepTheOffer) {
    openOfferOnVariantTwo(999);
    tap(340, 400);
    frames(1);
    EXPECT_EQ(states()->getMoney(), 999);
    EXPECT_FALSE(states()->getUnlockIndex(2));
    EXPECT_TRUE(m_chooser->isUnlockOfferOpen());
    EXPECT_EQ(m_host->callsOf("buyChips").size(), 1u);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(m_chooser->getItem(2)->getIsLock());
}

TEST_F(ChooserUnlock, CancelOrAnyKeyClosesTheOfferAndTouchesComeBack) {
    openOfferOnVariantTwo(500);
    // While the offer is open the carousel takes no touches.
    m_loop->drag(kv::Vec2(400, 600), kv::Vec2(200, 600), 0.3);
    // The drag ran 200 points to the left, so a carousel that took it would have moved the item
    // away from the centre at 240.
    EXPECT_FLOAT_EQ(m_chooser->getItem(2)->getPositionX(), 240.0f);
    tap(140, 400);  // cancel
    frames(1);
    EXPECT_FALSE(m_chooser->isUnlockOfferOpen());
    EXPECT_EQ(states()->getMoney(), 500);
    EXPECT_EQ(clicks(), 1);

    // Opening the offer a second time shows that the carousel takes touches again after the
    // cancel.
    tap(240, 470);
    frames(2);
    ASSERT_TRUE(m_chooser->isUnlockOfferOpen());
    // Taken with the offer already open, so the comparison below shows that the key neither left
    // the chooser nor opened another scene.
    const unsigned depth = sceneCount();
    key(42);  // not the back key: still closes the offer, and only the offer
    frames(1);
    EXPECT_FALSE(m_chooser->isUnlockOfferOpen());
    EXPECT_EQ(clicks(), 1);  // a key is no button: no click
    EXPECT_EQ(sceneCount(), depth);
}

class ChooserExchange : public ChooserTest {};

// Each full 100 experience gives one credit and the remainder stays: 250 gives 2 and leaves 50,
// while 99 gives none and stays 99. The handlers are called directly, so no button position
// matters here.
TEST_F(ChooserExchange, OfferTextAndOutcomeFollowTheExperience) {
    struct Case {
        int exp;
        const char* offer;
        int credits, expLeft;
    } cases[] = {
        {250, "2 coins", 2, 50},
        {150, "1 coin", 1, 50},
        {99, "0 coin", 0, 99},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exp);
        states()->setEXP(k.exp);
        states()->setMoney(300);
        openChooser();
        clearSounds();
        m_chooser->btnExchangePressed(nullptr);
        EXPECT_EQ(clicks(), 0);  // the exchange button itself is silent
        EXPECT_EQ(probe().exResult()->getString(), k.offer);
        EXPECT_FALSE(probe().btnBack()->isEnabled());
        EXPECT_FALSE(probe().btnExchange()->isEnabled());
        // With nothing to exchange there is no offer to accept, so this path closes the notice;
        // the other accepts the offer and then closes the result.
        if (k.credits == 0) {
            EXPECT_TRUE(probe().layer("none")->isVisible());
            EXPECT_EQ(m_chooser->getExchangeState(), ZylChooseScene::kExchangeNothing);
            m_chooser->btnClosePressed(nullptr);
        } else {
            EXPECT_TRUE(probe().layer("exchange")->isVisible());
            m_chooser->btnExcOKPressed(nullptr);
            EXPECT_TRUE(probe().layer("success")->isVisible());
            EXPECT_FALSE(probe().layer("exchange")->isVisible());
            EXPECT_EQ(m_chooser->getExchangeState(), ZylChooseScene::kExchangeDone);
            m_chooser->btnExcOKSucPressed(nullptr);
        }
        EXPECT_EQ(clicks(), k.credits == 0 ? 1 : 2);  // exchange and close buttons click
        EXPECT_EQ(states()->getMoney(), 300 + k.credits);
        EXPECT_EQ(states()->getEXP(), k.expLeft);
        EXPECT_EQ(states()->getLevel(), 1);
        EXPECT_EQ(m_chooser->getExchangeState(), ZylChooseScene::kExchangeNone);
        EXPECT_TRUE(probe().btnBack()->isEnabled());
        // openChooser() pushes an empty home scene and the chooser on top of it, so two pops bring
        // the stack back to where the case began.
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

// 2540 / 100 gives 25 credits and leaves 40 experience, so the balance goes from 100 to 125. That
// is more than ten steps of one, so the count-up has to jump at its end.
TEST_F(ChooserExchange, CountsUpOneCreditAFrameAndEndsOnTheStoredValuesByTheTenthFrame) {
    states()->setEXP(2540);  // 25 credits, 40 experience left
    states()->setMoney(100);
    openChooser();
    m_chooser->btnExchangePressed(nullptr);
    m_chooser->btnExcOKPressed(nullptr);
    const char* credits[] = {"101", "102", "103", "104", "105", "106", "107", "108", "109"};
    for (const char* shown : credits) {
        frames(1);
        EXPECT_EQ(text("labelTotalCredits"), shown);
    }
    // The tenth frame goes from 109 straight to the stored 125, and the experience label and bar
    // show their final values with it.
    frames(1);
    EXPECT_EQ(text("labelTotalCredits"), "125");
    EXPECT_EQ(text("labelExp"), "40 / 1200");
    EXPECT_NEAR(probe().expBar()->getScaleX(), 40.0f / 1200, 1e-6);
    // More frames change nothing: the count-up has ended and does not run past the stored balance.
    frames(5);
    EXPECT_EQ(text("labelTotalCredits"), "125");
}

TEST_F(ChooserExchange, TheBackKeyClosesTheDialogFirstThenLeavesTheChooser) {
    openChooser();
    const unsigned depth = sceneCount();
    // Without experience the dialog is the notice that there is nothing to exchange; with 300 it
    // is first the offer and then the result. The back key has to close each of the three.
    for (int exp : {0, 300}) {
        states()->setEXP(exp);
        m_chooser->btnExchangePressed(nullptr);
        if (exp > 0) {
            key(kv::kKeyBack);  // closes the offer
            EXPECT_EQ(m_chooser->getExchangeState(), ZylChooseScene::kExchangeNone);
            // Closing the offer by key exchanged nothing, so the 300 experience are still there
            // for this second offer.
            m_chooser->btnExchangePressed(nullptr);
            m_chooser->btnExcOKPressed(nullptr);
        }
        key(kv::kKeyBack);
        frames(1);
        EXPECT_EQ(m_chooser->getExchangeState(), ZylChooseScene::kExchangeNone);
        EXPECT_EQ(sceneCount(), depth);
    }
    // Closed with its own button, the next back key leaves at once.
    m_chooser->btnExchangePressed(nullptr);
    m_chooser->btnExcOKPressed(nullptr);
    m_chooser->btnExcOKSucPressed(nullptr);
    key(kv::kKeyBack);
    frames(1);
    // Just one scene is gone: the chooser, with the home scene under it left in place.
    EXPECT_EQ(sceneCount(), depth - 1);
}

}  // namespace

namespace {

class ChooserShop : public ChooserTest {};

TEST_F(ChooserShop, BadgePurchaseRefreshCoinShopAndBack) {
    openChooser();
    // The chooser asks the host for the number once on opening. The badge is missing until the
    // host answers through onGoodsItemNumber().
    EXPECT_EQ(m_host->countOf("getGoodsItemNumber"), 1);
    EXPECT_EQ(find("labelNum"), nullptr);
    m_app->onGoodsItemNumber(4);
    frames(1);
    EXPECT_EQ(text("labelNum"), "4");
    EXPECT_NE(find("numSprite"), nullptr);

    // A purchase credited by the host shows on the next frame.
    m_app->onPaySuccess(250, "order-1", "goods-1");
    frames(1);
    // The starting balance of 500 plus the 250 just credited.
    EXPECT_EQ(text("labelTotalCredits"), "750");
    EXPECT_EQ(m_app->paySucceeded, 0);

    clearSounds();
    ASSERT_TRUE(m_loop->tapNode("btnCart"));
    EXPECT_EQ(m_host->callsOf("openCoinCarAct").size(), 1u);
    const unsigned depth = sceneCount();
    ASSERT_TRUE(m_loop->tapNode("btnBack"));
    key(kv::kKeyBack);  // in the same frame: leaves once, the home screen stays
    frames(1);
    EXPECT_EQ(sceneCount(), depth - 1);
    EXPECT_FALSE(director()->isEnding());
    // The cart and the back button click once each; the back key adds none.
    EXPECT_EQ(clicks(), 2);
}

}  // namespace
