#pragma once
// Records that script objects let go on other threads (finalizers), to be
// released on the main thread: any thread pushes, the main thread takes the
// whole list at once and releases it outside the lock, and what is still
// listed when the list goes is released then. Kept as a runtime state object
// (ScriptRuntime::StateObject), the runtime's stop releases what is left.
#include <atomic>
#include <vector>
#include "Runtime/Base/Mutex.h"

template <class T, void (*Release)(T*)>
class PendingReleaseList
{
public:
    PendingReleaseList() = default;
    PendingReleaseList(const PendingReleaseList&) = delete;
    PendingReleaseList& operator=(const PendingReleaseList&) = delete;
    ~PendingReleaseList() { ReleaseAll(m_Records); }

    void Push(T* record)
    {
        MutexLock lock(m_Mutex);
        m_Records.push_back(record);
        m_Any.store(true, std::memory_order_release);
    }

    // Releases what was pushed before the call; a record pushed meanwhile is
    // taken by the next one. With nothing listed it takes no lock.
    void ReleasePending()
    {
        if (!m_Any.load(std::memory_order_acquire))
            return;
        std::vector<T*> taken;
        {
            MutexLock lock(m_Mutex);
            taken.swap(m_Records);
            m_Any.store(false, std::memory_order_relaxed);
        }
        ReleaseAll(taken);
    }

private:
    static void ReleaseAll(const std::vector<T*>& records)
    {
        for (T* record : records)
            Release(record);
    }

    Mutex m_Mutex;
    std::vector<T*> m_Records;
    // Whether m_Records holds any, readable without the lock.
    std::atomic<bool> m_Any{false};
};
