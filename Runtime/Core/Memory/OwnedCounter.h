#pragma once
// A figure written by one thread at a time and read by any: relaxed loads
// and stores, no locked instruction on the writer's path. Readers see every
// change the writer made before they synchronised with it.
#include <atomic>
#include <cstdint>

class OwnedCounter
{
public:
    int64_t Get() const { return m_Value.load(std::memory_order_relaxed); }
    void Set(int64_t value) { m_Value.store(value, std::memory_order_relaxed); }
    // Answers the new value.
    int64_t Add(int64_t delta)
    {
        int64_t value = Get() + delta;
        Set(value);
        return value;
    }
    void RaiseTo(int64_t value)
    {
        if (value > Get())
            Set(value);
    }

private:
    std::atomic<int64_t> m_Value{0};
};
