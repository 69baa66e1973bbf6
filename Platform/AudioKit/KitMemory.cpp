#include "Platform/AudioKit/KitMemory.h"

#include <atomic>
#include <cstdlib>

namespace AudioKit
{
namespace
{
struct MemoryCallbacks
{
    MemoryAllocCallback alloc = nullptr;
    MemoryReallocCallback realloc = nullptr;
    MemoryFreeCallback free = nullptr;
    unsigned typeMask = 0;
};
// Installed once before any system exists; read from every kit thread.
std::atomic<const MemoryCallbacks*> g_Callbacks{nullptr};
MemoryCallbacks g_Slots[2];
int g_NextSlot = 0;

const MemoryCallbacks* CallbacksFor(MemoryType type)
{
    const MemoryCallbacks* callbacks = g_Callbacks.load(std::memory_order_acquire);
    return callbacks != nullptr && (callbacks->typeMask & unsigned(type)) != 0 ? callbacks : nullptr;
}
} // namespace

int InitializeMemory(void* pool, int poolLength, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                     MemoryFreeCallback free, unsigned typeMask)
{
    if (pool != nullptr || poolLength != 0)
        return kErrInvalidParam;
    if (alloc == nullptr || free == nullptr)
    {
        g_Callbacks.store(nullptr, std::memory_order_release);
        return kOK;
    }
    // Two slots: a callback set being replaced may still be read by a thread
    // that loaded it just before.
    MemoryCallbacks& slot = g_Slots[g_NextSlot];
    g_NextSlot ^= 1;
    slot = MemoryCallbacks{alloc, realloc, free, typeMask};
    g_Callbacks.store(&slot, std::memory_order_release);
    return kOK;
}

void* KitAlloc(std::size_t size, MemoryType type, const char* source)
{
    if (size > 0xFFFFFFFFu)
        return nullptr;
    if (const MemoryCallbacks* callbacks = CallbacksFor(type))
        return callbacks->alloc(unsigned(size), unsigned(type), source);
    return std::malloc(size == 0 ? 1 : size);
}

void KitFree(void* pointer, MemoryType type, const char* source)
{
    if (pointer == nullptr)
        return;
    if (const MemoryCallbacks* callbacks = CallbacksFor(type))
        callbacks->free(pointer, unsigned(type), source);
    else
        std::free(pointer);
}
} // namespace AudioKit
