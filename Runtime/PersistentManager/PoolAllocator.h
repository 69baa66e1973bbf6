#pragma once
// Standard-library allocator over a MemoryPool: single nodes that fit the
// pool's block come from it, anything else from the pool's label. The pool
// is not thread-safe; its owner guards every container that uses it.
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/MemoryPool.h"

#include <cstddef>
#include <new>

template<class T> class PoolAllocator
{
public:
    using value_type = T;

    explicit PoolAllocator(MemoryPool& pool) noexcept : m_Pool(&pool) {}
    template<class U> PoolAllocator(const PoolAllocator<U>& other) noexcept : m_Pool(other.GetPool()) {}

    T* allocate(std::size_t count)
    {
        void* p = UsesPool(count) ? m_Pool->Allocate(sizeof(T))
                                  : MallocInternal(count * sizeof(T), kDefaultMemoryAlignment, kMemPoolAlloc, 0, __FILE__, __LINE__);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t count) noexcept
    {
        if (UsesPool(count))
            m_Pool->Deallocate(p);
        else
            FreeInternal(p, kMemPoolAlloc);
    }

    MemoryPool* GetPool() const noexcept { return m_Pool; }
    template<class U> bool operator==(const PoolAllocator<U>& other) const noexcept { return m_Pool == other.GetPool(); }

private:
    bool UsesPool(std::size_t count) const
    {
        return count == 1 && sizeof(T) <= std::size_t(m_Pool->GetBlockSize()) && alignof(T) <= alignof(void*);
    }

    MemoryPool* m_Pool;
};
