/*
 * Registers with TableOverlays one factory for each screen the table can open. A factory reads its
 * layout or creates its class when it is called, not at install time. The lambdas capture nothing:
 * the table arrives as an argument, so no factory outlives a table it refers to.
 */
#include "Classes/screens/TableScreens.h"

#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ZylBrokeSceneLoader.h"
#include "Classes/screens/ZylMinBetSceneLoader.h"
#include "Classes/screens/ZylMistakesScene.h"
#include "Classes/screens/ZylPaytableSceneLoader.h"
#include "Classes/screens/ZylRecallScene.h"
#include "Classes/screens/ZylSettingSceneLoader.h"
#include "Classes/table/TableOverlays.h"
#include "Classes/table/ZylPlayScene.h"

void TableScreens::install() {
    TableOverlays::setSettingFactory([](ZylPlayScene* table) -> kv::Layer* {
        // The cast gives null when the read yields null or a layer of another class, and that null
        // is passed on to the caller.
        auto* overlay = dynamic_cast<ZylSettingScene*>(ScreenLayout::read(
            "settingscene", "ZylSettingScene", ZylSettingSceneLoader::loader(), table, ZylSettingScene::places()));
        if (overlay) overlay->setDelegate(table);
        return overlay;
    });
    TableOverlays::setPaytableFactory([](ZylPlayScene* table, int variant) -> kv::Layer* {
        auto* overlay = dynamic_cast<ZylPaytableScene*>(ScreenLayout::read(
            "paytablescene", "ZylPaytableScene", ZylPaytableSceneLoader::loader(), table, ZylPaytableScene::places()));
        if (overlay) {
            overlay->setGameType(PLAY_LEVEL_TYPE(variant));
            // Bet and lit column are read from the table as the paytable opens, so it starts from
            // the table's present state.
            overlay->showBet(table->getCurBet(), table->getLitColumn());
            overlay->setDelegate(table);
        }
        return overlay;
    });
    TableOverlays::setBrokeFactory([](ZylPlayScene* table) -> kv::Layer* {
        return dynamic_cast<kv::Layer*>(
            ScreenLayout::read("brokenscene", "ZylBrokeScene", ZylBrokeSceneLoader::loader(), table));
    });
    TableOverlays::setRecallFactory([](ZylPlayScene*) -> kv::Layer* { return ZylRecallScene::create(); });
    TableOverlays::setMistakesFactory([](ZylPlayScene*) -> kv::Layer* { return ZylMistakesScene::create(); });
    // The table serves only the layout read here; no delegate is set on the result.
    TableOverlays::setMinBetFactory([](ZylPlayScene* table) -> kv::Layer* {
        return dynamic_cast<kv::Layer*>(
            ScreenLayout::read("minBetLayer", "ZylMinBetScene", ZylMinBetSceneLoader::loader(), table));
    });
}
