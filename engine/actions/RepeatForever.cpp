/*
 * Restarts an inner timed action whenever it finishes and feeds it the time left over. It
 * overrides step() rather than update(), so the inner action keeps its own clock and this action's
 * duration never ends it.
 */
#include "engine/actions/RepeatForever.h"

#include <cmath>

#include "engine/actions/ActionFactory.h"

namespace kv {

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        std::fprintf(stderr, "[actions] RepeatForever without an action\n");
        return nullptr;
    }
    RepeatForever* r = new (std::nothrow) RepeatForever();
    if (!r) return nullptr;
    r->initWithDuration(action->getDuration());
    action->retain();
    r->m_inner = action;
    return autoreleaseAction(r);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (!m_inner->isDone()) return;
    const float d = m_inner->getDuration();
    // With a duration of 2 and 2.3 elapsed, 0.3 carries over. With 5 elapsed, 3 is left and fmod
    // reduces it to 1, so whole runs missed in a long frame are skipped, not replayed.
    float over = m_inner->getElapsed() - d;
    if (d > 0 && over > d) over = std::fmod(over, d);
    if (over < 0) over = 0;
    Node* target = m_target;
    m_inner->stop();
    m_inner->startWithTarget(target);
    m_inner->step(0.f);  // the first step of a run only starts it
    m_inner->step(over);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(m_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = m_inner->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

}  // namespace kv
