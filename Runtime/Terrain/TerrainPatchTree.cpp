/*
 * Chooses which heightmap patches one camera sees at which level, and turns that choice into
 * queued renderers with pooled vertex buffers. SelectLOD writes each visited patch's state from
 * the root down, EnforceNeighbourRule adjusts those states, and RenderPatches compares them with
 * previousState to release buffers and mark data stale. The mesh data itself is built later, when
 * PreparePatchForDrawing finds the stale flags set. The calls must come in that order, and linked
 * trees must all have selected before any of them enforces the rule.
 */
#include "Runtime/Terrain/TerrainPatchTree.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TerrainPatchTree::TerrainPatchTree(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_SplatMaterials(std::make_unique<SplatMaterials>(terrainData)), m_Position(position),
      m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex)
{
    BuildPatches();
}

// The order matters: renderers lose their pointer to this tree first, then every patch's buffer
// moves to the free list, which is the only list DeleteFreeBuffers hands to the device.
TerrainPatchTree::~TerrainPatchTree()
{
    DetachRenderers();
    m_SplatMaterials.reset();
    ReleaseAllBuffers();
    DeleteFreeBuffers();
}

// Level 0 is the finest. Level n has 1 << (m_Levels - n) patches a side, so m_Levels = 2 gives 16,
// 4 and 1 patches. The root is the last element, which is why the walks start at m_Patches.back().
// Without heightmap patches the array stays empty, and the walks test for that rather than for
// m_Levels.
void TerrainPatchTree::BuildPatches()
{
    m_Patches.clear();
    const TerrainData* data = m_TerrainData;
    if (data == nullptr || !data->GetHeightmap().HasPatches())
        return;
    const Heightmap& heightmap = data->GetHeightmap();
    m_Scale = heightmap.m_Scale;
    m_Levels = heightmap.m_Levels;
    // The loop below also writes entry m_Levels, so the 13 offsets allow m_Levels up to 12.
    RUVOV_ASSERT(size_t(heightmap.m_Levels) < m_LevelOffsets.size());
    m_Patches.resize(size_t(heightmap.GetPatchCount()));
    for (int level = 0; level <= m_Levels; ++level)
        m_LevelOffsets[size_t(level)] = Heightmap::PatchIndex(m_Levels, 0, 0, level);
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = 1 << (m_Levels - level);
        for (int z = 0; z < count; ++z)
            for (int x = 0; x < count; ++x)
            {
                TerrainPatch& patch = m_Patches[size_t(heightmap.GetPatchIndex(x, z, level))];
                patch.x = x;
                patch.z = z;
                patch.level = level;
                patch.error = heightmap.GetPatchError(x, z, level);
                patch.localBounds = heightmap.GetPatchBounds(x, z, level);
                // The terrain is only translated, never rotated or scaled here, so the extent
                // carries over unchanged.
                patch.worldBounds = AABB{patch.localBounds.m_Center + m_Position, patch.localBounds.m_Extent};
            }
    }
}

// Links are one-way and not owned: the other trees are not told, and a tree that goes away must be
// unlinked by the caller, since FindNeighbour follows these pointers.
void TerrainPatchTree::SetNeighbors(TerrainPatchTree* left, TerrainPatchTree* top, TerrainPatchTree* right,
                                    TerrainPatchTree* bottom)
{
    m_Neighbors[kLeft] = left;
    m_Neighbors[kTop] = top;
    m_Neighbors[kRight] = right;
    m_Neighbors[kBottom] = bottom;
}

TerrainPatch* TerrainPatchTree::GetPatch(int x, int z, int level)
{
    if (m_Patches.empty() || level < 0 || level > m_Levels)
        return nullptr;
    const int count = 1 << (m_Levels - level);
    if (x < 0 || z < 0 || x >= count || z >= count)
        return nullptr;
    return &m_Patches[size_t(m_LevelOffsets[level] + x + z * count)];
}

