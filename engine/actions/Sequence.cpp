/*
 * Plays a list of actions back to back on one timeline. create() retains each action and notes its
 * start time, and update() turns progress into seconds and walks forward from the first unfinished
 * action. m_current only moves forward during a run, so startWithTarget() must reset it before the
 * sequence can run again.
 */
#include "engine/actions/Sequence.h"

#include "engine/actions/ActionFactory.h"

namespace kv {

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* s = new (std::nothrow) Sequence();
    if (!s) return nullptr;
    float t = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            std::fprintf(stderr, "[actions] Sequence skips a missing action\n");
            continue;
        }
        a->retain();
        s->m_actions.push_back(a);
        s->m_starts.push_back(t);
        t += a->getDuration();
    }
    s->m_total = t;
    s->initWithDuration(t);
    return autoreleaseAction(s);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(float t) {
    // Durations 1, 0 and 2 start at 0, 1 and 1. At t = 0.5 now is 1.5, so the first two finish in
    // this call and the third is updated at 0.25. At the end m_total is used as it stands, since
    // it is the same sum as the last start plus its duration.
    const float now = t >= 1.f ? m_total : t * m_total;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_current];
        const float start = m_starts[m_current];
        const float d = a->getDuration();
        if (now < start) break;
        if (!m_currentStarted) {
            a->startWithTarget(m_target);
            m_currentStarted = true;
        }
        if (now >= start + d) {
            a->update(1.f);
            a->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        a->update((now - start) / d);  // d > 0 here
        break;
    }
}

// Only the action in progress needs stopping here: finished ones were stopped in update(), later
// ones never started.
void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> back;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) {
            std::fprintf(stderr, "[actions] Sequence cannot be reversed\n");
            return nullptr;
        }
        back.push_back(r);
    }
    return create(back);
}

}  // namespace kv
