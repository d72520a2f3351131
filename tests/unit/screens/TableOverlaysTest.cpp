// The screens the play table opens: paytable, settings, out of credits and minimum bet.
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/screens/ZylBrokeSceneLoader.h"
#include "Classes/screens/ZylMinBetScene.h"
#include "Classes/screens/ZylPaytableScene.h"
#include "Classes/screens/ZylSettingScene.h"
#include "ScreensFixture.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/ChoiceDialog.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/MemberAccess.h"

namespace kv {
namespace test {

template <typename T> using Table = MemberOf<ZylPlayScene, T>;
using Button = kv::MenuItemSprite*;

// Each of these lines ties a tag type to one member of ZylPlayScene, and the probe below reaches
// the member through its tag. A further button needs a line here and, if it has to be disabled
// with the rest, an entry in buttons().
KV_TEST_ACCESS(Overlay_isBackBlocked, &ZylPlayScene::isBackBlocked, Table<bool>);
KV_TEST_ACCESS(Overlay_btnBetOne, &ZylPlayScene::btnBetOne, Table<Button>);
KV_TEST_ACCESS(Overlay_btnBetMax, &ZylPlayScene::btnBetMax, Table<Button>);
KV_TEST_ACCESS(Overlay_btnDeal, &ZylPlayScene::btnDeal, Table<Button>);
KV_TEST_ACCESS(Overlay_btnPayTable, &ZylPlayScene::btnPayTable, Table<Button>);
KV_TEST_ACCESS(Overlay_btnSetting, &ZylPlayScene::btnSetting, Table<Button>);
KV_TEST_ACCESS(Overlay_btnBack, &ZylPlayScene::btnBack, Table<Button>);
KV_TEST_ACCESS(Overlay_btnHold1, &ZylPlayScene::btnHold1, Table<Button>);
KV_TEST_ACCESS(Overlay_btnHold2, &ZylPlayScene::btnHold2, Table<Button>);
KV_TEST_ACCESS(Overlay_btnHold3, &ZylPlayScene::btnHold3, Table<Button>);
KV_TEST_ACCESS(Overlay_btnHold4, &ZylPlayScene::btnHold4, Table<Button>);
KV_TEST_ACCESS(Overlay_btnHold5, &ZylPlayScene::btnHold5, Table<Button>);

}  // namespace test
}  // namespace kv

/// White-box access to the table's buttons.
struct ZylPlaySceneProbe {
    ZylPlayScene* t;
    // The result is a reference to the member inside the table, so a caller could write through it
    // as well as read.
    template <typename Tag> auto& get() { return kv::test::member<Tag>(t); }
    bool& isBackBlocked() { return get<kv::test::Overlay_isBackBlocked>(); }
    // The buttons that have to be disabled together while the minimum bet prompt is open.
    std::vector<kv::MenuItemSprite*> buttons() {
        using namespace kv::test;
        return {get<Overlay_btnBetOne>(),   get<Overlay_btnBetMax>(),  get<Overlay_btnDeal>(),
                get<Overlay_btnPayTable>(), get<Overlay_btnSetting>(), get<Overlay_btnBack>(),
                get<Overlay_btnHold1>(),    get<Overlay_btnHold2>(),   get<Overlay_btnHold3>(),
                get<Overlay_btnHold4>(),    get<Overlay_btnHold5>()};
    }
    kv::MenuItemSprite* payTable() { return get<kv::test::Overlay_btnPayTable>(); }
    kv::MenuItemSprite* deal() { return get<kv::test::Overlay_btnDeal>(); }
};

