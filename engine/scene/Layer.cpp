/*
 * Turns input events into virtual calls on a layer. Each of the three enabling setters creates a
 * listener whose lambdas call back into this object, keeps a reference to it and registers it with
 * the Director's dispatcher, tied to this node; disabling undoes both. The listener pointer is
 * itself the on/off state, since the enabled getters test it for null. Subclasses override the
 * handlers, whose defaults do nothing or decline the event.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace kv {

Layer::Layer() = default;

Layer::~Layer() {
    // The lambdas hold a bare this, so the listeners must leave the dispatcher before the layer is
    // gone. When peekInstance() gives null there is no dispatcher to tell, and only the references
    // held here are dropped.
    if (Director* d = Director::peekInstance()) {
        if (m_touchListener) d->getEventDispatcher()->removeEventListener(m_touchListener);
        if (m_keyboardListener) d->getEventDispatcher()->removeEventListener(m_keyboardListener);
        if (m_mouseListener) d->getEventDispatcher()->removeEventListener(m_mouseListener);
    }
    KV_SAFE_RELEASE_NULL(m_touchListener);
    KV_SAFE_RELEASE_NULL(m_keyboardListener);
    KV_SAFE_RELEASE_NULL(m_mouseListener);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this test a second enable would overwrite the pointer, leaving the first listener
    // registered and its reference never released.
    if (enabled == isTouchEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        m_touchListener = EventListenerTouchOneByOne::create();
        // This reference belongs to the layer and is paired with the release in the disabling
        // branch or the destructor.
        m_touchListener->retain();
        // The swallow choice may have been made before touch was enabled, when there was no
        // listener to receive it.
        m_touchListener->setSwallowTouches(m_swallowsTouches);
        m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    } else {
        dispatcher->removeEventListener(m_touchListener);
        KV_SAFE_RELEASE_NULL(m_touchListener);
    }
}

void Layer::setSwallowsTouches(bool swallow) {
    m_swallowsTouches = swallow;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == isKeypadEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        m_keyboardListener = EventListenerKeyboard::create();
        m_keyboardListener->retain();
        m_keyboardListener->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
        m_keyboardListener->onKeyPressed = [this](int code, Event* e) { onKeyPressed(code, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);
    } else {
        dispatcher->removeEventListener(m_keyboardListener);
        KV_SAFE_RELEASE_NULL(m_keyboardListener);
    }
}

void Layer::onKeyReleased(int, Event*) {}
void Layer::onKeyPressed(int, Event*) {}

void Layer::setMouseScrollEnabled(bool enabled) {
    if (enabled == isMouseScrollEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        m_mouseListener = EventListenerMouse::create();
        m_mouseListener->retain();
        // The result is passed back so that the dispatcher learns whether the layer used the wheel
        // turn.
        m_mouseListener->onMouseScroll = [this](float dy, const Vec2& at, Event* e) {
            return onMouseScroll(dy, at, e);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(m_mouseListener, this);
    } else {
        dispatcher->removeEventListener(m_mouseListener);
        KV_SAFE_RELEASE_NULL(m_mouseListener);
    }
}

bool Layer::onMouseScroll(float, const Vec2&, Event*) { return false; }

}  // namespace kv
