#include "Runtime/Renderers/Sprites/SpriteRenderer.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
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
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"

#include <bit>
#include <cstring>

namespace
{
PPtr<Ruvov::Material> gDefaultSpriteMaterial;
constexpr int kTriangleListMode = 0;

// The packed colour of the last renderer colour asked for: the sprites of a
// batch mostly share one, and the conversion depends on its bits alone.
class LastSpriteColor
{
public:
    explicit LastSpriteColor(bool linear) : m_Linear(linear) {}

    uint32_t Packed(const ColorRGBAf& color)
    {
        if (!m_Valid || std::memcmp(&color, &m_Color, sizeof(color)) != 0)
        {
            m_Color = color;
            m_Packed = std::bit_cast<uint32_t>(ConvertSpriteColor(color, m_Linear));
            m_Valid = true;
        }
        return m_Packed;
    }

private:
    bool m_Linear;
    bool m_Valid = false;
    ColorRGBAf m_Color{};
    uint32_t m_Packed = 0;
};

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

Sprite* SpriteRenderer::GetSpriteObject() const { return m_ResolvedSprite.Get(m_Sprite); }

void SpriteRenderer::UpdateSpriteProperties()
{
    Sprite* sprite = m_Sprite;
    if (sprite == nullptr)
        return;
    MaterialPropertyBlock& block = GetOrCreatePropertyBlock();
    Texture2D* texture = sprite->GetRenderData().texture;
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
    const SpriteRenderData& data = sprite->GetRenderData();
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
    // Renderers, sprites and their geometry lie apart in memory: one pass in
    // stages, each fetching what the next reads a few items later. Item j's
    // renderer is read kAhead steps after it was fetched, its sprite kAhead
    // steps after that.
    constexpr int kAhead = 8;
    const auto renderer = [items](int i) -> const SpriteRenderer& {
        return static_cast<const SpriteRenderer&>(*items[i].renderer);
    };
    LastSpriteColor color(IsActiveColorSpaceLinear());
    for (int j = 0; j < count + kAhead; ++j)
    {
        if (j + kAhead < count)
        {
            const SpriteRenderer& ahead = renderer(j + kAhead);
            // The resolved sprite, its ID and the colour may straddle two lines.
            __builtin_prefetch(&ahead.m_ResolvedSprite);
            __builtin_prefetch(reinterpret_cast<const char*>(&ahead.m_Color + 1) - 1);
        }
        if (j < count)
        {
            Sprite* sprite = renderer(j).GetSpriteObject();
            sprites[j] = sprite;
            if (sprite != nullptr)
            {
                // Both vectors' records, which may straddle two lines.
                const SpriteRenderData& data = sprite->GetRenderData();
                __builtin_prefetch(&data.vertices);
                __builtin_prefetch(reinterpret_cast<const char*>(&data.indices + 1) - 1);
                entries[j].matrix = &items[j].worldMatrix;
                entries[j].color = color.Packed(renderer(j).GetColor());
            }
        }
        if (j >= kAhead)
        {
            const Sprite* sprite = sprites[j - kAhead];
            if (sprite == nullptr)
                continue;
            const SpriteRenderData& data = sprite->GetRenderData();
            SpriteBatchEntry& entry = entries[j - kAhead];
            entry.vertices = data.vertices.data();
            entry.indices = data.indices.data();
            entry.vertexCount = uint32_t(data.vertices.size());
            entry.indexCount = uint32_t(data.indices.size());
        }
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