namespace {

// Takes null too: the cast of a null pointer is null, and the result is then an empty string, as
// for a node that is no sprite or has no frame.
std::string frameOf(kv::Node* node) {
    auto* sprite = dynamic_cast<kv::Sprite*>(node);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

std::string res(const char* key) { return ResourceManager::defaultResourceManager()->getResourceName(key); }

class TableOverlay : public ScreensTest {
protected:
    /// Pushes a table of `variant` over a bottom scene and runs the frames that build it.
    ZylPlayScene* openTable(int variant, int credits = 500) {
        // The balance has to be in place before the table is built. With no credits the table
        // gives way to the out-of-credits screen, so the default is well above zero.
        states()->setMoney(credits);
        director()->pushScene(kv::Scene::create());
        frames(1);
        director()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(variant)));
        frames(3);
        // sceneWithGameLevel gives the scene to push, so the table itself is asked for once the
        // frames have run.
        m_table = ZylPlayScene::runningTable();
        EXPECT_NE(m_table, nullptr);
        // Sounds made while the table opened are dropped, so click counts start with the test's
        // own actions.
        clearSounds();
        return m_table;
    }
    // Made anew on each call, so it follows m_table when a test opens another table.
    ZylPlaySceneProbe probe() { return ZylPlaySceneProbe{m_table}; }
    // Looks among the table's direct children. Null means that the overlay is closed, or that the
    // child of that name has another type.
    template <class T> T* overlay(const char* name) {
        return m_table ? dynamic_cast<T*>(m_table->getChildByName(name)) : nullptr;
    }

    // Set by openTable and not owned. It is good for as long as that table's scene is on the
    // stack, and the next openTable replaces it.
    ZylPlayScene* m_table = nullptr;
};

