#pragma once
// What the event dispatcher asks of the scene graph (the director answers).
#include <unordered_map>

namespace kv {

class Node;

/// What the event dispatcher asks of the scene graph, which the director answers; nodes stay
/// opaque to the input module.
class SceneGraph {
public:
    virtual ~SceneGraph() = default;
    /// Numbers the running nodes of the running scene in drawing order: a larger number is drawn
    /// later, nearer the front.
    virtual void drawOrder(std::unordered_map<const Node*, int>& order) const = 0;
    /// True when `node` is `root` or lies under it.
    virtual bool isUnder(const Node* node, const Node* root) const = 0;
};

}  // namespace kv
