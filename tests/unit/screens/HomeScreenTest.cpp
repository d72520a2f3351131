// The home screen: the demonstration, the sound toggle, the screen buttons and the quit dialog.
#include "Classes/cards/PokerCard.h"
#include "Classes/screens/QuitLayer.h"
#include "Classes/screens/RootScene.h"
#include "Classes/screens/ZylMainScene.h"
#include "Classes/table/BackgroundDiaplay.h"
#include "Classes/table/ZylBuildRegion.h"
#include "ScreensFixture.h"
#include "engine/platform/ChoiceDialog.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/MemberAccess.h"

namespace kv {
namespace test {

// Same pattern as the chooser's alias, for the home screen. For slots and highlights the type is a
// whole array of five pointers, so the array's length is part of what has to match.
template <typename T> using Home = MemberOf<ZylMainScene, T>;

KV_TEST_ACCESS(Home_demoSuit, &ZylMainScene::demoSuit, Home<int>);
KV_TEST_ACCESS(Home_phase, &ZylMainScene::phase, Home<int>);
KV_TEST_ACCESS(Home_slots, &ZylMainScene::slots, Home<ZylBuildRegion* [5]>);
KV_TEST_ACCESS(Home_highlights, &ZylMainScene::highlights, Home<kv::Sprite* [5]>);
KV_TEST_ACCESS(Home_rewardDisplay, &ZylMainScene::rewardDisplay, Home<BackgroundDiaplay*>);
KV_TEST_ACCESS(Home_soundItem, &ZylMainScene::soundItem, Home<kv::MenuItemImage*>);
KV_TEST_ACCESS(Home_rateItem, &ZylMainScene::rateItem, Home<kv::MenuItemImage*>);
KV_TEST_ACCESS(Home_highScoreItem, &ZylMainScene::highScoreItem, Home<kv::MenuItemImage*>);
KV_TEST_ACCESS(Home_moreItem, &ZylMainScene::moreItem, Home<kv::MenuItemImage*>);
KV_TEST_ACCESS(Home_helpItem, &ZylMainScene::helpItem, Home<kv::MenuItemImage*>);
KV_TEST_ACCESS(Home_stateItem, &ZylMainScene::stateItem, Home<kv::MenuItemImage*>);
KV_TEST_ACCESS(Home_playItem, &ZylMainScene::playItem, Home<kv::MenuItemImage*>);
KV_TEST_ACCESS(Home_buyItem, &ZylMainScene::buyItem, Home<kv::MenuItemImage*>);

}  // namespace test
}  // namespace kv

/// White-box access to the home screen's private fields.
struct ZylMainSceneProbe {
    ZylMainScene* h;
    // Returns a reference to the field itself, which lets the array fields be indexed in place and
    // other fields be changed. The tag alone decides the type.
    template <typename Tag> auto& get() { return kv::test::member<Tag>(h); }
    // The field counts suits from 1, while the cards' getCardSuit() counts from 0. Taking one off
    // makes the two comparable: a field of 1 matches cards of suit 0.
    int suit() { return get<kv::test::Home_demoSuit>() - 1; }
    int phase() { return get<kv::test::Home_phase>(); }
    // Tests number the slots 1 to 5 and the array runs from 0 to 4, so slot(5) reads index 4.
    // Nothing checks k, which must stay within 1 to 5.
    ZylBuildRegion* slot(int k) { return get<kv::test::Home_slots>()[k - 1]; }
    kv::Sprite* highlight(int k) { return get<kv::test::Home_highlights>()[k - 1]; }
    BackgroundDiaplay* reward() { return get<kv::test::Home_rewardDisplay>(); }
    kv::MenuItemImage* soundItem() { return get<kv::test::Home_soundItem>(); }
    std::vector<kv::MenuItemImage*> buttons() {
        using namespace kv::test;
        // The buttons the quit dialog is expected to disable and enable together. A new home
        // button has to be added here as well, or allButtons() will not look at it.
        return {get<Home_soundItem>(), get<Home_rateItem>(),  get<Home_highScoreItem>(), get<Home_moreItem>(),
                get<Home_helpItem>(),  get<Home_stateItem>(), get<Home_playItem>(),      get<Home_buyItem>()};
    }
};

