/*
 * Turns a backend and the director into one steppable machine, so that a window's main loop and a
 * script run the same frames. init() must succeed before frame(), which asks the backend for
 * events and time, runs the director, shows the picture and lets the clock follow. Touch, key and
 * wheel helpers feed the director's event dispatcher directly instead of going through the
 * backend; tap() and drag() also run frames in between. The tree helpers find nodes by name and
 * print them.
 */
#include "engine/platform/EngineLoop.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace kv {

EngineLoop::EngineLoop(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}

EngineLoop::~EngineLoop() { shutdown(); }

bool EngineLoop::init(int width, int height) {
    if (m_initialised) return true;
    if (!m_backend || !m_backend->init(width, height)) return false;
    Director::getInstance()->setRenderer(m_backend->getRenderer());
    m_clockFollowsFrames = m_backend->isHeadless();
    m_initialised = true;
    setLazyDrawing(m_backend->isHeadless());
    return true;
}

void EngineLoop::setLazyDrawing(bool lazy) {
    // A request for lazy drawing takes effect only headless; in a window, or without a backend,
    // every frame stays drawn.
    m_lazyDrawing = lazy && m_backend && m_backend->isHeadless();
    Director::getInstance()->setDrawsEveryFrame(!m_lazyDrawing);
}

void EngineLoop::shutdown() {
    if (!m_initialised) return;
    // The flag goes down first, so the destructor's call after an explicit shutdown() does
    // nothing. The director and the pooled objects go before the backend, whose renderer the
    // director was given in init().
    m_initialised = false;
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
    m_backend->shutdown();
}

bool EngineLoop::frame(float dt) {
    Director* d = Director::getInstance();
    if (d->isEnding()) return false;
    if (!m_backend->pollEvents()) {
        d->end();
        // The application still gets its end-of-frame call for this last frame, though the
        // director's loop, the clock and the wait are skipped.
        frameEnded();
        return false;
    }
    // A window keeps real time even when a script fixes the step: the frame starts now.
    const float real = m_backend->isHeadless() && dt >= 0 ? 0.0f : m_backend->nextFrameDelta();
    const float step = dt >= 0 ? dt : real;
    // A director that is not animating skips its loop and the picture, yet events were still
    // polled above and the clock can still move below.
    if (d->isAnimating()) {
        d->mainLoop(step);
        // A frame that changed nothing is not shown again.
        Renderer* r = m_backend->getRenderer();
        if (!r || r->lastFrameChanged()) m_backend->present();
    }
    frameEnded();
    // The clock moves after the end-of-frame call, so the application still reads this frame's own
    // time there.
    if (m_clockFollowsFrames) Clock::advance(step);
    m_backend->waitForNextFrame();  // real-time pacing in a window; nothing headless
    return !d->isEnding();
}

void EngineLoop::frameEnded() {
    if (Application* app = Application::getInstance()) app->applicationFrameEnded();
}

bool EngineLoop::frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        if (!frame(dt)) return false;
    return true;
}

bool EngineLoop::runFor(double seconds) {
    // 0.5 s gives 30 frames; 0.008 s gives 0.48, which rounds to none, and frames() then returns
    // true without running anything.
    int n = static_cast<int>(std::lround(seconds * 60.0));
    return frames(n, 1.0f / 60);
}

void EngineLoop::runUntilEnd() {
    while (frame()) {
    }
}

void EngineLoop::touchDown(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, p);
}
void EngineLoop::touchMove(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, p);
}
void EngineLoop::touchUp(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, p);
}

void EngineLoop::tap(const Vec2& p) {
    touchDown(p);
    frame(1.0f / 60);
    touchUp(p);
}

void EngineLoop::drag(const Vec2& from, const Vec2& to, double seconds) {
    // At least one step, so that a drag of 0 s still moves and the division below has no zero. For
    // 0.05 s there are 3 steps, with t at 1/3, 2/3 and 1, so the last move lands on the end point.
    int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        frame(1.0f / 60);
        float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
}

void EngineLoop::key(int keyCode) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->dispatchKeyPressed(keyCode);
    events->dispatchKeyReleased(keyCode);
}

bool EngineLoop::press(const std::string& name) {
    int sdlKey = 0;
    uint16_t mods = 0;
    if (!parseKeyChord(name, sdlKey, mods)) return false;
    // The chord goes through the same filter as a window's keys: down, then up.
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Both halves must pass through m_keys, because it remembers a held-back press until the
    // release.
    for (bool down : {true, false}) {
        const DesktopKeyFilter::Result r = m_keys.onKey(sdlKey, mods, down, false);
        switch (r.action) {
        case DesktopKeyFilter::Action::ToggleFullScreen: DesktopWindow::shared().toggleFullScreen(); break;
        case DesktopKeyFilter::Action::Press: events->dispatchKeyPressed(r.code); break;
        case DesktopKeyFilter::Action::Release: events->dispatchKeyReleased(r.code); break;
        case DesktopKeyFilter::Action::Ignore: break;
        }
    }
    return true;
}

void EngineLoop::wheel(float dy) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->dispatchMouseScroll(dy, events->lastTouchPoint());
}

namespace {
Node* findVisible(Node* node, const std::string& name) {
    // A hidden node hides its whole subtree from the search. The walk goes depth first, parent
    // before children, so of several nodes sharing a name the first met wins.
    if (!node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (Node* c : node->getChildren())
        if (Node* found = findVisible(c, name)) return found;
    return nullptr;
}

void dumpNode(const Node* node, int depth, std::ostringstream& out) {
    char pos[64];
    std::snprintf(pos, sizeof pos, "%g,%g", node->getPositionX(), node->getPositionY());
    out << depth << ' ' << node->getClassName() << " name=" << (node->getName().empty() ? "-" : node->getName())
        << " visible=" << (node->isVisible() ? 1 : 0) << " pos=" << pos;
    std::string d = node->getDescription();
    if (!d.empty()) out << ' ' << d;
    out << '\n';
    for (Node* c : const_cast<Node*>(node)->getSortedChildren()) dumpNode(c, depth + 1, out);
}
}  // namespace

Node* EngineLoop::findVisibleNode(const std::string& name) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? findVisible(scene, name) : nullptr;
}

Vec2 EngineLoop::centreOf(const Node* node) {
    Size s = node->getContentSize();
    // The point is in the node's own space until converted: a 100 by 40 node starts from (50, 20).
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

bool EngineLoop::tapNode(const std::string& name) {
    Node* node = findVisibleNode(name);
    if (!node) return false;
    tap(centreOf(node));
    return true;
}

std::string EngineLoop::dumpTree(const Node* root) {
    std::ostringstream out;
    if (root) dumpNode(root, 0, out);
    return out.str();
}

std::string EngineLoop::dumpScene() const { return dumpTree(Director::getInstance()->getRunningScene()); }

bool EngineLoop::screenshot(const std::string& path) {
    Director::getInstance()->drawScene();
    return m_backend->saveScreenshot(path);
}

}  // namespace kv
