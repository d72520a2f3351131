#pragma once
// The director: the running scene and its stack, sizes, timing and the frame.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace kv {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Node;
class Scheduler;

/// The one director: owns the scene stack, the scheduler, the action manager and the event
/// dispatcher, and runs frames. A backend (window or headless, engine/platform) gives it a
/// renderer and calls mainLoop(dt) once per frame. Scene changes take effect at the start of the
/// next frame (getRunningScene() is nullptr until the first frame after runWithScene). Each frame:
/// main-thread queue drained, scene switch, scheduler + actions advanced (unless paused),
/// scene drawn, autorelease pool drained. Design size 480 x 800 stretched to the frame (exact fit,
/// the phone's way) or letterboxed at its aspect ratio (show all, the desktop window's way).
/// Main thread only.
class Director {
public:
    /// How the design fills the frame: stretched to it, or scaled evenly and centred with bars.
    enum class ResolutionPolicy { ExactFit, ShowAll };

    static Director* getInstance();
    /// The director if one exists, else nullptr (never creates one).
    static Director* peekInstance();
    /// Ends and deletes the director (scenes cleaned up); the next getInstance() makes a fresh
    /// one. Tests use it between cases.
    static void destroyInstance();

    // Scenes
    /// Starts with `scene` as the only scene (retained).
    void runWithScene(Scene* scene);
    /// Puts `scene` over the running one (which exits but is kept).
    void pushScene(Scene* scene);
    /// Drops the top scene (cleaned up) and returns to the one below; with one scene left, ends.
    void popScene();
    /// Replaces the top scene (the old one is cleaned up).
    void replaceScene(Scene* scene);
    /// Ends the application: the loop stops after this frame, scenes are cleaned up.
    void end();
    /// True once end() was called.
    bool isEnding() const { return m_ending; }
    Scene* getRunningScene() const { return m_runningScene; }
    /// A node drawn over every scene, outside the scene tree (no touches, no scheduling), such
    /// as a notice that must stay on screen across scene changes; retained. nullptr removes it.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return m_notificationNode; }
    /// Number of scenes on the stack.
    unsigned getSceneCount() const { return static_cast<unsigned>(m_sceneStack.size()); }

    // Sizes and coordinates
    /// Design size (480 x 800 by default).
    Size getWinSize() const { return m_designSize; }
    /// Same as getWinSize() with exact fit.
    Size getVisibleSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Rect getVisibleRect() const { return Rect(Vec2(), m_designSize); }
    void setDesignResolutionSize(float width, float height);
    /// The window (or off-screen surface) size in pixels.
    Size getFrameSize() const { return m_frameSize; }
    /// Set by the backend when the window size changes.
    void setFrameSize(float width, float height);
    /// ExactFit by default.
    void setResolutionPolicy(ResolutionPolicy policy) { m_policy = policy; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    /// The part of the frame the design is drawn into (frame units, origin top-left).
    Rect getViewportRect() const;
    /// View pixels (origin top-left) to design units (origin bottom-left), through the viewport.
    Vec2 convertToGL(const Vec2& view) const;
    /// Design units to view pixels.
    Vec2 convertToUI(const Vec2& design) const;

    // Timing
    /// Seconds per frame wanted (1/60 by default); the window backend paces itself by it.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    /// Pauses the scheduler and actions (frames are still drawn).
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    /// Stops / restarts frames altogether (backends skip mainLoop while stopped).
    void stopAnimation() { m_animating = false; }
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    /// Seconds of the last frame (as passed to mainLoop).
    float getDeltaTime() const { return m_deltaTime; }
    unsigned getTotalFrames() const { return m_totalFrames; }

    // Services
    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }
    /// The renderer frames are drawn with (nullptr: frames are ticked but not drawn).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    /// Background colour the frame is cleared to.
    void setClearColor(const Color4B& color) { m_clearColor = color; }

    // Frames
    /// One frame of `dt` seconds (see the class note). Does nothing while not animating.
    void mainLoop(float dt);
    /// Applies a pending scene change now (mainLoop does this itself).
    void setNextScene();
    /// Draws the running scene with the renderer (no time passes).
    void drawScene();
    /// When false, mainLoop() ticks without drawing; whoever reads the picture draws it on
    /// demand (the headless backend does, so simulated frames cost no drawing). Default true.
    void setDrawsEveryFrame(bool draws) { m_drawsEveryFrame = draws; }
    bool drawsEveryFrame() const { return m_drawsEveryFrame; }
    /// True when the picture shows the latest frame (drawn since the last tick).
    bool isFrameDrawn() const { return m_frameDrawn; }

private:
    Director();
    ~Director();
    void purge();

    std::vector<Scene*> m_sceneStack;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    Node* m_notificationNode = nullptr;
    bool m_sendCleanupToScene = false;
    bool m_ending = false;
    Size m_designSize{480, 800};
    Size m_frameSize{480, 800};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    double m_animationInterval = 1.0 / 60;
    bool m_paused = false;
    bool m_animating = true;
    float m_deltaTime = 0;
    unsigned m_totalFrames = 0;
    Color4B m_clearColor{0, 0, 0, 255};
    bool m_drawsEveryFrame = true;
    bool m_frameDrawn = false;
    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    class InputGraph;  // answers the event dispatcher's questions about the running scene
    InputGraph* m_inputGraph = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    Renderer* m_renderer = nullptr;
};

}  // namespace kv
