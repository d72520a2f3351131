#pragma once
// What a listener receives with a touch, key or wheel turn.

namespace kv {

class Node;

/// What a listener receives with a touch, key or wheel turn: the node the listener belongs to and a way
/// to stop the event from reaching later listeners.
class Event {
public:
    enum class Type { Touch, Keyboard, Mouse };
    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    Type getType() const { return m_type; }
    /// The node of the listener being called.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }
    /// No further listeners get this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

private:
    Type m_type;
    Node* m_currentTarget = nullptr;
    bool m_stopped = false;
};

}  // namespace kv
