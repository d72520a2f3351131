/*
 * Plays one inner action several times by mapping its own progress onto a position counted in
 * runs. create() retains the inner action and sets the total duration, startWithTarget() resets
 * the run counter, and update() starts, advances and stops the inner action as the position passes
 * each whole number. The inner action is started lazily, so m_innerStarted tells stop() whether a
 * run is open.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/ActionFactory.h"

namespace kv {

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        std::fprintf(stderr, "[actions] Repeat without an action\n");
        return nullptr;
    }
    Repeat* r = new (std::nothrow) Repeat();
    if (!r) return nullptr;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    action->retain();
    r->m_inner = action;
    r->m_times = times;
    return autoreleaseAction(r);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerStarted = false;
}

void Repeat::update(float t) {
    if (m_times == 0) return;
    // With 3 times and t = 0.5, pos is 1.5: one run is finished and the second is updated at 0.5.
    const float pos = t >= 1.f ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    while (m_completed < m_times && pos >= static_cast<float>(m_completed + 1)) {
        if (!m_innerStarted) m_inner->startWithTarget(m_target);
        m_inner->update(1.f);
        m_inner->stop();
        m_innerStarted = false;
        ++m_completed;
    }
    // An inner action without duration has no halfway state, so it fires only in the loop above.
    if (m_completed < m_times && m_inner->getDuration() > 0) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        m_inner->update(pos - static_cast<float>(m_completed));
    }
}

void Repeat::stop() {
    if (m_innerStarted) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return Repeat::create(m_inner->clone(), m_times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = m_inner->reverse();
    return back ? Repeat::create(back, m_times) : nullptr;
}

}  // namespace kv
