#include "Classes/promo/NetStates.h"

#include <new>

#include "engine/host/HostBridge.h"

namespace {
// The host activity's class path and its connectivity query.
const char* const kHostClass = "com/brenvaro/games/kestravane/KestravaneAnd";
const char* const kCheckCon = "checkCon";
const char* const kCheckConSig = "()I";
}  // namespace

NetStates* NetStates::create() {
    NetStates* states = new (std::nothrow) NetStates();
    if (states) states->autorelease();
    return states;
}

bool NetStates::getisInternetConnected() {
    kv::HostBridge& host = kv::HostBridge::shared();
    // Ask only when the host has the method, so that a host without it leaves the flag alone
    // (a fallback value could not be told apart from a real answer).
    if (host.hasMethod(kHostClass, kCheckCon, kCheckConSig)) {
        kv::HostValue result;
        if (host.call({kHostClass, kCheckCon, kCheckConSig}, {}, &result) && result.kind == kv::HostValue::Kind::Int)
            isInternetConnected = result.i != 0;
    }
    return isInternetConnected;
}

void NetStates::networkConnected(kv::Ref*) {}

void NetStates::networkDisconnected(kv::Ref*) {}
