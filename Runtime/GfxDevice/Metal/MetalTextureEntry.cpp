/*
 * Ties an engine texture ID to a pooled entry that owns one reference to its Metal texture and
 * carries its sampler bytes. Setting a texture looks the ID up in TextureIDMap, then either swaps
 * the texture in the entry found or takes a new entry from the pool and stores its address as the
 * handle. Free entries are chained by index inside their own block, so taking one allocates
 * nothing unless all blocks are full.
 */
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"

#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/TextureIDMap.h"

#include <cstring>

// 255 entries let every index and count fit a byte and leave the index 255 over to end the free
// chain. Blocks stay put until the pool goes, since the map holds entry addresses.
struct MetalTextureEntryPool::Block
{
    MetalTextureEntry entries[kBlockEntries];
    Block* next = nullptr;
    uint8_t firstFree = 0;
    uint8_t freeCount = 0;
};

namespace
{
MetalTextureEntryPool* gMetalTextureEntryPool = nullptr;

// A free entry's first byte holds the index of the next free entry.
void SetNextFreeEntryIndex(MetalTextureEntry& entry, uint8_t index)
{
    // Clearing first drops the old texture pointer and sampler; the index then overlays the
    // pointer's first byte, so `texture` in a free entry is not a pointer to use.
    entry = MetalTextureEntry();
    std::memcpy(static_cast<void*>(&entry), &index, 1);
}
uint8_t NextFreeEntryIndex(const MetalTextureEntry& entry)
{
    uint8_t index;
    std::memcpy(&index, static_cast<const void*>(&entry), 1);
    return index;
}

// Releases the textures of the block's entries in use: the free ones are
// those on the block's free chain.
void ReleaseTexturesInUse(MetalTextureEntry (&entries)[MetalTextureEntryPool::kBlockEntries], uint8_t firstFree,
                          uint8_t freeCount)
{
    // Free entries carry chain bytes where the texture pointer was, so they are marked first and
    // only the others are released.
    bool free[MetalTextureEntryPool::kBlockEntries] = {};
    for (uint8_t i = 0, at = firstFree; i < freeCount && at < MetalTextureEntryPool::kBlockEntries; ++i)
    {
        free[at] = true;
        at = NextFreeEntryIndex(entries[at]);
    }
    for (int i = 0; i < MetalTextureEntryPool::kBlockEntries; ++i)
        if (!free[i])
            MetalRelease(entries[i].texture);
}
} // namespace

// Entries still in use when the pool goes (surfaces the shell lets go after
// the runtime's cleanup) give their textures back here.
MetalTextureEntryPool::~MetalTextureEntryPool()
{
    for (Block* block = m_First; block;)
    {
        ReleaseTexturesInUse(block->entries, block->firstFree, block->freeCount);
        Block* next = block->next;
        DeleteWithLabel(block, kMemGfxDevice);
        block = next;
    }
}

MetalTextureEntryPool::Block* MetalTextureEntryPool::NewBlock()
{
    auto* block = new (kMemGfxDevice, true, alignof(Block), __FILE__, __LINE__) Block();
    if (!block)
        return nullptr;
    // Entry 0 points to 1 and so on to entry 254, which gets 255, the end mark.
    for (int i = 0; i < kBlockEntries; ++i)
        SetNextFreeEntryIndex(block->entries[i], uint8_t(i + 1));
    block->freeCount = kBlockEntries;
    Block** tail = &m_First;
    while (*tail)
        tail = &(*tail)->next;
    *tail = block;
    return block;
}

MetalTextureEntryPool::Block* MetalTextureEntryPool::FindBlockWithFreeEntry() const
{
    if (m_Current && m_Current->freeCount)
        return m_Current;
    for (Block* block = m_First; block; block = block->next)
        if (block->freeCount)
            return block;
    return nullptr;
}

MetalTextureEntry* MetalTextureEntryPool::Allocate()
{
    Block* block = FindBlockWithFreeEntry();
    if (!block)
    {
        block = NewBlock();
        if (!block)
            return nullptr;
        m_Current = block;
    }
    MetalTextureEntry* entry = &block->entries[block->firstFree];
    // The next index lives in the entry itself, so it is read before the entry is zeroed. Taking
    // the last free entry leaves firstFree at 255 with freeCount 0, and that count keeps the block
    // from being picked again.
    block->firstFree = NextFreeEntryIndex(*entry);
    --block->freeCount;
    *entry = MetalTextureEntry();
    return entry;
}

MetalTextureEntryPool::Block* MetalTextureEntryPool::FindBlockHolding(const MetalTextureEntry* entry)
{
    auto holds = [entry](const Block* block) {
        return block && entry >= block->entries && entry < block->entries + kBlockEntries;
    };
    // Starts with the block of the last release; blocks are deleted only with the pool, so the
    // hint cannot go stale.
    if (holds(m_Released))
        return m_Released;
    for (Block* block = m_First; block; block = block->next)
        if (holds(block))
            return m_Released = block;
    return nullptr;
}

