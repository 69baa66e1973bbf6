/*
 * Sends each allocation and free to the host's callbacks when their mask names the memory type,
 * and to malloc and free otherwise. The choice is made anew at every call, so a block must be
 * freed under the type, and the callbacks, it was allocated with.
 */
#include "Platform/AudioKit/KitMemory.h"

#include "Platform/AudioKit/KitProcess.h"

#include <cstdlib>

namespace AudioKit
{
namespace
{
const MemoryCallbacks* CallbacksFor(MemoryType type)
{
    const MemoryCallbacks* callbacks = gKitProcess.callbacks.load(std::memory_order_acquire);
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
        gKitProcess.callbacks.store(nullptr, std::memory_order_release);
        return kOK;
    }
    // Fills the slot that was not published last; the release store then makes it visible complete
    // to a reader that acquires the pointer.
    MemoryCallbacks& slot = gKitProcess.callbackSlots[gKitProcess.nextCallbackSlot];
    gKitProcess.nextCallbackSlot ^= 1;
    slot = MemoryCallbacks{alloc, realloc, free, typeMask};
    gKitProcess.callbacks.store(&slot, std::memory_order_release);
    return kOK;
}

void* KitAlloc(std::size_t size, MemoryType type, const char* source)
{
    // The callback takes an unsigned size, which a larger value would not fit.
    if (size > 0xFFFFFFFFu)
        return nullptr;
    if (const MemoryCallbacks* callbacks = CallbacksFor(type))
        return callbacks->alloc(unsigned(size), unsigned(type), source);
    // malloc(0) may answer null, which KitAllocator would take for failure.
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