// Bit 0 of k picks the x half and bit 1 the z half: patch (3, 1) with k = 2 gives (6, 3) one level
// down. The shift multiplies z by that level's row length.
TerrainPatch& TerrainPatchTree::Child(const TerrainPatch& patch, int k)
{
    RUVOV_ASSERT(patch.level > 0);
    const int level = patch.level - 1;
    const int x = patch.x * 2 + (k & 1), z = patch.z * 2 + (k >> 1);
    return m_Patches[size_t(m_LevelOffsets[level] + x + (z << (m_Levels - level)))];
}

void TerrainPatchTree::SelectLOD(const Camera& camera, int maximumLOD, float pixelError, float basemapDistance)
{
    View view;
    view.position = camera.GetPosition();
    view.fieldOfView = camera.GetFieldOfView();
    view.nearClip = camera.GetNear();
    view.pixelHeight = camera.GetCameraRect(true).height;
    SelectLOD(view, maximumLOD, pixelError, basemapDistance);
}

void TerrainPatchTree::SelectLOD(const View& view, int maximumLOD, float pixelError, float basemapDistance)
{
    // The maximum LOD is the finest level the descent may reach. Clamping it to m_Levels
    // guarantees that the walk from the root meets it; otherwise the recursion would run on below
    // level 0.
    m_MaximumLOD = maximumLOD < 0 ? 0 : std::min(maximumLOD, m_Levels);
    const double t = std::tan(double(view.fieldOfView) * 0.5 / 360.0 * 2.0 * std::numbers::pi);
    const double near = view.nearClip;
    // The near plane cancels out, leaving pixelHeight / (2 * pixelError * |t|). With a 90 degree
    // field of view t is 1, so 1000 pixels and a pixel error of 5 give 100: a patch with error 2
    // splits while the camera is within 200 units.
    const double scale = (near / std::fabs(near * t)) / (2.0 * pixelError / view.pixelHeight);
    // A zero pixel error gives infinity and a zero near plane NaN; both end up here. The flag is
    // needed because a scale of 0 alone would make the threshold 0 and select the coarsest patches
    // instead.
    m_FullDetail = !(std::isfinite(scale) && scale > 0.0);
    m_LODScale = m_FullDetail ? 0.0f : float(scale);
    m_CameraPosition = view.position;
    m_BasemapDistanceSquared = basemapDistance * basemapDistance;
    if (!m_Patches.empty())
        VisitForSelection(m_Patches.back());
}

// Squared distance from the camera to the nearest point of the world box, 0 inside it. With centre
// 50, extent 32 and the camera at 100 on one axis, that axis adds 18 * 18 = 324.
float TerrainPatchTree::DistanceSquared(const TerrainPatch& patch) const
{
    float d2 = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float excess =
            std::fabs(m_CameraPosition[axis] - patch.worldBounds.m_Center[axis]) - patch.worldBounds.m_Extent[axis];
        if (excess > 0.0f)
            d2 += excess * excess;
    }
    return d2;
}

bool TerrainPatchTree::IsNear(const TerrainPatch& patch) const { return DistanceSquared(patch) < m_BasemapDistanceSquared; }

// Stopping at a hidden child relies on an invariant: below a hidden patch everything is hidden
// already.
void TerrainPatchTree::HideChildren(const TerrainPatch& patch)
{
    if (patch.level == 0)
        return;
    for (int k = 0; k < 4; ++k)
    {
        TerrainPatch& child = Child(patch, k);
        if (child.state == kPatchHidden)
            continue;
        child.state = kPatchHidden;
        HideChildren(child);
    }
}

// States persist between frames, so descendants drawn or split last time must be hidden here. Only
// the near bit changes; the stale bits still describe the buffer.
void TerrainPatchTree::Draw(TerrainPatch& patch)
{
    patch.state = kPatchDrawn;
    patch.flags = uint8_t(IsNear(patch) ? patch.flags | kPatchNear : patch.flags & ~kPatchNear);
    HideChildren(patch);
}

