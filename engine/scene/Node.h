#pragma once
// The node of the scene tree: transform, look, children, actions, scheduling and drawing.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace kv {

class Action;
class Renderer;
struct Touch;

/// Repeat count meaning "for ever" for Node::schedule and Scheduler.
constexpr unsigned kRepeatForever = UINT_MAX - 1;

/// A node of the scene tree. A parent retains its children; a child keeps a non-owning link to
/// its parent. Position is the anchor point's place in the parent's space (design units, y up);
/// the node's own space has its origin at the bottom-left corner of its content box. Rotation is
/// in degrees, clockwise. Children are drawn in ascending local z order; equal z keeps insertion
/// order; children with z < 0 are drawn before the node itself. Opacity cascades to children
/// when cascade opacity is enabled (Menu and MenuItem enable it).
class Node : public Ref {
public:
    Node();
    ~Node() override;

    /// A new autoreleased empty node.
    static Node* create();
    /// Second-phase set-up; subclasses call the base and return false on failure.
    virtual bool init();

    // Transform
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    /// Anchor in content fractions (0,0 bottom-left .. 1,1 top-right); Node default (0,0).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    /// The anchor in the node's own units (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    /// The X scale (callers use it as "the" scale when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    /// When set, the anchor does not shift the node (position = bottom-left corner).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    // Look
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    /// Own opacity times the cascaded opacity of the parents (when cascading).
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Identity
    virtual void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getLocalZOrder() const { return m_localZOrder; }
    int getZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    Ref* getUserObject() const { return m_userObject; }

    // Tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Detaches a child (cleanup: stop its actions and callbacks). Releases it.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Changes a child's z order (keeps it stable behind later children of equal z).
    void reorderChild(Node* child, int localZOrder);
    /// First direct child with that tag / name, nullptr when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first search of the whole subtree for a name (this node included).
    Node* findNodeByName(const std::string& name);
    /// Children in insertion order (drawing sorts by z separately).
    const std::vector<Node*>& getChildren() const { return m_children; }
    unsigned getChildrenCount() const { return static_cast<unsigned>(m_children.size()); }
    Node* getParent() const { return m_parent; }
    /// Children sorted in drawing order (z, then insertion).
    const std::vector<Node*>& getSortedChildren();

    // Life cycle
    /// Called when the node joins the running scene; resumes its callbacks and actions.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene; pauses its callbacks and actions.
    virtual void onExit();
    /// Stops the node's actions and scheduled callbacks, then its children's.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Geometry
    /// The content box in the parent's space (axis-aligned around the transformed box).
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }
    /// Local → parent transform.
    AffineTransform getNodeToParentTransform() const;
    /// Local → world (scene) transform.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    /// True when the world point falls inside the content box (rotation and scale honoured).
    bool hitTest(const Vec2& world) const;

    // Actions
    /// Starts `action` on this node (the action manager retains it). Returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    unsigned getNumberOfRunningActions() const;

    // Scheduling
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// Per-frame hook for scheduleUpdate(); dt in seconds.
    virtual void update(float dt);
    /// Runs `cb(dt)` every `interval` seconds (0 = every frame), `repeat` more times after the
    /// first (kRepeatForever = endless), first after `delay` seconds. Rescheduling a key updates it.
    void schedule(std::function<void(float)> cb, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    /// Runs `cb(dt)` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key);
    /// Safe from inside the callback itself.
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    /// Pauses / resumes this node's scheduled callbacks and actions (not its event listeners).
    void pause();
    void resume();

    // Drawing
    /// Draws children with z < 0, the node, then the rest, each with its composed transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws the node itself; `world` maps its local space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& world);

    // Inspection
    /// Class name for dumps (the dynamic type, without the engine namespace).
    virtual std::string getClassName() const;
    /// Extra text for dumps: "frame=<name>", "text=\"...\"" or "".
    virtual std::string getDescription() const;

protected:
    /// Recomputes displayed opacity/colour from the parent and pushes it down.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    /// Hook for subclasses whose look depends on colour or opacity (sprites cache vertices).
    virtual void onDisplayedColorChanged() {}
    void insertChild(Node* child, int z);

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchorPointForPosition = false;
    uint8_t m_opacity = 255, m_displayedOpacity = 255;
    Color3B m_color, m_displayedColor;
    bool m_cascadeOpacity = false, m_cascadeColor = false;
    bool m_visible = true;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    int m_tag = -1;
    std::string m_name;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    std::vector<Node*> m_sortedChildren;
    bool m_childrenDirty = false;
    bool m_running = false;

    static unsigned s_globalOrderOfArrival;
};

/// Tag meaning "no tag".
constexpr int kNodeTagInvalid = -1;

}  // namespace kv
