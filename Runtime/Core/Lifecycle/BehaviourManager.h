#pragma once
// Per-phase lists of behaviours, called once per pass in ascending queue
// index and, within an index, in joining order. Behaviours that join during
// a pass wait for the next one; those that leave before their turn are
// skipped. A pass allocates nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Core/Lifecycle/BehaviourListNode.h"

class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    virtual void Update() = 0;

    // Appends the node to the pending list of its index (unlinking it first).
    void AddBehaviour(BehaviourListNode& node, int32_t queueIndex);
    // Unlinks the node from whatever list holds it.
    static void RemoveBehaviour(BehaviourListNode& node) { node.Unlink(); }
    void MergePendingLists();

    // Behaviours in the active and pending lists (tests and diagnostics).
    int CountBehaviours() const;

protected:
    struct Lists
    {
        BehaviourList active;
        BehaviourList pending;
        // The active list's nodes in order as of `orderChanges`, walked by
        // passes while no list changes: its entries are read independently,
        // where the list's are read one link after another.
        std::vector<BehaviourPassEntry> order;
        uint64_t orderChanges = ~uint64_t(0);
        // Nodes that joined since `order` was taken: with its size, the most
        // it can hold when taken again, reserved as they join so that a
        // pass allocates nothing.
        size_t joinedSinceOrder = 0;
    };
    static void TakeOrder(Lists& lists);
    template <void (Behaviour::*Call)(), BehaviourPassRun BehaviourPassRuns::*Run> void RunPass();

private:
    std::map<int32_t, std::unique_ptr<Lists>> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

void InitializeBehaviourManagers();
void CleanupBehaviourManagers();
