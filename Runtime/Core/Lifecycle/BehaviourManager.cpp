#include "Runtime/Core/Lifecycle/BehaviourManager.h"

#include "Runtime/Core/Lifecycle/Behaviour.h"

#include <algorithm>

// Behaviours may outlive the manager: the list heads unlink their nodes as
// they go, so a later removal does not write into freed memory.
BaseBehaviourManager::~BaseBehaviourManager() = default;

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t queueIndex)
{
    std::unique_ptr<Lists>& lists = m_Lists[queueIndex];
    if (!lists)
        lists = std::make_unique<Lists>();
    lists->pending.PushBack(node);
    // The order holds the list's nodes and one entry for its end; room grows
    // by doubling, so many joins between two passes do not copy it each time.
    const size_t needed = std::max<size_t>(lists->order.size(), 1) + ++lists->joinedSinceOrder;
    if (needed > lists->order.capacity())
        lists->order.reserve(std::max(needed, 2 * lists->order.capacity()));
}

void BaseBehaviourManager::TakeOrder(Lists& lists)
{
    lists.order.clear();
    for (BehaviourListNode* node = lists.active.Front(); node != lists.active.End(); node = node->next)
        lists.order.push_back({node, node->owner, node->runs});
    lists.order.push_back({lists.active.End(), nullptr, nullptr});
    lists.orderChanges = gBehaviourListChanges;
    lists.joinedSinceOrder = 0;
}

void BaseBehaviourManager::MergePendingLists()
{
    for (auto& [index, lists] : m_Lists)
        lists->active.Splice(lists->pending);
}

int BaseBehaviourManager::CountBehaviours() const
{
    int count = 0;
    for (const auto& [index, lists] : m_Lists)
        count += lists->active.Count() + lists->pending.Count();
    return count;
}

namespace
{
// Enters a pass's cursor for the length of the pass, whichever way it ends.
class EnteredPass
{
public:
    explicit EnteredPass(BehaviourListNode* first) : m_Cursor{first, gInnermostBehaviourPass}
    {
        gInnermostBehaviourPass = &m_Cursor;
    }
    ~EnteredPass() { gInnermostBehaviourPass = m_Cursor.outer; }
    EnteredPass(const EnteredPass&) = delete;
    EnteredPass& operator=(const EnteredPass&) = delete;

    BehaviourPassCursor& Cursor() { return m_Cursor; }

private:
    BehaviourPassCursor m_Cursor;
};
} // namespace

template <void (Behaviour::*Call)(), BehaviourPassRun BehaviourPassRuns::*Run> void BaseBehaviourManager::RunPass()
{
    MergePendingLists();
    // Entries created during the pass land in the map while we walk it;
    // std::map keeps iterators valid across insertion. Behaviours joining
    // during the pass wait in the pending lists; those leaving before their
    // turn move the cursor past them.
    for (auto& [index, lists] : m_Lists)
    {
        if (lists->orderChanges != gBehaviourListChanges)
            TakeOrder(*lists);
        BehaviourList& active = lists->active;
        EnteredPass pass(active.Front());
        BehaviourPassCursor& cursor = pass.Cursor();
        // The copy of the order while no list changes; then the list itself.
        const BehaviourPassEntry* order = lists->order.data();
        const uint64_t changes = gBehaviourListChanges;
        // A change may have moved the copy (a join reserves room): test it first.
        for (size_t at = 0; gBehaviourListChanges == changes && order[at].node != active.End();)
        {
            const BehaviourPassEntry& entry = order[at];
            if (entry.runs != nullptr)
            {
                at = (entry.runs->*Run)(cursor, order, at, changes);
                continue;
            }
            cursor.next = order[++at].node;
            (entry.owner->*Call)();
        }
        while (cursor.next != active.End())
        {
            BehaviourListNode* node = cursor.next;
            cursor.next = node->next;
            // The next node is read only after this call returns: asked for
            // now, it arrives while the call runs.
            __builtin_prefetch(node->next);
            (node->owner->*Call)();
        }
    }
}

void BehaviourManager::Update() { RunPass<&Behaviour::Update, &BehaviourPassRuns::update>(); }
void FixedBehaviourManager::Update() { RunPass<&Behaviour::FixedUpdate, &BehaviourPassRuns::fixedUpdate>(); }
void LateBehaviourManager::Update() { RunPass<&Behaviour::LateUpdate, &BehaviourPassRuns::lateUpdate>(); }
void UpdateManager::Update() { RunPass<&Behaviour::Update, &BehaviourPassRuns::update>(); }

namespace
{
BehaviourManager* gBehaviourManager = nullptr;
FixedBehaviourManager* gFixedBehaviourManager = nullptr;
LateBehaviourManager* gLateBehaviourManager = nullptr;
UpdateManager* gUpdateManager = nullptr;

template <class T> void Destroy(T*& manager)
{
    delete manager;
    manager = nullptr;
}
} // namespace

BehaviourManager& GetBehaviourManager() { return *gBehaviourManager; }
FixedBehaviourManager& GetFixedBehaviourManager() { return *gFixedBehaviourManager; }
LateBehaviourManager& GetLateBehaviourManager() { return *gLateBehaviourManager; }
UpdateManager& GetUpdateManager() { return *gUpdateManager; }

void InitializeBehaviourManagers()
{
    CleanupBehaviourManagers();
    gBehaviourManager = new BehaviourManager;
    gFixedBehaviourManager = new FixedBehaviourManager;
    gLateBehaviourManager = new LateBehaviourManager;
    gUpdateManager = new UpdateManager;
}

void CleanupBehaviourManagers()
{
    Destroy(gBehaviourManager);
    Destroy(gFixedBehaviourManager);
    Destroy(gLateBehaviourManager);
    Destroy(gUpdateManager);
}
