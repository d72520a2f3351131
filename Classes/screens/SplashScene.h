#pragma once
// The first screen, shown briefly before the home screen replaces it.
#include "engine/scene/Layer.h"

namespace kv {
class Scene;
}

/// The first screen: one picture for 0.3 s, then the home screen (RootScene) replaces it.
class SplashScene : public kv::Layer {
public:
    KV_CREATE_FUNC(SplashScene)
    /// A new scene holding one splash layer (autoreleased). Also installs the screens that the
    /// play table opens over itself.
    static kv::Scene* scene();
    /// The centred "splash.png" and the 0.3 s hand-over.
    bool init() override;
    /// Leaves the splash for the home screen.
    void runMain(float dt);
};
