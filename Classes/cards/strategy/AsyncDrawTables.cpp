#include "Classes/cards/strategy/AsyncDrawTables.h"

AsyncDrawTables::AsyncDrawTables(const VariantRules& rules)
    : m_worker([this, &rules] {
          m_tables = DrawTables::build(rules);
          m_ready.store(true, std::memory_order_release);
      }) {}

AsyncDrawTables::~AsyncDrawTables() {
    if (m_worker.joinable()) m_worker.join();
}
