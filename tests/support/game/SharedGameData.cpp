/*
 * Reaches the manager's private instance slot through an access tag and releases what it holds.
 */
#include "tests/support/game/SharedGameData.h"

#include "Classes/persistence/GameDataMananger.h"
#include "tests/support/MemberAccess.h"

namespace kv {
namespace test {

KV_TEST_ACCESS(GameData_instanceSlot, &GameDataMananger::instanceSlot, GameDataMananger*& (*)());

void purgeSharedGameDataMananger() {
    // A reference, so nulling it empties the slot itself.
    GameDataMananger*& instance = address<GameData_instanceSlot>()();
    KV_SAFE_RELEASE_NULL(instance);
}

}  // namespace test
}  // namespace kv
