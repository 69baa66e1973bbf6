/*
 * Keeps two free lists, one of raw renderer storage and one of property blocks, both used last in,
 * first out. The class's operator new and delete go through the first list, so the memory of a
 * destroyed renderer serves the next one made. Cleanup empties both lists but leaves them usable.
 */
#include "Runtime/Renderers/IntermediateRendererPool.h"

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <algorithm>
#include <new>
#include <vector>

namespace
{
// One slot size for all kept storage, so a kept block fits whichever of these classes asks next.
constexpr std::size_t kSlotSize =
    std::max(sizeof(MeshIntermediateRenderer), sizeof(MeshIntermediateRendererWithDistanceSortingOrder));

// Made on first use and never destroyed, so that a renderer destroyed by a
// static object's destructor still finds it.
std::vector<void*>& KeptBlocks()
{
    static auto* blocks = new std::vector<void*>();
    return *blocks;
}

std::vector<MaterialPropertyBlock*>& KeptPropertyBlocks()
{
    static auto* blocks = new std::vector<MaterialPropertyBlock*>();
    return *blocks;
}

RegisterRuntimeInitializeAndCleanup sRegisterPool(nullptr, &CleanupIntermediateRendererPool, kRuntimeOrderIntermediateRenderers);
} // namespace

void* AllocateIntermediateRendererStorage(std::size_t size)
{
    std::vector<void*>& kept = KeptBlocks();
    if (size > kSlotSize)
        return ::operator new(size);
    // Allocated at the full slot size even for a smaller request, because the block may later be
    // handed to the larger class.
    if (kept.empty())
        return ::operator new(kSlotSize);
    void* block = kept.back();
    kept.pop_back();
    return block;
}

void ReleaseIntermediateRendererStorage(void* block, std::size_t size)
{
    if (block == nullptr)
        return;
    // The virtual destructor makes this the size of the real type, so the test agrees with the one
    // made at allocation and oversized storage never enters the list.
    if (size > kSlotSize)
        return ::operator delete(block);
    try
    {
        KeptBlocks().push_back(block);
    }
    catch (const std::bad_alloc&)
    {
        ::operator delete(block); // not kept, but never lost
    }
}

MaterialPropertyBlock* AcquireIntermediatePropertyBlock()
{
    std::vector<MaterialPropertyBlock*>& kept = KeptPropertyBlocks();
    if (kept.empty())
        return new MaterialPropertyBlock();
    MaterialPropertyBlock* block = kept.back();
    kept.pop_back();
    return block;
}

void ReleaseIntermediatePropertyBlock(MaterialPropertyBlock* block)
{
    if (block == nullptr)
        return;
    // Cleared on the way in, so that AcquireIntermediatePropertyBlock can hand it out as empty.
    block->Clear();
    try
    {
        KeptPropertyBlocks().push_back(block);
    }
    catch (const std::bad_alloc&)
    {
        delete block;
    }
}

void CleanupIntermediateRendererPool()
{
    std::vector<void*>& kept = KeptBlocks();
    for (void* block : kept)
        ::operator delete(block);
    kept.clear();
    kept.shrink_to_fit();
    std::vector<MaterialPropertyBlock*>& blocks = KeptPropertyBlocks();
    for (MaterialPropertyBlock* block : blocks)
        delete block;
    blocks.clear();
    blocks.shrink_to_fit();
}

int GetKeptIntermediateRendererCount() { return int(KeptBlocks().size()); }
int GetKeptIntermediatePropertyBlockCount() { return int(KeptPropertyBlocks().size()); }

void* IntermediateRenderer::operator new(std::size_t size) { return AllocateIntermediateRendererStorage(size); }

void IntermediateRenderer::operator delete(void* block, std::size_t size)
{
    ReleaseIntermediateRendererStorage(block, size);
}
