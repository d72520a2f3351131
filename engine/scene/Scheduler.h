#pragma once
// Timed callbacks and per-frame updates of the scene's nodes.
#include <climits>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace kv {

/// Per-target timed callbacks and per-frame updates. Targets are opaque non-owning pointers
/// (usually nodes, which unschedule themselves on cleanup). A callback keyed (target, key) runs
/// every `interval` seconds (0 = every frame) after an initial `delay`, `repeat` extra times
/// (kRepeatForever = endless), with the time since its last run as argument. Per-frame updates
/// run first, in ascending priority, then timers in scheduling order. Scheduling, unscheduling
/// (also the running callback itself) and pausing from inside a callback are safe; timers added
/// during an update start on the next one. Main thread only.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    /// Priority used for the engine's own updates (action manager): runs before everything.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler() = default;

    /// Schedules (or reschedules: new interval, repeat, delay) a keyed callback.
    void schedule(Callback cb, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    /// Endless repeat, no delay.
    void schedule(Callback cb, void* target, float interval, bool paused, const std::string& key);
    /// Runs once after `delay`.
    void scheduleOnce(Callback cb, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    /// A per-frame update for `target` (one per target; rescheduling replaces it).
    void scheduleUpdate(Callback cb, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    /// Removes every timer and the update of `target`.
    void unscheduleAllForTarget(void* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    /// Multiplies every dt (1 = real speed).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }
    /// Advances by `dt` seconds: runs due updates and timers.
    void update(float dt);

private:
    struct Timer {
        void* target;
        std::string key;
        Callback cb;
        float interval, delay, elapsed = 0;
        unsigned repeat, runs = 0;
        bool useDelay, removed = false;
    };
    struct Update {
        void* target;
        Callback cb;
        int priority;
        bool removed = false;
    };
    Timer* findTimer(const std::string& key, const void* target) const;
    std::vector<Timer*> m_timers;
    std::vector<Update*> m_updates;
    std::unordered_map<const void*, bool> m_paused;
    float m_timeScale = 1;
    bool m_updating = false;
    bool m_needsCompact = false;

public:
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
};

}  // namespace kv