void TerrainPatchTree::VisitForSelection(TerrainPatch& patch)
{
    const float d2 = DistanceSquared(patch);
    const float threshold = patch.error * m_LODScale;
    // An infinite error makes the threshold infinite, so such a patch splits down to the maximum
    // LOD at any distance.
    const bool coarseEnough = !m_FullDetail && d2 > threshold * threshold;
    if (coarseEnough || patch.level == m_MaximumLOD)
    {
        Draw(patch);
        return;
    }
    patch.state = kPatchSplit;
    for (int k = 0; k < 4; ++k)
        VisitForSelection(Child(patch, k));
}

// The direction is not a Side value: direction 0 is left, while kLeft is 3. For example, with
// m_Levels = 2, going left from (0, 1) on level 0 gives x = -1, which becomes (3, 1) in the left
// tree.
TerrainPatchTree::PatchRef TerrainPatchTree::FindNeighbour(const TerrainPatch& patch, int direction)
{
    static constexpr int kStepX[4] = {-1, 1, 0, 0};
    static constexpr int kStepZ[4] = {0, 0, 1, -1};
    TerrainPatchTree* tree = this;
    int x = patch.x + kStepX[direction];
    int z = patch.z + kStepZ[direction];
    const int level = patch.level;
    const int ownCount = 1 << (m_Levels - level);
    if (x >= 0 && z >= 0 && x < ownCount && z < ownCount) // inside this tree: the common case
        return {this, &m_Patches[size_t(m_LevelOffsets[size_t(level)] + x + z * ownCount)]};
    // Leave through the side the coordinate went past; the neighbour's own
    // links carry on from there.
    // At most one step along each axis each way; a ring of links cannot trap the walk.
    for (int steps = 0; tree != nullptr && steps <= 4; ++steps)
    {
        const int count = level <= tree->m_Levels ? 1 << (tree->m_Levels - level) : 0;
        if (x < 0)
        {
            x = count - 1;
            tree = tree->m_Neighbors[kLeft];
        }
        else if (x >= count && count > 0)
        {
            x = 0;
            tree = tree->m_Neighbors[kRight];
        }
        else if (z >= count && count > 0)
        {
            z = 0;
            tree = tree->m_Neighbors[kTop];
        }
        else if (z < 0)
        {
            z = count - 1;
            tree = tree->m_Neighbors[kBottom];
        }
        else
            break;
    }
    if (tree == nullptr)
        return {nullptr, nullptr};
    // A tree without this level or position yields null for both members, so callers need to test
    // only the patch.
    TerrainPatch* found = tree->GetPatch(x, z, level);
    return {found != nullptr ? tree : nullptr, found};
}

// This can split patches in linked trees too. A SelectLOD on such a tree afterwards would
// overwrite those splits.
void TerrainPatchTree::EnforceNeighbourRule()
{
    if (!m_Patches.empty())
        ApplyNeighbourRule(m_Patches.back());
}

void TerrainPatchTree::ApplyNeighbourRule(TerrainPatch& patch)
{
    if (patch.state == kPatchHidden)
        return;
    if (patch.state == kPatchSplit)
    {
        for (int k = 0; k < 4; ++k)
            ApplyNeighbourRule(Child(patch, k));
        return;
    }
    for (int direction = 0; direction < 4; ++direction)
    {
        const PatchRef neighbour = FindNeighbour(patch, direction);
        // A neighbour that is drawn or split is at least as fine as this patch and needs nothing.
        // A root has no parent to check.
        if (neighbour.patch == nullptr || neighbour.patch->state != kPatchHidden ||
            neighbour.patch->level == neighbour.tree->m_Levels)
            continue;
        TerrainPatch* parent =
            neighbour.tree->GetPatch(neighbour.patch->x / 2, neighbour.patch->z / 2, neighbour.patch->level + 1);
        // A drawn parent is one level coarser, which is allowed. A hidden one means two or more:
        // beside a drawn level 2 patch, a level 0 patch finds its neighbour's level 1 parent
        // hidden, and forcing that parent visible splits the level 2 patch into four.
        if (parent != nullptr && parent->state == kPatchHidden)
            neighbour.tree->ForceVisible(*parent);
    }
}

