#include "tests/support/game/SharedGameData.h"

#include "Classes/persistence/GameDataMananger.h"
#include "tests/support/MemberAccess.h"

namespace kv {
namespace test {

KV_TEST_ACCESS(GameData_instanceSlot, &GameDataMananger::instanceSlot, GameDataMananger*& (*)());

void purgeSharedGameDataMananger() { KV_SAFE_RELEASE_NULL(address<GameData_instanceSlot>()()); }

}  // namespace test
}  // namespace kv
