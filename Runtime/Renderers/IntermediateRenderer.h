#pragma once
// A draw request that is not a component: one material and a world matrix
// fixed at set-up, queued for one frame on a camera's or the scene's
// intermediate list, which owns and destroys it. Culling and the render
// loops treat it like any renderer.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

class Mesh;

class IntermediateRenderer : public BaseRenderer
{
public:
    IntermediateRenderer() : BaseRenderer(kRendererIntermediate) {}
    ~IntermediateRenderer() override;
    IntermediateRenderer(const IntermediateRenderer&) = delete;
    IntermediateRenderer& operator=(const IntermediateRenderer&) = delete;
    // From the intermediate renderer pool, and back to it.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // A layer outside 0..31 is stored as 0. The world bounds are the local
    // bounds through the matrix; the renderer counts as visible.
    void Setup(const Matrix4x4f& worldMatrix, const AABB& localBounds, PPtr<Ruvov::Material> material, int layer,
               bool castShadows, bool receiveShadows);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Ruvov::Material> GetMaterial(int) const override { return m_Material; }
    std::uint32_t GetLayerMask() const { return m_Layer < 32 ? 1u << m_Layer : 0u; }
    // A layer outside 0..31 is stored as 0.
    void SetLayer(int layer) { m_Layer = std::uint32_t(layer) < 32u ? layer : 0; }

    // Keeps a copy of the block as this renderer's properties and hashes it;
    // the copy lives in a pooled block, so steady frames allocate nothing.
    void SetCustomProperties(const MaterialPropertyBlock& block);
    // The same with the block's hash (HashCustomProperties of this very
    // block) worked out by a caller that gives one block to many renderers.
    void SetCustomProperties(const MaterialPropertyBlock& block, std::uint32_t hash);
    // Points this renderer's properties at a block shared with other
    // renderers, with its hash; the renderer holds a reference to it. The
    // sharer must leave a block unchanged while others hold it.
    void ShareCustomProperties(const std::shared_ptr<MaterialPropertyBlock>& block, std::uint32_t hash);
    void SetSortingLayerAndOrder(std::int16_t layerValue, std::int16_t order)
    {
        m_SortingKey = MakeSortingKey(order, layerValue);
    }

private:
    PPtr<Ruvov::Material> m_Material;
    MaterialPropertyBlock* m_Properties = nullptr; // from the pool, given back at destruction
    std::shared_ptr<MaterialPropertyBlock> m_SharedProperties;
    int m_Layer = 0;
};

// Draws one sub-mesh of a mesh. The mesh is held by its instance ID, so a
// mesh destroyed while queued draws nothing instead of being read freed.
class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    // A sub-mesh index outside the mesh's range becomes 0; with a null mesh
    // it is kept as given and nothing is drawn.
    void SetupMesh(const Matrix4x4f& worldMatrix, Mesh* mesh, const AABB& localBounds,
                   PPtr<Ruvov::Material> material, int layer, bool castShadows, bool receiveShadows,
                   int subMeshIndex);

    // The argument is ignored: the stored sub-mesh is drawn.
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    Mesh* GetMesh() const;

private:
    int m_MeshID = 0;
    int m_SubMeshIndex = 0;
};

// Ties of equal distance are broken by the value given at creation.
class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
public:
    explicit MeshIntermediateRendererWithDistanceSortingOrder(int sortingValue) : m_SortingValue(sortingValue) {}
    int GetDistanceSortingOrder() const override { return m_SortingValue; }

private:
    int m_SortingValue;
};
