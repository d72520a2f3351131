#pragma once
// The high score screen.
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace kv {
class Label;
}

/// The high score screen ("highscorescene"): the best balance ever reached.
/// A touch closes it when released; any key closes it. Retains its one label.
class ZylHighScoreScene : public kv::Layer,
                          public kv::SelectorResolver,
                          public kv::MemberAssigner,
                          public kv::NodeLoaderListener {
public:
    ~ZylHighScoreScene() override;
    KV_CREATE_FUNC(ZylHighScoreScene)
    bool init() override;

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    /// Fills the label.
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    /// Claims the first touch; later touches are refused.
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// The claimed touch's release closes the screen.
    void onTouchEnded(kv::Touch* touch, kv::Event* event) override;
    /// Any key closes the screen.
    void onKeyReleased(int keyCode, kv::Event* event) override;

private:
    void close();

    kv::Label* highScoreLabel = nullptr;
    bool touched = false;
    bool closing = false;
};
