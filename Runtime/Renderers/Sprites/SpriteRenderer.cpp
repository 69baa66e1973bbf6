#include "Runtime/Renderers/Sprites/SpriteRenderer.h"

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
#include "Runtime/Renderers/Sprites/RendererAnimationBinding.h"
#include "Runtime/Renderers/Sprites/SpriteGeometry.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/CachedPropertyName.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace
{
PPtr<Ruvov::Material> gDefaultSpriteMaterial;
const CachedPropertyName gMainTex("_MainTex");
const CachedPropertyName gMainTexTexelSize("_MainTex_TexelSize");
constexpr int kTriangleListMode = 0;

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
}

void SpriteRenderer::CleanupClass()
{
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
    BoundsChanged();
    UpdateSpriteProperties();
}

Sprite* SpriteRenderer::GetSpriteObject() const
{
    BatchRecord& record = m_Batch;
    const uint64_t removals = GetInstanceIDRemovalCount();
    if (record.sprite != nullptr && record.instanceID == m_Sprite.GetInstanceID() && record.atRemoval == removals)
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
    if (record.sprite == nullptr || record.instanceID != m_Sprite.GetInstanceID() ||
        record.atRemoval != GetInstanceIDRemovalCount() || record.colorSpace != colorSpace ||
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
    block.ReplacePropertyTexture(gMainTex, 2,
                                 texture != nullptr ? texture->GetUnscaledTextureID() : GetBuiltinBlackTextureID());
    const Vector4f texelSize = texture != nullptr ? Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                                             float(texture->GetDataWidth()),
                                                             float(texture->GetDataHeight()))
                                                  : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    block.ReplacePropertyVector(gMainTexTexelSize, texelSize);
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

void SpriteRenderer::RenderMultiple(const BatchItem* items, int count, const ChannelAssigns& channels)
{
    // What each item draws, gathered once for the whole run; the lists keep
    // their capacity between frames (main thread only).
    static DynamicArray<Sprite*> sprites;
    static DynamicArray<SpriteBatchEntry> entries;
    if (!sprites.resize(size_t(count), nullptr) || !entries.resize(size_t(count), SpriteBatchEntry{}))
        return;
    GatherSpriteDraws(items, count, sprites.data(), entries.data());

    const auto draw = [&](int first, int itemCount, uint32_t indexTotal, uint32_t vertexTotal) {
        DrawSpriteBatch(items + first, sprites.data() + first, entries.data() + first, itemCount, indexTotal,
                        vertexTotal, channels);
    };
    int runStart = 0;
    int runCount = 0;
    uint32_t runIndices = 0;
    uint32_t runVertices = 0;
    for (int i = 0; i < count;)
    {
        const SpriteBatchEntry& entry = entries[size_t(i)];
        if (sprites[size_t(i)] == nullptr)
        {
            // Contributes nothing; a run that spans it still starts at its first item.
            if (runCount == 0)
                runStart = i + 1;
            else
                ++runCount;
            ++i;
            continue;
        }
        if (runIndices + entry.indexCount > kMaxBatchIndices)
        {
            if (runIndices != 0)
            {
                // Examine this item again in a new run.
                draw(runStart, runCount, runIndices, runVertices);
                runStart = i;
                runCount = 0;
                runIndices = runVertices = 0;
                continue;
            }
            // Too large for any batch: alone.
            draw(i, 1, entry.indexCount, entry.vertexCount);
            runStart = i + 1;
            runCount = 0;
            runVertices = 0;
            ++i;
            continue;
        }
        runIndices += entry.indexCount;
        runVertices += entry.vertexCount;
        ++runCount;
        ++i;
    }
    if (runIndices != 0)
        draw(runStart, runCount, runIndices, runVertices);
}

void SpriteRenderer::GatherSpriteDraws(const BatchItem* items, int count, Sprite** sprites,
                                       SpriteBatchEntry* entries)
{
    // Each item reads its renderer's record and its sprite's geometry
    // version (the line the batch writes the fence into), both fetched a few
    // items ahead: renderers and sprites lie apart in memory.
    constexpr int kAhead = 8;
    const auto renderer = [items](int i) -> SpriteRenderer& {
        return static_cast<SpriteRenderer&>(*items[i].renderer);
    };
    const uint8_t colorSpace = IsActiveColorSpaceLinear() ? 2 : 1;
    for (int i = 0; i < count; ++i)
    {
        if (i + 2 * kAhead < count)
            __builtin_prefetch(&renderer(i + 2 * kAhead).m_Sprite);
        if (i + kAhead < count)
            if (const Sprite* ahead = renderer(i + kAhead).m_Batch.sprite)
                __builtin_prefetch(ahead->GetBatchFieldsAddress());
        const BatchRecord& record = renderer(i).CurrentBatchRecord(colorSpace);
        sprites[i] = record.sprite;
        entries[i] = SpriteBatchEntry{&items[i].worldMatrix, record.vertices, record.indices, record.vertexCount,
                                      record.indexCount, record.color};
    }
}

void SpriteRenderer::DrawSpriteBatch(const BatchItem* first, Sprite* const* sprites, SpriteBatchEntry* entries,
                                     int itemCount, uint32_t indexTotal, uint32_t vertexTotal,
                                     const ChannelAssigns& channels)
{
    GfxDevice& device = *GetGfxDevice();
    const uint32_t mask = GetSpriteChannelMask(channels);
    const GfxFence fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, mask, vertexTotal, indexTotal, kTriangleListMode))
    {
        // A device without batching: each sprite on its own, at its matrix.
        for (int i = 0; i < itemCount; ++i)
            if (sprites[i] != nullptr)
            {
                device.SetWorldMatrix(first[i].worldMatrix);
                first[i].renderer->Render(first[i].subsetIndex, channels);
            }
        return;
    }
    first->renderer->SetCustomPropertiesOnDevice(device);
    // The drawn sprites' entries moved together at the front of the run (in
    // place: an entry only ever moves towards the start), handed over in one call.
    int drawn = 0;
    for (int i = 0; i < itemCount; ++i)
    {
        if (sprites[i] == nullptr || entries[i].indexCount == 0)
            continue;
        sprites[i]->SetPendingFence(fence);
        if (drawn != i)
            entries[drawn] = entries[i];
        ++drawn;
    }
    device.DynamicBatchSprites(entries, drawn);
    device.SetRuvovScale(1.0f);
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}
