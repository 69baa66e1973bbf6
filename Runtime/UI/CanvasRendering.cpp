// Preparing canvases and drawing them: overlays straight through the device,
// camera and world canvases as intermediate renderers, one per sub-mesh.
#include <algorithm>

#include "Runtime/Camera/IntermediateRendererQueue.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/SameBits.h"

namespace UI
{
using Ruvov::Material;

namespace
{
// Each material is one draw, slots reserved for nested canvases included, so a canvas that holds
// nothing but nested slots still reports draws and goes through WalkDraws.
int DrawCount(const BatchMeshMap& meshes)
{
    int count = 0;
    for (const auto& [index, entry] : meshes)
        count += int(entry.materials.size());
    return count;
}

void DrawSubMeshRaw(Mesh& mesh, int subMesh, const ChannelAssigns& channels)
{
    // Callers count materials rather than sub-meshes, so an entry with more materials than its
    // mesh has sub-meshes reaches this with an index past the end; such a draw is skipped.
    if (subMesh >= mesh.GetSubMeshCount())
        return;
    VBO* vbo = mesh.GetSharedVBO(channels.GetSourceMap());
    if (vbo == nullptr)
        return;
    const SubMesh& range = mesh.GetSubMesh(subMesh);
    vbo->DrawSubMesh(channels, range.firstByte, range.indexCount, range.topology, range.firstVertex, range.vertexCount);
}

// Walks the draws in mesh order; a nested-canvas draw hands over to the next
// child canvas while one is left.
template <class DrawChild, class Draw>
void WalkDraws(const BatchMeshMap& meshes, const std::vector<Canvas*>& children, DrawChild drawChild, Draw draw)
{
    // The child index runs on across all entries, so the nth nested slot takes the nth child. With
    // flags 0, 1, 0, 1 and a single child, the order is draw 0, the child, draw 2, draw 3: the
    // last slot finds no child left and is drawn as an ordinary sub-mesh.
    size_t nextChild = 0;
    for (const auto& [index, entry] : meshes)
        for (int i = 0; i < int(entry.materials.size()); ++i)
        {
            // The flag list may be shorter than the material list; a draw without a flag counts as
            // not nested.
            const bool nested = i < int(entry.nestedCanvasFlags.size()) && entry.nestedCanvasFlags[i] != 0;
            if (nested && nextChild < children.size())
                drawChild(*children[nextChild++]);
            else
                draw(entry, i);
        }
}
} // namespace

bool Canvas::PrepareForRendering()
{
    // The order matters: renderers copy their recorded changes into the batch elements during the
    // sync, so the rebuild below has to come after it or it would build from old elements.
    UpdateDrawOrder();
    if (CanvasManager* manager = GetCanvasManager())
        manager->SyncDirtyRenderers(this);
    if (m_Batch.batchDirty)
    {
        // The group alpha walk is made only for a rebuild, which alone uses it.
        const float alpha = ComputeCanvasAlpha(*this);
        // With a group alpha of zero the element count passed is 0, so a fully faded canvas is
        // built from no elements, while its child canvases are still visited by the callers.
        BuildBatches(m_Batch.elements.begin(), alpha > 0 ? int(m_Batch.elements.size()) : 0, alpha, m_BatchMeshes);
        m_Batch.batchDirty = false;
        // A parent's cached bounds include those of its children, so new meshes here make the
        // ancestors' boxes stale as well.
        MarkBoundsDirtyUpward();
    }
    // False means only that this canvas has no draws of its own; callers also look at
    // m_ChildCanvases before giving up.
    return DrawCount(m_BatchMeshes) > 0;
}

const Matrix4x4f& Canvas::GetOverlayMatrix()
{
    ScreenManager* screen = GetScreenManagerPtr();
    const float width = screen ? float(screen->GetWidth()) : 0;
    const float height = screen ? float(screen->GetHeight()) : 0;
    Transform* transform = GetTransform();
    // Read before the matrix: a change while it is worked out moves it on.
    const uint32_t placementEpoch = GetTransformPlacementEpoch();
    const OverlayInputs* last = m_OverlayInputs ? &*m_OverlayInputs : nullptr;
    // The cheap test: with the same transform, placement epoch and screen size, the cached matrix
    // is returned without asking for the transform's matrix. If only the epoch moved, the bitwise
    // comparison further down can still keep the cached product.
    if (last && last->transform == transform && last->placementEpoch == placementEpoch &&
        SameBits(last->width, width) && SameBits(last->height, height))
        return m_OverlayMatrix;
    OverlayInputs inputs;
    inputs.width = width;
    inputs.height = height;
    inputs.transform = transform;
    inputs.placementEpoch = placementEpoch;
    inputs.hasTransform = transform != nullptr;
    if (transform != nullptr)
        inputs.localToWorld = transform->GetLocalToWorldMatrix();
    else
        inputs.localToWorld.SetIdentity();
    // Made again only when an input changed, bit for bit.
    const bool same = last && last->hasTransform == inputs.hasTransform && SameBits(last->width, inputs.width) &&
                      SameBits(last->height, inputs.height) && SameBits(last->localToWorld, inputs.localToWorld);
    if (!same)
    {
        m_OverlayMatrix.SetOrtho(0, inputs.width, 0, inputs.height, -1000, 1000);
        // The transform is multiplied on the right, so a vertex goes from canvas space to world
        // space first and is then projected, with 0 to width and 0 to height filling the screen.
        if (transform != nullptr)
            m_OverlayMatrix *= inputs.localToWorld;
    }
    // Stored even when the matrix was kept, so that the new epoch lets the next call return early.
    // It must follow the comparison, because `last` points into this same storage.
    m_OverlayInputs = inputs;
    return m_OverlayMatrix;
}

void Canvas::SetupOverlayMatrices()
{
    GfxDevice& device = *GetGfxDevice();
    // A matrix starts as the identity; one kept for the process is not
    // written out again on every call.
    static constexpr Matrix4x4f identity;
    // The projection already contains the canvas's local-to-world matrix, so world and view have
    // to be the identity or the placement would be applied twice. The device is used unchecked
    // here; RenderOverlay returns earlier when there is none.
    device.SetProjectionMatrix(GetOverlayMatrix());
    device.SetWorldMatrix(identity);
    device.SetViewMatrix(identity);
}

void Canvas::DrawBatchMeshSubset(const BatchMeshEntry& entry, int subMesh)
{
    Material* material = entry.GetMaterial(subMesh);
    if (material == nullptr || entry.mesh == nullptr)
        return;
    GfxDevice& device = *GetGfxDevice();
    const MaterialPropertyBlock* block = subMesh < int(entry.propertyBlocks.size()) ? entry.propertyBlocks[subMesh] : nullptr;
    const int passCount = entry.GetPassCount(subMesh, *material);
    for (int pass = 0; pass < passCount; ++pass)
    {
        // SetPass yields the vertex channels the pass reads, which choose the buffer drawn from. A
        // null result skips this pass alone, and later passes are still tried.
        const ChannelAssigns* channels = material->SetPass(pass);
        if (channels == nullptr)
            continue;
        if (block != nullptr && !block->IsEmpty())
            device.SetMaterialProperties(block->GetProperties().begin(), block->GetProperties().size(),
                                         block->GetValues().begin(), block->GetValues().size());
        DrawSubMeshRaw(*entry.mesh, subMesh, *channels);
    }
}

void Canvas::RenderOverlay()
{
    const bool has = PrepareForRendering();
    if (!has && m_ChildCanvases.empty())
        return;
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    device->SetSRGBWrite(GetActiveColorSpace() == 1);
    if (!has)
    {
        // Iterates over a copy, so a change to the child list while a child prepares or draws
        // cannot invalidate the loop. With no draws there are no nested slots to follow, and the
        // children go in list order.
        for (Canvas* child : std::vector<Canvas*>(m_ChildCanvases))
            child->RenderOverlay();
    }
    else
    {
        // Drawing changes no matrix, so they are set once for this canvas's
        // draws and again only after a nested canvas has set its own.
        bool matricesSet = false;
        WalkDraws(
            m_BatchMeshes, std::vector<Canvas*>(m_ChildCanvases),
            [&matricesSet](Canvas& child) {
                // The child may have loaded its own projection, so the next draw of this canvas
                // must load the matrices again.
                child.RenderOverlay();
                matricesSet = false;
            },
            [this, &matricesSet](const BatchMeshEntry& entry, int i) {
                if (!matricesSet)
                    SetupOverlayMatrices();
                matricesSet = true;
                DrawBatchMeshSubset(entry, i);
            });
    }
    device->SetSRGBWrite(false);
}

void Canvas::AddToCamera(Camera* camera, uint16_t& counter)
{
    const bool has = PrepareForRendering();
    if (!has && m_ChildCanvases.empty())
        return;
    if (!has)
    {
        for (Canvas* child : std::vector<Canvas*>(m_ChildCanvases))
            child->AddToCamera(camera, counter);
        return;
    }
    Transform* transform = GetTransform();
    Matrix4x4f localToWorld;
    localToWorld.SetIdentity();
    if (transform != nullptr)
        localToWorld = transform->GetLocalToWorldMatrix();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const int layer = gameObject ? int(gameObject->GetLayer()) : 0;
    // The counter is shared by reference through the whole recursion, so numbers follow the walk
    // across canvases. Starting from 0, a draw, a child with two draws and another draw get 1, 2,
    // 3 and 4.
    WalkDraws(
        m_BatchMeshes, std::vector<Canvas*>(m_ChildCanvases), [&](Canvas& child) { child.AddToCamera(camera, counter); },
        [&](const BatchMeshEntry& entry, int i) { AddBatchToCamera(entry, localToWorld, i, layer, camera, ++counter); });
}

void Canvas::AddBatchToCamera(const BatchMeshEntry& entry, const Matrix4x4f& localToWorld, int subMesh, int layer,
                              Camera* camera, uint16_t counter)
{
    // The box covers the hierarchy under the root canvas, not just this mesh or this canvas.
    const MinMaxAABB bounds = GetRootCanvas().GetHierarchyBounds();
    const AABB localBounds = ToAABB(bounds);
    MeshIntermediateRendererWithDistanceSortingOrder* renderer =
        QueueSortedMeshRenderer(localToWorld, entry.mesh, counter, localBounds, PPtr<Material>(entry.materials[subMesh]),
                                layer, false, false, subMesh, camera);
    if (subMesh < int(entry.propertyBlocks.size()) && entry.propertyBlocks[subMesh] != nullptr)
        renderer->SetCustomProperties(*entry.propertyBlocks[subMesh]);
    // Layer and order come from whichever canvas GetSortingCanvas returns; this canvas's own
    // values count only when that is itself.
    Canvas& sorting = GetSortingCanvas();
    renderer->SetSortingLayerAndOrder(sorting.m_CachedSortingLayerValue, sorting.m_SortingOrder);
}

// Recomputes only while m_BoundsDirty is set. A clear flag stops the recursion, so a change in a
// child goes unnoticed here unless the ancestors were marked too, as PrepareForRendering does
// after a rebuild.
MinMaxAABB Canvas::GetHierarchyBounds()
{
    if (m_BoundsDirty)
    {
        m_Bounds = MinMaxAABB();
        for (const auto& [index, entry] : m_BatchMeshes)
        {
            const AABB box = GetBatchMeshBounds(entry);
            m_Bounds.Encapsulate(box.m_Center - box.m_Extent);
            m_Bounds.Encapsulate(box.m_Center + box.m_Extent);
        }
        for (Canvas* child : m_ChildCanvases)
        {
            // An empty child box has its minimum above its maximum; encapsulating those inverted
            // corners would stretch this box over space nothing occupies, so it is left out.
            const MinMaxAABB childBounds = child->GetHierarchyBounds();
            if (childBounds.m_Min.x > childBounds.m_Max.x)
                continue; // empty
            m_Bounds.Encapsulate(childBounds.m_Min);
            m_Bounds.Encapsulate(childBounds.m_Max);
        }
        m_BoundsDirty = false;
    }
    return m_Bounds;
}
} // namespace UI
