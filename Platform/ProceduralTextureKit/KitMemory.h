#pragma once
// The kit's allocations: through the context's malloc and free callbacks
// when it has them (plain aligned heap blocks otherwise, as for the linker,
// which has no context), and a standard allocator over them so records can
// live in vectors. Allocation failure (real or injected) answers null; the
// allocator throws std::bad_alloc, which every kit entry turns into
// kErrNoMemory.
#include "Platform/ProceduralTextureKit/KitTypes.h"

#include <cstddef>
#include <new>
#include <vector>

namespace ProceduralTextureKit
{
void* KitMalloc(Context* context, std::size_t bytes, std::size_t alignment);
void KitFree(Context* context, void* pointer);

template<class T> struct KitAllocator
{
    using value_type = T;
    Context* context = nullptr;

    KitAllocator() = default;
    explicit KitAllocator(Context* owner) : context(owner) {}
    template<class U> KitAllocator(const KitAllocator<U>& other) : context(other.context) {}
    T* allocate(std::size_t count)
    {
        void* p = KitMalloc(context, count * sizeof(T), alignof(T) < 16 ? 16 : alignof(T));
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { KitFree(context, p); }
    template<class U> bool operator==(const KitAllocator<U>& other) const { return context == other.context; }
};

template<class T> using KitVector = std::vector<T, KitAllocator<T>>;
} // namespace ProceduralTextureKit
