#pragma once
// The base of the listeners the event dispatcher keeps.
#include "engine/base/Ref.h"

namespace kv {

class Node;

/// Base of the listeners the event dispatcher keeps (retained while registered). A listener
/// belongs to one node (scene-graph priority: front-most node first) or has a fixed priority
/// (see EventDispatcher).
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Mouse };

    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }
    bool isRegistered() const { return m_registered; }
    void setRegistered(bool registered) { m_registered = registered; }
    /// The node this listener follows (non-owning), nullptr for fixed priority.
    Node* getSceneGraphNode() const { return m_node; }
    void setSceneGraphNode(Node* node) { m_node = node; }
    int getFixedPriority() const { return m_fixedPriority; }
    void setFixedPriority(int priority) { m_fixedPriority = priority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    Type m_type;
    bool m_enabled = true, m_paused = false, m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
};

}  // namespace kv
