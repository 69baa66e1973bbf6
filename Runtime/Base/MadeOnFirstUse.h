#pragma once
// A process-wide owner made by whoever asks for it first and never destroyed,
// held through one atomic pointer that readers load without a lock.
#include <atomic>

template<class T> [[gnu::noinline, gnu::cold]] T& MakeOnFirstUse(std::atomic<T*>& slot)
{
    // Two threads may ask first at once: the first to publish wins.
    T* made = new T();
    T* expected = nullptr;
    if (slot.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        return *made;
    delete made;
    return *expected;
}

template<class T> inline T& MadeOnFirstUse(std::atomic<T*>& slot)
{
    if (T* running = slot.load(std::memory_order_acquire)) [[likely]]
        return *running;
    return MakeOnFirstUse(slot);
}
