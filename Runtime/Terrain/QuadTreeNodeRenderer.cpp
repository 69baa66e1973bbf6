/*
 * Draws one terrain patch through the mesh renderer interface, with its objects allocated from a
 * shared pool. Create makes a renderer without a tree, SetPatch ties it to a tree and patch index,
 * and Render asks that tree for the patch's data at draw time. Tree and renderer know each other,
 * so either side's end must be told to the other.
 */
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"

#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Terrain/TerrainPatchTree.h"

namespace
{
constexpr int kQuadTreeNodeBubbleSize = 65536;

MemoryPool* QuadTreeNodePool()
{
    return GetStaticMemoryPool("QuadTreeNodeRenderer", int(sizeof(QuadTreeNodeRenderer)), kQuadTreeNodeBubbleSize);
}
} // namespace

void* QuadTreeNodeRenderer::operator new(std::size_t size)
{
    RUVOV_ASSERT(size <= sizeof(QuadTreeNodeRenderer));
    MemoryPool* pool = QuadTreeNodePool();
    void* block = pool != nullptr ? pool->Allocate() : nullptr;
    // A throwing operator new must not return null, because the constructor would then run on a
    // null block.
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void QuadTreeNodeRenderer::operator delete(void* block, std::size_t)
{
    if (block != nullptr)
        QuadTreeNodePool()->Deallocate(block);
}

QuadTreeNodeRenderer::~QuadTreeNodeRenderer()
{
    // Otherwise the tree's list would keep a pointer to a destroyed renderer.
    if (m_Tree != nullptr)
        m_Tree->ForgetRenderer(*this);
}

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(const Matrix4x4f& matrix, const AABB& localBounds,
                                                   PPtr<Ruvov::Material> material, int layer, bool castShadows,
                                                   bool receiveShadows)
{
    QuadTreeNodeRenderer* renderer = new QuadTreeNodeRenderer();
    renderer->SetupMesh(matrix, nullptr, localBounds, material, layer, castShadows, receiveShadows, 0);
    return renderer;
}

void QuadTreeNodeRenderer::SetPatch(TerrainPatchTree* tree, int patchIndex)
{
    // The old tree is left first and the new index stored before the new tree learns of this
    // renderer. A null tree only detaches.
    if (m_Tree != nullptr)
        m_Tree->ForgetRenderer(*this);
    m_PatchIndex = patchIndex;
    if (tree != nullptr)
        tree->RememberRenderer(*this);
}

void QuadTreeNodeRenderer::Render(int, const ChannelAssigns& channels)
{
    if (m_Tree == nullptr)
        return;
    // This must come before patch is read, since the buffer is filled on demand; a null result
    // skips the draw.
    const TerrainPatch* patch = m_Tree->PreparePatchForDrawing(m_PatchIndex);
    if (patch == nullptr)
        return;
    if (GfxDevice* device = GetGfxDevice())
        SetCustomPropertiesOnDevice(*device);
    if (patch->indexCount == 0)
        return;
    patch->buffer->DrawSubMesh(channels, uint32_t(patch->firstIndexByte), uint32_t(patch->indexCount), patch->primitive,
                               uint32_t(patch->firstVertex), uint32_t(patch->vertexCount));
}
