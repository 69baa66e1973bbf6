#pragma once
// Draws one terrain patch with one material for one frame. Queued on a
// camera by TerrainPatchTree::RenderPatches; the patch's buffer is filled
// lazily when the camera draws it. The tree detaches its renderers when it
// is destroyed or rebuilt, so a detached renderer draws nothing.
#include "Runtime/Renderers/IntermediateRenderer.h"

#include <cstddef>

class Camera;
class TerrainPatchTree;

class QuadTreeNodeRenderer : public MeshIntermediateRenderer
{
public:
    ~QuadTreeNodeRenderer() override;
    // From the "QuadTreeNodeRenderer" pool, and back to it.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // A renderer without mesh, subset 0.
    static QuadTreeNodeRenderer* Create(const Matrix4x4f& matrix, const AABB& localBounds,
                                        PPtr<Ruvov::Material> material, int layer, bool castShadows,
                                        bool receiveShadows);
    void SetPatch(TerrainPatchTree* tree, int patchIndex);
    TerrainPatchTree* GetTree() const { return m_Tree; }
    int GetPatchIndex() const { return m_PatchIndex; }

    void Render(int subsetIndex, const ChannelAssigns& channels) override;

private:
    friend class TerrainPatchTree;
    TerrainPatchTree* m_Tree = nullptr;
    int m_PatchIndex = -1;
    int m_QueueSlot = -1; // place in the tree's list of queued renderers
};
