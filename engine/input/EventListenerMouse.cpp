/*
 * Makes mouse listeners on the heap and returns them autoreleased.
 */
#include "engine/input/EventListenerMouse.h"

namespace kv {

EventListenerMouse* EventListenerMouse::create() {
    auto* l = new EventListenerMouse();
    l->autorelease();
    return l;
}

}  // namespace kv