TEST_F(TableOverlay, PaytableShowsTheVariantsPicturesAndButtonPlace) {
    // The same variant appears with both draws, because the pictures depend on the variant alone
    // while the return line depends on the draw as well.
    struct Case {
        int variant;
        const char* paytable;
        const char* header;
        const char* close;
        const char* place;
        const char* perfectPlay;  // the return line, from the analyser's baked report
        bool casino;              // the casino draw option
    } cases[] = {
        // The table's own draw: a discard can come back.
        {10001, "paytable_bg_down1_normal", "paytable_bg_up1_normal", "paytable_btn_up1_close_normal",
         "paytable_btn_close", "96.60 % with perfect play", false},
        {10005, "paytable_bg_down5_normal", "paytable_bg_up5_normal", "paytable_btn_up5_close_normal",
         "paytable_btn_close_level5", "96.90 % with perfect play", false},
        {10006, "paytable_bg_down6_normal", "paytable_bg_up6_normal", "paytable_btn_up6_close_normal",
         "paytable_btn_close", "101.60 % with perfect play", false},
        {10008, "paytable_bg_down8_normal", "paytable_bg_up8_normal", "paytable_btn_up8_close_normal",
         "paytable_btn_close", "95.04 % with perfect play", false},
        // The casino draw: the figures of the 47 cards not dealt, and the line says so.
        {10001, "paytable_bg_down1_normal", "paytable_bg_up1_normal", "paytable_btn_up1_close_normal",
         "paytable_btn_close", "99.54 % with perfect play, casino draw", true},
        {10005, "paytable_bg_down5_normal", "paytable_bg_up5_normal", "paytable_btn_up5_close_normal",
         "paytable_btn_close_level5", "100.76 % with perfect play, casino draw", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.variant);
        states()->setIsCasinoDraw(k.casino);
        openTable(k.variant);
        m_table->btnPayTablePressed(nullptr);
        frames(1);
        auto* pay = overlay<ZylPaytableScene>("paytableLayer");
        ASSERT_NE(pay, nullptr);
        EXPECT_EQ(int(pay->getGameType()), k.variant);
        // The table is converted to its delegate base before comparing, since a base class can lie
        // at another address than the whole object.
        EXPECT_EQ(pay->getDelegate(), static_cast<ZylPaytableSceneDelegate*>(m_table));
        kv::Node* content = pay->getScroll()->getContainer();
        kv::Node* picture = content->getChildByName("paytablePicture");
        EXPECT_EQ(frameOf(picture), res(k.paytable));
        EXPECT_EQ(frameOf(pay->getHeader()), res(k.header));
        EXPECT_EQ(frameOf(pay->getCloseButton()->getNormalImage()), res(k.close));
        // The button's place comes from the resources too: 10005 has an entry of its own, while
        // the other variants here share one.
        const kv::Vec2 place = ResourceManager::defaultResourceManager()->getItemPosition(k.place);
        EXPECT_FLOAT_EQ(pay->getCloseButton()->getPositionX(), place.x);
        EXPECT_FLOAT_EQ(pay->getCloseButton()->getPositionY(), place.y);
        // Visible size = window size: the layout's place and view, a layer exactly as tall as the
        // picture, its top at the top of the view.
        EXPECT_FLOAT_EQ(pay->getScroll()->getPositionY(), 16);
        EXPECT_FLOAT_EQ(pay->getScroll()->getViewSize().height, 648);
        EXPECT_FLOAT_EQ(content->getContentSize().height, picture->getContentSize().height);
        // The content's position is its bottom edge, so position plus height gives the top. A
        // picture 900 tall would sit at 648 - 900 = -252.
        EXPECT_FLOAT_EQ(content->getPositionY() + content->getContentSize().height, 648);
        EXPECT_FALSE(pay->getScroll()->isBounceable());
        auto* line = dynamic_cast<kv::Label*>(pay->getChildByName("paytableReturn"));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        // The return at the bet on the table: the top bet's is the report's "return" line; the
        // draw, when it is the casino's, is named after the bet.
        const std::string drawWords = k.casino ? ", casino draw" : "";
        const std::string atBet = " at bet " + std::to_string(m_table->getCurBet()) + drawWords;
        std::string topBet = k.perfectPlay;
        // The bet goes in front of the draw words, which are 13 characters for the casino draw and
        // none for the table's. At bet 5, "99.54 % with perfect play, casino draw" becomes "99.54
        // % with perfect play at bet 5, casino draw".
        topBet.insert(topBet.size() - drawWords.size(), " at bet " + std::to_string(m_table->getCurBet()));
        // The figures listed above hold for the top bet. At a lower bet the percentage differs, so
        // only the end of the line, with bet and draw, is compared.
        if (m_table->getCurBet() == VariantRules::forId(k.variant)->maxBet)
            EXPECT_EQ(line->getString(), topBet);
        else
            EXPECT_EQ(line->getString().substr(line->getString().size() - atBet.size()), atBet);
        // Removes the table and the bottom scene, so the next case starts from the launch scene
        // again.
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

// Jacks or Better at bets 1 … 5: the overlay lights the column of the bet on the table and gives
// the return at that bet (lower below the top bet, whose royal flush pays the jackpot), under the
// draw the table deals with.
TEST_F(TableOverlay, PaytableFollowsTheBetOnTheTable) {
    struct Case {
        bool casino;
        const char* top;
        const char* lower;
        const char* words;
    } cases[] = {
        {false, "96.60", "95.52", ""},
        {true, "99.54", "98.37", ", casino draw"},
    };
    // One table serves all rounds. The overlay is opened anew for each bet and draw, so it has to
    // read both at the time it opens.
    openTable(10001);
    for (int bet = 1; bet <= 5; ++bet) {
        // Holds because a new table starts at bet 1 and the up key at the end of each round raises
        // the bet by one.
        ASSERT_EQ(m_table->getCurBet(), bet);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::to_string(k.casino) + " bet " + std::to_string(bet));
            states()->setIsCasinoDraw(k.casino);
            m_table->btnPayTablePressed(nullptr);
            frames(1);
            auto* pay = overlay<ZylPaytableScene>("paytableLayer");
            ASSERT_NE(pay, nullptr);
            auto* line = dynamic_cast<kv::Label*>(pay->getChildByName("paytableReturn"));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->getString(), std::string(bet == 5 ? k.top : k.lower) + " % with perfect play at bet " +
                                             std::to_string(bet) + k.words);
            kv::Node* picture = pay->getScroll()->getContainer()->getChildByName("paytablePicture");
            kv::Node* light = picture->getChildByName("paytableBetLight");
            ASSERT_NE(light, nullptr);
            // over the bet's column: columns 52 wide, the fifth ending 16 from the picture's right edge
            const float right = picture->getContentSize().width - 16 - 52 * float(4 - (bet - 1));
            // Worked from the right edge of the picture: at bet 5 the column ends at width - 16,
            // at bet 1 at width - 16 - 4 * 52 = width - 224. The light stops 1 short of that edge.
            EXPECT_NEAR(light->getPositionX() + light->getContentSize().width, right - 1, 0.01);
            // the line sits on the overlay's own panel
            kv::Node* panel = pay->getChildByName("paytableReturnPanel");
            ASSERT_NE(panel, nullptr);
            // Panel and line are both children of the overlay, so the box and the position are in
            // the same coordinates.
            EXPECT_TRUE(panel->getBoundingBox().containsPoint(line->getPosition()));
            // A key with no meaning of its own closes the overlay. The half second lets the table
            // take input again before the overlay is reopened or the up key is pressed.
            key(42);
            runFor(0.5);
        }
        // Raises the bet for the next round. The press after bet 5 is not followed by a check.
        key(kv::kKeyUp);
        frames(1);
    }
    // The last case leaves the casino draw on, so the setting is put back.
    states()->setIsCasinoDraw(false);
}

