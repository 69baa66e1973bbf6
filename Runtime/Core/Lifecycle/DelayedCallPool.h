#pragma once
// Container allocator that takes single nodes from a process-wide pool of
// fixed blocks ("mempoolalloc", label PoolAlloc, 32768-byte bubbles), made on
// first use and entered in the static pools (which free it at engine
// cleanup). Only single-node requests are served.
#include <cstddef>
#include <new>

#include "Runtime/Core/Memory/MemoryPool.h"

namespace DelayedCallPoolDetail
{
MemoryPool* MakeStaticPool(int blockSize);

template <int BlockSize> MemoryPool* GetPool()
{
    static MemoryPool* pool = MakeStaticPool(BlockSize);
    return pool;
}
} // namespace DelayedCallPoolDetail

template <class T> class DelayedCallPoolAllocator
{
public:
    using value_type = T;

    DelayedCallPoolAllocator() = default;
    template <class U> DelayedCallPoolAllocator(const DelayedCallPoolAllocator<U>&) {}

    T* allocate(std::size_t count)
    {
        MemoryPool* pool = DelayedCallPoolDetail::GetPool<int(sizeof(T))>();
        void* block = (count == 1 && pool != nullptr) ? pool->Allocate() : nullptr;
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) { DelayedCallPoolDetail::GetPool<int(sizeof(T))>()->Deallocate(block); }

    template <class U> bool operator==(const DelayedCallPoolAllocator<U>&) const { return true; }
};
