#include "Classes/table/TableScriptCommands.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableServices.h"
#include "Classes/table/ZylPlayScene.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/MistakeLog.h"
#include "Classes/table/round/TableRound.h"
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
    // hands N: the hands per round at the table, while betting is allowed.
    kv::ScriptRunner::registerCommand(
        "hands",
        [](const std::vector<std::string>& args) {
            ZylPlayScene* table = ZylPlayScene::runningTable();
            TableRound* round = table ? table->getRound() : nullptr;
            if (!round) {
                std::printf("hands: no table is open\n");
                return false;
            }
            const int n = std::atoi(args[0].c_str());
            const RoundRefusal why = table->setHandsPerRound(n);
            if (why == RoundRefusal::Hands) {
                std::printf("hands: %s is not a hands count (1, 3, 5, 10, 50 or 100)\n", args[0].c_str());
                return false;
            }
            if (why != RoundRefusal::None) {
                std::printf("hands: betting is not allowed now (%s)\n",
                            why == RoundRefusal::WrongPhase && round->getIsBetPlaced() ? "a stake is placed"
                            : why == RoundRefusal::WrongPhase                          ? "a round is in play"
                                                                                       : roundRefusalName(why));
                return false;
            }
            return true;
        },
        1, 1,
        [](const std::vector<std::string>& args) {
            return kv::ScriptRunner::checkInteger("hands: N", args[0], 1, 100);
        });
    // draw-frames N: draws the running scene N times in a row (update left out) and prints the
    // average time of one draw, "draw-frames N ms=M cpu_ms=C" (wall and processor time): the
    // renderer's cost of the screen on show.
    kv::ScriptRunner::registerCommand(
        "draw-frames",
        [](const std::vector<std::string>& args) {
            const int n = std::atoi(args[0].c_str());
            kv::Director* director = kv::Director::getInstance();
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t cpuStart = std::clock();
            for (int i = 0; i < n; ++i) director->drawScene();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
            const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / n;
            std::printf("draw-frames %d ms=%.3f cpu_ms=%.3f\n", n, ms, cpu);
            std::fflush(stdout);
            return true;
        },
        1, 1,
        [](const std::vector<std::string>& args) {
            return kv::ScriptRunner::checkInteger("draw-frames: N", args[0], 1, 100000);
        });
    // dump-hands: every hand of the round on the table, "hand K cards=… code=R win=W".
    kv::ScriptRunner::registerCommand(
        "dump-hands",
        [](const std::vector<std::string>&) {
            ZylPlayScene* table = ZylPlayScene::runningTable();
            TableRound* round = table ? table->getRound() : nullptr;
            if (!round) {
                std::printf("dump-hands: no table is open\n");
                return false;
            }
            for (int k = 1; k <= round->handCount(); ++k) {
                const std::array<int, 5> cards = round->handCards(k);
                std::string text;
                bool complete = true;
                for (int i = 0; i < 5; ++i) {
                    if (cards[size_t(i)] < 0) {
                        complete = false;
                        break;
                    }
                    const CardValue& v = round->card(cards[size_t(i)]).value;
                    if (i) text += ',';
                    text += HandRecall::cardText(v.number, v.suit);
                }
                if (!complete) continue;  // not drawn yet
                std::printf("hand %d cards=%s code=%d win=%d\n", k, text.c_str(), round->handCode(k),
                            round->handWin(k));
            }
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
            // A table opened from a table takes its place: a table left underneath would keep the
            // round it had when it was covered and save that old round when it leaves later, over
            // what the tables above it played since.
            kv::Director* director = kv::Director::getInstance();
            kv::Scene* running = director->getRunningScene();
            kv::Scene* table = ZylPlayScene::sceneWithGameLevel(PLAY_LEVEL_TYPE(variant));
            if (running && running->getChildByName("ZylPlayScene"))
                director->replaceScene(table);
            else
                director->pushScene(table);
            return true;
        },
        1, 1,
        [](const std::vector<std::string>& args) {
            return kv::ScriptRunner::checkInteger("open-table: variant", args[0], 10001, 10008);
        });
}
