#pragma once
// The kit's own allocations, through the memory callbacks the host installs
// for the types it names (plain malloc for the others), and a standard
// allocator over them so buffers can be vectors.
#include "Platform/AudioKit/AudioKitTypes.h"

#include <cstddef>
#include <new>
#include <utility>

namespace AudioKit
{
// Installs the callbacks for the memory types in typeMask; null callbacks
// restore plain malloc. A pool is not supported (kErrInvalidParam).
int InitializeMemory(void* pool, int poolLength, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                     MemoryFreeCallback free, unsigned typeMask);

void* KitAlloc(std::size_t size, MemoryType type, const char* source);
void KitFree(void* pointer, MemoryType type, const char* source);

template<class T, MemoryType Type> struct KitAllocator
{
    using value_type = T;
    KitAllocator() = default;
    template<class U> KitAllocator(const KitAllocator<U, Type>&) {}
    template<class U> struct rebind
    {
        using other = KitAllocator<U, Type>;
    };
    T* allocate(std::size_t count)
    {
        void* p = KitAlloc(count * sizeof(T), Type, "KitAllocator");
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { KitFree(p, Type, "KitAllocator"); }
    // Growing a buffer leaves new elements uninitialized: decoders fill them.
    template<class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template<class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template<class U> bool operator==(const KitAllocator<U, Type>&) const { return true; }
};
} // namespace AudioKit