TEST_F(TableOverlay, PaytableClosesByButtonOrAnyKeyAndTheTableResumesShortlyAfter) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        openTable(10003);
        m_table->btnPayTablePressed(nullptr);
        frames(1);
        ASSERT_NE(overlay<ZylPaytableScene>("paytableLayer"), nullptr);
        // The table disables its own button while the overlay is open, so the check after closing
        // proves that it was enabled again.
        EXPECT_FALSE(probe().payTable()->isEnabled());
        clearSounds();
        if (byKey)
            key(42);
        else
            ASSERT_TRUE(m_loop->tapNode("btnClose"));
        frames(1);
        EXPECT_EQ(overlay<ZylPaytableScene>("paytableLayer"), nullptr);
        EXPECT_TRUE(probe().payTable()->isEnabled());  // the delegate was told
        EXPECT_FALSE(probe().isBackBlocked());
        // Both ways of closing play one click, the key as well as the button.
        EXPECT_EQ(clicks(), 1);
        // The table's own input returns 0.3 s later.
        EXPECT_FALSE(m_loop->tapNode("btnPayTable") && overlay<ZylPaytableScene>("paytableLayer"));
        // 24 frames, enough to pass the 0.3 s.
        runFor(0.4);
        ASSERT_TRUE(m_loop->tapNode("btnPayTable"));
        frames(1);
        EXPECT_NE(overlay<ZylPaytableScene>("paytableLayer"), nullptr);
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

