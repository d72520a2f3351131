/*
 * Scrolls a container node by moving its position, which is the content offset, and draws only
 * what lies in the view's box. A drag starts in onTouchBegan, moves the container in onTouchMoved
 * and finishes in endDrag, which sets m_velocity and m_moving for update to play out as glide and
 * spring. While m_dragging is set, update only measures the time since the last move. An accepted
 * wheel turn or touch stops any motion under way.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace kv {
namespace {

constexpr float kPullResistance = 0.5f;  // share of a drag that moves content past an edge
constexpr float kGlideDecay = 4.f;       // per second: speed falls to 1/e in 0.25 s
constexpr float kSpringRate = 12.f;      // per second: springs back most of the way in 0.25 s
constexpr float kStopSpeed = 5.f;        // design units per second

}  // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    if (m_container) m_container->release();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* v = new (std::nothrow) ScrollView();
    if (v && v->initWithViewSize(viewSize, container)) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setViewSize(viewSize);
    setContainer(container ? container : Layer::create());
    // The view's own empty layer is exactly as large as the view, which leaves nothing to scroll
    // until setContainerSize enlarges it.
    if (!container) {
        m_container->setContentSize(viewSize);
        m_container->setPosition(0, 0);
    }
    setTouchEnabled(true);
    setMouseScrollEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // The qualified call goes straight to the Node version, whatever a derived class overrides.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container) return;
    // The view holds this reference besides adding the container as a child, so m_container stays
    // valid until it is replaced or the view is destroyed.
    container->retain();
    if (m_container) {
        removeChild(m_container, true);
        m_container->release();
    }
    m_container = container;
    // The offset limits treat the position as the container's lower-left corner, which holds only
    // with this anchor.
    m_container->setAnchorPoint(Vec2(0, 0));
    addChild(m_container);
    m_velocity = Vec2();
    m_moving = false;
}

void ScrollView::setContainerSize(const Size& size) {
    if (m_container) m_container->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return m_container ? m_container->getContentSize() : Size(); }

// The lowest offset brings the far edge of the scaled content to the far edge of the view. For a
// view 200 wide and content 500 wide that is -300, or -800 at scale 2. Content 150 wide would give
// 50, which min turns into 0, so content smaller than the view is pinned at 0.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return Vec2();
    const Size c = m_container->getContentSize();
    return Vec2(std::min(0.f, m_viewSize.width - c.width * m_container->getScaleX()),
                std::min(0.f, m_viewSize.height - c.height * m_container->getScaleY()));
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::min(hi.x, std::max(lo.x, offset.x)), std::min(hi.y, std::max(lo.y, offset.y)));
}

Vec2 ScrollView::alongDirection(const Vec2& v) const {
    switch (m_direction) {
    case Direction::Horizontal: return Vec2(v.x, 0);
    case Direction::Vertical: return Vec2(0, v.y);
    case Direction::Both: break;
    }
    return v;
}

void ScrollView::setContentOffset(const Vec2& offset, bool clamp) {
    if (!m_container) return;
    // An offset past an edge is kept only when clamp is false and bouncing is on.
    m_container->setPosition(clamp || !m_bounceable ? clampOffset(offset) : offset);
}

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

bool ScrollView::onMouseScroll(float dy, const Vec2& at, Event*) {
    if (m_dragging || !m_container) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(at);
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) return false;
    // Turning the wheel up shows what lies above (vertical) or to the left (horizontal).
    const float step = dy * kWheelStep;
    Vec2 offset = getContentOffset();
    if (m_direction == Direction::Horizontal)
        offset.x += step;
    else
        offset.y -= step;
    m_moving = false;
    m_velocity = Vec2();
    // Clamped even when bouncing is on, so the wheel does not pull content past an edge. The turn
    // counts as handled even if the content was already there.
    setContentOffset(offset, true);
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (m_dragging || !m_container) return false;
    // A hidden ancestor hides this view too, so the whole chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) return false;
    m_dragging = true;
    m_moving = false;
    m_touchId = touch->getID();
    m_velocity = Vec2();
    // Zeroed so that lifting without a move gives no velocity, whatever m_lastMoveTime still holds
    // from an earlier drag.
    m_lastMove = Vec2();
    m_sinceMove = 0;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!m_dragging || touch->getID() != m_touchId) return;
    // The finger moves in world units; content moves in this view's units.
    const Vec2 step =
        alongDirection(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
    const Vec2 cur = getContentOffset();
    Vec2 next;
    // With offsets from -300 to 0 and a step of 30: without bouncing, -10 stops at 0. With it, -10
    // gives raw 20 and edge 0, so the content lands at 10; from 10, already past the edge, it goes
    // to 25.
    if (!m_bounceable) {
        next = clampOffset(cur + step);
    } else if (clampOffset(cur) != cur) {
        next = cur + step * kPullResistance;  // already past an edge: all of it is resisted
    } else {
        const Vec2 raw = cur + step;
        const Vec2 edge = clampOffset(raw);
        next = edge + (raw - edge) * kPullResistance;  // only the part past the edge
    }
    m_container->setPosition(next);
    // The finger's full step is kept, not the resisted one, so the glide starts at finger speed.
    m_lastMove = step;
    // Moves that arrive with no update between them find m_sinceMove at 0; a sixtieth of a second
    // then stands in, so endDrag has a usable divisor.
    m_lastMoveTime = m_sinceMove > 0 ? m_sinceMove : 1.f / 60.f;
    m_sinceMove = 0;
}

// Turns the last step into a speed: 8 units in 0.02 s give 400 units per second.
void ScrollView::endDrag(bool cancelled) {
    m_dragging = false;
    m_touchId = -1;
    // A finger that rested before lifting gives no glide.
    if (!cancelled && m_sinceMove < 0.1f && m_lastMoveTime > 0)
        m_velocity = m_lastMove / m_lastMoveTime;
    else
        m_velocity = Vec2();
    // Past an edge update must run even without speed, or the content would stay there after a
    // cancelled drag.
    m_moving = m_velocity.length() > kStopSpeed || clampOffset(getContentOffset()) != getContentOffset();
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (m_dragging && touch->getID() == m_touchId) endDrag(false);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (m_dragging && touch->getID() == m_touchId) endDrag(true);
}

void ScrollView::update(float dt) {
    if (m_dragging) {
        m_sinceMove += dt;
        return;
    }
    if (!m_moving || !m_container) return;
    Vec2 offset = getContentOffset() + m_velocity * dt;
    // Exponential decay slows the glide at the same rate whatever the frame length. From 400 units
    // per second the speed falls below kStopSpeed after about 1.1 s.
    m_velocity *= std::exp(-kGlideDecay * dt);
    const Vec2 clamped = clampOffset(offset);
    if (clamped != offset) {
        if (!m_bounceable) {
            offset = clamped;
            m_velocity = Vec2();
        } else {
            // Past an edge: no more glide, spring back towards it.
            m_velocity = Vec2();
            // Only the overshoot shrinks: 20 units become about 16.4 in a frame of 1/60 s.
            offset = clamped + (offset - clamped) * std::exp(-kSpringRate * dt);
            // The decay alone only nears the edge; this snap gives the exact equality that the
            // stop test below needs.
            if ((offset - clamped).length() < 0.5f) offset = clamped;
        }
    }
    m_container->setPosition(offset);
    if (m_velocity.length() < kStopSpeed && clampOffset(offset) == offset) {
        m_velocity = Vec2();
        m_moving = false;
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // The view's box in design units; only what lies inside it is drawn.
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // The world transform serves only to place the clip box; Layer::visit below is given
    // parentTransform.
    const Rect box = world.apply(Rect(0, 0, m_viewSize.width, m_viewSize.height));
    // Only Set is paired with popClip. None draws without a clip to undo, and Empty skips the view
    // and its children.
    switch (renderer.pushClip(box, Director::getInstance()->getWinSize())) {
    case Renderer::Clip::None: Layer::visit(renderer, parentTransform); break;
    case Renderer::Clip::Empty: break;
    case Renderer::Clip::Set:
        Layer::visit(renderer, parentTransform);
        renderer.popClip();
        break;
    }
}

}  // namespace kv
