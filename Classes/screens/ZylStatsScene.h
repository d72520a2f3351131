#pragma once
// The statistics screen.
#include <string>

#include "Classes/persistence/PlayScore.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace kv {
class Label;
}

/// The statistics screen ("statsscene"): hands played, net coins (won minus staked) and royal
/// flushes, today and in all. Today's counters are cleared first when the last record is more
/// than a day old, and read 0 when the last record lies on an earlier date. Any touch (but on
/// its "Recent hands" button) or the back key pops it. Retains its six labels. Below them, the
/// player's play against perfect play (PlayScore) for the same two periods, in the layout's
/// named labels.
class ZylStatsScene : public kv::Layer,
                      public kv::SelectorResolver,
                      public kv::MemberAssigner,
                      public kv::NodeLoaderListener {
public:
    ~ZylStatsScene() override;
    KV_CREATE_FUNC(ZylStatsScene)
    bool init() override;

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    /// Clears a stale day and fills the six labels.
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    /// Any touch closes the screen at once (and is claimed).
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// The back key closes the screen; other keys are ignored.
    void onKeyReleased(int keyCode, kv::Event* event) override;

private:
    /// Writes one period's score ("today" or "history") into its three labels.
    void showScore(const std::string& period, const PlayScore::Period& p);

    kv::Label* todayPlayedLabel = nullptr;
    kv::Label* todayWinLoseLabel = nullptr;
    kv::Label* todayRolayFlushLabel = nullptr;
    kv::Label* historyPlayedLabel = nullptr;
    kv::Label* historyWinLoseLabel = nullptr;
    kv::Label* historyRolayFlushLabel = nullptr;
    bool closing = false;
};
