#include "Runtime/Renderers/Sprites/SpriteRenderer.h"

#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/InstanceIDRemovals.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/SpriteQuadIndices.h"
#include "Runtime/Renderers/Sprites/RendererAnimationBinding.h"
#include "Runtime/Renderers/Sprites/SpriteGeometry.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace
{
PPtr<Ruvov::Material> gDefaultSpriteMaterial;
constexpr int kTriangleListMode = 0;

// What a batch gathers into: the drawn sprites and their entries, handed
// over a run at a time. Kept with their capacity from batch to batch (main
// thread only) between the class start-up and cleanup.
// What a call's batches were made of: the same items over renderers and
// sprites none of which has changed give the same batches.
struct SpriteBatchInputs
{
    const BatchItem* items = nullptr;
    int count = 0;
    uint8_t colorSpace = 0;
    uint64_t removals = 0;
    uint64_t geometryEpoch = 0;
    uint64_t recordEpoch = 0;
    bool operator==(const SpriteBatchInputs&) const = default;
};

// One batch: items [itemFirst, itemEnd), drawn entries [drawnFirst, drawnEnd).
struct SpriteBatchRun
{
    int itemFirst, itemEnd, drawnFirst, drawnEnd;
    uint32_t indexTotal, vertexTotal;
};

struct SpriteBatchScratch
{
    DynamicArray<Sprite*> sprites;
    DynamicArray<SpriteBatchEntry> entries;
    // One fence a run, which its sprites read as their pending fence: a
    // repeated frame writes one fence a run, not one a sprite. Each linked
    // sprite is named once in `linked` (a destroyed one clears its slot);
    // they take their last fence as their own before the fences are reused.
    DynamicArray<SharedFence> fences;
    DynamicArray<Sprite*> linked;
    SharedFence latest; // the last fence a batch here inserted
    // The last call's batches, drawn again while their inputs hold; kept
    // only when every item had a sprite (one without may find its sprite
    // loaded later, which moves none of the inputs).
    DynamicArray<SpriteBatchRun> runs;
    DynamicArray<const BaseRenderer*> renderers;
    SpriteBatchInputs inputs;
    bool reusable = false;

    ~SpriteBatchScratch() { UnlinkSprites(); }
    void UnlinkSprites()
    {
        for (Sprite* sprite : linked)
            if (sprite != nullptr)
                sprite->UnlinkPendingFence();
        linked.resize(0);
    }
    void Link(Sprite* sprite, size_t run)
    {
        Sprite** holder = sprite->GetSharedFenceHolder();
        if (holder == nullptr)
        {
            holder = linked.data() + linked.size();
            linked.push_back(sprite); // capacity reserved for every item
        }
        // A sprite in several runs reads the last one's fence.
        sprite->LinkPendingFence(&fences[run], holder);
    }
};
ManagerSlot<SpriteBatchScratch> gBatchScratch;

} // namespace

SpriteRenderer::SpriteRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererSprite, label, mode)
{
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

void SpriteRenderer::RegisterClass() { RegisterObjectClass<SpriteRenderer>("SpriteRenderer", false); }

void SpriteRenderer::InitializeClass()
{
    GetGlobalCallbacks().afterGraphicsInitialized.Register(&SpriteRenderer::LoadDefaultMaterial);
    InitializeRendererAnimationBindings();
    gBatchScratch.Create();
}

void SpriteRenderer::CleanupClass()
{
    gBatchScratch.Destroy();
    CleanupRendererAnimationBindings();
    GetGlobalCallbacks().afterGraphicsInitialized.Unregister(&SpriteRenderer::LoadDefaultMaterial);
    gDefaultSpriteMaterial = PPtr<Ruvov::Material>();
}

PPtr<Ruvov::Material> SpriteRenderer::GetDefaultSpriteMaterial() { return gDefaultSpriteMaterial; }

void SpriteRenderer::LoadDefaultMaterial()
{
    BuiltinResourceManager* builtins = GetBuiltinResourceManagerIfExists();
    Object* material = builtins != nullptr ? builtins->GetResource(Ruvov::Material::kClassID, "Sprites-Default.mat")
                                           : nullptr;
    gDefaultSpriteMaterial = dynamic_cast<Ruvov::Material*>(material);
}

void SpriteRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    BoundsChanged();
    UpdateSpriteProperties();
}

