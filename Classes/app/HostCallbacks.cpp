#include "Classes/app/HostCallbacks.h"

#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

extern "C" void Java_com_brenvaro_games_kestravane_KestravaneAnd_nativePaySuccess(
    int coins, const char* orderId, const char* goodsId) {
    std::vector<kv::HostValue> args;
    args.emplace_back(coins);
    args.emplace_back(std::string(orderId ? orderId : ""));
    args.emplace_back(std::string(goodsId ? goodsId : ""));
    kv::HostBridge::shared().deliverNativeCallback(HostCallbacks::kPaySuccess, std::move(args));
}

extern "C" void Java_com_brenvaro_games_kestravane_KestravaneAnd_nativeWapGoodsItemNumber(int number) {
    std::vector<kv::HostValue> args;
    args.emplace_back(number);
    kv::HostBridge::shared().deliverNativeCallback(HostCallbacks::kGoodsItemNumber, std::move(args));
}
