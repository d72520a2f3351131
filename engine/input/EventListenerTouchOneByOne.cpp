/*
 * Makes touch listeners on the heap, returned autoreleased and not swallowing.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

namespace kv {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

}  // namespace kv
