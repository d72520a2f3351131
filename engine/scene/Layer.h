#pragma once
// The full-screen node that can receive input.
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace kv {

class Event;
class EventListenerKeyboard;
class EventListenerMouse;
class EventListenerTouchOneByOne;

/// A full-screen node that can receive input. setTouchEnabled(true) registers a one-by-one touch
/// listener that calls the virtual onTouch... methods (swallowing by default); setKeypadEnabled(true)
/// registers a keyboard listener that calls onKeyReleased; setMouseScrollEnabled(true) one that
/// calls onMouseScroll. Both follow the layer's place in the
/// scene (front-most first) and only fire while it is running. Size = design size, anchor (0,0).
class Layer : public Node {
public:
    Layer();
    ~Layer() override;
    KV_CREATE_FUNC(Layer)
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    /// Whether a touch this layer claims is hidden from nodes behind it (default true).
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    /// Return true to claim the touch (then moved/ended/cancelled follow). Default: false.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keyboardListener != nullptr; }
    /// Called on key release; `keyCode` kKeyBack for the back key.
    virtual void onKeyReleased(int keyCode, Event* event);
    virtual void onKeyPressed(int keyCode, Event* event);

    /// Registers a mouse listener that calls onMouseScroll (desktop wheel).
    void setMouseScrollEnabled(bool enabled);
    bool isMouseScrollEnabled() const { return m_mouseListener != nullptr; }
    /// A wheel turn of `dy` notches (positive = up) with the pointer at `at` (design units);
    /// return true when the layer used it. Default: false.
    virtual bool onMouseScroll(float dy, const Vec2& at, Event* event);

protected:
    EventListenerTouchOneByOne* m_touchListener = nullptr;
    EventListenerKeyboard* m_keyboardListener = nullptr;
    EventListenerMouse* m_mouseListener = nullptr;
    bool m_swallowsTouches = true;
};

}  // namespace kv
