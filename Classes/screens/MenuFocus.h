#pragma once
// Keyboard focus over a screen's buttons, moved by the arrow keys and marked by a ring.
#include <vector>

namespace kv {
class MenuItem;
class Node;
}  // namespace kv

/// A keyboard focus over a screen's buttons: the arrow keys move it to the nearest shown, enabled
/// button in their direction and a gold ring marks it. Hidden until the first arrow key (a mouse
/// player never sees it). The items and the parent are not owned: they belong to the screen,
/// whose lifetime covers the focus; the ring is a child of the parent.
class MenuFocus {
public:
    /// The buttons in the order the first arrow key tries them (the first usable one takes the focus).
    void setItems(std::vector<kv::MenuItem*> items) { m_items = std::move(items); }
    /// Makes the ring, a hidden child of `parent` at `z`.
    void attach(kv::Node* parent, int z);
    /// An arrow key (engine key code): shows the focus or moves it; false for any other key.
    bool move(int keyCode);
    /// The focused button while the ring is shown and the button usable, else nullptr.
    kv::MenuItem* focused() const;
    /// Keeps the ring on its button (buttons may move or hide); call once a frame.
    void refresh();
    bool isShown() const { return m_shown; }

private:
    bool usable(const kv::MenuItem* item) const;
    std::vector<kv::MenuItem*> m_items;
    kv::Node* m_ring = nullptr;  // child of the parent, owned by it
    int m_index = -1;
    bool m_shown = false;
};