void SpriteRenderer::ResetToDefaultSetup()
{
    SetMaterialCount(1);
    SetMaterial(gDefaultSpriteMaterial, 0);
}

void SpriteRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SpriteRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SpriteRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SpriteRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite)
{
    if (sprite == m_Sprite)
        return;
    m_Sprite = sprite;
    BatchInputsChanged();
    BoundsChanged();
    UpdateSpriteProperties();
}

Sprite* SpriteRenderer::GetSpriteObject() const
{
    BatchRecord& record = m_Batch;
    const uint64_t removals = GetInstanceIDRemovalCount();
    if (record.Resolves(m_Sprite, removals))
        return record.sprite;
    // Counted before resolving: a removal during the resolution fails the next check.
    record.sprite = m_Sprite;
    record.instanceID = m_Sprite.GetInstanceID();
    record.atRemoval = removals;
    record.colorSpace = kNotBuilt;
    return record.sprite;
}

[[gnu::always_inline]] inline const SpriteRenderer::BatchRecord& SpriteRenderer::CurrentBatchRecord(uint8_t colorSpace)
{
    const BatchRecord& record = m_Batch;
    if (!record.Resolves(m_Sprite, GetInstanceIDRemovalCount()) || record.colorSpace != colorSpace ||
        record.sprite->GetGeometryVersion() != record.geometryVersion)
        RebuildBatchRecord(colorSpace);
    return record;
}

void SpriteRenderer::RebuildBatchRecord(uint8_t colorSpace)
{
    Sprite* sprite = GetSpriteObject();
    BatchRecord& record = m_Batch;
    record.colorSpace = colorSpace;
    record.color = std::bit_cast<uint32_t>(ConvertSpriteColor(m_Color, colorSpace == 2));
    if (sprite == nullptr)
    {
        record.vertices = nullptr;
        record.indices = nullptr;
        record.vertexCount = record.indexCount = 0;
        record.rectCorners = false;
        return;
    }
    record.geometryVersion = sprite->GetGeometryVersion();
    const SpriteRenderData& data = std::as_const(*sprite).GetRenderData();
    record.vertices = data.vertices.data();
    record.vertexCount = uint32_t(data.vertices.size());
    record.indexCount = uint32_t(data.indices.size());
    const bool quad = record.vertexCount == 4 && record.indexCount == 6 &&
                      std::equal(data.indices.begin(), data.indices.end(), kSpriteQuadIndices);
    record.indices = quad ? kSpriteQuadIndices : data.indices.data();
    record.rectCorners = quad && HasRectCorners(record.vertices);
}

void SpriteRenderer::UpdateSpriteProperties()
{
    Sprite* sprite = m_Sprite;
    if (sprite == nullptr)
        return;
    MaterialPropertyBlock& block = GetOrCreatePropertyBlock();
    Texture2D* texture = std::as_const(*sprite).GetRenderData().texture;
    // A texture that is gone reads as the built-in transparent black (the
    // sprite shows nothing), never as whatever the material defaults to.
    block.ReplacePropertyTexture(EnginePropertyNames::kMainTex, 2,
                                 texture != nullptr ? texture->GetUnscaledTextureID() : GetBuiltinBlackTextureID());
    const Vector4f texelSize = texture != nullptr ? Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                                             float(texture->GetDataWidth()),
                                                             float(texture->GetDataHeight()))
                                                  : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    block.ReplacePropertyVector(EnginePropertyNames::kMainTexTexelSize, texelSize);
    ComputeCustomPropertiesHash();
}

void SpriteRenderer::UpdateLocalAABB()
{
    Sprite* sprite = m_Sprite;
    m_TransformInfo.localAABB = sprite != nullptr ? sprite->GetBounds() : AABB{};
}

