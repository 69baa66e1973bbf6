/*
 * Links active game objects into circular lists and owns the one record that holds them. Each link
 * or unlink also advances the epoch, which tells search caches that their results may be stale.
 */
#include "Runtime/Core/Scene/ActiveGameObjectLists.h"

#include <new>

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/ActiveGameObjectListsEpoch.h"

namespace
{
ActiveGameObjectLists* gActiveLists = nullptr;
}

void GameObjectListNode::Unlink()
{
    if (!IsLinked())
        return;
    // The head is a node too, so the first and last nodes need no special case.
    prev->next = next;
    next->prev = prev;
    prev = next = nullptr;
    AdvanceActiveGameObjectListsEpoch();
}

void GameObjectList::PushBack(GameObjectListNode& node)
{
    // A node already in a list is taken out first, so moving it advances the epoch twice.
    node.Unlink();
    node.prev = m_Head.prev;
    node.next = &m_Head;
    m_Head.prev->next = &node;
    m_Head.prev = &node;
    AdvanceActiveGameObjectListsEpoch();
}

void GameObjectList::UnlinkAll()
{
    while (!Empty())
        m_Head.next->Unlink();
}

int GameObjectList::Count() const
{
    int count = 0;
    for (const GameObjectListNode* n = m_Head.next; n != &m_Head; n = n->next)
        ++count;
    return count;
}

ActiveGameObjectLists* GetActiveGameObjectListsPtr()
{
    return gActiveLists;
}

ActiveGameObjectLists* GetActiveGameObjectLists()
{
    if (gActiveLists == nullptr)
        CreateActiveGameObjectLists();
    return gActiveLists;
}

void CreateActiveGameObjectLists()
{
    if (gActiveLists != nullptr)
        return;
    void* memory = MallocInternal(sizeof(ActiveGameObjectLists), alignof(ActiveGameObjectLists), kMemBaseObject, 0,
                                  __FILE__, __LINE__);
    // If the allocation failed, the pointer stays null and a later call tries again.
    if (memory != nullptr)
        gActiveLists = ::new (memory) ActiveGameObjectLists();
}

void DestroyActiveGameObjectLists()
{
    if (gActiveLists == nullptr)
        return;
    // Nodes can outlive the record, so they are unlinked first; otherwise their pointers would
    // lead into freed memory.
    gActiveLists->tagged.UnlinkAll();
    gActiveLists->untagged.UnlinkAll();
    gActiveLists->~ActiveGameObjectLists();
    FreeInternal(gActiveLists, kMemBaseObject);
    gActiveLists = nullptr;
}
