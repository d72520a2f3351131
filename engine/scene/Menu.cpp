/*
 * Follows one touch at a time over the menu's items. onTouchBegan() claims a touch that lands on
 * an item and sets m_tracking, onTouchMoved() shifts the highlight to the item under the finger,
 * and a lift, a cancel or leaving the scene ends the tracking. m_selectedItem is not retained
 * here, so removeChild() has to clear it.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"

namespace kv {

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->initWithItems(items);
    menu->autorelease();
    return menu;
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithItems(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setPosition(0, 0);
    setAnchorPoint(Vec2(0, 0));
    for (MenuItem* item : items) addChild(item);
    m_enabled = true;
    m_tracking = false;
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& world) {
    const std::vector<Node*>& children = getSortedChildren();
    // Front-most item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (m_tracking || !m_enabled) return false;
    // itemForTouch() looks only at the item's own visible flag, so the menu and its parents are
    // checked here.
    for (Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    m_selectedItem = item;
    m_tracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!m_tracking) return;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (item == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    // This may be null while the finger is off the items. The touch stays tracked, so pressing A,
    // sliding to B and lifting there activates B.
    m_selectedItem = item;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!m_tracking) return;
    // Both fields are reset before activate(), so a callback that takes the menu off the scene
    // reaches onExit() with no touch in progress.
    m_tracking = false;
    MenuItem* item = m_selectedItem;
    m_selectedItem = nullptr;
    if (!item) return;
    item->retain();
    item->unselected();
    if (itemForTouch(touch->getLocation()) == item) item->activate();  // released on the item
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!m_tracking) return;
    m_tracking = false;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
}

void Menu::onExit() {
    // Left set, the flag would make onTouchBegan() refuse every touch after the menu comes back.
    if (m_tracking) {
        if (m_selectedItem) m_selectedItem->unselected();
        m_selectedItem = nullptr;
        m_tracking = false;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // m_tracking stays set, so the same finger can still slide on to another item.
    if (child == m_selectedItem) m_selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

}  // namespace kv
