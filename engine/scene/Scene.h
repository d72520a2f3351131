#pragma once
// The root node of a screen.
#include "engine/scene/Node.h"

namespace kv {

/// The root of a screen: the director runs one scene at a time (a stack of them when pushed).
/// Its content size is the design size; anchor (0.5, 0.5) ignored for position.
class Scene : public Node {
public:
    KV_CREATE_FUNC(Scene)
    bool init() override;
};

}  // namespace kv
