#pragma once
// The interface told when the paytable overlay closes.

namespace kv {
class Ref;
}

/// Told by the paytable overlay when it closes; the play table implements it. Non-owning: the
/// overlay keeps a plain pointer to its delegate, which outlives it (the overlay is its child).
class ZylPaytableSceneDelegate {
public:
    virtual ~ZylPaytableSceneDelegate() = default;
    /// The overlay `sender` is closing.
    virtual void ZylPaytableSceneDissmissed(kv::Ref* sender) { (void)sender; }
};
