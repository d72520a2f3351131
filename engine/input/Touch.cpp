/*
 * Keeps a finger's start, previous and current points; the first delta is zero.
 */
#include "engine/input/Touch.h"

namespace kv {

void Touch::setTouchInfo(int id, const Vec2& point) {
    m_id = id;
    if (!m_started) {
        m_started = true;
        m_start = point;
        m_previous = point;
    } else {
        m_previous = m_point;
    }
    m_point = point;
}

}  // namespace kv
