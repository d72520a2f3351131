#pragma once

// The two functions the host calls into the game. On Android they would carry the JNI
// environment; this build has no JVM, so they take plain C values:
//   coins    credited amount (negative: the purchase credited nothing)
//   orderId  the store's order identifier, UTF-8, NUL-terminated (nullptr reads as "")
//   goodsId  the purchased goods identifier, same form
//   number   the host's item count
// Both may be called from any thread: they copy their arguments and queue the work onto the
// main thread (it runs at the start of the next frame), because the state store is not
// thread-safe. The host bridge hands the queued call to GameApp::onPaySuccess /
// GameApp::onGoodsItemNumber.
extern "C" {
void Java_com_brenvaro_games_kestravane_KestravaneAnd_nativePaySuccess(int coins,
                                                                       const char* orderId,
                                                                       const char* goodsId);
void Java_com_brenvaro_games_kestravane_KestravaneAnd_nativeWapGoodsItemNumber(int number);
}

/// Names under which the callbacks travel through kv::HostBridge's native-callback queue.
namespace HostCallbacks {
constexpr const char* kPaySuccess = "nativePaySuccess";
constexpr const char* kGoodsItemNumber = "nativeWapGoodsItemNumber";
} // namespace HostCallbacks
