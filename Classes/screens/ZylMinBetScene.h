#pragma once
// The minimum-bet prompt over a play table whose credits are below its lowest bet.
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

/// The minimum-bet prompt over a play table whose credits are below its minimum bet
/// ("minBetLayer"): its one button leaves the table for the chooser. No state.
class ZylMinBetScene : public kv::Layer,
                       public kv::SelectorResolver,
                       public kv::MemberAssigner,
                       public kv::NodeLoaderListener {
public:
    KV_CREATE_FUNC(ZylMinBetScene)
    bool init() override;

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    /// Pops the running scene (the table's).
    void closeBtnPressed(kv::Ref* sender);

private:
    bool leaving = false;
};
