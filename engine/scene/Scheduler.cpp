/*
 * Runs per-frame updates and keyed timers for targets that are known only by pointer. Each update
 * call scales the frame time, runs the updates in priority order, then advances the timers,
 * skipping paused targets. Removal only marks an entry and drops its callback; the entry is
 * deleted by a compaction pass after the loops, or at once when no update is in progress. Targets
 * are not owned, so they must unschedule themselves before they die.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace kv {
namespace {
// Frame times are floats; a timer whose interval equals the frame time must not skip a frame
// because of rounding.
constexpr float kTolerance = 1e-4f;
}  // namespace

Scheduler::~Scheduler() {
    for (Timer* t : m_timers) delete t;
    for (Update* u : m_updates) delete u;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    // Removed entries are skipped, so a key can be scheduled again before its old entry is
    // deleted.
    for (Timer* t : m_timers)
        if (!t->removed && t->target == target && t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(Callback cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!cb) return;
    // The paused argument counts only for a target without a flag yet; otherwise the existing
    // state stays.
    if (m_paused.find(target) == m_paused.end()) m_paused[target] = paused;
    if (Timer* t = findTimer(key, target)) {
        t->cb = std::move(cb);
        t->interval = std::max(0.f, interval);
        t->repeat = repeat;
        t->delay = delay;
        t->useDelay = delay > 0;
        // Rescheduling a key restarts its wait and its run count.
        t->elapsed = 0;
        t->runs = 0;
        return;
    }
    auto* t = new Timer{target, key, std::move(cb), std::max(0.f, interval), delay, 0, repeat, 0, delay > 0, false};
    m_timers.push_back(t);
}

void Scheduler::schedule(Callback cb, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(cb), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback cb, void* target, float delay, const std::string& key) {
    schedule(std::move(cb), target, 0, 0, delay, isTargetPaused(target), key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(key, target)) {
        t->removed = true;
        t->cb = nullptr;  // drops captured state now; the entry itself goes after the update
        m_needsCompact = true;
        // Compacting during an update would delete entries the loops still use, so it then waits
        // for the end of that update.
        if (!m_updating) update(-1);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback cb, void* target, int priority, bool paused) {
    if (m_paused.find(target) == m_paused.end()) m_paused[target] = paused;
    // A target has at most one per-frame update, so a new one replaces the old.
    unscheduleUpdate(target);
    auto* u = new Update{target, std::move(cb), priority, false};
    // Keep ascending priority; equal priorities in scheduling order.
    auto it = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                               [](int p, const Update* x) { return p < x->priority; });
    m_updates.insert(it, u);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (Update* u : m_updates) {
        if (!u->removed && u->target == target) {
            u->removed = true;
            u->cb = nullptr;
            m_needsCompact = true;
        }
    }
    if (!m_updating && m_needsCompact) update(-1);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    bool any = false;
    for (Timer* t : m_timers)
        if (!t->removed && t->target == target) t->removed = any = true, t->cb = nullptr;
    for (Update* u : m_updates)
        if (!u->removed && u->target == target) u->removed = any = true, u->cb = nullptr;
    // Without this, an old pause flag would override the paused argument of a later schedule call.
    m_paused.erase(target);
    if (any) {
        m_needsCompact = true;
        if (!m_updating) update(-1);
    }
}

void Scheduler::pauseTarget(void* target) { m_paused[target] = true; }

void Scheduler::resumeTarget(void* target) { m_paused[target] = false; }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_paused.find(target);
    return it != m_paused.end() && it->second;
}

void Scheduler::update(float rawDt) {
    // A negative dt only compacts (used after removals outside an update).
    if (rawDt >= 0) {
        float dt = rawDt * m_timeScale;
        m_updating = true;
        size_t updateCount = m_updates.size();
        for (size_t i = 0; i < updateCount; ++i) {
            Update* u = m_updates[i];
            if (u->removed || isTargetPaused(u->target)) continue;
            Callback cb = u->cb;  // the callback may unschedule itself
            cb(dt);
        }
        size_t timerCount = m_timers.size();  // timers scheduled now start next frame
        for (size_t i = 0; i < timerCount; ++i) {
            Timer* t = m_timers[i];
            if (t->removed || isTargetPaused(t->target)) continue;
            // Reached only by unpaused timers, so time spent paused does not count towards the
            // wait.
            t->elapsed += dt;
            if (t->useDelay) {
                // A delay replaces the first interval rather than adding to it: delay 2 with
                // interval 1 runs at about 2, 3 and 4 seconds.
                if (t->elapsed + kTolerance < t->delay) continue;
                t->useDelay = false;
            } else if (t->elapsed + kTolerance < t->interval) {
                continue;
            }
            float passed = t->elapsed;
            // The excess is dropped, not carried over. Interval 0.1 with frames of 0.06 runs at
            // 0.12 and 0.24, each time passing 0.12 to the callback.
            t->elapsed = 0;
            ++t->runs;
            // The first run is not a repeat: with repeat 2, runs reaches 3 before this is true,
            // and with repeat 0 the first run is the last.
            bool last = t->repeat != kRepeatForever && t->runs > t->repeat;
            // A copy, because the stored callback may be cleared below or by the callback
            // unscheduling its own key.
            Callback cb = t->cb;
            if (last) {
                // Marked before the call, so a callback that schedules the same key gets a new
                // entry instead of reviving this one.
                t->removed = true;
                t->cb = nullptr;
                m_needsCompact = true;
            }
            cb(passed);
        }
        m_updating = false;
    }
    if (m_needsCompact) {
        m_needsCompact = false;
        for (auto it = m_timers.begin(); it != m_timers.end();) {
            if ((*it)->removed) {
                delete *it;
                it = m_timers.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_updates.begin(); it != m_updates.end();) {
            if ((*it)->removed) {
                delete *it;
                it = m_updates.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace kv
