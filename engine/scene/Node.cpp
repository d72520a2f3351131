/*
 * Implements the scene tree node. A parent retains its children, and each child points back
 * without owning. Setters push displayed opacity and colour down the tree, while transforms are
 * computed on demand by walking up through the parents. Enter and exit calls travel down the
 * subtree and switch the node's timers and actions on and off through the director's scheduler and
 * action manager, which know the node by its pointer. Drawing goes through visit, which composes
 * transforms on the way down and uses a lazily sorted copy of the child list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace kv {

// Shared by all nodes and raised on each insert or reorder, so among siblings a larger number
// means placed later.
unsigned Node::s_globalOrderOfArrival = 1;

Node::Node() = default;

Node::~Node() {
    // The director may already be gone at process exit; only touch services that exist.
    if (Director* director = Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        // Scheduled callbacks can capture this node's raw pointer, as scheduleUpdateWithPriority
        // does, so they must be gone before the memory is.
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : m_children) {
        // Someone else may still hold a reference to the child, so its parent link is cleared
        // before this node's reference is dropped.
        child->m_parent = nullptr;
        child->release();
    }
    if (m_userObject) m_userObject->release();
}

Node* Node::create() {
    auto* n = new Node();
    if (!n->init()) {
        // Not yet in the autorelease pool at this point, so a failed init is deleted directly.
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

bool Node::init() { return true; }

void Node::setPosition(const Vec2& p) { m_position = p; }
void Node::setAnchorPoint(const Vec2& a) { m_anchorPoint = a; }
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}
void Node::setContentSize(const Size& s) { m_contentSize = s; }
void Node::setScaleX(float s) { m_scaleX = s; }
void Node::setScaleY(float s) { m_scaleY = s; }
void Node::setRotation(float degrees) { m_rotation = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    uint8_t parentOpacity = 255;
    if (m_parent && m_parent->isCascadeOpacityEnabled()) parentOpacity = m_parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow before the division. Own 128 under
    // parent 128 gives 16384 / 255 = 64, and a parent at 255 leaves the value unchanged.
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    onDisplayedColorChanged();
    // A node that does not cascade ends the recursion, so its children keep the displayed values
    // they have.
    if (m_cascadeOpacity)
        for (Node* c : m_children) c->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    m_color = color;
    Color3B parentColor = Color3B::WHITE;
    if (m_parent && m_parent->isCascadeColorEnabled()) parentColor = m_parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
    m_displayedColor = Color3B(static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
                               static_cast<uint8_t>(m_color.b * p.b / 255));
    onDisplayedColorChanged();
    if (m_cascadeColor)
        for (Node* c : m_children) c->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool on) {
    m_cascadeOpacity = on;
    // Switching off pushes 255, which returns the children to their own opacity instead of leaving
    // them dimmed by the last cascaded value.
    for (Node* c : m_children) c->updateDisplayedOpacity(on ? m_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    m_cascadeColor = on;
    for (Node* c : m_children) c->updateDisplayedColor(on ? m_displayedColor : Color3B::WHITE);
}

void Node::setLocalZOrder(int z) {
    if (m_parent) {
        // Goes through the parent because its sorted list has to be marked stale as well.
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

// Tree

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->m_tag : kNodeTagInvalid); }

void Node::addChild(Node* child, int z, int tag) {
    // A null child or the node itself is ignored silently. A child that already has a parent is
    // refused below and stays where it is, so moving a node means removing it first.
    if (!child || child == this) return;
    if (child->m_parent) {
        std::printf("[scene] addChild: node already has a parent\n");
        return;
    }
    child->m_tag = tag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->m_name = name;
    addChild(child, z, child->m_tag);
}

// The child is linked, numbered and given its cascaded look before onEnter runs, so its callbacks
// already see the parent and final colours. If this node is not running, the enter calls are left
// to its own onEnter later.
void Node::insertChild(Node* child, int z) {
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = z;
    child->m_orderOfArrival = s_globalOrderOfArrival++;
    m_children.push_back(child);
    m_childrenDirty = true;
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    if (m_running) {
        // The exit callbacks run while the child is still linked, so they can still reach the
        // parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Re-find: onExit/cleanup callbacks may have changed the list.
    it = std::find(m_children.begin(), m_children.end(), child);
    // If a callback has already detached the child, that call also dropped this node's reference,
    // and releasing again would be one release too many.
    if (it == m_children.end()) return;
    m_children.erase(it);
    m_childrenDirty = true;
    child->m_parent = nullptr;
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before any callback runs. Callbacks see a node without children, and a
    // child they add lands in the new list, untouched by this loop.
    children.swap(m_children);
    m_sortedChildren.clear();
    m_childrenDirty = false;
    for (Node* child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = z;
    // A fresh number moves the child behind siblings of equal z even if z did not change: with
    // A=1, B=2, C=3 all at z 0, reordering A to 0 gives it 4 and the order B, C, A.
    child->m_orderOfArrival = s_globalOrderOfArrival++;
    m_childrenDirty = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

Node* Node::findNodeByName(const std::string& name) {
    // This node is tested first, then each child's whole subtree in insertion order, so the first
    // match in that order wins when names repeat.
    if (m_name == name) return this;
    for (Node* c : m_children)
        if (Node* found = c->findNodeByName(name)) return found;
    return nullptr;
}

const std::vector<Node*>& Node::getSortedChildren() {
    // Sorting happens only after a change. Code that alters a child's z or arrival number must set
    // the dirty flag, because the size check notices only a different number of children. The
    // returned reference is to this cache, so a later rebuild changes what the caller sees.
    if (m_childrenDirty || m_sortedChildren.size() != m_children.size()) {
        m_sortedChildren = m_children;
        // std::sort is not stable, so the arrival number is what keeps equal z values in a fixed
        // order.
        std::sort(m_sortedChildren.begin(), m_sortedChildren.end(), [](const Node* a, const Node* b) {
            if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
            return a->m_orderOfArrival < b->m_orderOfArrival;
        });
        m_childrenDirty = false;
    }
    return m_sortedChildren;
}

// Life cycle

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // insertChild. It is not in the copy below and so is not entered here a second time.
    m_running = true;
    std::vector<Node*> children = m_children;
    // Callbacks may add or remove siblings, so the loop walks a copy, and the extra reference
    // keeps each child alive until its turn is over.
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        // A sibling's callback may have detached this child meanwhile, in which case it must not
        // enter.
        if (c->m_parent == this) c->onEnter();
        c->release();
    }
    // Work scheduled while the node was not running was registered as paused and starts to count
    // from here.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        if (c->m_parent == this) c->onEnterTransitionDidFinish();
        c->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        if (c->m_parent == this) c->onExitTransitionDidStart();
        c->release();
    }
}

void Node::onExit() {
    // Undoes onEnter: timers and actions stop before the flag drops and before the children exit.
    pause();
    m_running = false;
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        if (c->m_parent == this) c->onExit();
        c->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    // Also erases the scheduler's pause flag for this node, so the next schedule call sets it anew
    // from m_running.
    unscheduleAllCallbacks();
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        c->cleanup();
        c->release();
    }
}

// Geometry

AffineTransform Node::getNodeToParentTransform() const {
    // parent <- translate(position) * rotate(clockwise) * scale * translate(-anchor)
    Vec2 anchor = m_ignoreAnchorPointForPosition ? Vec2() : getAnchorPointInPoints();
    // Negated because positive angles turn counter-clockwise with y up. At 90 degrees c is 0 and s
    // is -1, so local (1, 0) maps to (0, -1), which is clockwise.
    float rad = -m_rotation * 3.14159265358979f / 180.f;
    float c = 1, s = 0;
    if (m_rotation != 0) {
        c = std::cos(rad);
        s = std::sin(rad);
    }
    float a = c * m_scaleX, b = s * m_scaleX, cc = -s * m_scaleY, d = c * m_scaleY;
    // Chosen so that the anchor lands exactly on the position. With x position 100, anchor x 10,
    // scale 2 and no rotation, tx is 100 - 20 = 80, and local x 10 maps to 80 + 20 = 100.
    float tx = m_position.x - (a * anchor.x + cc * anchor.y);
    float ty = m_position.y - (b * anchor.x + d * anchor.y);
    if (m_ignoreAnchorPointForPosition) {
        // The node's corner sits at the position; rotation and scale still pivot on the anchor.
        Vec2 ap = getAnchorPointInPoints();
        // With the same numbers tx is 100 + 10 - 20 = 90; at scale 1 the anchor terms cancel and
        // tx is the position itself.
        tx = m_position.x + ap.x - (a * ap.x + cc * ap.y);
        ty = m_position.y + ap.y - (b * ap.x + d * ap.y);
    }
    return AffineTransform(a, b, cc, d, tx, ty);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform goes on the left because the right-hand one is applied first. The
    // root's own transform is included.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::boundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

bool Node::hitTest(const Vec2& world) const {
    // Testing in local space lets a plain rectangle check serve for rotated and scaled nodes.
    Vec2 p = convertToNodeSpace(world);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

// Actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) { return Director::getInstance()->getActionManager()->getActionByTag(tag, this); }
unsigned Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Scheduling

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda reaches the subclass's update through the virtual call. The last argument starts
    // it paused when the node is not in a running scene.
    Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                                            !m_running);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> cb, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::getInstance()->getScheduler()->schedule(std::move(cb), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key) {
    // Interval 0 and repeat 0 mean a single run, after which the scheduler drops the timer.
    Director::getInstance()->getScheduler()->schedule(std::move(cb), this, 0, 0, delay, !m_running, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::pause() {
    // The pause flag belongs to the target, not to single timers, so it covers everything
    // scheduled under this node.
    Director::getInstance()->getScheduler()->pauseTarget(this);
    Director::getInstance()->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director::getInstance()->getScheduler()->resumeTarget(this);
    Director::getInstance()->getActionManager()->resumeTarget(this);
}

// Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Returning here hides the whole subtree, while updates and actions go on.
    if (!m_visible) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    const std::vector<Node*>& children = getSortedChildren();
    size_t i = 0;
    // The index carries over to the second loop: with z values -1, 0 and 3, the first child is
    // visited, then the node draws itself, then the other two follow.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

std::string Node::getClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The result is allocated with malloc, hence std::free below, which also accepts null. On
    // failure the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (name.compare(0, 4, "kv::") == 0) name = name.substr(4);
    return name;
}

std::string Node::getDescription() const { return ""; }

}  // namespace kv
