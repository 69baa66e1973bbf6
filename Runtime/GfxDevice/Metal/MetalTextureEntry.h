#pragma once
// What the Metal device keeps per engine texture ID: the texture and the
// sampling settings last given for it. Entries come from a pool of 255-entry
// blocks; the texture-ID map holds each entry's address as the ID's handle.
#include "Runtime/Shaders/TextureID.h"

#include <cstdint>

class MTLTexture;

// The eight bytes after the texture are the sampler key, compared bytewise.
struct MetalSamplerKey
{
    uint32_t reserved = 0;
    uint8_t filter = 0;     // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap = 0;       // 0 repeat, 1 clamp
    uint8_t anisotropy = 0; // 0 or 1: none
    uint8_t flags = 0;      // bit 0: the texture has mip levels; bit 1: depth compared (shadow maps)
};
static_assert(sizeof(MetalSamplerKey) == 8);

struct MetalTextureEntry
{
    MTLTexture* texture = nullptr; // retained
    MetalSamplerKey sampler;
};

class MetalTextureEntryPool
{
public:
    static constexpr int kBlockEntries = 255;

    MetalTextureEntryPool() = default;
    ~MetalTextureEntryPool();
    MetalTextureEntryPool(const MetalTextureEntryPool&) = delete;
    MetalTextureEntryPool& operator=(const MetalTextureEntryPool&) = delete;

    // A zero-filled entry.
    MetalTextureEntry* Allocate();
    // The entry goes back to the free list of its block; its texture is the
    // caller's to release first.
    void Release(MetalTextureEntry* entry);
    int BlockCount() const;

private:
    struct Block;
    Block* NewBlock();
    Block* FindBlockWithFreeEntry() const;
    Block* FindBlockHolding(const MetalTextureEntry* entry);

    Block* m_First = nullptr;
    Block* m_Current = nullptr; // allocation hint
    Block* m_Released = nullptr; // release hint
};

// The process's pool, made and destroyed by the runtime start-up table (and
// by tests through the same two calls).
void CreateMetalTextureEntryPool();
void DestroyMetalTextureEntryPool();
MetalTextureEntryPool& GetMetalTextureEntryPool();

constexpr uint8_t kMetalSamplerHasMips = 0x01;
constexpr uint8_t kMetalSamplerCompareDepth = 0x02;

// The entry of an ID in the texture-ID map; null without one.
MetalTextureEntry* FindMetalTextureEntry(TextureID texture);
// Nil when the ID has no entry.
MTLTexture* GetMetalTextureForTextureID(TextureID texture);
// An existing entry takes the texture (the old one released); otherwise a
// new entry holding it is stored under the ID.
void SetMetalTextureForTextureID(TextureID texture, MTLTexture* metalTexture);
// A pool entry holding the texture, not placed in the map.
MetalTextureEntry* CreateMetalTextureEntry(MTLTexture* metalTexture);
// Releases the entry's texture, returns the entry and erases the ID.
void ReleaseMetalTextureEntry(TextureID texture);
// The same, after dropping the texture's graphics-memory record.
void ReleaseMetalTextureForTextureID(TextureID texture);
// Filter, wrap and anisotropy, and the mip flag; nothing without an entry.
void SetMetalSamplerParams(TextureID texture, int filter, int wrap, int anisotropy, bool hasMips);
// Binds the shared 4x4 placeholder texture to the ID, sampled bilinear and
// clamped.
void SetPlaceholderMetalTexture(TextureID texture);
// Releases the placeholder at shutdown.
void ReleaseMetalPlaceholderTexture();
