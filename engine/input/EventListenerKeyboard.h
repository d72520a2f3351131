#pragma once
// The listener of key presses and releases.
#include <functional>

#include "engine/input/EventListener.h"

namespace kv {

class Event;

/// Key presses and releases; codes as in KeyCode.h (back key = kKeyBack = 6).
class EventListenerKeyboard : public EventListener {
public:
    /// A new autoreleased listener.
    static EventListenerKeyboard* create();

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace kv
