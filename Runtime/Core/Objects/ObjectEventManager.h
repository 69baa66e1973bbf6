#pragma once
// The pool behind every object's event list: singly linked (callback, user
// data) entries from fixed-size blocks. Main thread only, no lock.
// While any list is being invoked, removals only blank the entry's callback
// and whole-list removals are deferred, so a callback may remove any entry,
// or destroy the sending object, without the walk touching freed memory.
#include <cstddef>
#include <vector>

#include "Runtime/Core/Memory/MemoryPool.h"

class Object;

struct ObjectEventEntry
{
    void* userData;
    ObjectEventEntry* next;
    void (*callback)(void* userData, Object* sender, int eventKind);
};

class ObjectEventManager
{
public:
    using Callback = void (*)(void* userData, Object* sender, int eventKind);
    static constexpr size_t kBubbleSize = 4096;

    ObjectEventManager();
    ObjectEventManager(const ObjectEventManager&) = delete;
    ObjectEventManager& operator=(const ObjectEventManager&) = delete;

    // Each operation takes the list head and answers the new head.
    ObjectEventEntry* AddEvent(Callback callback, void* userData, ObjectEventEntry* head);
    ObjectEventEntry* RemoveEvent(ObjectEventEntry* head, Callback callback, void* userData);
    static bool HasEvent(const ObjectEventEntry* head, Callback callback, void* userData);
    // Each entry's successor is read before its callback runs, so a callback
    // may remove its own entry.
    void InvokeEvent(ObjectEventEntry* head, Object* sender, int eventKind);
    void RemoveEvents(ObjectEventEntry* head);

    size_t GetAllocatedEntryCount() const { return m_Allocated; }

private:
    ObjectEventEntry* AllocateEntry();
    void FreeEntry(ObjectEventEntry* entry);
    void FreeList(ObjectEventEntry* head);

    int m_InvokeDepth = 0;
    std::vector<ObjectEventEntry*> m_DeferredLists;

    MemoryPool m_Pool;
    size_t m_Allocated = 0;
};

// The process-wide pool, created on first use; DestroyObjectEventManager
// frees it with every entry it still holds.
ObjectEventManager& GetObjectEventManager();
void DestroyObjectEventManager();
