#pragma once
// Container allocator that takes single nodes from a process-wide pool of
// fixed blocks ("mempoolalloc", label PoolAlloc, 32768-byte bubbles), one of
// the static pools: made on first use, freed at engine cleanup and made anew
// by the first use after that, so an engine started again in the same
// process never reaches the freed pool. Only single-node requests are
// served; the pools are used from the main thread.
#include <cstddef>
#include <new>

#include "Runtime/Core/Memory/MemoryPool.h"

namespace DelayedCallPoolDetail
{
constexpr int kBubbleSize = 32768;
template <int BlockSize> MemoryPool* GetPool() { return GetStaticMemoryPool("mempoolalloc", BlockSize, kBubbleSize); }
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
