#pragma once
// The out-of-credits screen that replaces the play table.
#include "Classes/persistence/DateTime.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace kv {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace kv

/// The out-of-credits screen ("brokenscene"), the only layer of a scene that replaced the play
/// table: the minutes until the hourly bonus, buy chips, the coin shop (with its item badge),
/// more games and close. Every way out pops it back to the chooser, also by itself when the
/// bonus falls due. Retains its four bound members.
class ZylBrokeScene : public kv::Layer,
                      public kv::SelectorResolver,
                      public kv::MemberAssigner,
                      public kv::NodeLoaderListener {
public:
    ~ZylBrokeScene() override;
    KV_CREATE_FUNC(ZylBrokeScene)
    bool init() override;

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    /// Computes the time left, sets up the shop badge, enables keys.
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    /// The countdown read-out, closing when the bonus is due, and the item badge.
    void update(float dt) override;
    /// Any key closes the screen.
    void onKeyReleased(int keyCode, kv::Event* event) override;

    void closePress(kv::Ref* sender);
    void moregamePressed(kv::Ref* sender);
    void btnBugChipsPressed(kv::Ref* sender);
    void cartPress(kv::Ref* sender);

    float getBonusRemain() const { return bonusRemain; }
    bool getClosedByTimer() const { return closedByTimer; }

private:
    /// Pops the screen once; false when it was already leaving.
    bool leave();

    kv::Label* bonusTimeLabel = nullptr;
    DateTime now;
    float bonusRemain = 3600;
    bool closedByTimer = false;
    kv::MenuItemImage* btnCart = nullptr;
    kv::Sprite* numSprite = nullptr;
    kv::Label* labelNum = nullptr;
    bool leaving = false;
};
