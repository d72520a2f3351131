#pragma once
// Whether the device is online, asked of the host before each promotion request.
#include "engine/base/Ref.h"

/// The device's connectivity flag, asked of the host before every promotion request. The
/// application owns the one instance (retained for the life of the process). Main thread.
class NetStates : public kv::Ref {
public:
    /// A new autoreleased flag holder, connected until the host says otherwise.
    static NetStates* create();
    ~NetStates() override = default;

    /// Asks the host's "checkCon" ("()I"): non-zero means connected. Without that method
    /// the flag keeps its last value (true at first). Returns the flag.
    virtual bool getisInternetConnected();
    /// Sets the flag.
    virtual void setisInternetConnected(bool connected) { isInternetConnected = connected; }

    /// Connectivity notifications; nothing sends them, so they do nothing.
    void networkConnected(kv::Ref* sender);
    void networkDisconnected(kv::Ref* sender);

protected:
    NetStates() = default;

private:
    bool isInternetConnected = true;
};
