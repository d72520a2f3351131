#pragma once
// The names of the callbacks the host sends back to the game through the host bridge.
#include <string>

/// The two reports the host makes into the game, in plain C++ form. The exported JNI
/// functions (native/) convert their Java arguments and call these; the desktop host's
/// purchase dialog and the script commands call them directly.
///   coins    credited amount (negative: the purchase credited nothing)
///   orderId  the store's order identifier, UTF-8
///   goodsId  the purchased goods identifier, UTF-8
///   number   the host's item count
/// Both may be called from any thread: they copy their arguments and queue the work onto the
/// main thread (it runs at the start of the next frame), because the state store is not
/// thread-safe. The host bridge hands the queued call to GameApp::onPaySuccess /
/// GameApp::onGoodsItemNumber.
namespace HostCallbacks {

/// Names under which the callbacks travel through kv::HostBridge's native-callback queue.
constexpr const char* kPaySuccess = "nativePaySuccess";
constexpr const char* kGoodsItemNumber = "nativeWapGoodsItemNumber";

/// The host reports a completed purchase. True when the game took it (it is credited and saved
/// before the game ends); false once the game is ending: the purchase was not credited and the
/// host must keep it for the next start.
bool paySuccess(int coins, const std::string& orderId, const std::string& goodsId);
/// The host reports its item count; false once the game is ending.
bool goodsItemNumber(int number);

}  // namespace HostCallbacks
