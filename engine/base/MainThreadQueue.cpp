/*
 * Hands tasks from posting threads to the thread that calls drain(), with a mutex around each
 * access to the list.
 */
#include "engine/base/MainThreadQueue.h"

namespace kv {

MainThreadQueue& MainThreadQueue::shared() {
    // Never destroyed: worker threads that finish during process exit may still post.
    static MainThreadQueue* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        // The lock ends before the tasks run, so a task can call post() without deadlocking on
        // this non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) task();
    return static_cast<int>(tasks.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

}  // namespace kv
