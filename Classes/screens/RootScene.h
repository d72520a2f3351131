#pragma once
// The scene that holds the home screen.
#include "engine/scene/Layer.h"

namespace kv {
class Scene;
}

/// Holds the home screen: reads "homescene" and keeps the loaded screen inside a scene node
/// of its own. Stays at the bottom of the scene stack while the game runs.
class RootScene : public kv::Layer {
public:
    KV_CREATE_FUNC(RootScene)
    /// A new scene holding one root layer (autoreleased).
    static kv::Scene* scene();
    /// Loads the home layout; when it cannot be read the layer stays empty.
    bool init() override;
};
