#pragma once
// One finger on the screen, in design units.
#include "engine/base/Vec2.h"

namespace kv {

/// One finger. Locations in design units (origin bottom-left). Owned by the event dispatcher
/// for the life of the touch.
struct Touch {
    Vec2 getLocation() const { return m_point; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_point - m_previous; }
    int getID() const { return m_id; }

    /// Sets the current point (design units); the first call also sets the start.
    void setTouchInfo(int id, const Vec2& point);

private:
    int m_id = 0;
    Vec2 m_point, m_previous, m_start;
    bool m_started = false;
};

}  // namespace kv
