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

// A running total written by one thread and read by any, wrapping at 2^64:
// additions of wrapped-around negative amounts take it back down exactly.
class OwnedTotal
{
public:
    uint64_t Get() const { return m_Value.load(std::memory_order_relaxed); }
    // Answers the new total.
    uint64_t Add(uint64_t delta)
    {
        const uint64_t value = Get() + delta;
        m_Value.store(value, std::memory_order_relaxed);
        return value;
    }

private:
    std::atomic<uint64_t> m_Value{0};
};
