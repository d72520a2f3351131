#pragma once
// A variant's draw tables built on a worker thread, so that opening a table does not wait for them.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "Classes/cards/strategy/DrawTables.h"

/// A variant's DrawTables built on a worker thread of their own, so that opening a table does not
/// wait for them. The owner polls ready() on its own thread and reads get() once it is true; the
/// destructor waits for the worker (a tenth of a second at most) and frees the tables.
class AsyncDrawTables {
public:
    /// Starts building the tables of `rules` (which outlive this object).
    explicit AsyncDrawTables(const VariantRules& rules);
    ~AsyncDrawTables();
    AsyncDrawTables(const AsyncDrawTables&) = delete;
    AsyncDrawTables& operator=(const AsyncDrawTables&) = delete;

    /// True once the tables are built.
    bool ready() const { return m_ready.load(std::memory_order_acquire); }
    /// The tables once ready(); nullptr before.
    const DrawTables* get() const { return ready() ? m_tables.get() : nullptr; }
    /// Waits until the tables are built and returns them.
    const DrawTables* wait();

private:
    std::unique_ptr<DrawTables> m_tables;
    std::atomic<bool> m_ready{false};
    std::mutex m_mutex;
    std::condition_variable m_built;
    std::thread m_worker;
};
