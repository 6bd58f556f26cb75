#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes; the scene runner drives it from the scheduler before every other per-frame
// update. It retains the actions it runs, not their nodes: a node that dies takes its actions with it. While
// a node's actions are advanced the node is kept alive, so an action may remove its own node.
//
// Actions added during an update start on the next one (they receive no share of the current frame's time);
// actions removed during an update do not run again.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the node; `paused` is used when the node has no actions yet, otherwise the node's
    // current paused state applies.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(double dt);

private:
    struct Entry;

    Entry* find(const Node* target) const;
    // Empties a slot of a running action and stops the action.
    void stopSlot(RefPtr<Action>& slot);
    void purge();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
    // Entries whose node's actions were all removed since the last compaction.
    size_t deadEntries_ = 0;
};

}  // namespace engine
