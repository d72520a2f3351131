#pragma once
// The layer that holds buttons and handles their touches.
#include <vector>

#include "engine/scene/Layer.h"

namespace kv {

class MenuItem;

/// A layer of MenuItem children handling their touches: a press on an enabled, visible item
/// highlights it (selected()), moving off un-highlights it, moving back re-highlights, and a
/// release on the highlighted item activates it. The menu claims (and swallows) only touches that
/// start on an item, and ignores touches while it, or any parent, is invisible or it is disabled.
/// Position (0,0) and anchor (0,0) by default, so items are placed in parent coordinates.
class Menu : public Layer {
public:
    KV_CREATE_FUNC(Menu)
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    /// The enabled, visible item under a world point, nullptr when none.
    MenuItem* itemForTouch(const Vec2& world);
    /// The item currently highlighted by a touch.
    MenuItem* getSelectedItem() const { return m_selectedItem; }

private:
    bool m_enabled = true;
    bool m_tracking = false;
    MenuItem* m_selectedItem = nullptr;
};

}  // namespace kv