// Climbs to the nearest drawn ancestor, then splits downwards one level per return. In a tree
// where nothing is drawn the climb ends at the root and changes nothing.
void TerrainPatchTree::ForceVisible(TerrainPatch& patch)
{
    TerrainPatch* parent = GetPatch(patch.x / 2, patch.z / 2, patch.level + 1);
    if (parent == nullptr)
        return;
    if (parent->state == kPatchHidden)
        ForceVisible(*parent);
    if (parent->state != kPatchDrawn)
        return;
    // All four children are drawn, not just the requested one, because a split patch no longer
    // covers its own area.
    for (int k = 0; k < 4; ++k)
        Draw(Child(*parent, k));
    // The new patches are finer than their parent was, so they may in turn be too fine for their
    // own neighbours.
    for (int k = 0; k < 4; ++k)
        ApplyNeighbourRule(Child(*parent, k));
    parent->state = kPatchSplit;
}

// A differing patch count means the array was built for another heightmap layout; it is left alone
// until Reload. New errors take effect at the next SelectLOD.
void TerrainPatchTree::RefreshErrors()
{
    const TerrainData* data = m_TerrainData;
    if (data == nullptr || int(m_Patches.size()) != data->GetHeightmap().GetPatchCount())
        return;
    for (TerrainPatch& patch : m_Patches)
        patch.error = data->GetHeightmap().GetPatchError(patch.x, patch.z, patch.level);
}

void TerrainPatchTree::RefreshBounds()
{
    const TerrainData* data = m_TerrainData;
    if (data == nullptr || int(m_Patches.size()) != data->GetHeightmap().GetPatchCount())
        return;
    for (TerrainPatch& patch : m_Patches)
    {
        patch.localBounds = data->GetHeightmap().GetPatchBounds(patch.x, patch.z, patch.level);
        patch.worldBounds = AABB{patch.localBounds.m_Center + m_Position, patch.localBounds.m_Extent};
    }
}

void TerrainPatchTree::Reload()
{
    DetachRenderers();
    // Must precede BuildPatches, which clears the array and with it the patches' buffer pointers.
    // The freed buffers stay in the free list for the rebuilt patches.
    ReleaseAllBuffers();
    m_SplatMaterials->Cleanup();
    m_SplatMaterials = std::make_unique<SplatMaterials>(m_TerrainData);
    // These pointers came from the replaced SplatMaterials; RenderPatches fetches them again
    // before queueing.
    m_PassMaterials = nullptr;
    m_PassCount = 0;
    m_BaseMaterial = nullptr;
    BuildPatches();
}

void TerrainPatchTree::RenderPatches(Camera& camera, int layer, bool castShadows, Ruvov::Material* templateMaterial)
{
    RenderPatches(camera.GetIntermediateRenderers(), layer, castShadows, templateMaterial);
}

void TerrainPatchTree::RenderPatches(IntermediateRenderers& queue, int layer, bool castShadows,
                                     Ruvov::Material* templateMaterial)
{
    m_Layer = layer;
    m_CastShadows = castShadows;
    m_PassMaterials = &m_SplatMaterials->GetMaterials(templateMaterial, m_PassCount);
    m_BaseMaterial = m_SplatMaterials->GetSplatBaseMaterial(templateMaterial);
    if (!m_Patches.empty())
        UpdatePatch(m_Patches.back(), queue);
}

// A set bit means the edge keeps all its vertices. If only the neighbour in direction 2 is hidden,
// the mask is 1 + 2 + 8 = 11. A missing neighbour counts as set, and so does a finer one, because
// the finer side does the adapting.
int TerrainPatchTree::EdgeMask(const TerrainPatch& patch)
{
    int mask = 0;
    for (int direction = 0; direction < 4; ++direction)
    {
        const PatchRef neighbour = FindNeighbour(patch, direction);
        // A hidden neighbour's area is drawn coarser: that edge uses its even vertices only.
        if (neighbour.patch == nullptr || neighbour.patch->state != kPatchHidden)
            mask |= 1 << direction;
    }
    return mask;
}

