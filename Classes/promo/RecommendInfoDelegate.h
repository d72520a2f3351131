#pragma once
// The interface told when the promotion offer or its picture is ready.

namespace kv {
class Ref;
}

/// Receives the recommendation feed's two notifications, on the main thread. Both do
/// nothing by default.
class RecommendInfoDelegate {
public:
    virtual ~RecommendInfoDelegate() = default;
    /// The offer is known; `object` is the feed's offer dictionary ("apps" → list of one app).
    virtual void recommendInfoRequestSucess(kv::Ref* object) { (void)object; }
    /// The offer's picture is on disk (or its download ended); `object` is always null.
    virtual void recommendInfoCheckSucess(kv::Ref* object) { (void)object; }
};
