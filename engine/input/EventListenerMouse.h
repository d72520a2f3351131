#pragma once
// The listener of mouse-wheel turns (desktop only).
#include <functional>

#include "engine/base/Vec2.h"
#include "engine/input/EventListener.h"

namespace kv {

class Event;

/// Mouse-wheel turns (desktop only). `dy` is in wheel notches, positive when the wheel turns
/// away from the player (scroll up); `at` is the pointer in design units. A handler that uses
/// the turn returns true, which keeps it from the listeners behind.
class EventListenerMouse : public EventListener {
public:
    /// A new autoreleased listener.
    static EventListenerMouse* create();

    std::function<bool(float dy, const Vec2& at, Event*)> onMouseScroll;

private:
    EventListenerMouse() : EventListener(Type::Mouse) {}
};

}  // namespace kv
