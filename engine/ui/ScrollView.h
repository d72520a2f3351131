#pragma once
// A view onto a larger container that the player drags.
#include "engine/scene/Layer.h"

namespace kv {

/// A window of `viewSize` onto a larger container node that the player drags. The container
/// is a child; its position is the content offset (0,0 = container's bottom-left at the
/// view's bottom-left). Offsets stay between the container's far edge and the near edge:
/// with bounce on, a drag may pull past them with resistance and the content springs back
/// when released; with bounce off it stops at the edge. A release with speed keeps gliding
/// and slows down. Only the part inside the view is drawn (clip rectangle of the renderer).
/// Anchor (0,0); its content size is the view size. Claims touches that start inside the
/// view while it and its parents are visible; the mouse wheel scrolls it too.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    ScrollView();
    ~ScrollView() override;
    /// A new view of `viewSize`; `container` (retained as a child) or a new empty Layer.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool initWithViewSize(const Size& viewSize, Node* container);

    /// Vertical by default.
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    /// Bounce past the edges on (default) or off.
    void setBounceable(bool bounce) { m_bounceable = bounce; }
    bool isBounceable() const { return m_bounceable; }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    /// Replaces the container (the old one is removed with cleanup); keeps the new one's position.
    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }
    /// Size of the container's content.
    void setContainerSize(const Size& size);
    Size getContainerSize() const;

    /// Moves the content; clamped to the limits unless bounce is on and `clamp` is false.
    void setContentOffset(const Vec2& offset, bool clamp = true);
    Vec2 getContentOffset() const;
    /// The smallest and largest allowed offsets.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    /// True while a finger drags the content.
    bool isDragging() const { return m_dragging; }
    /// True while content glides or springs back after a release.
    bool isMoving() const { return m_moving; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    /// A wheel turn over the view moves the content kWheelStep design units per notch.
    bool onMouseScroll(float dy, const Vec2& at, Event* event) override;
    static constexpr float kWheelStep = 48;
    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    Vec2 clampOffset(const Vec2& offset) const;
    Vec2 alongDirection(const Vec2& v) const;
    void endDrag(bool cancelled);

    Node* m_container = nullptr;
    Size m_viewSize;
    Direction m_direction = Direction::Vertical;
    bool m_bounceable = true;
    bool m_dragging = false;
    bool m_moving = false;
    int m_touchId = -1;
    Vec2 m_velocity;  // design units per second
    Vec2 m_lastMove;  // last finger step, for the release speed
    float m_lastMoveTime = 0;
    float m_sinceMove = 0;
};

}  // namespace kv
