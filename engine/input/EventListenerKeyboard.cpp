/*
 * Makes keyboard listeners on the heap and returns them autoreleased.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace kv {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

}  // namespace kv