void SpriteRenderer::UpdateTransformInfo()
{
    Transform* transform = GetTransformForRendering();
    if (transform == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        // Sprites always draw with the full matrix: treated as non-uniform.
        info.transformType = (transform->CalculateTransformMatrix(info.worldMatrix) & ~3u) | 2u;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformAABBSlow(info.localAABB, info.worldMatrix, info.worldAABB);
}

void SpriteRenderer::Render(int, const ChannelAssigns& channels)
{
    Sprite* sprite = GetSpriteObject();
    if (sprite == nullptr)
        return;
    const SpriteRenderData& data = std::as_const(*sprite).GetRenderData();
    const uint32_t indexCount = uint32_t(data.indices.size());
    const uint32_t vertexCount = uint32_t(data.vertices.size());
    if (indexCount == 0)
        return;
    const uint32_t mask = GetSpriteChannelMask(channels);
    GfxDevice& device = *GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.AcquireChunk(mask, vertexCount, indexCount, kTriangleListMode, &vertices, &indices))
        return;
    WriteSpriteGeometry(vertices, static_cast<uint16_t*>(indices), mask, Matrix4x4f(), data.vertices.data(),
                        vertexCount, data.indices.data(), indexCount, ConvertSpriteColor(m_Color), 0);
    vbo.CommitChunk(vertexCount, indexCount);
    SetCustomPropertiesOnDevice(device);
    vbo.DrawCommittedChunk(channels);
}

namespace
{
bool SameRenderers(const BatchItem* items, int count, const DynamicArray<const BaseRenderer*>& renderers)
{
    // Four items a step, their differences gathered without a branch each.
    const BaseRenderer* const* kept = renderers.data();
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const auto differs = [&](int k) {
            return reinterpret_cast<uintptr_t>(items[k].renderer) ^ reinterpret_cast<uintptr_t>(kept[k]);
        };
        if ((differs(i) | differs(i + 1) | differs(i + 2) | differs(i + 3)) != 0)
            return false;
    }
    for (; i < count; ++i)
        if (items[i].renderer != kept[i])
            return false;
    return true;
}
} // namespace

void SpriteRenderer::RenderMultiple(const BatchItem* items, int count, const ChannelAssigns& channels)
{
    SpriteBatchScratch& scratch = gBatchScratch.Get();
    const SpriteBatchInputs inputs{items,
                                   count,
                                   uint8_t(IsActiveColorSpaceLinear() ? 2 : 1),
                                   GetInstanceIDRemovalCount(),
                                   Sprite::GetGeometryEpoch(),
                                   GetBatchInputsEpoch()};
    const bool unchanged = scratch.reusable && scratch.inputs == inputs && SameRenderers(items, count, scratch.renderers);
    if (!unchanged && !CollectSpriteBatches(items, count, inputs.colorSpace))
        return;
    scratch.inputs = inputs;
    for (const SpriteBatchRun& run : scratch.runs)
        DrawSpriteBatch({items + run.itemFirst, run.itemEnd - run.itemFirst, scratch.sprites.data() + run.drawnFirst,
                         scratch.entries.data() + run.drawnFirst, run.drawnEnd - run.drawnFirst, run.indexTotal,
                         run.vertexTotal, &scratch.fences[size_t(&run - scratch.runs.data())], &scratch.latest},
                        channels);
}

