#pragma once
// The help screen.
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace kv {
class Label;
class MenuItemSprite;
}  // namespace kv

/// The help screen ("helpscene"): the rules (pictures of the layout), the app's version and a
/// button to the Strategy screen.
/// A touch closes it when released; any key closes it. Retains its one label.
class ZylHelpScene : public kv::Layer,
                     public kv::SelectorResolver,
                     public kv::MemberAssigner,
                     public kv::NodeLoaderListener {
public:
    ~ZylHelpScene() override;
    KV_CREATE_FUNC(ZylHelpScene)
    bool init() override;
    /// The nodes of "helpscene" the screen places its own button by.
    static const std::vector<std::string>& places();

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
    /// The variant the Strategy screen opens on.
    int lastVariant() const;

    kv::Label* versionLabel = nullptr;
    kv::MenuItemSprite* strategyButton = nullptr;  ///< a child of the screen's menu, not retained
    bool touched = false;
    bool closing = false;
};
