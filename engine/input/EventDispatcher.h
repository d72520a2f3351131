#pragma once
// Routes touches, keys and wheel turns to the registered listeners.
#include <functional>
#include <map>
#include <vector>

#include "engine/base/Vec2.h"

namespace kv {

class Event;
class EventListener;
class EventListenerKeyboard;
class Node;
class Ref;
class SceneGraph;
struct Touch;

/// Routes touches and keys to listeners. Scene-graph listeners follow their node: only nodes in
/// the running scene get events, front-most first (the reverse of drawing order: highest global
/// z, last drawn first). Fixed-priority listeners come before them when the priority is < 0 and
/// after them otherwise (lower first). A touch goes to each listener whose onTouchBegan claims
/// it; a swallowing claimant keeps it from the ones behind. Keys go to every keyboard listener,
/// front-most first, until one stops the event; wheel turns go to the mouse listeners the same way
/// until one uses them. Paused or disabled listeners are skipped.
/// Adding and removing listeners from inside callbacks is safe. Retains registered listeners.
class EventDispatcher {
public:
    /// A dispatcher that asks `graph` (not owned, outlives it) for the order of the nodes.
    explicit EventDispatcher(const SceneGraph& graph) : m_graph(graph) {}
    ~EventDispatcher();

    /// Registers `listener` for `node` (which must outlive the registration; ~Node removes it).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithSceneGraphPriority(Ref* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListener(Ref* listener);
    /// Removes the listeners of `node` (and of its descendants when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    /// Pauses / resumes the listeners of `node` (and of its descendants when recursive).
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    /// True when `node` has listeners of its own and every one of them is paused (a screen
    /// holding its input while an overlay covers it).
    bool isPausedForTarget(const Node* node) const;
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Input from the platform (design units, origin bottom-left)
    void dispatchTouchBegan(int id, const Vec2& point);
    void dispatchTouchMoved(int id, const Vec2& point);
    void dispatchTouchEnded(int id, const Vec2& point);
    void dispatchTouchCancelled(int id, const Vec2& point);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    /// A wheel turn of `dy` notches (positive = away from the player) with the pointer at `at`:
    /// offered to the mouse listeners front-most first until one uses it.
    void dispatchMouseScroll(float dy, const Vec2& at);
    /// Where the last touch began, moved or ended (the design centre before any touch).
    Vec2 lastTouchPoint() const { return m_lastTouchPoint; }
    /// Number of touches currently down.
    size_t activeTouchCount() const { return m_touches.size(); }
    /// Number of registered listeners.
    size_t listenerCount() const { return m_listeners.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Phase phase, int id, const Vec2& point);
    using KeyHandler = std::function<void(int keyCode, Event*)>;
    /// Offers a key to the keyboard listeners front-most first, through the given handler member.
    void dispatchKey(int keyCode, KeyHandler EventListenerKeyboard::*handler);
    std::vector<EventListener*> orderedListeners(int type);
    const SceneGraph& m_graph;
    std::vector<EventListener*> m_listeners;
    std::map<int, Touch*> m_touches;
    bool m_enabled = true;
    Vec2 m_lastTouchPoint{240, 400};
};

}  // namespace kv
