/*
 * Keeps the registered listeners and the touches in progress, and delivers touch, key and wheel
 * input to them. Every dispatch takes a sorted snapshot from orderedListeners, retains it, calls
 * the listeners in turn until one ends the delivery, and releases it, so handlers may add or
 * remove listeners meanwhile. A touch is remembered by id from began to ended or cancelled, and
 * the later phases reach only listeners that claimed it in began. The list holds one reference to
 * each listener from registration to removal.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/SceneGraph.h"
#include "engine/input/Touch.h"

namespace kv {

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (auto& kv : m_touches) delete kv.second;
}

// A listener can be registered only once at a time, because it stores a single node and a single
// registered flag. Registering clears the paused flag, so a listener added to a node whose others
// are paused starts out active.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->isRegistered()) {
        std::printf("[events] listener already registered\n");
        return;
    }
    listener->retain();
    listener->setSceneGraphNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    listener->setPaused(false);
    m_listeners.push_back(listener);
}

// A null or a Ref of another type fails the cast and is reported instead of being registered.
void EventDispatcher::addEventListenerWithSceneGraphPriority(Ref* listener, Node* node) {
    auto* l = dynamic_cast<EventListener*>(listener);
    if (!l) {
        std::printf("[events] not an event listener\n");
        return;
    }
    addEventListenerWithSceneGraphPriority(l, node);
}

// The listener's state is reset before release(), which may drop the last reference; nothing may
// touch the listener after that. An unknown or null pointer is not found in the list and changes
// nothing.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    listener->setRegistered(false);
    listener->setSceneGraphNode(nullptr);
    listener->release();
}

void EventDispatcher::removeEventListener(Ref* listener) {
    removeEventListener(dynamic_cast<EventListener*>(listener));
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Matches are collected first because removeEventListener erases from m_listeners, which would
    // invalidate this loop's iterator.
    std::vector<EventListener*> doomed;
    for (EventListener* l : m_listeners) {
        Node* n = l->getSceneGraphNode();
        if (n && (n == node || (recursive && m_graph.isUnder(n, node)))) doomed.push_back(l);
    }
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> old;
    // The member list is emptied before any release() runs, so code triggered by a listener's
    // destruction sees no half-removed entries. Touches in progress stay in m_touches.
    old.swap(m_listeners);
    for (EventListener* l : old) {
        l->setRegistered(false);
        l->setSceneGraphNode(nullptr);
        l->release();
    }
}

// Sets the flag only on listeners registered now; those without a node are never matched.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l : m_listeners) {
        Node* n = l->getSceneGraphNode();
        if (n && (n == node || (recursive && m_graph.isUnder(n, node)))) l->setPaused(true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l : m_listeners) {
        Node* n = l->getSceneGraphNode();
        if (n && (n == node || (recursive && m_graph.isUnder(n, node)))) l->setPaused(false);
    }
}

// True only when the node has at least one listener and all of them are paused; a null node or one
// without listeners gives false.
bool EventDispatcher::isPausedForTarget(const Node* node) const {
    bool any = false;
    for (const EventListener* l : m_listeners) {
        if (!node || l->getSceneGraphNode() != node) continue;
        if (!l->isPaused()) return false;
        any = true;
    }
    return any;
}

// Returns unretained pointers to the listeners of one type, in calling order. Paused and disabled
// ones are included, as the dispatch loops test those states just before each call.
std::vector<EventListener*> EventDispatcher::orderedListeners(int type) {
    // Fixed priority < 0, then scene-graph listeners front to back, then fixed priority > 0.
    std::unordered_map<const Node*, int> order;
    m_graph.drawOrder(order);
    struct Item {
        EventListener* l;
        int group, key;
        size_t seq;
    };
    std::vector<Item> items;
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        EventListener* l = m_listeners[i];
        if (static_cast<int>(l->getType()) != type) continue;
        if (Node* n = l->getSceneGraphNode()) {
            auto it = order.find(n);
            if (it == order.end()) continue;  // not on screen
            // The draw order is negated so that ascending sort puts higher values first: nodes at
            // 3 and 7 get keys -3 and -7, and the one at 7 is asked first.
            items.push_back({l, 1, -it->second, i});
        } else {
            int p = l->getFixedPriority();
            items.push_back({l, p < 0 ? 0 : 2, p, i});
        }
    }
    // The registration index breaks every tie, also between equal fixed priorities, so the result
    // is fully determined although std::sort is not stable.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.key != b.key) return a.key < b.key;
        return a.seq > b.seq;  // same node: the listener added last answers first
    });
    std::vector<EventListener*> out;
    out.reserve(items.size());
    for (const Item& it : items) out.push_back(it.l);
    return out;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& p) { dispatchTouch(Phase::Began, id, p); }
void EventDispatcher::dispatchTouchMoved(int id, const Vec2& p) { dispatchTouch(Phase::Moved, id, p); }
void EventDispatcher::dispatchTouchEnded(int id, const Vec2& p) { dispatchTouch(Phase::Ended, id, p); }
void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& p) { dispatchTouch(Phase::Cancelled, id, p); }

// Runs one phase of one touch. Began creates the Touch, the other phases reuse it, and ended or
// cancelled destroys it after the listeners have been called.
void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& point) {
    Touch* touch = nullptr;
    auto found = m_touches.find(id);
    if (phase == Phase::Began) {
        if (found != m_touches.end()) {  // a began without an end: finish the old touch first
            // The nested call erases the map entry and deletes the old Touch, so `found` is
            // invalid afterwards and must not be used again on this path.
            dispatchTouch(Phase::Cancelled, id, found->second->getLocation());
        }
        touch = new Touch();
        m_touches[id] = touch;
    } else {
        // A phase for an id with no began on record is dropped.
        if (found == m_touches.end()) return;
        touch = found->second;
    }
    touch->setTouchInfo(id, point);
    m_lastTouchPoint = point;

    // While dispatching is disabled the touch is still tracked and its position updated; only the
    // listener calls are skipped.
    if (m_enabled) {
        std::vector<EventListener*> listeners = orderedListeners(static_cast<int>(EventListener::Type::TouchOneByOne));
        // Keeps each listener alive until the loop is done, even if a handler removes it and the
        // dispatcher drops its own reference.
        for (EventListener* l : listeners) l->retain();
        Event event(Event::Type::Touch);
        for (EventListener* base : listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // Checked on each turn because an earlier handler may have removed or disabled this
            // listener after the snapshot was taken.
            if (!l->isRegistered() || !l->isEnabled()) continue;
            std::vector<int>& claimed = l->claimedTouches();
            auto mine = std::find(claimed.begin(), claimed.end(), id);
            event.setCurrentTarget(l->getSceneGraphNode());
            if (phase == Phase::Began) {
                if (l->isPaused() || !l->onTouchBegan) continue;
                if (l->onTouchBegan(touch, &event)) {
                    // A listener that removed itself inside its own handler gets no claim, so no
                    // stale id is left if it is registered again later.
                    if (l->isRegistered()) l->claimedTouches().push_back(id);
                    // Swallowing takes effect only after a claim; a listener whose handler
                    // returned false lets the touch go on to the next one.
                    if (l->isSwallowTouches()) break;
                }
            } else {
                if (mine == claimed.end()) continue;
                // The claim is dropped before the handler runs, while the iterator is still valid;
                // the handler may change the list of claims.
                if (phase != Phase::Moved) claimed.erase(mine);
                // A listener paused after claiming still hears the end, so it can reset its state.
                if (phase == Phase::Moved && l->isPaused()) continue;
                if (phase == Phase::Moved && l->onTouchMoved) l->onTouchMoved(touch, &event);
                if (phase == Phase::Ended && l->onTouchEnded) l->onTouchEnded(touch, &event);
                if (phase == Phase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        for (EventListener* l : listeners) l->release();
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Runs even when dispatching is disabled, so no touch outlives its end. Handlers must not
        // keep the Touch pointer, as the object is deleted below.
        m_touches.erase(id);
        // Listeners that never got the end (removed or disabled meanwhile) forget the touch.
        for (EventListener* l : m_listeners)
            if (l->getType() == EventListener::Type::TouchOneByOne) {
                auto& c = static_cast<EventListenerTouchOneByOne*>(l)->claimedTouches();
                c.erase(std::remove(c.begin(), c.end(), id), c.end());
            }
        delete touch;
    }
}

void EventDispatcher::dispatchKeyPressed(int keyCode) { dispatchKey(keyCode, &EventListenerKeyboard::onKeyPressed); }

void EventDispatcher::dispatchKeyReleased(int keyCode) { dispatchKey(keyCode, &EventListenerKeyboard::onKeyReleased); }

// The member pointer selects the pressed or released handler, so both share this loop. Keys have
// no claims: each active listener with that handler is called in order until one stops the event.
void EventDispatcher::dispatchKey(int keyCode, KeyHandler EventListenerKeyboard::*handler) {
    if (!m_enabled) return;
    std::vector<EventListener*> listeners = orderedListeners(static_cast<int>(EventListener::Type::Keyboard));
    for (EventListener* l : listeners) l->retain();
    Event event(Event::Type::Keyboard);
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        const KeyHandler& call = l->*handler;
        if (!l->isRegistered() || !l->isEnabled() || l->isPaused() || !call) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        call(keyCode, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
}

void EventDispatcher::dispatchMouseScroll(float dy, const Vec2& at) {
    if (!m_enabled) return;
    std::vector<EventListener*> listeners = orderedListeners(static_cast<int>(EventListener::Type::Mouse));
    for (EventListener* l : listeners) l->retain();
    Event event(Event::Type::Mouse);
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerMouse*>(base);
        if (!l->isRegistered() || !l->isEnabled() || l->isPaused() || !l->onMouseScroll) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        // A handler that returns true consumes the turn, with the same effect as stopping the
        // event.
        if (l->onMouseScroll(dy, at, &event) || event.isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
}

}  // namespace kv
