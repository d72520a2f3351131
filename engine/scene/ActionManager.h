#pragma once
// Runs the actions of every node, once a frame.
#include <unordered_map>
#include <vector>

namespace kv {

class Action;
class Node;

/// Runs actions on their target nodes, once per frame. Retains each action while it runs and
/// releases it when done or removed. Removing actions (or adding new ones) from inside a step is
/// safe. Targets are non-owning; Node::cleanup() and ~Node remove their actions. Main thread.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    /// Starts `action` on `target` (paused targets do not advance until resumed).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Steps every running action by `dt` seconds.
    void update(float dt);

private:
    struct Entry {
        std::vector<Action*> actions;  // nullptr marks one removed during update
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> m_targets;
    std::vector<const Node*> m_order;  // targets in the order they got their first action
    bool m_updating = false;
    void compact();
};

}  // namespace kv
