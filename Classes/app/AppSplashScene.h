#pragma once

namespace kv {
class Scene;
}

/// A plain first scene (a felt-green screen named "AppSplashScene") that the application runs
/// at launch until the screens module provides the real splash; GameApp names the first
/// scene in one line, so switching to the real splash is a one-line change there.
class AppSplashScene {
public:
    /// A new autoreleased scene holding the placeholder layer.
    static kv::Scene* scene();
};
