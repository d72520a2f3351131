#pragma once
// The interface told once a layout's whole tree is built and bound.

namespace kv {

class Node;
class NodeLoader;

/// Told once a layout's whole tree is built and bound: each node of the tree that implements
/// it gets onNodeLoaded(itself, its loader), children before parents, the root last.
class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace kv
