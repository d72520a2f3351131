/*
 * Drives an EngineLoop over a headless backend, passing frames and input on to the loop and
 * reaching scenes through the shared Director. Because the Director and the autorelease pool are
 * process-wide, the constructor clears both before init(), whose result ok() reports.
 */
#include "tests/support/Headless.h"

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace kv {
namespace test {

Headless::Headless(int width, int height) : m_loop(std::unique_ptr<Backend>(new HeadlessBackend())) {
    // The Director goes before the drain, so anything its teardown leaves in the pool is released
    // too.
    Director::destroyInstance();  // whatever an earlier test left behind
    AutoreleasePool::shared().drain();
    m_ok = m_loop.init(width, height);
}

Headless::~Headless() { m_loop.shutdown(); }

void Headless::run(Scene* scene) {
    Director* d = Director::getInstance();
    // replaceScene() needs a scene to replace, so an empty Director takes the other path; the
    // frame that follows makes the scene the running one.
    if (d->getSceneCount() == 0)
        d->runWithScene(scene);
    else
        d->replaceScene(scene);
    frames(1);
}

Scene* Headless::scene() const { return Director::getInstance()->getRunningScene(); }

void Headless::frames(int n) { m_loop.frames(n, 1.0f / 60); }
void Headless::seconds(double s) { m_loop.runFor(s); }
void Headless::tap(const Vec2& p) { m_loop.tap(p); }
bool Headless::tapNode(const std::string& name) { return m_loop.tapNode(name); }
void Headless::touchDown(const Vec2& p, int id) { m_loop.touchDown(p, id); }
void Headless::touchMove(const Vec2& p, int id) { m_loop.touchMove(p, id); }
void Headless::touchUp(const Vec2& p, int id) { m_loop.touchUp(p, id); }
void Headless::drag(const Vec2& from, const Vec2& to, double s) { m_loop.drag(from, to, s); }
void Headless::key(int code) { m_loop.key(code); }
void Headless::back() { m_loop.key(kKeyBack); }
Node* Headless::find(const std::string& name) const { return m_loop.findVisibleNode(name); }
std::string Headless::dumpScene() const { return m_loop.dumpScene(); }

Color4B Headless::pixel(float x, float y) {
    Director* d = Director::getInstance();
    // Drawing first makes the pixel show changes made since the last frame.
    d->drawScene();
    Vec2 view = d->convertToUI(Vec2(x, y));
    // A plain cast rounds towards zero and would turn -0.5 into pixel 0; floor gives -1.
    return m_loop.getBackend()->pixelAt(static_cast<int>(std::floor(view.x)), static_cast<int>(std::floor(view.y)));
}

bool Headless::screenshot(const std::string& path) { return m_loop.screenshot(path); }

}  // namespace test
}  // namespace kv
