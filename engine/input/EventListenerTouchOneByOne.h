#pragma once
// The listener of touches, one at a time.
#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace kv {

class Event;
struct Touch;

/// Touches one at a time: onTouchBegan returns true to claim the touch, then the listener gets
/// its moved/ended/cancelled events. With swallowing on, a claimed touch goes to no other listener.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// A new autoreleased listener (no swallowing).
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    /// Touch ids this listener claimed (managed by the dispatcher).
    std::vector<int>& claimedTouches() { return m_claimed; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool m_swallow = false;
    std::vector<int> m_claimed;
};

}  // namespace kv
