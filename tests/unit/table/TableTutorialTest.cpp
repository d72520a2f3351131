// The Jacks or Better tutorial: the arrow's five steps and the shortcuts between them.
#include "TableFixture.h"

namespace {

// Adds one query to the table fixture: which button the tutorial arrow points at, worked out from
// positions alone. The tests compare that name with the step counter, so a correct step with a
// misplaced arrow still fails.
class TableTutorial : public TableTest {
protected:
    /// Where the arrow stands, or "none".
    std::string arrowOver() {
        kv::Sprite* arrow = probe().tipArrow();
        // An arrow that exists but is not a child of the table counts as absent too.
        if (!arrow || arrow->getParent() != m_table) return "none";
        for (auto [name, button] : {std::pair<const char*, kv::MenuItemSprite*>{"betOne", probe().betOne()},
                                    {"deal", probe().deal()},
                                    {"payTable", probe().payTable()}}) {
            // Above the button, or (for the top bar, where there is no room above) at its left
            // side, turned to point right.
            const bool beside = arrow->getRotation() != 0.0f;
            // Content size ignores rotation. Once the arrow is turned a quarter, its height lies
            // along x, so half its height, not half its width, is the gap to the button's left
            // edge.
            const float x = beside ? button->getPositionX() - button->getContentSize().width / 2 -
                                         arrow->getContentSize().height / 2
                                   : button->getPositionX();
            const float y = beside ? button->getPositionY()
                                   : button->getPositionY() + button->getContentSize().height / 2 +
                                         arrow->getContentSize().height / 2;
            // The margin is wider in y, 3 against 0.5, which leaves room for the arrow to bob. A
            // frame caught further out than that reads as "elsewhere".
            if (std::abs(arrow->getPositionX() - x) < 0.5f && std::abs(arrow->getPositionY() - y) < 3.0f) return name;
        }
        return "elsewhere";
    }
};

TEST_F(TableTutorial, WalksThroughOneRound) {
    open(10001);
    frames(1);
    EXPECT_EQ(arrowOver(), "betOne");
    m_table->btnBetOnePressed(nullptr);
    frames(1);
    EXPECT_EQ(states()->getStepTip(), 2);
    EXPECT_EQ(arrowOver(), "deal");
    m_table->btnDealPressed(nullptr);
    frames(1);
    EXPECT_EQ(states()->getStepTip(), 3);
    EXPECT_EQ(arrowOver(), "none");
    // Gives the deal time to run before a hold is pressed. Step 3 waits for that press and shows
    // no arrow.
    runFor(0.8);
    m_table->btnHoldPressed(probe().holdButton(1));
    frames(1);
    EXPECT_EQ(states()->getStepTip(), 4);
    EXPECT_EQ(arrowOver(), "deal");
    m_table->btnDealPressed(nullptr);
    frames(2);
    EXPECT_EQ(states()->getStepTip(), 5);
    EXPECT_EQ(arrowOver(), "payTable");
    // The Paytable button is in the top bar: the arrow must stay on the screen.
    kv::Sprite* arrow = probe().tipArrow();
    EXPECT_LE(arrow->boundingBox().getMaxY(), 800.0f);
    EXPECT_FLOAT_EQ(arrow->getRotation(), -90.0f);
    runFor(1.0);
    m_table->btnPayTablePressed(nullptr);
    frames(1);
    // Step 6 is one past the last step. The same press must also clear the tip flag and take the
    // arrow away.
    EXPECT_EQ(states()->getStepTip(), 6);
    EXPECT_FALSE(states()->getIsTip());
    EXPECT_EQ(arrowOver(), "none");
}

TEST_F(TableTutorial, ShortcutsSkipSteps) {
    open(10001);
    frames(1);
    m_table->btnDealPressed(nullptr);  // no bet placed at step 1
    EXPECT_EQ(states()->getStepTip(), 3);
    runFor(0.8);
    // Holds are cleared on the slots, not through btnHoldPressed, because that press would move
    // the tutorial on to step 4. The draw therefore comes at step 3 and must jump straight to 5.
    for (int k = 1; k <= 5; ++k)
        if (probe().slot(k)->getHold()) probe().slot(k)->setHold(false);
    m_table->btnDealPressed(nullptr);  // draw without touching a hold
    frames(2);
    EXPECT_EQ(states()->getStepTip(), 5);
}

TEST_F(TableTutorial, OtherTablesNeverShowTheArrow) {
    open(10002);
    frames(2);
    m_table->btnBetOnePressed(nullptr);
    m_table->btnDealPressed(nullptr);
    runFor(0.8);
    EXPECT_EQ(probe().tipArrow(), nullptr);
    // A bet and a deal on another variant must not use up the tutorial: the counter stays at 1 and
    // the flag stays set.
    EXPECT_EQ(states()->getStepTip(), 1);
    EXPECT_TRUE(states()->getIsTip());
}

TEST_F(TableTutorial, TheArrowCoversNeitherTheReadOutsNorOtherButtons) {
    struct Case {
        int step;
        // Step 3 is left out because it has no arrow to measure.
        const char* over;
    } cases[] = {{1, "betOne"}, {2, "deal"}, {4, "deal"}, {5, "payTable"}};
    const kv::Rect readOuts(8, 165, 464, 40);  // WIN, BET and CREDITS panels
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        // The step is set before the table opens, so the arrow is placed by opening at that step
        // and not by a press.
        states()->setStepTip(k.step);
        open(10001);
        frames(1);
        // This has to be an ASSERT, as the loop below dereferences the arrow.
        ASSERT_EQ(arrowOver(), k.over);
        std::vector<std::pair<std::string, kv::MenuItemSprite*>> buttons = {
            {"betOne", probe().betOne()}, {"betMax", probe().betMax()},     {"deal", probe().deal()},
            {"back", probe().back()},     {"payTable", probe().payTable()},
        };
        for (int h = 1; h <= 5; ++h) buttons.emplace_back("hold", probe().holdButton(h));
        for (int i = 0; i < 24; ++i) {  // four seconds of its bobbing
            const kv::Rect box = probe().tipArrow()->boundingBox();
            EXPECT_FALSE(box.intersectsRect(readOuts)) << box.getMinY() << " to " << box.getMaxY();
            for (const auto& [name, button] : buttons) {
                // The target button is exempt, since the arrow's box sits right against its edge.
                if (name != k.over) {
                    EXPECT_FALSE(box.intersectsRect(button->boundingBox())) << name;
                }
            }
            frames(10);
        }
        closeTable();
    }
}

}  // namespace
