/*
 * Builds a scroll view from the element's sizes, direction and bounce flag, and sends the
 * element's children to its container. The attributes are read before anything is created, so a
 * malformed value gives no node at all.
 */
#include "engine/layout/ScrollViewLoader.h"

#include <new>

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ScrollView.h"

namespace kv {

ScrollViewLoader* ScrollViewLoader::loader() {
    ScrollViewLoader* l = new (std::nothrow) ScrollViewLoader();
    if (l) l->autorelease();
    return l;
}

Node* ScrollViewLoader::createNode(Node*, LayoutReader* reader) {
    const LayoutElement& e = *reader->currentElement();
    bool ok = true;
    Size view, container;
    // size is read only when viewSize gives no value; a malformed viewSize has already cleared ok,
    // so size cannot rescue it.
    if (!reader->readSize(e, "viewSize", &view, &ok)) reader->readSize(e, "size", &view, &ok);
    bool haveContainer = reader->readSize(e, "containerSize", &container, &ok);
    std::string direction;
    ScrollView::Direction dir = ScrollView::Direction::Vertical;
    // Without the attribute the view scrolls vertically; an unknown word is refused, not replaced
    // by that default.
    if (reader->readString(e, "direction", &direction)) {
        if (direction == "vertical")
            dir = ScrollView::Direction::Vertical;
        else if (direction == "horizontal")
            dir = ScrollView::Direction::Horizontal;
        else if (direction == "both")
            dir = ScrollView::Direction::Both;
        else {
            reader->warn(e, "bad direction \"" + direction + "\"");
            ok = false;
        }
    }
    bool bounce = true;
    reader->readBool(e, "bounce", &bounce, &ok);
    // Tested only now, so one read can report several malformed attributes.
    if (!ok) return nullptr;
    ScrollView* sv = ScrollView::create(view);
    if (!sv) return nullptr;
    sv->setDirection(dir);
    sv->setBounceable(bounce);
    // Without containerSize the content is as large as the view. Set before the offset below is
    // worked out.
    sv->setContainerSize(haveContainer ? container : view);
    // Start at the top of the content (and at its left edge).
    sv->setContentOffset(Vec2(0, sv->minContainerOffset().y));
    return sv;
}

// The cast relies on node coming from createNode() above.
Node* ScrollViewLoader::childParent(Node* node) {
    auto* sv = static_cast<ScrollView*>(node);
    return sv->getContainer() ? sv->getContainer() : node;
}

}  // namespace kv
