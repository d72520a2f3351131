/*
 * Moves a keyboard focus between buttons and draws it as a ring of four thin colour bars. attach()
 * builds the hidden ring; move() changes the index that focused() checks, then calls refresh(),
 * which lays the bars round the button. Usability is tested again at each use, so a button that is
 * hidden or disabled loses the ring without its index being cleared.
 */
#include "Classes/screens/MenuFocus.h"

#include <cmath>

#include "engine/input/KeyCode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace {

const kv::Color4B kRing{255, 214, 90, 255};
constexpr float kThickness = 3, kGap = 3;

bool shownOnScreen(const kv::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The item's box in its parent-of-ring's space.
kv::Rect boxIn(const kv::MenuItem* item, const kv::Node* space) {
    // Two opposite corners go through world space, so the scale of the nodes between counts; the
    // minimum and absolute difference keep the size positive when mirroring swaps the corners.
    const kv::Size s = item->getContentSize();
    const kv::Vec2 a = space->convertToNodeSpace(item->convertToWorldSpace(kv::Vec2(0, 0)));
    const kv::Vec2 b = space->convertToNodeSpace(item->convertToWorldSpace(kv::Vec2(s.width, s.height)));
    return kv::Rect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

}  // namespace

void MenuFocus::attach(kv::Node* parent, int z) {
    m_ring = kv::Node::create();
    m_ring->setName("menuFocus");
    m_ring->setVisible(false);
    for (int i = 0; i < 4; ++i) m_ring->addChild(kv::LayerColor::create(kRing, 0, 0));
    parent->addChild(m_ring, z);
}

bool MenuFocus::usable(const kv::MenuItem* item) const { return item && item->isEnabled() && shownOnScreen(item); }

kv::MenuItem* MenuFocus::focused() const {
    // setItems() leaves the index as it was, so it can lie past the end of a shorter list; the
    // range check catches that.
    if (!m_shown || m_index < 0 || m_index >= int(m_items.size())) return nullptr;
    return usable(m_items[size_t(m_index)]) ? m_items[size_t(m_index)] : nullptr;
}

bool MenuFocus::move(int keyCode) {
    kv::Vec2 dir;
    switch (keyCode) {
    case kv::kKeyUp: dir = kv::Vec2(0, 1); break;
    case kv::kKeyDown: dir = kv::Vec2(0, -1); break;
    case kv::kKeyLeft: dir = kv::Vec2(-1, 0); break;
    case kv::kKeyRight: dir = kv::Vec2(1, 0); break;
    default: return false;
    }
    if (!focused()) {
        // The first arrow shows the focus on the first usable button.
        m_index = -1;
        for (size_t i = 0; i < m_items.size() && m_index < 0; ++i)
            if (usable(m_items[i])) m_index = int(i);
        m_shown = m_index >= 0;
        refresh();
        return true;
    }
    const kv::Node* space = m_ring && m_ring->getParent() ? m_ring->getParent() : nullptr;
    auto centre = [&](const kv::MenuItem* item) {
        const kv::Rect r = space ? boxIn(item, space) : item->getBoundingBox();
        return kv::Vec2(r.getMidX(), r.getMidY());
    };
    const kv::Vec2 from = centre(m_items[size_t(m_index)]);
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (int(i) == m_index || !usable(m_items[i])) continue;
        const kv::Vec2 d = centre(m_items[i]) - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Buttons level with or behind the current one are out: Up skips a neighbour at offset
        // (300, 0), since it lies 0 along the key.
        if (along < 4) continue;
        // Nearest in the key's direction, with a side step counting double.
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // For Right, a button at offset (300, 0) scores 300 and beats one at (200, 60), which
        // scores 200 + 2 * 60 = 320.
        const float score = along + 2 * across;
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    // With nothing further that way the focus stays put; it does not wrap round.
    if (best >= 0) m_index = best;
    refresh();
    return true;
}

void MenuFocus::refresh() {
    if (!m_ring) return;
    const kv::MenuItem* item = focused();
    m_ring->setVisible(item != nullptr);
    if (!item || !m_ring->getParent()) return;
    const kv::Rect r = boxIn(item, m_ring->getParent());
    const float x0 = r.getMinX() - kGap - kThickness, y0 = r.getMinY() - kGap - kThickness;
    const float w = r.size.width + 2 * (kGap + kThickness), h = r.size.height + 2 * (kGap + kThickness);
    // The loop below pairs these with the ring's children, so the ring must keep exactly four. A
    // 100 by 40 button at (50, 50) gives x0 = y0 = 44, w = 112 and h = 52; the top bar starts at y
    // 93, 3 above the button.
    const kv::Rect bars[4] = {kv::Rect(x0, y0, w, kThickness), kv::Rect(x0, y0 + h - kThickness, w, kThickness),
                              kv::Rect(x0, y0, kThickness, h), kv::Rect(x0 + w - kThickness, y0, kThickness, h)};
    int i = 0;
    for (kv::Node* bar : m_ring->getChildren()) {
        bar->setPosition(bars[i].origin);
        bar->setContentSize(bars[i].size);
        ++i;
    }
}
