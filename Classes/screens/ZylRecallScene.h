#pragma once
// The recent hands screen.
#include "engine/scene/Layer.h"

namespace kv {
class Scene;
}
class ZylPlayScene;

/// The "Recent hands" screen: the last ten settled hands, newest first, each with small pictures
/// of its final cards (the cards kept at the draw marked), the variant, the bet, the hand's name,
/// the win, the credits before and after and the time. Built in code, read from the state store
/// when it opens.
///
/// Two ways in: over the play table (a child of the table, made through TableOverlays, which
/// keeps the table's buttons off until it closes) and as a scene of its own pushed over the
/// statistics screen (scene). BACK or the back key closes it.
class ZylRecallScene : public kv::Layer {
public:
    KV_CREATE_FUNC(ZylRecallScene)
    bool init() override;

    /// A new scene holding the screen (autoreleased), to push.
    static kv::Scene* scene();

    /// Swallows every touch outside the BACK button.
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// The back key closes the screen.
    void onKeyReleased(int keyCode, kv::Event* event) override;
    void close();

private:
    void build();
    bool closed = false;
};
