/*
 * Runs the frame and keeps track of which scene is on show. Scene requests change the stack and
 * note a pending scene; setNextScene() makes the switch later, so a scene that asks for a change
 * is not torn down on the spot. A frame drains the main-thread queue, advances the scheduler and
 * with it the actions, applies the pending scene, draws, and drains the autorelease pool. The
 * stack, the pending scene and the running scene hold separate references. end() just sets a flag;
 * destroyInstance() is what exits and releases the scenes.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/SceneGraph.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace kv {
namespace {
Director* g_director = nullptr;
}  // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::destroyInstance() {
    if (!g_director) return;
    Director* d = g_director;
    // g_director stays set meanwhile, so scenes that call getInstance() on their way out reach
    // this director, not a new one.
    d->purge();
    g_director = nullptr;
    delete d;
}

namespace {

// Numbers every running node under `node` in drawing order (children with z < 0, the node, the
// rest), so that a larger number is drawn later = nearer the front.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const std::vector<Node*>& children = node->getSortedChildren();
    // Relies on the negative children coming first: starting from 0, running children with z of
    // -1, 0 and 2 and no children of their own get 0, 2 and 3, and the node gets 1.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
    if (node->isRunning()) order[node] = next;
    // Counts on for a node that is not running too; the gap leaves the order intact.
    ++next;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

}  // namespace

// The scene graph as the event dispatcher sees it: the director's running scene.
class Director::InputGraph : public SceneGraph {
public:
    explicit InputGraph(const Director& director) : m_director(director) {}
    void drawOrder(std::unordered_map<const Node*, int>& order) const override {
        int next = 0;
        if (Scene* scene = m_director.getRunningScene()) numberInDrawOrder(scene, order, next);
    }
    // A node counts as being under itself; a null node is under nothing.
    bool isUnder(const Node* node, const Node* root) const override {
        for (const Node* n = node; n; n = n->getParent())
            if (n == root) return true;
        return false;
    }

private:
    const Director& m_director;
};

Director::Director()
    : m_scheduler(new Scheduler()), m_actionManager(new ActionManager()), m_inputGraph(new InputGraph(*this)),
      m_eventDispatcher(new EventDispatcher(*m_inputGraph)) {
    // The action manager runs before any node update, every frame.
    m_scheduler->scheduleUpdate([this](float dt) { m_actionManager->update(dt); }, m_actionManager,
                                Scheduler::kPrioritySystem, false);
}

Director::~Director() {
    delete m_eventDispatcher;
    delete m_inputGraph;
    delete m_actionManager;
    delete m_scheduler;
}

void Director::purge() {
    // Scenes leave and are cleaned up while the services still exist; then the pool is drained
    // so that nodes die with the director alive.
    if (m_runningScene) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        m_runningScene->cleanup();
        m_runningScene->release();
        m_runningScene = nullptr;
    }
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (m_notificationNode) {
        m_notificationNode->release();
        m_notificationNode = nullptr;
    }
    std::vector<Scene*> stack;
    stack.swap(m_sceneStack);
    for (Scene* s : stack) {
        s->cleanup();
        s->release();
    }
    // Queued work may still autorelease objects, so the queue goes before the pool.
    MainThreadQueue::shared().drain();
    AutoreleasePool::shared().drain();
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    AutoreleasePool::shared().drain();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene || !m_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // The scene being covered comes back later, so it must exit without cleanup().
    m_sendCleanupToScene = false;
    scene->retain();
    m_sceneStack.push_back(scene);
    // A second reference, for m_nextScene; setNextScene() hands it on to m_runningScene.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.empty()) return;
    Scene* top = m_sceneStack.back();
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        m_sceneStack.push_back(top);  // stays for end() to clean up
        end();
        return;
    }
    // Gives up the stack's reference; if the scene is running, m_runningScene keeps it alive until
    // the switch.
    top->release();
    m_sendCleanupToScene = true;
    Scene* next = m_sceneStack.back();
    next->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = next;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    m_sendCleanupToScene = true;
    // Retained before the old one is released, so replacing a scene with itself does not free it.
    scene->retain();
    Scene* old = m_sceneStack.back();
    m_sceneStack.back() = scene;
    old->release();
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::end() { m_ending = true; }

void Director::setDesignResolutionSize(float width, float height) {
    // The design size is a divisor below, so zero or negative values are ignored.
    if (width > 0 && height > 0) m_designSize = Size(width, height);
}

void Director::setFrameSize(float width, float height) {
    if (width > 0 && height > 0) m_frameSize = Size(width, height);
}

Rect Director::getViewportRect() const {
    if (m_policy == ResolutionPolicy::ExactFit) return Rect(0, 0, m_frameSize.width, m_frameSize.height);
    // The smaller ratio fits the whole design: 480 x 800 in a frame of 960 x 800 gives min(2, 1) =
    // 1, so the viewport is 480 x 800 at (240, 0), with a bar on each side.
    const float scale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    const float w = m_designSize.width * scale, h = m_designSize.height * scale;
    return Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

Vec2 Director::convertToGL(const Vec2& view) const {
    const Rect v = getViewportRect();
    // Removes the bar offset, scales, and flips y. In that 960 x 800 frame, view (480, 200)
    // becomes design (240, 600).
    return Vec2((view.x - v.origin.x) * m_designSize.width / v.size.width,
                (v.origin.y + v.size.height - view.y) * m_designSize.height / v.size.height);
}

Vec2 Director::convertToUI(const Vec2& design) const {
    const Rect v = getViewportRect();
    return Vec2(v.origin.x + design.x * v.size.width / m_designSize.width,
                v.origin.y + v.size.height - design.y * v.size.height / m_designSize.height);
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) m_animationInterval = seconds;
}

void Director::pause() { m_paused = true; }
void Director::resume() { m_paused = false; }
void Director::startAnimation() { m_animating = true; }

void Director::setNextScene() {
    if (!m_nextScene) return;
    Scene* next = m_nextScene;
    // Cleared first, so a scene change asked for in the callbacks below is kept for the next call.
    m_nextScene = nullptr;
    if (m_runningScene) {
        Scene* old = m_runningScene;
        m_runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_sendCleanupToScene) old->cleanup();
        old->release();
    }
    m_runningScene = next;  // takes the reference m_nextScene held
    m_runningScene->onEnter();
    m_runningScene->onEnterTransitionDidFinish();
}

void Director::setNotificationNode(Node* node) {
    if (node == m_notificationNode) return;
    if (node) node->retain();
    if (m_notificationNode) m_notificationNode->release();
    m_notificationNode = node;
    // The last picture no longer matches what should be shown.
    m_frameDrawn = false;
}

void Director::drawScene() {
    if (!m_renderer) return;
    m_renderer->beginFrame(m_clearColor);
    if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::IDENTITY);
    if (m_notificationNode) m_notificationNode->visit(*m_renderer, AffineTransform::IDENTITY);
    m_renderer->endFrame();
    m_frameDrawn = true;
}

void Director::mainLoop(float dt) {
    if (!m_animating || m_ending) return;
    m_deltaTime = dt;
    MainThreadQueue::shared().drain();
    // The queue above is drained even while paused, so background loads still arrive.
    if (!m_paused) m_scheduler->update(dt);
    // The update asked to end: no scene switch or drawing follows, but this frame's autoreleased
    // objects are still let go.
    if (m_ending) {
        AutoreleasePool::shared().drain();
        return;
    }
    setNextScene();  // a scene change asked for during the update is on screen this frame
    m_frameDrawn = false;
    if (m_drawsEveryFrame) drawScene();
    // Drained after drawing, so objects autoreleased in the update last until the picture is done.
    AutoreleasePool::shared().drain();
    ++m_totalFrames;
}

}  // namespace kv
