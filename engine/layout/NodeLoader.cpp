/*
 * Makes a plain node and applies the attributes shared by the node kinds. createNode() comes
 * first, then loadProperties() on its result; subclasses replace the first and can extend the
 * second. The attribute values come through the reader, which also reports malformed ones.
 */
#include "engine/layout/NodeLoader.h"

#include <new>

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"

namespace kv {

NodeLoader* NodeLoader::loader() {
    NodeLoader* l = new (std::nothrow) NodeLoader();
    if (l) l->autorelease();
    return l;
}

Node* NodeLoader::createNode(Node*, LayoutReader*) { return Node::create(); }

Node* NodeLoader::childParent(Node* node) { return node; }

// One ok flag is passed to each typed read and never set back to true, so a malformed value does
// not stop the later attributes from being applied or reported.
bool NodeLoader::loadProperties(Node* node, const LayoutElement& e, LayoutReader* reader) {
    bool ok = true;
    std::string text;
    if (reader->readString(e, "name", &text)) node->setName(text);
    Vec2 v;
    // The kind's default goes in first, so a well-formed anchor attribute replaces it.
    node->setAnchorPoint(defaultAnchor());
    if (reader->readVec2(e, "anchor", &v, &ok)) node->setAnchorPoint(v);
    Size size;
    if (reader->readSize(e, "size", &size, &ok)) node->setContentSize(size);
    if (reader->readVec2(e, "pos", &v, &ok)) node->setPosition(v);
    float f = 0;
    if (reader->readFloat(e, "scale", &f, &ok)) node->setScale(f);
    // Applied after scale, so an element with both has its axis value set last.
    if (reader->readFloat(e, "scaleX", &f, &ok)) node->setScaleX(f);
    if (reader->readFloat(e, "scaleY", &f, &ok)) node->setScaleY(f);
    if (reader->readFloat(e, "rotation", &f, &ok)) node->setRotation(f);
    bool b = true;
    if (reader->readBool(e, "visible", &b, &ok)) node->setVisible(b);
    int i = 0;
    // The bounds 0 and 255 keep the narrowing cast lossless.
    if (reader->readInt(e, "opacity", &i, 0, 255, &ok)) node->setOpacity(static_cast<uint8_t>(i));
    Color3B c;
    if (reader->readColor(e, "color", &c, &ok)) node->setColor(c);
    if (reader->readInt(e, "tag", &i, INT_MIN, INT_MAX, &ok)) node->setTag(i);
    if (reader->readInt(e, "z", &i, INT_MIN, INT_MAX, &ok)) node->setLocalZOrder(i);
    // Read by the reader itself; marked so they are not reported as unknown.
    e.get("kind");
    e.get("class");
    e.get("member");
    e.get("selector");
    return ok;
}

}  // namespace kv
