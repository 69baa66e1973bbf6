#pragma once
#include <cstddef>
#include <cstdint>

// The link a behaviour embeds once per manager it may join: one node of a
// circular doubly linked list whose head is a sentinel node.
class Behaviour;
struct BehaviourListNode;

// A running pass's place in its list: the node it calls next. A node that
// leaves its list while a pass is about to call it moves that pass on to
// its successor, so passes walk their lists in place. Passes nest (a call
// may run another manager's pass); main thread only.
struct BehaviourPassCursor
{
    BehaviourListNode* next = nullptr;
    BehaviourPassCursor* outer = nullptr;
};
inline BehaviourPassCursor* gInnermostBehaviourPass = nullptr;

// Counts every change of any list's membership or order (a node joining,
// leaving or moved between lists): a pass that walks a copy of its list's
// order goes on through the list itself once this moves.
inline uint64_t gBehaviourListChanges = 0;

// A node as a pass's copy of its list's order holds it: the owner and the
// runs beside it, so a pass reads them without reaching the node. The copy
// ends in an entry for the list's head, with neither.
struct BehaviourPassEntry;

// How a pass may call a stretch of nodes whose owners are all of one final
// class without a virtual call each (BehaviourPassRuns.h): one function per
// pass, calling order[at] on while the entries share these runs and no list
// changes; it answers the index after the last entry it called.
using BehaviourPassRun = size_t (*)(BehaviourPassCursor& cursor, const BehaviourPassEntry* order, size_t at,
                                    uint64_t changes);
struct BehaviourPassRuns
{
    BehaviourPassRun update;
    BehaviourPassRun fixedUpdate;
    BehaviourPassRun lateUpdate;
};

struct BehaviourListNode
{
    BehaviourListNode* prev = nullptr;
    BehaviourListNode* next = nullptr;
    Behaviour* owner = nullptr;
    // Null: passes call the owner's virtual method.
    const BehaviourPassRuns* runs = nullptr;

    explicit BehaviourListNode(Behaviour* owner_ = nullptr, const BehaviourPassRuns* runs_ = nullptr)
        : owner(owner_), runs(runs_)
    {
    }
    // A node never outlives its place in a list.
    ~BehaviourListNode() { Unlink(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsLinked() const { return prev != nullptr; }
    void Unlink()
    {
        if (prev == nullptr)
            return;
        for (BehaviourPassCursor* pass = gInnermostBehaviourPass; pass != nullptr; pass = pass->outer)
            if (pass->next == this)
                pass->next = next;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
        ++gBehaviourListChanges;
    }
};

struct BehaviourPassEntry
{
    BehaviourListNode* node = nullptr;
    Behaviour* owner = nullptr;
    const BehaviourPassRuns* runs = nullptr;
};

// A list head: the sentinel of the circle, pointing at itself when empty.
class BehaviourList
{
public:
    BehaviourList() { m_Head.prev = m_Head.next = &m_Head; }
    ~BehaviourList() { UnlinkAll(); }
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;

    bool Empty() const { return m_Head.next == &m_Head; }
    BehaviourListNode* Front() { return m_Head.next; }
    BehaviourListNode* End() { return &m_Head; }

    // Unlinks the node from wherever it is, then appends it.
    void PushBack(BehaviourListNode& node)
    {
        node.Unlink();
        node.prev = m_Head.prev;
        node.next = &m_Head;
        m_Head.prev->next = &node;
        m_Head.prev = &node;
        ++gBehaviourListChanges;
    }

    // Moves every node of `other`, in order, to the end of this list.
    void Splice(BehaviourList& other)
    {
        if (other.Empty())
            return;
        BehaviourListNode* first = other.m_Head.next;
        BehaviourListNode* last = other.m_Head.prev;
        other.m_Head.prev = other.m_Head.next = &other.m_Head;
        first->prev = m_Head.prev;
        m_Head.prev->next = first;
        last->next = &m_Head;
        m_Head.prev = last;
        ++gBehaviourListChanges;
    }

    // Leaves every node unlinked (their owners may outlive the list).
    void UnlinkAll()
    {
        while (!Empty())
            m_Head.next->Unlink();
    }

    int Count() const
    {
        int count = 0;
        for (const BehaviourListNode* n = m_Head.next; n != &m_Head; n = n->next)
            ++count;
        return count;
    }

private:
    BehaviourListNode m_Head;
};
