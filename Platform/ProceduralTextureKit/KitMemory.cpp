/*
 * Routes the kit's allocations through the context's hooks where set and the C library otherwise,
 * so a block must be freed with the context it came from.
 */
#include "Platform/ProceduralTextureKit/KitMemory.h"

#include "Platform/ProceduralTextureKit/Context.h"
#include "Platform/ProceduralTextureKit/FailureInjection.h"

#include <cstdlib>

namespace ProceduralTextureKit
{
void* KitMalloc(Context* context, std::size_t bytes, std::size_t alignment)
{
    if (ShouldFailAllocation())
        return nullptr;
    if (context != nullptr && context->malloc != nullptr)
        return context->malloc(bytes, alignment);
    // Rounded up to whole alignments, as aligned_alloc expects: 20 bytes at 16 become 32, and 0
    // bytes ask for 16.
    const std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void KitFree(Context* context, void* pointer)
{
    if (pointer == nullptr)
        return;
    if (context != nullptr && context->free != nullptr)
        context->free(pointer);
    else
        std::free(pointer);
}
} // namespace ProceduralTextureKit
