/*
 * Turns touches into began, moved, ended and cancelled calls to one callback and shows the
 * matching picture. The touch listener is made in onEnter and dropped in onExit; its lambdas lead
 * to touchBegan, touchMoved and touchEnded, which share m_tracking (a touch was accepted) and
 * m_highlighted (it is over the button). Each handler updates this state, lets refreshImages
 * choose the picture and calls emit last, since the callback may remove or change the button.
 */
#include "engine/ui/PushButton.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"

namespace kv {

PushButton::PushButton() = default;

PushButton::~PushButton() {
    if (m_listener) {
        // Without a Director there is no dispatcher to leave, but the reference taken in onEnter
        // must still be given back.
        if (Director* d = Director::peekInstance()) d->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

PushButton* PushButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    PushButton* b = new (std::nothrow) PushButton();
    if (b && b->initWithImages(normal, pressed, disabled)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool PushButton::initWithImages(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    m_normalName = normal;
    m_normal = MenuItemImage::spriteForName(normal);
    m_pressed = MenuItemImage::spriteForName(pressed);
    m_disabled = MenuItemImage::spriteForName(disabled);
    // An empty node stands in for a missing normal picture, because the content size is read from
    // it and refreshImages falls back to it. The other two pictures may stay null.
    if (!m_normal) m_normal = Node::create();
    setContentSize(m_normal->getContentSize());
    for (Node* image : {m_normal, m_pressed, m_disabled}) {
        if (!image) continue;
        image->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The middle of the button, so pictures of other sizes stay centred: in a 100 by 40 button
        // each sits at (50, 20).
        image->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(image);
    }
    refreshImages();
    return true;
}

void PushButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // Drops a touch in progress: its later move and end find m_tracking false and report
        // nothing.
        m_highlighted = false;
        m_tracking = false;
    }
    refreshImages();
}

void PushButton::refreshImages() {
    Node* shown = m_normal;
    if (!m_enabled && m_disabled)
        shown = m_disabled;
    else if (m_enabled && m_highlighted && m_pressed)
        shown = m_pressed;
    for (Node* image : {m_normal, m_pressed, m_disabled})
        if (image) image->setVisible(image == shown);
}

void PushButton::onEnter() {
    Node::onEnter();
    if (m_listener) return;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    // The lambdas hold a bare this, so the listener must leave the dispatcher before the button is
    // destroyed; onExit and the destructor see to that.
    m_listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    m_listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    m_listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t, false); };
    m_listener->onTouchCancelled = [this](Touch* t, Event*) { touchEnded(t, true); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void PushButton::onExit() {
    if (m_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
        m_listener = nullptr;
    }
    // A touch cut short by leaving the scene is forgotten without a cancelled event.
    m_tracking = m_highlighted = false;
    refreshImages();
    Node::onExit();
}

bool PushButton::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void PushButton::emit(int type) {
    // The listener may remove this button (the offer closes itself): keep it alive meanwhile.
    retain();
    if (m_callback) m_callback(this, type);
    release();
}

bool PushButton::touchBegan(Touch* touch) {
    if (!m_enabled || !shownOnScreen() || !hitTest(touch->getLocation())) return false;
    m_tracking = true;
    m_highlighted = true;
    refreshImages();
    emit(kTouchBegan);
    return true;
}

void PushButton::touchMoved(Touch* touch) {
    if (!m_tracking) return;
    // Moves outside the button are reported too; only the highlight follows the hit test, so
    // sliding back shows the pressed picture again.
    m_highlighted = hitTest(touch->getLocation());
    refreshImages();
    emit(kTouchMoved);
}

void PushButton::touchEnded(Touch* touch, bool cancelled) {
    if (!m_tracking) return;
    // A cancelled touch skips the hit test and reports cancelled even when it is over the button.
    bool inside = !cancelled && hitTest(touch->getLocation());
    m_tracking = false;
    m_highlighted = false;
    refreshImages();
    emit(inside ? kTouchEnded : kTouchCancelled);
}

std::string PushButton::getDescription() const { return "image=" + m_normalName + (m_enabled ? "" : " disabled"); }

}  // namespace kv
