/*
 * Fills a queued draw once, so that culling and drawing later read stored values. Setup computes
 * matrix, scale and bounds up front and clears both dirty flags, which keeps GetTransformInfo from
 * asking for an update. Properties are either copied into a pooled block or referenced from a
 * shared one, and m_CustomProperties points at whichever was set last.
 */
#include "Runtime/Renderers/IntermediateRenderer.h"

#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Renderers/CustomPropertiesHash.h"
#include "Runtime/Renderers/IntermediateRendererPool.h"

void IntermediateRenderer::Setup(const Matrix4x4f& worldMatrix, const AABB& localBounds,
                                 PPtr<Ruvov::Material> material, int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    m_Layer = std::uint32_t(layer) < 32u ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;

    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = worldMatrix;
    float scale = 1.0f;
    info.transformType = std::uint32_t(ComputeTransformType(worldMatrix, scale, 1e-5f));
    info.invScale = 1.0f / scale;
    info.localAABB = localBounds;
    TransformAABB(localBounds, worldMatrix, info.worldAABB);

    RendererBecameVisible();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

// Only the pooled block is given back here; a shared one is released by its shared_ptr.
IntermediateRenderer::~IntermediateRenderer() { ReleaseIntermediatePropertyBlock(m_Properties); }

void IntermediateRenderer::SetCustomProperties(const MaterialPropertyBlock& block)
{
    SetCustomProperties(block, HashCustomProperties(block));
}

void IntermediateRenderer::SetCustomProperties(const MaterialPropertyBlock& block, std::uint32_t hash)
{
    RUVOV_ASSERT(hash == HashCustomProperties(block));
    // A renderer takes at most one block from the pool and overwrites it on later calls.
    if (m_Properties == nullptr)
        m_Properties = AcquireIntermediatePropertyBlock();
    *m_Properties = block;
    m_CustomProperties = m_Properties;
    m_CustomPropertiesHash = hash;
    // Released after the copy, because the block passed in may be the shared one itself.
    m_SharedProperties.reset();
}

void IntermediateRenderer::ShareCustomProperties(const std::shared_ptr<MaterialPropertyBlock>& block,
                                                 std::uint32_t hash)
{
    RUVOV_ASSERT(block != nullptr && hash == HashCustomProperties(*block));
    // A pooled block taken earlier stays in m_Properties, out of use, until a later
    // SetCustomProperties or the destructor.
    m_SharedProperties = block;
    m_CustomProperties = block.get();
    m_CustomPropertiesHash = hash;
}

void MeshIntermediateRenderer::SetupMesh(const Matrix4x4f& worldMatrix, Mesh* mesh, const AABB& localBounds,
                                         PPtr<Ruvov::Material> material, int layer, bool castShadows,
                                         bool receiveShadows, int subMeshIndex)
{
    // ID 0 stands for no mesh; GetMesh turns it back into null and Render then returns early.
    m_MeshID = mesh != nullptr ? mesh->GetInstanceID() : 0;
    if (mesh != nullptr && (subMeshIndex < 0 || subMeshIndex >= mesh->GetSubMeshCount()))
        subMeshIndex = 0;
    m_SubMeshIndex = subMeshIndex;
    Setup(worldMatrix, localBounds, material, layer, castShadows, receiveShadows);
}

Mesh* MeshIntermediateRenderer::GetMesh() const { return m_MeshID != 0 ? PPtr<Mesh>(m_MeshID) : nullptr; }

void MeshIntermediateRenderer::Render(int, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    // The properties must reach the device before the draw call that uses them.
    if (GfxDevice* device = GetGfxDevice())
        SetCustomPropertiesOnDevice(*device);
    DrawUtil::DrawMeshRaw(channels, *mesh, m_SubMeshIndex);
}
