#pragma once
// Boots the engine headless for one test: frames, taps and pixels on a software surface.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/platform/EngineLoop.h"

namespace kv {

class Node;
class Scene;

namespace test {

/// Boots the engine headless for one test: a fresh Director drawing into a 480 x 800 software
/// surface, no window, fixed 1/60 s frames. Everything is torn down (director destroyed, pool
/// drained) when the object dies, so each test starts clean. Coordinates are design units,
/// origin bottom-left. Typical use:
///   kv::test::Headless engine;
///   engine.run(MyScene::create());         // runWithScene + one frame: the scene is running
///   engine.tapNode("playItem");            // down, one frame, up
///   engine.frames(30);
///   EXPECT_EQ(engine.pixel(10, 10), kv::Color4B(0, 128, 0, 255));
/// The harness does not touch kv::Clock; a fixed clock advances with the frames.
class Headless {
public:
    explicit Headless(int width = 480, int height = 800);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    /// False when the backend could not start (the test should fail).
    bool ok() const { return m_ok; }
    /// Runs `scene` (first scene: runWithScene; later ones: replaceScene) and one frame.
    void run(Scene* scene);
    /// The running scene (nullptr before the first frame).
    Scene* scene() const;
    /// Runs n frames of 1/60 s.
    void frames(int n = 1);
    /// Runs frames covering `s` seconds.
    void seconds(double s);

    /// Finger down, one frame, finger up at a design point.
    void tap(float x, float y) { tap(Vec2(x, y)); }
    void tap(const Vec2& p);
    /// Taps the centre of the visible node with that name; false when none.
    bool tapNode(const std::string& name);
    void touchDown(const Vec2& p, int id = 0);
    void touchMove(const Vec2& p, int id = 0);
    void touchUp(const Vec2& p, int id = 0);
    /// Down at `from`, moves once a frame for `seconds`, up at `to`.
    void drag(const Vec2& from, const Vec2& to, double seconds = 0.25);
    /// Key press + release (kKeyBack = 6 for back()).
    void key(int code);
    void back();

    /// The visible node of that name in the running scene, or nullptr.
    Node* find(const std::string& name) const;
    /// The scene tree as dump-scene prints it (one node a line).
    std::string dumpScene() const;
    /// Redraws the current scene and returns the pixel at a design point.
    Color4B pixel(float x, float y);
    /// Redraws the current scene and writes it as PNG.
    bool screenshot(const std::string& path);
    EngineLoop& loop() { return m_loop; }

private:
    EngineLoop m_loop;
    bool m_ok = false;
};

}  // namespace test
}  // namespace kv