TEST_F(TableOverlay, SettingsCloseOnATouchOutsideThePaneOrAnyKeyButNotOnThePane) {
    struct Case {
        const char* how;
        bool closes;
    } cases[] = {{"tap on the pane", false}, {"tap outside", true}, {"any key", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        openTable(10001);
        m_table->btnSettingPressed(nullptr);
        frames(1);
        auto* settings = overlay<ZylSettingScene>("settingLayer");
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->getDelegate(), static_cast<ZylSettingSceneDelegate*>(m_table));
        const std::string how = k.how;
        if (how == "tap on the pane")
            tap(240, 600);  // the pane's title, no button
        else if (how == "tap outside")
            tap(40, 700);
        else
            key(42);
        frames(1);
        // The child in the tree, the table's own pointer and the deal button are checked
        // separately, since closing has to update all three. After a tap on the pane all three
        // must still show the overlay as open.
        EXPECT_EQ(overlay<ZylSettingScene>("settingLayer") == nullptr, k.closes);
        EXPECT_EQ(m_table->getSettingLayer() == nullptr, k.closes);
        EXPECT_EQ(probe().deal()->isEnabled(), k.closes);
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

TEST_F(TableOverlay, SettingsSoundToggleShowsAndStoresTheSetting) {
    openTable(10001);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Set before the overlay opens, so that the button's first picture has to come from the
        // stored setting.
        m_app->setisMusicOn(on);
        m_table->btnSettingPressed(nullptr);
        frames(1);
        auto* settings = overlay<ZylSettingScene>("settingLayer");
        ASSERT_NE(settings, nullptr);
        kv::Node* button = find("btnMusic");
        ASSERT_NE(button, nullptr);
        auto* item = dynamic_cast<kv::MenuItemImage*>(button);
        EXPECT_EQ(frameOf(item->getNormalImage()),
                  res(on ? "setting_btn_soundyes_normal" : "setting_btn_soundno_normal"));
        clearSounds();
        ASSERT_TRUE(m_loop->tapNode("btnMusic"));
        EXPECT_EQ(m_app->getisMusicOn(), !on);
        // The click follows the setting as it was before the tap: switching off is still heard,
        // switching on is silent.
        EXPECT_EQ(clicks(), on ? 1 : 0);
        // The same item is read again without reopening the overlay, so the picture has to change
        // in place.
        EXPECT_EQ(frameOf(item->getNormalImage()),
                  res(on ? "setting_btn_soundno_normal" : "setting_btn_soundyes_normal"));
        key(42);
        runFor(0.4);
    }
}

// Sound off greys music and effects and keeps them still; their own settings stay as stored and
// come back as they were with the sound.
TEST_F(TableOverlay, SoundOffGreysMusicAndEffectsWithoutChangingThem) {
    openTable(10001);
    // The two settings differ on purpose: if one were copied to the other, or both reset, the
    // checks in the loop would show it.
    states()->setIsMusicTrackOn(false);
    states()->setIsEffectsOn(true);
    m_app->setisMusicOn(true);
    m_table->btnSettingPressed(nullptr);
    frames(1);
    auto* music = dynamic_cast<kv::MenuItemImage*>(find("btnMusicTrack"));
    auto* effects = dynamic_cast<kv::MenuItemImage*>(find("btnEffects"));
    ASSERT_TRUE(music && effects);
    // The sound starts on, so the three taps switch it off, on and off again. The loop ends with
    // it off, which the reopened overlay below depends on.
    for (bool sound : {false, true, false}) {
        SCOPED_TRACE(sound);
        ASSERT_TRUE(m_loop->tapNode("btnMusic"));
        ASSERT_EQ(m_app->getisMusicOn(), sound);
        for (kv::MenuItemImage* item : {music, effects}) {
            EXPECT_EQ(item->isEnabled(), sound);
            // Greyed shows as a displayed red below 255; an enabled item has the full 255.
            EXPECT_EQ(item->getDisplayedColor().r < 255, !sound);
        }
        m_loop->tapNode("btnEffects");  // does nothing while greyed, toggles otherwise
        // With the sound on, the first tap has turned the effects off, and this second one turns
        // them on again. So the stored values checked below are the same in all three rounds.
        if (sound) m_loop->tapNode("btnEffects");
        EXPECT_FALSE(states()->getIsMusicTrackOn());
        EXPECT_TRUE(states()->getIsEffectsOn());
    }
    // opened afresh with the sound off, the overlay shows them greyed at once
    key(42);
    runFor(0.4);
    m_table->btnSettingPressed(nullptr);
    frames(1);
    // Looked up again because the items held above belonged to the overlay that was closed.
    EXPECT_FALSE(dynamic_cast<kv::MenuItemImage*>(find("btnEffects"))->isEnabled());
    key(42);
    runFor(0.4);
}

TEST_F(TableOverlay, SettingsHintToggleShowsAndStoresTheSetting) {
    openTable(10001);
    EXPECT_FALSE(states()->getIsHint());  // off on a fresh install
    // Nothing sets the hint between rounds: the tap in the first round turns it on, and the second
    // round opens the overlay expecting to find it on.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        m_table->btnSettingPressed(nullptr);
        frames(1);
        auto* item = dynamic_cast<kv::MenuItemImage*>(find("btnHint"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(frameOf(item->getNormalImage()),
                  res(on ? "setting_btn_hinton_normal" : "setting_btn_hintoff_normal"));
        ASSERT_TRUE(m_loop->tapNode("btnHint"));
        EXPECT_EQ(states()->getIsHint(), !on);
        EXPECT_EQ(frameOf(item->getNormalImage()),
                  res(on ? "setting_btn_hintoff_normal" : "setting_btn_hinton_normal"));
        key(42);
        runFor(0.4);
    }
}

TEST_F(TableOverlay, SettingsMenuSavesTheRoundAndLeavesTheTable) {
    openTable(10001);
    m_table->btnBetOnePressed(nullptr);
    // Emptied after the bet, so a value found later must have been written after this point, while
    // settings were opened and the table was left.
    states()->setJacksOrBetterStates("");
    const unsigned depth = sceneCount();
    m_table->btnSettingPressed(nullptr);
    frames(1);
    ASSERT_TRUE(m_loop->tapNode("btnMenu"));
    frames(1);
    EXPECT_FALSE(states()->getJacksOrBetterStates().empty());
    EXPECT_EQ(sceneCount(), depth - 1);
}

TEST_F(TableOverlay, SettingsRecentHandsOpensOverTheTableAndGivesItBack) {
    openTable(10001);
    const unsigned depth = sceneCount();
    m_table->btnSettingPressed(nullptr);
    frames(1);
    ASSERT_TRUE(m_loop->tapNode("btnRecall"));
    frames(1);
    // The settings overlay has to close when the list opens, while the deal button below stays
    // disabled until the list is closed too.
    EXPECT_EQ(m_table->getSettingLayer(), nullptr);
    ASSERT_NE(m_loop->findVisibleNode("recallEmpty"), nullptr);  // nothing played yet
    EXPECT_FALSE(probe().deal()->isEnabled());
    key(kv::kKeyBack);  // closes the list, not the table
    frames(1);
    EXPECT_EQ(m_loop->findVisibleNode("ZylRecallScene"), nullptr);
    EXPECT_EQ(sceneCount(), depth);
    // The table takes input again shortly after the overlay closes, so the deal button and the tap
    // are checked after that delay.
    runFor(0.4);
    EXPECT_TRUE(probe().deal()->isEnabled());
    ASSERT_TRUE(m_loop->tapNode("btnBetOne"));
    EXPECT_EQ(m_table->getCurBet(), 1);
}

TEST_F(TableOverlay, SettingsRateUsOpensTheStorePage) {
    openTable(10001);
    m_table->btnSettingPressed(nullptr);
    frames(1);
    clearSounds();
    ASSERT_TRUE(m_loop->tapNode("btnRateus"));
    EXPECT_EQ(m_host->callsOf("openURL").size(), 1u);
    EXPECT_EQ(clicks(), 1);
    // Opening the store page leaves the settings open, unlike the menu button, which leaves the
    // table.
    EXPECT_NE(overlay<ZylSettingScene>("settingLayer"), nullptr);
}

TEST_F(TableOverlay, SettingsRateUsTellsWhereTheHostCannotOpenTheStore) {
    std::vector<std::string> told;
    // Takes the place of the dialog: it notes the message and answers with choice 0. It holds a
    // reference to told, so it has to be removed before this test returns.
    kv::ChoiceDialog::setPresenter([&](const kv::ChoiceDialog::Request& r) {
        told.push_back(r.message);
        return 0;
    });
    // The host says here that it cannot open the address. In the test above no such answer is set
    // up, and the page is opened.
    m_host->answerInt("canOpenURL", 0, "(Ljava/lang/String;)I");
    openTable(10001);
    m_table->btnSettingPressed(nullptr);
    frames(1);
    EXPECT_TRUE(m_loop->tapNode("btnRateus"));
    frames(1);
    kv::ChoiceDialog::setPresenter(nullptr);
    EXPECT_TRUE(m_host->callsOf("openURL").empty());
    EXPECT_EQ(told, (std::vector<std::string>{GameApp::kStoreUnavailable}));
}

TEST_F(TableOverlay, MinimumBetPromptOpensOnceAVisitAfterASecondWithTheTableDisabled) {
    // Three credits do not cover the five coins of this table, which is what brings up the prompt.
    openTable(10005, 3);
    // 48 frames, with the 3 that openTable ran after pushing the table, make 51 and stay below the
    // 60 of one second. The 24 that follow bring it to 75.
    runFor(0.8);
    EXPECT_EQ(dynamic_cast<ZylMinBetScene*>(find("minBetLayer")), nullptr);
    runFor(0.4);
    ASSERT_NE(dynamic_cast<ZylMinBetScene*>(find("minBetLayer")), nullptr);
    // The prompt disables the whole table, not just the buttons for betting and dealing.
    for (kv::MenuItemSprite* b : probe().buttons()) EXPECT_FALSE(b->isEnabled());
    runFor(3);
    int prompts = 0;
    // The prompt is not a direct child of the table but sits one level lower, inside a holder, so
    // the count goes through the children's children. After three more seconds there must still be
    // one.
    for (kv::Node* holder : m_table->getChildren())
        for (kv::Node* child : holder->getChildren()) prompts += dynamic_cast<ZylMinBetScene*>(child) != nullptr;
    EXPECT_EQ(prompts, 1);
    // Its button leaves the table.
    const unsigned depth = sceneCount();
    clearSounds();
    ASSERT_TRUE(m_loop->tapNode("btnMinBetClose"));
    frames(1);
    EXPECT_EQ(sceneCount(), depth - 1);
    EXPECT_EQ(clicks(), 1);
    // A new visit offers it again.
    director()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(10005)));
    // 78 frames in one go, past the one second delay. The balance is still three credits, and
    // m_table is not used for this new table.
    runFor(1.3);
    EXPECT_NE(dynamic_cast<ZylMinBetScene*>(find("minBetLayer")), nullptr);
}

