#pragma once
// Base of objects that other threads may keep beyond the call that handed
// them over (property sheets, shader programs, display lists): an atomic
// count that starts at 1; the release that brings it to 0 deletes the object.
#include <atomic>
#include <cstdint>

class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) : ThreadSharedObject() {}
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;
    virtual ~ThreadSharedObject() = default;

    void AddRef() const { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int32_t> m_RefCount{1};
};
