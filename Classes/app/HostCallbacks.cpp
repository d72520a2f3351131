/*
 * Packs each of the host's two reports into an argument list and queues it on the host bridge
 * under its callback name, returning the bridge's answer unchanged.
 */
#include "Classes/app/HostCallbacks.h"

#include <vector>

#include "engine/host/HostBridge.h"

namespace HostCallbacks {

bool paySuccess(int coins, const std::string& orderId, const std::string& goodsId) {
    std::vector<kv::HostValue> args;
    // Arguments travel without names, so position alone tells the order id from the goods id.
    args.emplace_back(coins);
    args.emplace_back(orderId);
    args.emplace_back(goodsId);
    return kv::HostBridge::shared().deliverNativeCallback(kPaySuccess, std::move(args));
}

bool goodsItemNumber(int number) {
    std::vector<kv::HostValue> args;
    args.emplace_back(number);
    return kv::HostBridge::shared().deliverNativeCallback(kGoodsItemNumber, std::move(args));
}

}  // namespace HostCallbacks