TEST_F(TableOverlay, MinimumBetPromptOnlyOnTheFiveCoinTables) {
    // The same three credits as in the test before, so the variant is what makes the difference.
    // Two seconds are twice the delay of the prompt.
    openTable(10004, 3);
    runFor(2);
    EXPECT_EQ(dynamic_cast<ZylMinBetScene*>(find("minBetLayer")), nullptr);
}

class BrokeScreen : public ScreensTest {
protected:
    /// Pushes the out-of-credits screen over a bottom scene with the last bonus `ago` seconds ago.
    unsigned open(long ago, int credits = 0) {
        states()->setMoney(credits);
        // Counted back from the test clock, so `ago` fixes how much of the hour between bonuses is
        // left: 600 leaves fifty minutes, 3600 leaves nothing.
        states()->setLastBonusTime(long(kv::Clock::now()) - ago);
        director()->pushScene(kv::Scene::create());
        frames(1);
        m_broke = push<ZylBrokeScene, ZylBrokeSceneLoader>("brokenscene", "ZylBrokeScene");
        frames(1);
        // The count includes the screen just opened, so depth - 1 in the tests means that it has
        // closed.
        return sceneCount();
    }
    // Pops down to the launch scene whatever is left, since in some cases the screen has already
    // closed itself and in others it is still open.
    void leave() {
        while (sceneCount() > 1) director()->popScene();
        frames(1);
    }
    ZylBrokeScene* m_broke = nullptr;
};

