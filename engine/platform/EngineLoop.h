#pragma once
// A backend and the director, driven frame by frame.
#include <memory>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/platform/Backend.h"
#include "engine/platform/DesktopKeys.h"

namespace kv {

class Node;

/// A backend plus the director, driven frame by frame: the common ground of the game's entry
/// point, the script runner and the test harness. Owns the backend. Input helpers take design
/// coordinates (origin bottom-left).
class EngineLoop {
public:
    /// Takes ownership of `backend` (not yet initialised).
    explicit EngineLoop(std::unique_ptr<Backend> backend);
    ~EngineLoop();

    /// Opens the backend at the design size and wires the director's renderer and frame size.
    bool init(int width = 480, int height = 800);
    /// Closes everything: director destroyed, caches emptied, backend shut down.
    void shutdown();
    Backend* getBackend() const { return m_backend.get(); }

    /// One frame: platform events, director frame (dt from the backend unless `dt` >= 0),
    /// present, the application's end-of-frame call, the clock advanced when it follows
    /// frames, then (in a window) a wait to keep the animation interval. False once the
    /// director ends.
    bool frame(float dt = -1);
    /// `n` frames; stops early (false) when the director ends.
    bool frames(int n, float dt = -1);
    /// Frames covering `seconds` (rounded to whole 1/60 s frames).
    bool runFor(double seconds);
    /// Runs real-time frames until the director ends (window mode main loop).
    void runUntilEnd();

    /// Finger down, one frame, finger up.
    void tap(const Vec2& point);
    void touchDown(const Vec2& point, int id = 0);
    void touchMove(const Vec2& point, int id = 0);
    void touchUp(const Vec2& point, int id = 0);
    /// Down at `from`, moves once per frame for `seconds`, up at `to`.
    void drag(const Vec2& from, const Vec2& to, double seconds);
    /// Key release (and press before it).
    void key(int keyCode);
    /// A desktop key pressed and released, by its SDL name ("Space", "Return", "1", "F11"), with
    /// optional "Alt+", "Ctrl+", "Super+", "Shift+" in front, filtered as in a window
    /// (DesktopKeyFilter): F11 and Alt+Return switch full screen, other modified keys do nothing.
    /// False when SDL knows no key of that name.
    bool press(const std::string& name);
    /// A wheel turn of `dy` notches (positive = up) at the last touch position (the design
    /// centre before any touch).
    void wheel(float dy);

    /// The visible node of that name in the running scene (every ancestor visible), or nullptr.
    Node* findVisibleNode(const std::string& name) const;
    /// Centre of a node's content box in design units.
    static Vec2 centreOf(const Node* node);
    /// Taps the centre of the visible named node; false when there is none.
    bool tapNode(const std::string& name);
    /// The running scene tree, one node a line (see dumpTree()).
    std::string dumpScene() const;
    /// One node a line: "<depth> <Class> name=<name|-> visible=<0|1> pos=<x>,<y>[ <description>]".
    static std::string dumpTree(const Node* root);
    /// Draws the current scene (no time passes) and writes it as PNG.
    bool screenshot(const std::string& path);

    /// Lazy drawing (headless default): frames tick without drawing and the picture is drawn
    /// when read (screenshot, pixels). Off: every frame is drawn (window default), through the
    /// window's retained renderer, which shows only what changed (Renderer::setRetained).
    void setLazyDrawing(bool lazy);
    bool isLazyDrawing() const { return m_lazyDrawing; }
    /// When true (headless default), every frame moves the fixed kv::Clock by its dt.
    void setClockFollowsFrames(bool follow) { m_clockFollowsFrames = follow; }
    bool clockFollowsFrames() const { return m_clockFollowsFrames; }

private:
    void frameEnded();

    std::unique_ptr<Backend> m_backend;
    bool m_initialised = false;
    bool m_clockFollowsFrames = false;
    bool m_lazyDrawing = false;
    DesktopKeyFilter m_keys;
};

}  // namespace kv
