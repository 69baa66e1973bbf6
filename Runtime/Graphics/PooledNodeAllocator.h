#pragma once
// An allocator for node containers (std::set, lists): single nodes come from
// one process-wide fixed-block pool per node size, created on first use and
// kept for the process (containers may outlive engine cleanup); larger
// requests use the general allocator.
#include "Runtime/Core/Memory/MemoryPool.h"

#include <cstddef>
#include <new>

template<class T> class PooledNodeAllocator
{
public:
    using value_type = T;
    static constexpr int kBubbleBytes = 32768;

    PooledNodeAllocator() = default;
    template<class U> PooledNodeAllocator(const PooledNodeAllocator<U>&) {}

    T* allocate(size_t count)
    {
        if (count == 1)
            return static_cast<T*>(Pool().Allocate());
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void deallocate(T* p, size_t count)
    {
        if (count == 1)
            Pool().Deallocate(p);
        else
            ::operator delete(p);
    }

    template<class U> bool operator==(const PooledNodeAllocator<U>&) const { return true; }

    static MemoryPool& Pool()
    {
        static MemoryPool* pool = new MemoryPool(false, "mempoolalloc", int(sizeof(T)), kBubbleBytes);
        return *pool;
    }
};