TEST_F(BrokeScreen, CountsDownTheMinutesToTheBonus) {
    // The labels are the whole minutes left of the hour plus one, in two digits. 30 minutes ago
    // leaves 1800 s, 30 + 1 = "31"; one second later 1799 s are left, 29 + 1 = "30". 51 minutes
    // and 1 second ago leaves 539 s, 8 + 1 = "09".
    struct Case {
        long ago;
        const char* label;
    } cases[] = {{59 * 60 + 30, "01"}, {30 * 60, "31"}, {30 * 60 + 1, "30"}, {51 * 60 + 1, "09"}, {10, "60"}};
    for (const Case& k : cases) {
        open(k.ago);
        EXPECT_EQ(text("bonusTimeLabel"), k.label) << k.ago;
        leave();
    }
}

TEST_F(BrokeScreen, ClosesItselfWhenTheBonusIsDueUnlessTheBalanceIsCapped) {
    // One second short of the hour: the screen is still open after the first frames, and the 1.1 s
    // below carry it past the moment the bonus is due.
    const unsigned depth = open(59 * 60 + 59);
    EXPECT_EQ(sceneCount(), depth);
    runFor(1.1);
    EXPECT_EQ(sceneCount(), depth - 1);
    leave();

    // The hour is already over, but with 500 credits the screen has to stay open and show zero
    // minutes.
    const unsigned capped = open(3600, 500);
    EXPECT_EQ(sceneCount(), capped);
    EXPECT_EQ(text("bonusTimeLabel"), "00");
}

