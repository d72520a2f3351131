// The Strategy screen: opened over the paytable for the table's variant and draw, or from the help
// screen with the variants to step through; tiers, pages, and what each line shows.
#include <cstdio>

#include "Classes/screens/ZylHelpSceneLoader.h"
#include "Classes/screens/ZylPaytableScene.h"
#include "Classes/screens/ZylStrategyScene.h"
#include "Classes/table/TableCharts.h"
#include "ScreensFixture.h"

namespace {

class StrategyScreen : public ScreensTest {
protected:
    // Pushes two scenes, a bare one and the table, which the caller has to pop again. The paytable
    // is no scene of its own but a child of the table, so it goes when the table does. Returns
    // null if no table is running or the overlay did not open.
    ZylPaytableScene* openPaytable(int variant) {
        director()->pushScene(kv::Scene::create());
        frames(1);
        director()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(variant)));
        frames(3);
        ZylPlayScene* table = ZylPlayScene::runningTable();
        EXPECT_NE(table, nullptr);
        if (!table) return nullptr;
        table->btnPayTablePressed(nullptr);
        frames(1);
        return dynamic_cast<ZylPaytableScene*>(table->getChildByName("paytableLayer"));
    }
    /// Lines shown, by their stripes.
    int rowsShown(int from, int to) {
        // Each comparison adds 0 or 1. Rows on other pages do not count, because find sees visible
        // nodes only.
        int n = 0;
        for (int k = from; k <= to; ++k) n += find("strategyRow" + std::to_string(k)) != nullptr;
        return n;
    }
};

TEST_F(StrategyScreen, OverThePaytableShowsTheTablesChartTierByTier) {
    for (bool casino : {false, true}) {
        SCOPED_TRACE(casino);
        // Set before the table opens, so that table, paytable and Strategy screen all start under
        // the same draw.
        states()->setIsCasinoDraw(casino);
        const DrawRule draw = casino ? DrawRule::Casino : DrawRule::Table;
        ZylPaytableScene* pay = openPaytable(10001);
        ASSERT_NE(pay, nullptr);
        ASSERT_TRUE(m_loop->tapNode("btnStrategy"));
        frames(1);
        // Opened this way the Strategy screen is a child of the paytable, not a scene on the
        // stack.
        auto* screen = dynamic_cast<ZylStrategyScene*>(pay->getChildByName("ZylStrategyScene"));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(text("strategyVariant"),
                  casino ? "Jacks or Better \u00b7 casino draw" : "Jacks or Better \u00b7 table draw");
        EXPECT_EQ(find("btnStrategyNext"), nullptr);  // the table's variant only

        for (int limit : {12, 25, 45}) {
            SCOPED_TRACE(limit);
            ASSERT_TRUE(m_loop->tapNode("btnTier" + std::to_string(limit)));
            frames(1);
            EXPECT_EQ(screen->tier(), limit);
            // The expected lines and return come from the chart itself, so the test holds when a
            // chart is regenerated with other rules.
            const StrategyChart* chart = TableCharts::find(10001, draw, limit);
            ASSERT_NE(chart, nullptr);
            const int n = static_cast<int>(chart->rules.size());
            // The first page is full or holds the whole chart: 20 rules show 15 rows, 12 rules
            // show 12.
            EXPECT_EQ(rowsShown(1, 45), std::min(n, 15));
            EXPECT_EQ(text("strategyRule1"), chart->rules[0].name);
            char want[64];
            // chartReturn is a fraction, so 0.966 becomes "Return 96.60 %". rfind(want, 0) can
            // match at position 0 only, which makes this a prefix test and lets the label go on
            // after the figure.
            std::snprintf(want, sizeof want, "Return %.2f %%", chart->chartReturn * 100);
            EXPECT_EQ(text("strategyReturn").rfind(want, 0), 0u) << text("strategyReturn");
            // Fifteen lines a page; the last page ends with "Discard everything".
            while (find("btnStrategyPageDown")) {
                ASSERT_TRUE(m_loop->tapNode("btnStrategyPageDown"));
                frames(1);
            }
            // Rows are numbered through the whole chart and not anew on each page, so the last
            // rule is line n and line n + 1 must not be visible.
            EXPECT_EQ(text("strategyRule" + std::to_string(n)), "Discard everything");
            EXPECT_EQ(find("strategyRow" + std::to_string(n + 1)), nullptr);
        }
        // The back key closes the Strategy screen and leaves the paytable open.
        key(kv::kKeyBack);
        frames(2);
        EXPECT_EQ(pay->getChildByName("ZylStrategyScene"), nullptr);
        EXPECT_NE(find("btnClose"), nullptr);
        // These two pops match the two pushes in openPaytable, so the casino round starts from the
        // same stack.
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

TEST_F(StrategyScreen, FromTheHelpScreenStepsThroughTheVariants) {
    push<ZylHelpScene, ZylHelpSceneLoader>("helpscene", "ZylHelpScene");
    const unsigned scenes = sceneCount();
    ASSERT_TRUE(m_loop->tapNode("btnHelpStrategy"));
    frames(2);
    // From the help screen the Strategy screen is a scene of its own, so the stack grows by one,
    // unlike over the paytable.
    EXPECT_EQ(sceneCount(), scenes + 1);
    EXPECT_EQ(runningClass(), "ZylStrategyScene");
    // Compared as a prefix, so the words that follow the variant's name do not matter here.
    EXPECT_EQ(text("strategyVariant").rfind("Jacks or Better", 0), 0u);
    ASSERT_TRUE(m_loop->tapNode("btnStrategyNext"));
    frames(1);
    EXPECT_EQ(text("strategyVariant").rfind("Tens or Better", 0), 0u);
    // The first tap returns to Jacks or Better; the second goes back past it, and the list has to
    // wrap round to Double Double Bonus.
    ASSERT_TRUE(m_loop->tapNode("btnStrategyPrev"));
    ASSERT_TRUE(m_loop->tapNode("btnStrategyPrev"));
    frames(1);
    EXPECT_EQ(text("strategyVariant").rfind("Double Double Bonus", 0), 0u);
    // A tap on a line does not close it; BACK does, back to the help screen.
    tap(200, 400);
    frames(1);
    EXPECT_EQ(runningClass(), "ZylStrategyScene");
    ASSERT_TRUE(m_loop->tapNode("btnStrategyBack"));
    frames(2);
    EXPECT_EQ(sceneCount(), scenes);
    EXPECT_EQ(runningClass(), "ZylHelpScene");
}

}  // namespace
