/*
 * Keeps a list of retained actions per target and steps them in the order the targets were added.
 * A removal empties the action's slot first, then stops and releases the action. While update() is
 * walking the lists, the single removals leave the empty slots in place, and compact() clears them
 * once the walk is over. Readers of a list therefore have to skip null slots.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace kv {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        it = m_targets.emplace(target, Entry()).first;
        // Applies to a new entry; a target with running actions keeps the state it has.
        it->second.paused = paused;
        // The map has no defined order, so this list fixes the stepping order.
        m_order.push_back(target);
    } else if (std::all_of(it->second.actions.begin(), it->second.actions.end(), [](Action* a) { return !a; })) {
        it->second.paused = paused;  // a left-over entry (emptied during this update) starts afresh
    }
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& kv : m_targets) {
        auto& list = kv.second.actions;
        auto it = std::find(list.begin(), list.end(), action);
        if (it == list.end()) continue;
        *it = nullptr;
        action->stop();
        action->release();
        // Erasing slots here during update() would shift the indexes it is counting through.
        if (!m_updating) compact();
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    for (Action*& a : it->second.actions) {
        if (a && a->getTag() == tag) {
            Action* action = a;
            a = nullptr;
            action->stop();
            action->release();
            break;
        }
    }
    if (!m_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    // Works from a copy with the slots emptied first, so whatever stop() or a release changes in
    // the list does not disturb this loop.
    std::vector<Action*> actions = it->second.actions;
    for (Action*& a : it->second.actions) a = nullptr;
    for (Action* a : actions) {
        if (!a) continue;
        a->stop();
        a->release();
    }
    if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
    // A copy, because each removal may compact m_order.
    std::vector<const Node*> targets = m_order;
    for (const Node* t : targets) removeAllActionsFromTarget(const_cast<Node*>(t));
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return nullptr;
    for (Action* a : it->second.actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

unsigned ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return 0;
    return static_cast<unsigned>(
        std::count_if(it->second.actions.begin(), it->second.actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    // The flag lives in the entry, so pausing a target without actions has no effect; addAction()
    // is told the state by its caller.
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Snapshot the targets: actions may start new actions or remove others while stepping.
    std::vector<const Node*> targets = m_order;
    for (const Node* target : targets) {
        auto it = m_targets.find(target);
        if (it == m_targets.end() || it->second.paused) continue;
        size_t count = it->second.actions.size();  // actions added during this update wait a frame
        for (size_t i = 0; i < count; ++i) {
            // Looked up again because a step may add a new target, and a rehash of the map
            // invalidates iterators.
            it = m_targets.find(target);
            if (it == m_targets.end() || it->second.paused) break;
            Action* action = it->second.actions[i];
            if (!action) continue;
            // Keeps the action alive to the end of this pass even if its own step removes it.
            action->retain();
            action->step(dt);
            // An action removed by its own step has left the slot and was stopped and released
            // there; finishing it here too would release it twice.
            it = m_targets.find(target);
            if (it != m_targets.end() && i < it->second.actions.size() && it->second.actions[i] == action &&
                action->isDone()) {
                it->second.actions[i] = nullptr;
                action->stop();
                action->release();
            }
            action->release();
        }
    }
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    for (auto it = m_order.begin(); it != m_order.end();) {
        auto entry = m_targets.find(*it);
        if (entry == m_targets.end()) {
            it = m_order.erase(it);
            continue;
        }
        auto& list = entry->second.actions;
        // {A, null, B} becomes {A, B}; a list of nulls becomes empty, and its target then leaves
        // both the map and m_order.
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        if (list.empty()) {
            m_targets.erase(entry);
            it = m_order.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kv
