#pragma once
// The queue that carries tasks from any thread to the main thread, run once a frame.
#include <functional>
#include <mutex>
#include <vector>

namespace kv {

/// Tasks posted from any thread and run on the main thread, in posting order, once per frame.
/// The director drains it at the start of every frame; tests may drain it by hand.
class MainThreadQueue {
public:
    static MainThreadQueue& shared();

    /// Queues a task; safe to call from any thread.
    void post(std::function<void()> task);
    /// Runs every task queued so far (tasks posted while draining run on the next drain).
    /// Returns how many ran. Main thread only.
    int drain();
    /// Number of tasks waiting.
    size_t pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

}  // namespace kv