void MetalTextureEntryPool::Release(MetalTextureEntry* entry)
{
    Block* block = FindBlockHolding(entry);
    RUVOV_ASSERT(block != nullptr);
    if (!block)
        return;
    // The returned entry becomes the chain's head: with firstFree 3, releasing entry 7 stores 3 in
    // it and makes firstFree 7, so the block hands out 7 next.
    SetNextFreeEntryIndex(*entry, block->firstFree);
    block->firstFree = uint8_t(entry - block->entries);
    ++block->freeCount;
}

int MetalTextureEntryPool::BlockCount() const
{
    int count = 0;
    for (const Block* block = m_First; block; block = block->next)
        ++count;
    return count;
}

void CreateMetalTextureEntryPool()
{
    if (!gMetalTextureEntryPool)
        gMetalTextureEntryPool = new (kMemGfxDevice, true, alignof(MetalTextureEntryPool), __FILE__, __LINE__)
            MetalTextureEntryPool();
}

void DestroyMetalTextureEntryPool()
{
    DeleteWithLabel(gMetalTextureEntryPool, kMemGfxDevice);
    gMetalTextureEntryPool = nullptr;
}

MetalTextureEntryPool& GetMetalTextureEntryPool()
{
    RUVOV_ASSERT(gMetalTextureEntryPool != nullptr);
    return *gMetalTextureEntryPool;
}

MetalTextureEntry* FindMetalTextureEntry(TextureID texture)
{
    return reinterpret_cast<MetalTextureEntry*>(TextureIDMap::Query(texture));
}

MTLTexture* GetMetalTextureForTextureID(TextureID texture)
{
    const MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    return entry ? entry->texture : nullptr;
}

MetalTextureEntry* CreateMetalTextureEntry(MTLTexture* metalTexture)
{
    MetalTextureEntry* entry = GetMetalTextureEntryPool().Allocate();
    if (entry)
        entry->texture = MetalRetain(metalTexture);
    return entry;
}

void SetMetalTextureForTextureID(TextureID texture, MTLTexture* metalTexture)
{
    if (MetalTextureEntry* entry = FindMetalTextureEntry(texture))
    {
        // The map keeps the same handle and the entry its sampler settings.
        MetalAssign(entry->texture, metalTexture);
        return;
    }
    MetalTextureEntry* entry = CreateMetalTextureEntry(metalTexture);
    if (entry && !TextureIDMap::Set(texture, reinterpret_cast<TextureHandle>(entry)))
    {
        // The map took no handle, so the new entry is undone; the texture goes first because
        // Release overwrites the pointer.
        MetalRelease(entry->texture);
        GetMetalTextureEntryPool().Release(entry);
    }
}

void ReleaseMetalTextureEntry(TextureID texture)
{
    if (MetalTextureEntry* entry = FindMetalTextureEntry(texture))
    {
        MetalRelease(entry->texture);
        GetMetalTextureEntryPool().Release(entry);
    }
    // Needed after the pool release, as the handle in the map now points at a free entry; it also
    // runs for an ID with no entry.
    TextureIDMap::Remove(texture);
}

void ReleaseMetalTextureForTextureID(TextureID texture)
{
    if (!FindMetalTextureEntry(texture))
        return;
    UnregisterExternalGfxAllocation(static_cast<uint32_t>(texture));
    ReleaseMetalTextureEntry(texture);
}

void SetMetalSamplerParams(TextureID texture, int filter, int wrap, int anisotropy, bool hasMips)
{
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (!entry)
        return;
    entry->sampler.filter = uint8_t(filter);
    entry->sampler.wrap = uint8_t(wrap);
    entry->sampler.anisotropy = uint8_t(anisotropy);
    // Only bit 0 changes, so the depth-compare bit stays: flags 3 without mips become 2.
    entry->sampler.flags = uint8_t((entry->sampler.flags & ~1u) | (hasMips ? 1u : 0u));
}

void SetPlaceholderMetalTexture(TextureID texture)
{
    MetalFrameState& state = GetMetalFrameState();
    // Made on the first request and shared by every ID given it; without a device the ID is left
    // as it was.
    if (!state.placeholderTexture)
    {
        if (!state.device)
            return;
        MTLTextureDescriptor* descriptor =
            MTLTextureDescriptor::texture2DDescriptor(MTLPixelFormatBGRA8Unorm, 4, 4, false);
        state.placeholderTexture = state.device->newTextureWithDescriptor(descriptor);
    }
    SetMetalTextureForTextureID(texture, state.placeholderTexture);
    SetMetalSamplerParams(texture, 1, 1, 1, false);
}

void ReleaseMetalPlaceholderTexture()
{
    MetalFrameState& state = GetMetalFrameState();
    // Drops only the frame state's reference: entries still showing the placeholder hold their
    // own.
    MetalRelease(state.placeholderTexture);
    state.placeholderTexture = nullptr;
}

static RegisterRuntimeInitializeAndCleanup gMetalTextureEntryPoolRegistration(&CreateMetalTextureEntryPool,
                                                                              &DestroyMetalTextureEntryPool);
