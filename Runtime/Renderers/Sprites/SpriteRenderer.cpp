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
#include "Runtime/Shaders/CachedPropertyName.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"

#include <bit>
#include <cstring>

namespace
{
PPtr<Ruvov::Material> gDefaultSpriteMaterial;
const CachedPropertyName gMainTex("_MainTex");
const CachedPropertyName gMainTexTexelSize("_MainTex_TexelSize");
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
    // What each item draws, gathered once for the whole run; the list keeps
    // its capacity between frames (main thread only).
    static DynamicArray<SpriteDraw> draws;
    if (!draws.resize(size_t(count), SpriteDraw{}))
        return;
    GatherSpriteDraws(items, count, draws.data());

    int runStart = 0;
    int runCount = 0;
    uint32_t runIndices = 0;
    uint32_t runVertices = 0;
    for (int i = 0; i < count;)
    {
        const SpriteDraw& draw = draws[size_t(i)];
        if (draw.sprite == nullptr)
        {
            // Contributes nothing; a run that spans it still starts at its first item.
            if (runCount == 0)
                runStart = i + 1;
            else
                ++runCount;
            ++i;
            continue;
        }
        if (runIndices + draw.indexCount > kMaxBatchIndices)
        {
            if (runIndices != 0)
            {
                // Examine this item again in a new run.
                DrawSpriteBatch(items + runStart, draws.data() + runStart, runCount, runIndices, runVertices,
                                channels);
                runStart = i;
                runCount = 0;
                runIndices = runVertices = 0;
                continue;
            }
            // Too large for any batch: alone.
            DrawSpriteBatch(items + i, draws.data() + i, 1, draw.indexCount, draw.vertexCount, channels);
            runStart = i + 1;
            runCount = 0;
            runVertices = 0;
            ++i;
            continue;
        }
        runIndices += draw.indexCount;
        runVertices += draw.vertexCount;
        ++runCount;
        ++i;
    }
    if (runIndices != 0)
        DrawSpriteBatch(items + runStart, draws.data() + runStart, runCount, runIndices, runVertices, channels);
}

void SpriteRenderer::GatherSpriteDraws(const BatchItem* items, int count, SpriteDraw* draws)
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
            __builtin_prefetch(&ahead.m_Sprite);
            __builtin_prefetch(&ahead.m_Color);
        }
        if (j < count)
        {
            Sprite* sprite = renderer(j).GetSpriteObject();
            draws[j].sprite = sprite;
            if (sprite != nullptr)
            {
                __builtin_prefetch(&sprite->GetRenderData());
                draws[j].color = color.Packed(renderer(j).GetColor());
            }
        }
        if (j >= kAhead)
        {
            SpriteDraw& draw = draws[j - kAhead];
            if (draw.sprite == nullptr)
                continue;
            const SpriteRenderData& data = draw.sprite->GetRenderData();
            draw.vertices = data.vertices.data();
            draw.indices = data.indices.data();
            draw.vertexCount = uint32_t(data.vertices.size());
            draw.indexCount = uint32_t(data.indices.size());
        }
    }
}

void SpriteRenderer::DrawSpriteBatch(const BatchItem* first, const SpriteDraw* draws, int itemCount,
                                     uint32_t indexTotal, uint32_t vertexTotal, const ChannelAssigns& channels)
{
    GfxDevice& device = *GetGfxDevice();
    const uint32_t mask = GetSpriteChannelMask(channels);
    const GfxFence fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, mask, vertexTotal, indexTotal, kTriangleListMode))
    {
        // A device without batching: each sprite on its own, at its matrix.
        for (int i = 0; i < itemCount; ++i)
            if (draws[i].sprite != nullptr)
            {
                device.SetWorldMatrix(first[i].worldMatrix);
                first[i].renderer->Render(first[i].subsetIndex, channels);
            }
        return;
    }
    first->renderer->SetCustomPropertiesOnDevice(device);
    constexpr int kAhead = 4;
    for (int i = 0; i < itemCount; ++i)
    {
        if (i + kAhead < itemCount)
        {
            __builtin_prefetch(draws[i + kAhead].vertices);
            __builtin_prefetch(draws[i + kAhead].indices);
        }
        const SpriteDraw& draw = draws[i];
        if (draw.sprite == nullptr || draw.indexCount == 0)
            continue;
        draw.sprite->SetPendingFence(fence);
        device.DynamicBatchSprite(&first[i].worldMatrix, draw.vertices, draw.vertexCount, draw.indices,
                                  draw.indexCount, draw.color);
    }
    device.SetRuvovScale(1.0f);
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}
