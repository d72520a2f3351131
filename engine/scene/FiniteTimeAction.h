#pragma once
// The base of the actions with a known duration.
#include "engine/scene/Action.h"

namespace kv {

/// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    float m_duration = 0;
};

}  // namespace kv
