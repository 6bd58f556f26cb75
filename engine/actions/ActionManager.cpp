#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// The actions of one node. Slots of removed actions are emptied at once and compacted after the update, so an
// update can walk the slots by index while callbacks add and remove actions; a removed node's entry loses its
// target at once and goes at the next compaction.
struct ActionManager::Entry {
    // Not retained; null marks an entry that is dead and waits for purge.
    Node* target;
    std::vector<RefPtr<Action>> actions;
    bool paused;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    FAIL_COND_RETURN_VOID(action == nullptr || target == nullptr, "error! addAction: null action or target");
    FAIL_COND_RETURN_VOID(action->getTarget() != nullptr, "error! addAction: the action is already running");
    Entry* entry = find(target);
    if (entry == nullptr) {
        entries_.push_back(std::make_unique<Entry>(Entry{target, {}, paused}));
        entry = entries_.back().get();
        byTarget_[target] = entry;
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    // Compares addresses only, so a handle to an action that finished and was released meanwhile is harmless.
    for (auto& entry : entries_) {
        for (auto& slot : entry->actions) {
            if (slot.get() == action) {
                // The return must follow directly, since stopSlot may purge and so invalidate both
                // loops.
                stopSlot(slot);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (auto& slot : entry->actions) {
        // Only the first match in order of adding goes; a second action with the same tag keeps
        // running.
        if (slot && slot->getTag() == tag) {
            stopSlot(slot);
            return;
        }
    }
}

void ActionManager::stopSlot(RefPtr<Action>& slot) {
    // The slot is empty before stop runs, and the action lives through it.
    RefPtr<Action> action = std::move(slot);
    action->stop();
    if (!updating_) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    byTarget_.erase(target);
    entry->target = nullptr;
    std::vector<RefPtr<Action>> removed;
    removed.swap(entry->actions);
    for (auto& action : removed) {
        if (action) action->stop();
    }
    // Compacting sweeps every entry, so it waits until dead entries are half of them: tearing down thousands
    // of nodes one by one (a long finger trail) then costs each its own actions, not a sweep per node.
    ++deadEntries_;
    if (!updating_ && deadEntries_ * 2 > entries_.size()) purge();
}

void ActionManager::removeAllActions() {
    // The targets are collected first, since each removal may erase from entries_.
    std::vector<Node*> targets;
    for (auto& entry : entries_) {
        if (entry->target) targets.push_back(entry->target);
    }
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) return nullptr;
    for (const auto& slot : entry->actions) {
        if (slot && slot->getTag() == tag) return slot.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) return 0;
    // Slots emptied during an update remain until purge, so the vector's size would count too
    // many.
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [](const RefPtr<Action>& slot) { return slot.get() != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [target, entry] : byTarget_)
        count += getNumberOfRunningActionsInTarget(target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // The state lives in the entry, so pausing a node without actions has no effect, and it is
    // forgotten once the last action is purged.
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // The count is fixed up front so that entries added by callbacks wait for the next update.
    // Nothing is erased from entries_ while updating_ is set, so the indices stay valid.
    const size_t entryCount = entries_.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* entry = entries_[i].get();
        if (entry->target == nullptr || entry->paused) continue;
        // Keeps the node alive while its actions run, even if one of them removes it from its parent.
        RefPtr<Node> keepTarget(entry->target);
        const size_t actionCount = entry->actions.size();
        // The second test covers a list emptied by removeAllActionsFromTarget: if the first of
        // three actions calls it, the size drops to 0 and the walk ends.
        for (size_t j = 0; j < actionCount && j < entry->actions.size(); ++j) {
            RefPtr<Action> action = entry->actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed its own action, which has then been stopped already;
            // comparing the slot prevents a second stop.
            if (j < entry->actions.size() && entry->actions[j] == action && action->isDone()) {
                entry->actions[j] = nullptr;
                action->stop();
            }
            // A pause or removal made by one action also holds back the node's remaining actions
            // in this frame.
            if (entry->target == nullptr || entry->paused) break;
        }
    }
    updating_ = false;
    purge();
}

void ActionManager::purge() {
    for (auto& entry : entries_) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (entry->target != nullptr && actions.empty()) {
            byTarget_.erase(entry->target);
            entry->target = nullptr;
        }
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [](const std::unique_ptr<Entry>& entry) { return entry->target == nullptr; }),
        entries_.end());
    deadEntries_ = 0;
}

}  // namespace engine
