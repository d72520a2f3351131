#pragma once
// The layout loader of text labels.
#include "engine/layout/NodeLoader.h"

namespace kv {

/// Loads kind Label from text, font, fontSize (12 by default), dimensions="w,h", halign (left, center, right) and
/// valign (top, center, bottom).
class LabelLoader : public NodeLoader {
public:
    static LabelLoader* loader();
    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* kindName() const override { return "Label"; }
    Vec2 defaultAnchor() const override { return Vec2(0.5f, 0.5f); }
};

}  // namespace kv
