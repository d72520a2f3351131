#include "Classes/screens/ZylStatsScene.h"

#include <cstdio>
#include <string>

#include "Classes/persistence/GameStates.h"
#include "Classes/persistence/PlayScore.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/ScreenServices.h"
#include "Classes/table/TableCalendar.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

namespace {
// Seconds after the last record from which today's counters start over.
constexpr long kDay = 86400;
}  // namespace

ZylStatsScene::~ZylStatsScene() {
    KV_SAFE_RELEASE_NULL(todayPlayedLabel);
    KV_SAFE_RELEASE_NULL(todayWinLoseLabel);
    KV_SAFE_RELEASE_NULL(todayRolayFlushLabel);
    KV_SAFE_RELEASE_NULL(historyPlayedLabel);
    KV_SAFE_RELEASE_NULL(historyWinLoseLabel);
    KV_SAFE_RELEASE_NULL(historyRolayFlushLabel);
}

bool ZylStatsScene::init() {
    if (!kv::Layer::init()) return false;
    setName("ZylStatsScene");
    setKeypadEnabled(true);
    return true;
}

std::function<void(kv::Ref*)> ZylStatsScene::onResolveMenuSelector(kv::Ref*, const char*) { return nullptr; }

bool ZylStatsScene::onAssignMember(kv::Ref* target, const char* name, kv::Node* node) {
    SCREEN_MEMBER("todayPlayedLabel", kv::Label, todayPlayedLabel);
    SCREEN_MEMBER("todayWinLoseLabel", kv::Label, todayWinLoseLabel);
    SCREEN_MEMBER("todayRolayFlushLabel", kv::Label, todayRolayFlushLabel);
    SCREEN_MEMBER("historyPlayedLabel", kv::Label, historyPlayedLabel);
    SCREEN_MEMBER("historyWinLoseLabel", kv::Label, historyWinLoseLabel);
    SCREEN_MEMBER("historyRolayFlushLabel", kv::Label, historyRolayFlushLabel);
    return false;
}

void ZylStatsScene::onNodeLoaded(kv::Node*, kv::NodeLoader*) {
    setTouchEnabled(true);
    ScreenServices::showBanner();
    GameStates* states = ScreenServices::states();
    if (!states) return;
    const long now = ScreenServices::now();
    if (now - states->getLastRecordTime() > kDay) {
        states->setPlayNumberDay(0);
        states->setRoyalFlushDay(0);
        states->setWinCoinDay(0);
        PlayScore::clearToday();
    }
    // Counters of an earlier day are not today's: they read 0 here, and the next settled round
    // starts them over in the store by the same day rule.
    const bool today = !TableCalendar::isNewDay(states->getLastRecordTime(), time_t(now));
    auto show = [](kv::Label* label, int value) {
        if (label) label->setString(std::to_string(value));
    };
    show(todayPlayedLabel, today ? states->getPlayNumberDay() : 0);
    show(todayWinLoseLabel, today ? states->getWinCoinDay() : 0);
    show(todayRolayFlushLabel, today ? states->getRoyalFlushDay() : 0);
    show(historyPlayedLabel, states->getPlayNumberHistroy());
    show(historyWinLoseLabel, states->getWinCoinHistroy());
    show(historyRolayFlushLabel, states->getRoyalFlushHistroy());
    showScore("today", today ? PlayScore::today() : PlayScore::Period());
    const PlayScore::Period all = PlayScore::allTime();
    showScore("history", all);
    // The panel names the draw its holds were valued with: the one every valued round was dealt
    // with, or both, or (before any) the one the table deals with now.
    DrawRule rule = ScreenServices::drawRule();
    const bool single = all.singleDraw(rule) || all.scored == 0;
    if (auto* title = dynamic_cast<kv::Label*>(getChildByName("scoreTitle"))) {
        title->setString(std::string("YOUR PLAY \u00b7 ") + (!single                    ? "BOTH DRAWS"
                                                             : rule == DrawRule::Casino ? "CASINO DRAW"
                                                                                        : "TABLE DRAW"));
        // Kept clear of the TODAY column.
        const float width = title->getContentSize().width;
        if (width > 196) title->setScale(196 / width);
    }
}

void ZylStatsScene::showScore(const std::string& period, const PlayScore::Period& p) {
    auto put = [&](const char* row, const std::string& text) {
        if (auto* label = dynamic_cast<kv::Label*>(getChildByName(period + row))) label->setString(text);
    };
    char buf[48];
    // "-" until there is something to measure.
    if (p.scored > 0) {
        std::snprintf(buf, sizeof buf, "%.0f %%", p.accuracy() * 100);
        put("AccuracyLabel", buf);
        std::snprintf(buf, sizeof buf, "%.1f %%", p.valueShare() * 100);
        put("HoldReturnLabel", buf);
    } else {
        put("AccuracyLabel", "-");
        put("HoldReturnLabel", "-");
    }
    if (p.staked > 0) {
        std::snprintf(buf, sizeof buf, "%.1f %%", p.realReturn() * 100);
        put("RealReturnLabel", buf);
    } else {
        put("RealReturnLabel", "-");
    }
    put("HintedLabel", std::to_string(p.hinted));
}

bool ZylStatsScene::onTouchBegan(kv::Touch*, kv::Event*) {
    // Any touch closes the screen: nothing on it is a button.
    if (closing) return false;
    closing = true;
    kv::Director::getInstance()->popScene();
    return true;
}

void ZylStatsScene::onKeyReleased(int keyCode, kv::Event*) {
    if (keyCode != kv::kKeyBack || closing) return;
    closing = true;
    kv::Director::getInstance()->popScene();
}
