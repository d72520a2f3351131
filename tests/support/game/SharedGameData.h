#pragma once
// Test entry points into the game's process-wide data file manager.

namespace kv {
namespace test {

/// Destroys the shared GameDataMananger without saving, so that the next
/// sharedGameDataMananger() builds a new one from the current settings and files (a fresh
/// data directory, or the files a test left behind as a restarted game would find them).
void purgeSharedGameDataMananger();

}  // namespace test
}  // namespace kv
