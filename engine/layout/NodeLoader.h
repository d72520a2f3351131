#pragma once
// The base of the layout loaders: makes the node of one element and applies its attributes.
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace kv {

class LayoutReader;
class Node;
struct LayoutElement;

/// Makes the node of one layout element and applies its attributes. This base loads kind
/// "Node" and the attributes every node has (name, pos, anchor, size, scale, scaleX, scaleY,
/// rotation, visible, opacity, color, tag; z is used when the node is added). Subclasses make
/// their own kind in createNode() and read their own attributes in loadProperties() before
/// calling the base. Screen loaders derive from LayerLoader and only override createNode().
/// Loaders keep no state about a file and can be shared.
class NodeLoader : public Ref {
public:
    static NodeLoader* loader();

    /// A new node (autoreleased) for the element being read (reader->currentElement());
    /// nullptr when it cannot be made (the file then fails to load).
    virtual Node* createNode(Node* parent, LayoutReader* reader);
    /// Applies the element's attributes; false when a value is malformed.
    virtual bool loadProperties(Node* node, const LayoutElement& element, LayoutReader* reader);
    /// The node the element's children are added to (the node itself by default).
    virtual Node* childParent(Node* node);
    /// The anchor a node of this kind gets when the element names none.
    virtual Vec2 defaultAnchor() const { return Vec2(0, 0); }
    /// The kind name, for diagnostics.
    virtual const char* kindName() const { return "Node"; }
};

}  // namespace kv
