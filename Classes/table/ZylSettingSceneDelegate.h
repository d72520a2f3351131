#pragma once
// The interface told when the settings overlay closes.

namespace kv {
class Ref;
}

/// Told by the settings overlay when it closes; the play table implements it. Non-owning: the
/// overlay keeps a plain pointer to its delegate, which outlives it (the overlay is its child).
class ZylSettingSceneDelegate {
public:
    virtual ~ZylSettingSceneDelegate() = default;
    /// The overlay `sender` is closing.
    virtual void ZylSettingSceneDissmissed(kv::Ref* sender) { (void)sender; }
};
