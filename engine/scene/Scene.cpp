/*
 * Sets up a screen's root: window-sized, placed by its bottom-left corner, pivoting on its centre.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace kv {

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace kv
