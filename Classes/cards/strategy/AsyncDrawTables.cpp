/*
 * Builds the tables on a worker thread without holding the lock, then stores the pointer before
 * setting m_ready, so that both a polling reader and a blocked wait() see only finished tables.
 */
#include "Classes/cards/strategy/AsyncDrawTables.h"

AsyncDrawTables::AsyncDrawTables(const VariantRules& rules)
    : m_worker([this, &rules] {
          std::unique_ptr<DrawTables> built = DrawTables::build(rules);
          std::lock_guard<std::mutex> lock(m_mutex);
          m_tables = std::move(built);
          m_ready.store(true, std::memory_order_release);
          m_built.notify_all();
      }) {}

const DrawTables* AsyncDrawTables::wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_built.wait(lock, [this] { return m_ready.load(std::memory_order_acquire); });
    return m_tables.get();
}

AsyncDrawTables::~AsyncDrawTables() {
    if (m_worker.joinable()) m_worker.join();
}
