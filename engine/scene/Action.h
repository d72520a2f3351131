#pragma once
// The base of every action a node runs.
#include "engine/base/Ref.h"

namespace kv {

class Node;

/// Tag meaning "no tag" for actions.
constexpr int kActionTagInvalid = -1;

/// Base of everything Node::runAction accepts. The action manager retains a running action,
/// calls startWithTarget() once, step(dt) every frame until isDone(), then stop(). The target
/// link is non-owning (the manager drops the action when the target is cleaned up).
/// Concrete actions override clone() and (where meaningful) reverse(); both return new
/// autoreleased objects, nullptr when not supported.
class Action : public Ref {
public:
    Action() = default;
    ~Action() override = default;

    /// Binds the action to a node; called by the action manager when it starts.
    virtual void startWithTarget(Node* target);
    /// Advances by `dt` seconds of frame time.
    virtual void step(float dt);
    /// Applies progress `t` (0..1 for timed actions).
    virtual void update(float t);
    virtual bool isDone() const;
    /// Called when the action ends or is removed; clears the target.
    virtual void stop();
    virtual Action* clone() const;
    virtual Action* reverse() const;

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kActionTagInvalid;
};

}  // namespace kv