// previousState is the state at the last RenderPatches, not the last selection, so the transitions
// stay right even if several selections ran in between.
void TerrainPatchTree::UpdatePatch(TerrainPatch& patch, IntermediateRenderers& queue)
{
    constexpr uint8_t kBothStale = kPatchVerticesStale | kPatchIndicesStale;
    if (patch.state == kPatchDrawn)
    {
        const int mask = EdgeMask(patch);
        // Newly drawn patches will take a buffer that may hold another patch's data, so both
        // vertices and indices are marked for building.
        if (patch.previousState != kPatchDrawn)
        {
            ReleaseBuffer(patch);
            if (const TerrainData* data = m_TerrainData)
                patch.localBounds = data->GetHeightmap().GetPatchBounds(patch.x, patch.z, patch.level);
            patch.flags |= kBothStale;
            patch.edgeMask = mask;
        }
        else if (std::isinf(patch.error))
        {
            patch.flags |= kPatchVerticesStale;
            if (mask != patch.edgeMask)
            {
                patch.flags |= kBothStale;
                patch.edgeMask = mask;
            }
        }
        else if (mask != patch.edgeMask)
        {
            patch.flags |= kPatchIndicesStale;
            patch.edgeMask = mask;
        }
        QueueRenderers(patch, queue);
        // The walk does not descend below a drawn patch, so buffers still held by its former
        // descendants have to be released here.
        if (patch.previousState == kPatchSplit)
            ReleaseSubtree(patch);
    }
    else if (patch.state == kPatchSplit)
    {
        if (patch.previousState == kPatchDrawn)
            ReleaseBuffer(patch);
        for (int k = 0; k < 4; ++k)
            UpdatePatch(Child(patch, k), queue);
    }
    else
    {
        if (patch.previousState == kPatchDrawn)
            ReleaseBuffer(patch);
        else if (patch.previousState == kPatchSplit)
            ReleaseSubtree(patch);
    }
    patch.previousState = patch.state;
}

// Follows previousState because the selection has already overwritten state; previousState still
// tells which patches held buffers.
void TerrainPatchTree::ReleaseSubtree(const TerrainPatch& patch)
{
    if (patch.level == 0)
        return;
    for (int k = 0; k < 4; ++k)
    {
        TerrainPatch& child = Child(patch, k);
        if (child.previousState == kPatchDrawn)
            ReleaseBuffer(child);
        else if (child.previousState == kPatchSplit)
            ReleaseSubtree(child);
        child.previousState = kPatchHidden;
    }
}

void TerrainPatchTree::QueueRenderers(TerrainPatch& patch, IntermediateRenderers& queue)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    // The renderer refers to the patch by its index, so the patch passed in must be an element of
    // m_Patches.
    const int patchIndex = int(&patch - m_Patches.data());
    const bool near = (patch.flags & kPatchNear) != 0;
    const int count = near ? m_PassCount : 1;
    for (int pass = 0; pass < count; ++pass)
    {
        Ruvov::Material* material = near ? (*m_PassMaterials)[size_t(pass)] : m_BaseMaterial;
        // A pass without a material is skipped; a far patch without a base material queues
        // nothing.
        if (material == nullptr)
            continue;
        QuadTreeNodeRenderer* renderer = QuadTreeNodeRenderer::Create(
            matrix, patch.localBounds, PPtr<Ruvov::Material>(material), m_Layer, m_CastShadows, true);
        queue.Add(renderer, m_Layer);
        renderer->SetPatch(this, patchIndex);
        renderer->SetLightmapIndex(m_LightmapIndex);
    }
}

void TerrainPatchTree::ReleaseBuffer(TerrainPatch& patch)
{
    if (patch.buffer != nullptr)
        m_FreeBuffers.push_back(patch.buffer);
    patch.buffer = nullptr;
    patch.flags &= uint8_t(~(kPatchVerticesStale | kPatchIndicesStale));
}

