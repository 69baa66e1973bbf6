/*
 * Lets standard containers draw on one memory label, fixed at compile time, and reports failure by
 * throwing as they expect.
 */
#pragma once
// Standard-library allocator that takes its memory from a memory label.
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <cstddef>
#include <new>

template <class T, MemoryLabel Label>
struct StlAllocator
{
    using value_type = T;
    // Spelled out because the standard's default rebind cannot handle a non-type parameter such as
    // Label.
    template <class U>
    struct rebind
    {
        using other = StlAllocator<U, Label>;
    };

    StlAllocator() noexcept = default;
    template <class U>
    StlAllocator(const StlAllocator<U, Label>&) noexcept {}

    T* allocate(size_t count)
    {
        // Otherwise the product could wrap and yield a block too small for count.
        if (count > size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        void* p = MallocInternal(count * sizeof(T), alignof(T) > 16 ? int(alignof(T)) : 16, Label, 0, "StlAllocator", 0);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { FreeInternal(p, Label); }

    template <class U>
    bool operator==(const StlAllocator<U, Label>&) const noexcept { return true; }
};
