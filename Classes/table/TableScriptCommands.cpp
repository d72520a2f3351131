#include "Classes/table/TableScriptCommands.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableServices.h"
#include "Classes/table/ZylPlayScene.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/MistakeLog.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

std::string TableScriptCommands::dumpHandText() {
    ZylPlayScene* table = ZylPlayScene::runningTable();
    return table ? table->dumpHand() : std::string("hand: no table\n");
}

void TableScriptCommands::registerAll() {
    kv::ScriptRunner::registerCommand(
        "dump-hand",
        [](const std::vector<std::string>&) {
            std::fputs(dumpHandText().c_str(), stdout);
            std::fflush(stdout);
            return true;
        },
        0, 0);
    // dump-recall: the last ten settled hands, newest first, one line each.
    kv::ScriptRunner::registerCommand(
        "dump-recall",
        [](const std::vector<std::string>&) {
            GameStates* states = TableServices::states();
            if (!states) {
                std::printf("dump-recall: the game has not launched\n");
                return false;
            }
            int k = 0;
            for (const HandRecall::Record& r : HandRecall::parse(states->getRecallHands()))
                std::printf("%s\n", HandRecall::dumpLine(++k, r).c_str());
            std::fflush(stdout);
            return true;
        },
        0, 0);
    // dump-values: the 32 holds of the hand waiting for the draw, as kestravane-analyze --hand
    // prints them for that hand, its bet and the table's draw.
    kv::ScriptRunner::registerCommand(
        "dump-values",
        [](const std::vector<std::string>&) {
            ZylPlayScene* table = ZylPlayScene::runningTable();
            const std::string lines = table && table->getCoach() ? table->getCoach()->valueLines() : std::string();
            std::fputs(lines.empty() ? "values: no hand waits for the draw\n" : lines.c_str(), stdout);
            std::fflush(stdout);
            return true;
        },
        0, 0);
    // dump-mistakes: the hands drawn worse than the best hold, newest first, one line each.
    kv::ScriptRunner::registerCommand(
        "dump-mistakes",
        [](const std::vector<std::string>&) {
            GameStates* states = TableServices::states();
            if (!states) {
                std::printf("dump-mistakes: the game has not launched\n");
                return false;
            }
            int k = 0;
            for (const MistakeLog::Record& r : MistakeLog::parse(states->getMistakeLog()))
                std::printf("%s\n", MistakeLog::dumpLine(++k, r).c_str());
            std::fflush(stdout);
            return true;
        },
        0, 0);
    kv::ScriptRunner::registerCommand(
        "open-table",
        [](const std::vector<std::string>& args) {
            char* end = nullptr;
            const long variant = std::strtol(args[0].c_str(), &end, 10);
            if (!end || *end || variant != long(int(variant)) || !VariantRules::isKnown(int(variant))) {
                std::printf("[table] open-table: unknown variant %s\n", args[0].c_str());
                return false;
            }
            kv::Director::getInstance()->pushScene(ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(variant)));
            return true;
        },
        1, 1,
        [](const std::vector<std::string>& args) {
            return kv::ScriptRunner::checkInteger("open-table: variant", args[0], 10001, 10008);
        });
}