// Resetting previousState as well makes each patch count as newly drawn next time, so its mesh
// data is marked stale again.
void TerrainPatchTree::ReleaseAllBuffers()
{
    for (TerrainPatch& patch : m_Patches)
    {
        ReleaseBuffer(patch);
        patch.state = kPatchHidden;
        patch.previousState = kPatchHidden;
    }
}

VBO* TerrainPatchTree::AcquireBuffer()
{
    if (!m_FreeBuffers.empty())
    {
        VBO* buffer = m_FreeBuffers.back();
        m_FreeBuffers.pop_back();
        return buffer;
    }
    GfxDevice* device = GetGfxDevice();
    return device != nullptr ? device->CreateVBO() : nullptr;
}

void TerrainPatchTree::DeleteFreeBuffers()
{
    GfxDevice* device = GetGfxDevice();
    for (VBO* buffer : m_FreeBuffers)
        if (device != nullptr)
            device->DeleteVBO(buffer);
    m_FreeBuffers.clear();
}

void TerrainPatchTree::UnloadBuffers()
{
    for (TerrainPatch& patch : m_Patches)
    {
        ReleaseBuffer(patch);
        // ReleaseBuffer cleared these flags. A patch that stays drawn does not pass through the
        // newly drawn case in UpdatePatch, so without them its new buffer would never be filled.
        patch.flags |= kPatchVerticesStale | kPatchIndicesStale;
    }
    DeleteFreeBuffers();
}

// Does the building on demand. A near patch has one renderer per splat pass, all sharing its
// buffer; once the flags are cleared, further calls return the patch without rebuilding it.
const TerrainPatch* TerrainPatchTree::PreparePatchForDrawing(int patchIndex)
{
    const TerrainData* data = m_TerrainData;
    if (data == nullptr || patchIndex < 0 || patchIndex >= int(m_Patches.size()))
        return nullptr;
    TerrainPatch& patch = m_Patches[size_t(patchIndex)];
    if (patch.buffer == nullptr)
        patch.buffer = AcquireBuffer();
    if (patch.buffer == nullptr)
        return nullptr;
    const Heightmap& heightmap = data->GetHeightmap();
    if (patch.flags & kPatchVerticesStale)
    {
        heightmap.BuildPatchVertices(patch, *this);
        patch.flags &= uint8_t(~kPatchVerticesStale);
    }
    if (patch.flags & kPatchIndicesStale)
    {
        Heightmap::SetPatchIndices(patch, GetTerrainPatchIndexCache());
        patch.flags &= uint8_t(~kPatchIndicesStale);
    }
    return &patch;
}

// The renderer stores its own slot so that ForgetRenderer can find it without a search.
void TerrainPatchTree::RememberRenderer(QuadTreeNodeRenderer& renderer)
{
    renderer.m_Tree = this;
    renderer.m_QueueSlot = int(m_QueuedRenderers.size());
    m_QueuedRenderers.push_back(&renderer);
}

// Fills the gap with the last entry: forgetting A in A, B, C leaves C, B, with C's slot now 0. The
// renderer's own fields are reset last, since it may itself be the last entry and have its slot
// written just before.
void TerrainPatchTree::ForgetRenderer(QuadTreeNodeRenderer& renderer)
{
    RUVOV_ASSERT(renderer.m_Tree == this && m_QueuedRenderers[size_t(renderer.m_QueueSlot)] == &renderer);
    QuadTreeNodeRenderer* last = m_QueuedRenderers.back();
    m_QueuedRenderers[size_t(renderer.m_QueueSlot)] = last;
    last->m_QueueSlot = renderer.m_QueueSlot;
    m_QueuedRenderers.pop_back();
    renderer.m_Tree = nullptr;
    renderer.m_QueueSlot = -1;
}

// The tree does not own the queued renderers; it only clears their link back, so that none keeps a
// pointer to a tree being destroyed or reloaded.
void TerrainPatchTree::DetachRenderers()
{
    for (QuadTreeNodeRenderer* renderer : m_QueuedRenderers)
    {
        renderer->m_Tree = nullptr;
        renderer->m_QueueSlot = -1;
    }
    m_QueuedRenderers.clear();
}