bool SpriteRenderer::CollectSpriteBatches(const BatchItem* items, int count, uint8_t colorSpace)
{
    // The drawn sprites' entries, written in one pass over the items and
    // cut into batches.
    SpriteBatchScratch& scratch = gBatchScratch.Get();
    DynamicArray<Sprite*>& sprites = scratch.sprites;
    DynamicArray<SpriteBatchEntry>& entries = scratch.entries;
    DynamicArray<SpriteBatchRun>& runs = scratch.runs;
    scratch.reusable = false;
    runs.resize(0);
    scratch.UnlinkSprites();
    if (!sprites.resize(size_t(count), nullptr) || !entries.resize(size_t(count), SpriteBatchEntry{}) ||
        !scratch.renderers.resize(size_t(count), nullptr) || !scratch.fences.resize(size_t(count)) ||
        !scratch.linked.reserve(size_t(count)))
        return false;
    std::fill_n(scratch.fences.data(), count, SharedFence{});
    // Each item reads its renderer's record and its sprite's geometry
    // version (the line the batch writes the fence into), both fetched a few
    // items ahead: renderers and sprites lie apart in memory.
    constexpr int kAhead = 8;
    const auto renderer = [items](int i) -> SpriteRenderer& {
        return static_cast<SpriteRenderer&>(*items[i].renderer);
    };
    // A run starts at its first item with a sprite; items without one
    // contribute nothing, sprites without indices only their item.
    int runFirst = -1;
    int runDrawnStart = 0;
    int drawn = 0;
    uint32_t runIndices = 0;
    uint32_t runVertices = 0;
    bool everyItemHasASprite = true;
    bool stored = true;
    const auto cut = [&](int itemEnd) {
        stored &= runs.push_back(SpriteBatchRun{runFirst, itemEnd, runDrawnStart, drawn, runIndices, runVertices});
        runFirst = -1;
        runDrawnStart = drawn;
        runIndices = runVertices = 0;
    };
    for (int i = 0; i < count; ++i)
    {
        if (i + 2 * kAhead < count)
            __builtin_prefetch(&renderer(i + 2 * kAhead).m_Sprite);
        if (i + kAhead < count)
            if (const Sprite* ahead = renderer(i + kAhead).m_Batch.sprite)
                __builtin_prefetch(ahead->GetBatchFieldsAddress());
        scratch.renderers[size_t(i)] = items[i].renderer;
        const BatchRecord& record = renderer(i).CurrentBatchRecord(colorSpace);
        if (record.sprite == nullptr)
        {
            everyItemHasASprite = false;
            continue;
        }
        if (runIndices + record.indexCount > kMaxBatchIndices)
        {
            if (runIndices != 0)
                cut(i);
            // Too large for any batch: alone, without the empty ones before it.
            if (record.indexCount > kMaxBatchIndices)
                runFirst = i;
        }
        if (runFirst < 0)
            runFirst = i;
        if (record.indexCount == 0)
            continue;
        sprites[size_t(drawn)] = record.sprite;
        scratch.Link(record.sprite, runs.size());
        entries[size_t(drawn)] = SpriteBatchEntry{&items[i].worldMatrix, record.vertices, record.indices,
                                                  record.vertexCount, record.indexCount, record.color,
                                                  record.rectCorners};
        ++drawn;
        runIndices += record.indexCount;
        runVertices += record.vertexCount;
        if (runIndices > kMaxBatchIndices)
            cut(i + 1);
    }
    if (runIndices != 0)
        cut(count);
    if (!stored)
        return false;
    scratch.reusable = everyItemHasASprite;
    return true;
}

void SpriteRenderer::DrawSpriteBatch(const SpriteRun& run, const ChannelAssigns& channels)
{
    GfxDevice& device = *GetGfxDevice();
    const uint32_t mask = GetSpriteChannelMask(channels);
    const GfxFence fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, mask, run.vertexTotal, run.indexTotal, kTriangleListMode))
    {
        // A device without batching: each sprite on its own, at its matrix.
        // Its sprites may also be in a run drawn before: they keep waiting on
        // the newest fence a batch inserted, which is at least as late.
        if (run.latest->set)
            *run.fence = *run.latest;
        for (int i = 0; i < run.itemCount; ++i)
        {
            const BatchItem& item = run.first[i];
            if (static_cast<SpriteRenderer*>(item.renderer)->GetSpriteObject() != nullptr)
            {
                device.SetWorldMatrix(item.worldMatrix);
                item.renderer->Render(item.subsetIndex, channels);
            }
        }
        return;
    }
    run.first->renderer->SetCustomPropertiesOnDevice(device);
    *run.fence = *run.latest = SharedFence{fence, true};
    device.DynamicBatchSprites(run.entries, run.drawnCount);
    device.SetRuvovScale(1.0f);
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}
