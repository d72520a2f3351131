/*
 * Keeps one replaceable factory per overlay in file-wide slots, so the table can open screens
 * without knowing their classes. The setters fill the slots and the openers call whatever is there
 * at that moment, handing the layer back for the caller to place. The banner differs: it is
 * attached to the table here or by its factory, and nothing is returned.
 */
#include "Classes/table/TableOverlays.h"

#include "Classes/table/ZylPlayScene.h"

#include "Classes/promo/RecommendLayer.h"

namespace {

TableOverlays::SettingFactory g_setting;
TableOverlays::PaytableFactory g_paytable;
TableOverlays::ScreenFactory g_broke;
TableOverlays::ScreenFactory g_minBet;
TableOverlays::BannerFactory g_banner;
TableOverlays::ScreenFactory g_recall;
TableOverlays::ScreenFactory g_mistakes;

}  // namespace

// The slots are shared by all tables: a later call replaces the earlier factory, and an empty
// function brings back the nullptr answer.
void TableOverlays::setSettingFactory(SettingFactory f) { g_setting = std::move(f); }
void TableOverlays::setPaytableFactory(PaytableFactory f) { g_paytable = std::move(f); }
void TableOverlays::setBrokeFactory(ScreenFactory f) { g_broke = std::move(f); }
void TableOverlays::setMinBetFactory(ScreenFactory f) { g_minBet = std::move(f); }
void TableOverlays::setBannerFactory(BannerFactory f) { g_banner = std::move(f); }
void TableOverlays::setRecallFactory(ScreenFactory f) { g_recall = std::move(f); }

void TableOverlays::setMistakesFactory(ScreenFactory f) { g_mistakes = std::move(f); }

kv::Layer* TableOverlays::openRecall(ZylPlayScene* table) { return g_recall ? g_recall(table) : nullptr; }
kv::Layer* TableOverlays::openMistakes(ZylPlayScene* table) { return g_mistakes ? g_mistakes(table) : nullptr; }

kv::Layer* TableOverlays::openSetting(ZylPlayScene* table) { return g_setting ? g_setting(table) : nullptr; }

kv::Layer* TableOverlays::openPaytable(ZylPlayScene* table, int variant) {
    return g_paytable ? g_paytable(table, variant) : nullptr;
}

kv::Layer* TableOverlays::openBroke(ZylPlayScene* table) { return g_broke ? g_broke(table) : nullptr; }

kv::Layer* TableOverlays::openMinBet(ZylPlayScene* table) { return g_minBet ? g_minBet(table) : nullptr; }

void TableOverlays::addRecommendBanner(ZylPlayScene* table) {
    if (g_banner) {
        g_banner(table);
        // The installed factory has already added its banner; going on would put a second one on
        // the table.
        return;
    }
    if (RecommendLayer* banner = RecommendLayer::create()) {
        banner->setName("recommendLayer");
        banner->getCurAppInfo();
        table->addChild(banner, 30);
    }
}
