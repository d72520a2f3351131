#pragma once
// The interface told when the promotion banner has put a picture on screen.

namespace kv {
class Node;
}

/// Told when the recommendation banner has put a picture on screen (main thread). For
/// screens that embed the banner; it needs both a delegate and a target set on the layer.
class RecommendLayerDelegate {
public:
    virtual ~RecommendLayerDelegate() = default;
    /// `target` is the layer's target node.
    virtual void recommendLayerDidShow(kv::Node* target) { (void)target; }
};