namespace {

class HomeScreen : public ScreensTest {
protected:
    // Replaces the running scene instead of pushing one, so a test can call it again in a loop
    // without the stack growing. Sounds and host calls are cleared last, so what a test counts
    // starts after the home screen is up.
    ZylMainScene* openHome() {
        director()->replaceScene(RootScene::scene());
        frames(2);
        m_home = dynamic_cast<ZylMainScene*>(find("ZylMainScene"));
        EXPECT_NE(m_home, nullptr);
        clearSounds();
        m_host->clearCalls();
        return m_home;
    }
    ZylMainSceneProbe probe() { return ZylMainSceneProbe{m_home}; }
    /// Slot k's card as (suit, number), (-1, -1) when empty.
    std::pair<int, int> card(int k) {
        // The pair for an empty slot lies outside the real suits, so a test can compare a slot
        // without first checking whether it holds a card.
        PokerCard* c = probe().slot(k)->lastCard();
        return c ? std::make_pair(int(c->getCardSuit()), c->getCardNumber()) : std::make_pair(-1, -1);
    }
    bool allButtons(bool enabled) {
        // True only if all the buttons are in the asked state. With some enabled and some not,
        // both allButtons(true) and allButtons(false) are false, so one is not the negation of the
        // other.
        for (kv::MenuItemImage* b : probe().buttons())
            if (b->isEnabled() != enabled) return false;
        return true;
    }
    // Looked up afresh on each call and not kept, so after the dialog has closed the result is
    // null and not a stale pointer.
    QuitLayer* dialog() { return dynamic_cast<QuitLayer*>(m_home->getChildByName("QuitLayer")); }

    ZylMainScene* m_home = nullptr;
};

// The waits add up to one cycle: 2.4 + 1.6 + 2.4 + 5.0 = 11.4 seconds. Each check falls between
// two steps of the demonstration, so a changed delay there means changing the waits here too.
TEST_F(HomeScreen, EveryCycleDealsHoldsAndDrawsARoyalFlushOfOneSuit) {
    openHome();
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // Read anew in each round, since the deal that ended the previous round may have brought
        // another suit.
        const int s = probe().suit();
        ASSERT_GE(s, 0);
        ASSERT_LE(s, 3);
        runFor(2.4);  // dealt: ace, ten, jack, queen and one stranger
        EXPECT_EQ(card(1), std::make_pair(s, 1));
        EXPECT_EQ(card(2), std::make_pair(s, 10));
        EXPECT_EQ(card(3), std::make_pair(s, 11));
        EXPECT_EQ(card(4), std::make_pair(s, 12));
        EXPECT_NE(card(5).first, -1);
        // The fifth card must not be the king of the suit, or the flush would be complete before
        // the draw.
        EXPECT_NE(card(5), std::make_pair(s, 13));
        EXPECT_EQ(probe().phase(), ZylMainScene::kPhaseHold);
        runFor(1.6);  // the four holds came half a second apart
        for (int k = 1; k <= 4; ++k) EXPECT_TRUE(probe().slot(k)->getHold()) << k;
        EXPECT_FALSE(probe().slot(5)->getHold());
        runFor(2.4);  // slot 5 discarded and the king drawn
        EXPECT_EQ(card(5), std::make_pair(s, 13));
        // The draw releases the holds, so the next deal starts with none set.
        for (int k = 1; k <= 4; ++k) EXPECT_FALSE(probe().slot(k)->getHold()) << k;
        EXPECT_EQ(probe().reward()->getShowRewardNumber(), BackgroundDiaplay::captionNumber("reward_show_flush"));
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(probe().highlight(k)->getNumberOfRunningActions(), 1u) << k;
        runFor(5.0);  // the flush stays for five seconds, then the next deal starts
        // The new deal has begun but slot 1 has no card yet, which is the state the next round of
        // this loop starts from.
        EXPECT_EQ(card(1).first, -1);
        EXPECT_EQ(probe().reward()->getShowRewardNumber(), BackgroundDiaplay::captionNumber("reward_show_have_fun"));
        EXPECT_FALSE(probe().highlight(1)->isVisible());
    }
}

