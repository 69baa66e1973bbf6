#include "Runtime/Core/Objects/ObjectEventManager.h"

#include <memory>

ObjectEventManager::ObjectEventManager()
    : m_Pool(false, "EventManager", int(sizeof(ObjectEventEntry)), int(kBubbleSize), kMemPoolAlloc)
{
}

ObjectEventEntry* ObjectEventManager::AllocateEntry()
{
    void* block = m_Pool.Allocate();
    if (block == nullptr)
        return nullptr;
    ++m_Allocated;
    return static_cast<ObjectEventEntry*>(block);
}

void ObjectEventManager::FreeEntry(ObjectEventEntry* entry)
{
    m_Pool.Deallocate(entry);
    --m_Allocated;
}

ObjectEventEntry* ObjectEventManager::AddEvent(Callback callback, void* userData, ObjectEventEntry* head)
{
    ObjectEventEntry* entry = AllocateEntry();
    if (entry == nullptr)
        return head; // out of memory: the list stays as it was
    *entry = ObjectEventEntry{userData, head, callback};
    return entry;
}

ObjectEventEntry* ObjectEventManager::RemoveEvent(ObjectEventEntry* head, Callback callback, void* userData)
{
    if (m_InvokeDepth > 0)
    {
        for (ObjectEventEntry* e = head; e != nullptr; e = e->next)
            if (e->callback != nullptr && e->callback == callback && e->userData == userData)
            {
                e->callback = nullptr;
                break;
            }
        return head;
    }
    // Unlinks the first match and any entries blanked during an invocation.
    bool removed = false;
    for (ObjectEventEntry** link = &head; *link != nullptr;)
    {
        ObjectEventEntry* entry = *link;
        bool match = !removed && entry->callback == callback && entry->userData == userData;
        if (match || entry->callback == nullptr)
        {
            removed = removed || match;
            *link = entry->next;
            FreeEntry(entry);
        }
        else
            link = &entry->next;
    }
    return head;
}

bool ObjectEventManager::HasEvent(const ObjectEventEntry* head, Callback callback, void* userData)
{
    for (const ObjectEventEntry* e = head; e != nullptr; e = e->next)
        if (e->callback != nullptr && e->callback == callback && e->userData == userData)
            return true;
    return false;
}

void ObjectEventManager::InvokeEvent(ObjectEventEntry* head, Object* sender, int eventKind)
{
    ++m_InvokeDepth;
    for (ObjectEventEntry* e = head; e != nullptr;)
    {
        ObjectEventEntry* next = e->next;
        if (e->callback != nullptr)
            e->callback(e->userData, sender, eventKind);
        e = next;
    }
    if (--m_InvokeDepth == 0)
    {
        std::vector<ObjectEventEntry*> deferred;
        deferred.swap(m_DeferredLists);
        for (ObjectEventEntry* list : deferred)
            FreeList(list);
    }
}

void ObjectEventManager::RemoveEvents(ObjectEventEntry* head)
{
    if (head == nullptr)
        return;
    if (m_InvokeDepth == 0)
    {
        FreeList(head);
        return;
    }
    for (ObjectEventEntry* e = head; e != nullptr; e = e->next)
        e->callback = nullptr;
    m_DeferredLists.push_back(head);
}

void ObjectEventManager::FreeList(ObjectEventEntry* head)
{
    while (head != nullptr)
    {
        ObjectEventEntry* next = head->next;
        FreeEntry(head);
        head = next;
    }
}

namespace
{
std::unique_ptr<ObjectEventManager> gEventManager;
}

ObjectEventManager& GetObjectEventManager()
{
    if (!gEventManager)
        gEventManager = std::make_unique<ObjectEventManager>();
    return *gEventManager;
}

void DestroyObjectEventManager() { gEventManager.reset(); }
