/*
 * Holds a button's state and callback. The base selected() and unselected() only record the
 * highlight, and activate() runs the callback, with the item as sender, if the item is enabled and
 * has one.
 */
#include "engine/scene/MenuItem.h"

namespace kv {

MenuItem* MenuItem::create(std::function<void(Ref*)> callback) {
    auto* item = new MenuItem();
    item->initWithCallback(std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(std::function<void(Ref*)> callback) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_callback = std::move(callback);
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }
void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }

std::string MenuItem::getDescription() const {
    if (!m_enabled) return "disabled";
    return m_selected ? "selected" : "";
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    retain();  // the callback may remove the item
    // Calling a copy lets the callback use setCallback() on this item without destroying the
    // function that is running.
    auto cb = m_callback;
    cb(this);
    release();
}

}  // namespace kv