TEST_F(HomeScreen, SoundOffClicksFirstAndSoundOnStartsTheMusicWithoutAClick) {
    openHome();
    ASSERT_TRUE(m_app->getisMusicOn());
    m_home->soundPress(nullptr);
    // The click is played while the sound is still on, then the setting changes. In the other
    // order, turning the sound off would be silent.
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(m_app->getisMusicOn());
    // Selected stands for sound off, so the toggle's state is the opposite of the setting.
    EXPECT_TRUE(probe().soundItem()->isSelected());
    clearSounds();
    m_home->soundPress(nullptr);
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(m_app->getisMusicOn());
    EXPECT_FALSE(probe().soundItem()->isSelected());
    bool started = false;
    // The record may hold other requests too, so the loop goes through all of it and keeps any
    // hit.
    for (const auto& r : kv::AudioEngine::shared().getRecord()) started |= r.op == kv::AudioRequest::Op::PlayMusic;
    EXPECT_TRUE(started);
}

TEST_F(HomeScreen, ScreenButtonsOpenTheirScreensAndClickOnlyWithSoundOn) {
    openHome();
    struct Case {
        const char* button;
        const char* screen;
    } cases[] = {{"playItem", "ZylChooseScene"},
                 {"helpItem", "ZylHelpScene"},
                 {"stateItem", "ZylStatsScene"},
                 {"highScoreItem", "ZylHighScoreScene"}};
    // The second round repeats all four buttons with the sound off: the screens still open, but
    // without a click.
    for (bool sound : {true, false}) {
        m_app->setisMusicOn(sound);
        for (const Case& k : cases) {
            SCOPED_TRACE(k.button);
            clearSounds();
            ASSERT_TRUE(m_loop->tapNode(k.button));
            frames(2);
            EXPECT_EQ(runningClass(), k.screen);
            EXPECT_EQ(clicks(), sound ? 1 : 0);
            // Changed elsewhere, the setting shows on the toggle when the home screen is back.
            m_app->setisMusicOn(!sound);
            director()->popScene();
            frames(2);
            // The setting is now !sound and selected means off, so the two negations cancel out.
            // With sound true, the setting has just become false and the toggle must be selected.
            EXPECT_EQ(probe().soundItem()->isSelected(), sound);
            // Put back so that the next button is pressed with the setting this round is about.
            m_app->setisMusicOn(sound);
        }
    }
}

TEST_F(HomeScreen, HostButtonsCallTheHost) {
    // Set before the home screen opens, so that the More Games button has its address by the time
    // it is tapped.
    kv::Settings::shared().set("more_games_url", "https://example.com/more");
    openHome();
    m_loop->tapNode("buyItem");
    m_loop->tapNode("rateItem");
    m_loop->tapNode("moreItem");
    EXPECT_EQ(m_host->callsOf("buyChips").size(), 1u);
    ASSERT_EQ(m_host->callsOf("openURL").size(), 2u);
    // The calls are kept in the order of the taps, so index 0 belongs to Rate Us and index 1 to
    // More Games.
    EXPECT_EQ(m_host->callsOf("openURL")[1].args[0].s, "https://example.com/more");
    EXPECT_EQ(clicks(), 3);
}

