#pragma once
// The recent hands screen.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace kv {
class Scene;
}
class ZylPlayScene;

/// The "Recent hands" screen: the last ten settled hands, newest first, each with small pictures
/// of its final cards (the cards kept at the draw marked), the variant, the bet, the hand's name,
/// the win, the credits before and after and the time. Built in code at the places of its layout
/// file "recallscene" (which it cannot open without), read from the state store when it opens.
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
    /// The nodes of "recallscene" the screen is placed by.
    static const std::vector<std::string>& places();

private:
    bool build();
    bool closed = false;
    float recordHeight = 0;  // one Up or Down key scrolls by one record
};
