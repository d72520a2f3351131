#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace kv {

Vec2 Touch::getLocationInView() const { return Director::getInstance()->convertToUI(m_point); }

Vec2 Touch::getPreviousLocationInView() const { return Director::getInstance()->convertToUI(m_previous); }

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

} // namespace kv