TEST_F(HomeScreen, TheBackKeyOpensTheQuitDialogOnceAndAgainClosesIt) {
    openHome();
    key(kv::kKeyBack);
    frames(1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getLocalZOrder(), 5);
    EXPECT_TRUE(m_home->isQuitLayerOpen());
    // All home buttons are off under the dialog, so a tap meant for the dialog cannot also reach
    // one of them.
    EXPECT_TRUE(allButtons(false));
    // The same key closes it; the home screen does not reopen it with that release.
    key(kv::kKeyBack);
    frames(1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(m_home->isQuitLayerOpen());
    EXPECT_TRUE(allButtons(true));
    key(kv::kKeyBack);  // within 0.3 s the home screen still ignores keys
    frames(1);
    EXPECT_EQ(dialog(), nullptr);
    // Longer than the 0.3 s in which keys are ignored, so the next back key counts and opens the
    // dialog again.
    runFor(0.4);
    key(kv::kKeyBack);
    frames(1);
    EXPECT_NE(dialog(), nullptr);
}

// The sequence on, off, on changes the setting in both directions, so a picture left over from the
// case before would be noticed.
TEST_F(HomeScreen, UnderTheQuitDialogTheGreyedSoundToggleShowsTheSetting) {
    struct Case {
        bool sound;
        const char* disabledFrame;
    } cases[] = {{true, "home_btn_sound_disabled.png"},
                 {false, "home_btn_sound_off_disabled.png"},
                 {true, "home_btn_sound_disabled.png"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sound ? "sound on" : "sound off");
        m_app->setisMusicOn(k.sound);
        openHome();
        key(kv::kKeyBack);
        frames(1);
        ASSERT_NE(dialog(), nullptr);
        // The disabled image is cast to a sprite because only the frame it displays tells the two
        // greyed pictures apart.
        auto* greyed = dynamic_cast<kv::Sprite*>(probe().soundItem()->getDisabledImage());
        ASSERT_NE(greyed, nullptr);
        kv::SpriteFrame* want = kv::SpriteFrameCache::shared().findSpriteFrame(k.disabledFrame);
        ASSERT_NE(want, nullptr);
        EXPECT_TRUE(greyed->isFrameDisplayed(want));
        EXPECT_TRUE(greyed->isVisible());
    }
}

TEST_F(HomeScreen, QuitDialogButtonsAndBanner) {
    openHome();
    // Built from the default store address and package, so this test depends on no earlier test
    // leaving those settings changed.
    const std::string store = "market://details?id=com.example.sibling";
    struct Case {
        const char* how;
        std::function<void()> act;
        bool opensStore;
        int clicks;  // the buttons click, the banner picture and the back key do not
    } cases[] = {
        {"cancel", [&] { m_loop->tapNode("quitCancel"); }, false, 1},
        {"try", [&] { m_loop->tapNode("quitTry"); }, true, 1},
        {"banner", [&] { m_loop->tapNode("quitBanner"); }, true, 0},
        {"back key", [&] { key(kv::kKeyBack); }, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        m_host->clearCalls();
        key(kv::kKeyBack);
        frames(1);
        ASSERT_NE(dialog(), nullptr);
        tap(240, 150);  // beside the banner and the buttons: nothing
        frames(1);
        ASSERT_NE(dialog(), nullptr);
        // Cleared after the dialog is open and the empty tap is done, so only the action of the
        // case itself is counted.
        clearSounds();
        k.act();
        frames(1);
        EXPECT_EQ(clicks(), k.clicks);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_TRUE(allButtons(true));
        const auto urls = m_host->callsOf("openURL");
        // The size is asserted and not just expected, because the lines below read the first
        // element.
        ASSERT_EQ(urls.size(), k.opensStore ? 1u : 0u);
        if (k.opensStore) {
            EXPECT_EQ(urls[0].args[0].s, store);
        }
        // Waits until the home screen takes keys again; otherwise the next case's back key would
        // not open the dialog.
        runFor(0.4);
    }
}

// Exit differs from the other ways out of the dialog: it ends the director at once and leaves the
// dialog and the home screen's state as they are. The handler is called directly, so the result
// can be read without another frame running.
TEST_F(HomeScreen, ExitEndsTheApplicationWithoutClosingTheDialog) {
    openHome();
    key(kv::kKeyBack);
    frames(1);
    ASSERT_NE(dialog(), nullptr);
    clearSounds();
    dialog()->exitOkPress(nullptr);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(director()->isEnding());
    EXPECT_TRUE(m_home->isQuitLayerOpen());  // the delegate was not told
    EXPECT_NE(dialog(), nullptr);
}

TEST(QuitLayerStore, TheSiblingPageFollowsTheStoreAddress) {
    kv::Settings::shared().set("sibling_package", "com.example.sibling");
    struct Case {
        const char* store;
        const char* url;
    } cases[] = {
        {"market:/", "market://details?id=com.example.sibling"},
        {"market://", "market://details?id=com.example.sibling"},
        {"https://store.example.com/apps", "https://store.example.com/apps/details?id=com.example.sibling"},
        {"https://store.example.com/apps/", "https://store.example.com/apps/details?id=com.example.sibling"},
        {"", "market://details?id=com.example.sibling"},
    };
    for (const Case& k : cases) {
        kv::Settings::shared().set("store_url", k.store);
        EXPECT_EQ(QuitLayer::siblingStoreUrl(), k.url) << k.store;
    }
    // The settings are shared by all tests in the process, so the defaults go back in for those
    // that expect them, such as the banner's address above.
    kv::Settings::shared().setDefaults(GameApp::defaults());
}

}  // namespace

// Every case presses Rate Us, More Games and the banner once, so opened and told add up to 3: each
// press either hands a link to the host or shows a notice, never both or neither.
TEST_F(HomeScreen, LinkButtonsAreAlwaysThereAndTellWhenTheirLinkCannotOpen) {
    struct Case {
        const char* how;
        int hostOpens;  // the host's canOpenURL answer; -1: the host does not say
        const char* moreGames;
        size_t opened;  // links handed to the host by Rate Us, More Games and the banner
        size_t told;    // presses answered with a notice instead
    } cases[] = {
        {"a host that opens anything, no more-games page", -1, "", 2, 1},
        {"a host that opens anything", -1, "https://example.com/more", 3, 0},
        {"a host that opens nothing", 0, "https://example.com/more", 0, 3},
    };
    std::vector<std::string> told;
    // Stands in for the real dialog: it notes the message and answers 0 at once, so no notice
    // waits for a user. It refers to the local list, so it must not outlive this function.
    kv::ChoiceDialog::setPresenter([&](const kv::ChoiceDialog::Request& r) {
        told.push_back(r.message);
        return 0;
    });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        told.clear();
        // Taken out first in every case, so an answer given for one case does not carry over. With
        // -1 it stays out and the host gives no answer at all.
        m_host->leaveOut("canOpenURL");
        if (k.hostOpens >= 0) m_host->answerInt("canOpenURL", k.hostOpens, "(Ljava/lang/String;)I");
        kv::Settings::shared().set("more_games_url", k.moreGames);
        openHome();
        // The three presses are counted from here, whatever the host was asked before.
        const size_t before = m_host->callsOf("openURL").size();
        ASSERT_NE(find("rateItem"), nullptr);
        ASSERT_NE(find("moreItem"), nullptr);
        // The tap must succeed even when the link cannot open: the button is there and enabled,
        // and the notice comes as the answer to the press.
        EXPECT_TRUE(m_loop->tapNode("rateItem"));
        EXPECT_TRUE(m_loop->tapNode("moreItem"));
        frames(1);
        key(kv::kKeyBack);
        frames(1);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_NE(find("quitTry"), nullptr);
        EXPECT_NE(find("quitBanner"), nullptr);
        m_loop->tapNode("quitBanner");
        frames(1);
        EXPECT_EQ(m_host->callsOf("openURL").size() - before, k.opened);
        EXPECT_EQ(told.size(), k.told);
        // The banner may or may not have closed the dialog, so it is closed only if it is still
        // there.
        if (dialog()) dialog()->exitCancelPress(nullptr);
        runFor(0.4);
    }
    // Removes the presenter before the list it writes to goes out of scope.
    kv::ChoiceDialog::setPresenter(nullptr);
}
