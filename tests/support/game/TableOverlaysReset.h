#pragma once
// Test entry point into the table's overlay factories (header only: the test links the table).
#include "Classes/table/TableOverlays.h"

namespace kv {
namespace test {

/// Forgets every overlay factory the screens module installed, so the table opens no overlay
/// until a test installs its own.
inline void resetTableOverlays() {
    TableOverlays::setSettingFactory(nullptr);
    TableOverlays::setPaytableFactory(nullptr);
    TableOverlays::setBrokeFactory(nullptr);
    TableOverlays::setMinBetFactory(nullptr);
    TableOverlays::setBannerFactory(nullptr);
    TableOverlays::setRecallFactory(nullptr);
    TableOverlays::setMistakesFactory(nullptr);
}

}  // namespace test
}  // namespace kv