TEST_F(BrokeScreen, EveryWayOutPopsAndCallsWhatItNames) {
    // The "btnMoreGames" case needs a page to open; with an empty one the host would not be
    // called.
    kv::Settings::shared().set("more_games_url", "https://example.com/more");
    // `how` is the name of the button to tap, except for "key". A null hostMethod means that the
    // host's calls are not checked for that case.
    struct Case {
        const char* how;
        bool leaves;
        const char* hostMethod;
    } cases[] = {
        {"btnCloseBroke", true, nullptr},
        {"btnBuyChips", true, "buyChips"},
        {"btnCart", true, "openCoinCarAct"},
        {"btnMoreGames", false, "openURL"},
        {"key", true, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        // Fifty minutes are left, so the screen cannot close because of the bonus while a way out
        // is being tried.
        const unsigned depth = open(600);
        // Cleared after the screen has opened, so the single call expected below comes from the
        // tap.
        m_host->clearCalls();
        clearSounds();
        if (std::string(k.how) == "key")
            key(42);
        else
            ASSERT_TRUE(m_loop->tapNode(k.how));
        frames(1);
        EXPECT_EQ(sceneCount(), k.leaves ? depth - 1 : depth);
        if (k.hostMethod) {
            EXPECT_EQ(m_host->callsOf(k.hostMethod).size(), 1u);
        }
        EXPECT_EQ(clicks(), 1);
        leave();
    }
}

TEST_F(BrokeScreen, MoreGamesIsAlwaysThereAndOpensOnlyAPageTheHostCanOpen) {
    struct Case {
        const char* page;
        int hostOpens;  // -1: the host does not say
        bool opens;
    } cases[] = {{"", -1, false}, {"https://example.com/more", -1, true}, {"https://example.com/more", 0, false}};
    std::vector<std::string> told;
    // Records the message in place of showing a dialog. It refers to told, so it is taken out
    // again at the end of the test.
    kv::ChoiceDialog::setPresenter([&](const kv::ChoiceDialog::Request& r) {
        told.push_back(r.message);
        return 0;
    });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.page);
        SCOPED_TRACE(k.hostOpens);
        told.clear();
        // Removes the answer of the case before. Without this a case with -1 could still be given
        // an earlier answer.
        m_host->leaveOut("canOpenURL");
        if (k.hostOpens >= 0) m_host->answerInt("canOpenURL", k.hostOpens, "(Ljava/lang/String;)I");
        kv::Settings::shared().set("more_games_url", k.page);
        open(600);
        // The host's calls add up over the cases and are not cleared here, so the difference
        // before and after the tap is compared.
        const size_t before = m_host->callsOf("openURL").size();
        EXPECT_TRUE(m_loop->tapNode("btnMoreGames"));
        frames(1);
        EXPECT_EQ(m_host->callsOf("openURL").size() - before, k.opens ? 1u : 0u);
        // Either the page opens or the player is told once; no case may do both or neither.
        EXPECT_EQ(told.size(), k.opens ? 0u : 1u);
        leave();
    }
    kv::ChoiceDialog::setPresenter(nullptr);
}

TEST_F(BrokeScreen, ShowsTheItemBadgeOnceTheHostReportsItems) {
    open(600);
    EXPECT_EQ(find("labelNum"), nullptr);
    // Hands the number straight to the app while the screen is open, so the badge has to appear
    // without the screen being opened again.
    m_app->onGoodsItemNumber(3);
    frames(1);
    EXPECT_EQ(text("labelNum"), "3");
    EXPECT_NE(find("numSprite"), nullptr);
}

TEST_F(BrokeScreen, TheTableOpensItWhenTheCreditsRunOut) {
    states()->setMoney(0);
    // Ten minutes ago, so no bonus is due and nothing but the out-of-credits screen can follow
    // from the empty balance.
    states()->setLastBonusTime(long(kv::Clock::now()) - 600);
    director()->pushScene(kv::Scene::create());
    frames(1);
    director()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(10001)));
    // The table needs a few frames to start, find the balance empty and bring up the other screen.
    frames(5);
    EXPECT_EQ(runningClass(), "ZylBrokeScene");
    key(kv::kKeyBack);
    frames(1);
    // The back key must not lead to the table that had no credits: neither it nor the
    // out-of-credits screen may be left on the stack.
    EXPECT_EQ(sceneCount(), 1u + 1u);  // the launch scene and the bottom scene
}

}  // namespace
