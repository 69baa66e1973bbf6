#pragma once
// A labelled allocator in the older allocator form the sparse hash tables
// expect (nested pointer and size types, max_size).
#include "Runtime/Core/Memory/StlAllocator.h"

#include <cstddef>
#include <limits>

template <class T, MemoryLabel Label>
struct SparseHashAllocator : StlAllocator<T, Label>
{
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    template <class U>
    struct rebind
    {
        using other = SparseHashAllocator<U, Label>;
    };

    SparseHashAllocator() noexcept = default;
    template <class U>
    SparseHashAllocator(const SparseHashAllocator<U, Label>&) noexcept {}

    size_type max_size() const noexcept { return std::numeric_limits<size_type>::max() / sizeof(T); }
};
