/*
 * Keeps one set of patch, tree and detail renderers per camera for a terrain and brings them in
 * line with its data. OnTerrainChanged either drops all sets at once or collects flags, which
 * ApplyPendingChanges later turns into the smallest needed rebuild. GetOrCreateRenderers finds or
 * makes the current camera's set and stamps it with the frame number, and CollectGarbageRenderers
 * uses that stamp to drop unused sets. The terrain data is held by a reference that may stop
 * resolving, so methods that need it look it up and test it first.
 */
#include "Runtime/Terrain/TerrainInstance.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <vector>

TerrainInstance::TerrainInstance(Ruvov::GameObject& gameObject) : m_GameObject(&gameObject) {}

TerrainInstance::~TerrainInstance() = default;

TerrainData* TerrainInstance::GetTerrainData() const { return m_TerrainData; }

Ruvov::Material* TerrainInstance::GetMaterialTemplate() const { return m_MaterialTemplate; }

void TerrainInstance::AddUserToTerrainData()
{
    if (TerrainData* data = GetTerrainData())
        data->AddUser(m_GameObject);
}

void TerrainInstance::RemoveUserFromTerrainData()
{
    if (TerrainData* data = GetTerrainData())
        data->RemoveUser(m_GameObject);
}

Vector3f TerrainInstance::GetPosition() const
{
    Transform* transform = m_GameObject->GetTransform();
    // A game object without a transform counts as standing at the world origin.
    return transform ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void TerrainInstance::Flush() { m_Renderers.clear(); }

void TerrainInstance::CollectGarbageRenderers()
{
    const int frame = GetFrameClock().GetFrameCount();
    std::erase_if(m_Renderers, [frame](const PerCameraTerrainRenderers& record) {
        const Camera* camera = record.camera;
        // A record last used in frame 150 survives frame 250 (difference 100) and goes in frame
        // 251.
        return camera == nullptr || frame - record.lastFrameUsed > kRecordExpiryFrames;
    });
}

// Brings existing records up to date with the flags gathered since the last call, choosing the
// rebuild by flag.
void TerrainInstance::ApplyPendingChanges()
{
    for (PerCameraTerrainRenderers& record : m_Renderers)
    {
        if (m_PendingChanges & kTerrainChangedDelayedHeightmapUpdate)
            record.patchTree->RefreshErrors();
        // Trees stand on the heights, so a height change reloads them just as a change to the
        // trees does.
        if (m_PendingChanges & (kTerrainChangedHeightmap | kTerrainChangedTreeInstances))
            record.treeRenderer->ReloadTrees(TreeRenderer::kLeafCapacity);
        // A height change throws away all detail meshes, which covers the dirty ones too, hence
        // the else below.
        if (m_PendingChanges & kTerrainChangedHeightmap)
        {
            record.patchTree->Reload();
            record.detailRenderer->DiscardAllPatchMeshes(); // details stand on the heights
        }
        else if (m_PendingChanges & kTerrainChangedRemoveDirtyDetailsImmediately)
            record.detailRenderer->DiscardDirtyPatchMeshes();
    }
    // Cleared even when there are no records: one made later is built from the current data and
    // needs no catching up.
    m_PendingChanges = 0;
}

Camera* TerrainInstance::CurrentCameraSeeingLayer() const
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    // The mask holds one bit per layer: a game object on layer 8 needs bit 256 set.
    if (camera == nullptr || (camera->GetCullingMask() & (1u << m_GameObject->GetLayer())) == 0)
        return nullptr;
    return camera;
}

// The returned pointer goes into m_Renderers, so it holds only until a record is added or removed.
PerCameraTerrainRenderers* TerrainInstance::GetOrCreateRenderers()
{
    Camera* camera = CurrentCameraSeeingLayer();
    if (camera == nullptr)
        return nullptr;
    const int frame = GetFrameClock().GetFrameCount();
    for (PerCameraTerrainRenderers& record : m_Renderers)
    {
        if (record.camera != PPtr<Camera>(camera))
            continue;
        // A patch tree whose terrain data is gone makes every record useless, as all were built
        // for this terrain. Flush empties the vector being walked, so the loop has to stop right
        // after it.
        if (record.patchTree->GetTerrainData() != nullptr)
        {
            record.lastFrameUsed = frame;
            return &record;
        }
        Flush();
        break;
    }
    // Tested before a record is added, because NewTreeRenderer uses the terrain data without a
    // check.
    if (GetTerrainData() == nullptr)
        return nullptr;
    PerCameraTerrainRenderers& record = m_Renderers.emplace_back();
    record.camera = camera;
    record.patchTree = std::make_unique<TerrainPatchTree>(m_TerrainData, GetPosition(), m_LightmapIndex);
    record.treeRenderer = NewTreeRenderer(GetPosition());
    record.detailRenderer = std::make_unique<DetailRenderer>(m_TerrainData, GetPosition(), m_LightmapIndex);
    record.lastFrameUsed = frame;
    return &record;
}

// A lookup only: it makes no record and does not renew lastFrameUsed.
TerrainPatchTree* TerrainInstance::GetPatchTreeForCurrentCamera()
{
    Camera* camera = CurrentCameraSeeingLayer();
    if (camera == nullptr)
        return nullptr;
    for (PerCameraTerrainRenderers& record : m_Renderers)
        if (record.camera == PPtr<Camera>(camera))
            return record.patchTree.get();
    return nullptr;
}

void TerrainInstance::SetLightmapIndex(int index)
{
    // Stored as well as passed on, because records made later take their index from here.
    m_LightmapIndex = index;
    for (PerCameraTerrainRenderers& record : m_Renderers)
    {
        record.patchTree->SetLightmapIndex(index);
        record.treeRenderer->SetLightmapIndex(index);
    }
}

void TerrainInstance::SetDetailObjectDensity(float density)
{
    // Detail meshes bake the density they were built with.
    const float clamped = std::clamp(density, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 while the density is 1 keeps the built meshes.
    if (clamped == m_DetailObjectDensity)
        return;
    m_DetailObjectDensity = clamped;
    for (PerCameraTerrainRenderers& record : m_Renderers)
        record.detailRenderer->DiscardAllPatchMeshes();
}

void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom)
{
    // The parameters run left, top, right, bottom, but the Neighbor values run left, right,
    // bottom, top, so the slots are filled by name.
    m_Neighbors[kLeft] = left;
    m_Neighbors[kTop] = top;
    m_Neighbors[kRight] = right;
    m_Neighbors[kBottom] = bottom;
}

float TerrainInstance::SampleHeight(const Vector3f& worldPosition) const
{
    const TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return 0.0f;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f origin = GetPosition();
    const Vector3f size = heightmap.GetSize();
    // Turns the world position into fractions of the terrain: x = 150 with an origin of 100 and a
    // size of 200 gives 0.25.
    return heightmap.GetInterpolatedHeight((worldPosition.x - origin.x) / size.x, (worldPosition.z - origin.z) / size.z);
}

void TerrainInstance::ApplyDelayedHeightmapModification()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    std::vector<int> recomputed;
    data->GetHeightmap().RecomputeDirtyPatches(recomputed);
    // With no patch recomputed, the tree positions and the renderers are left alone.
    if (recomputed.empty())
        return;
    // Trees take their height from the ground, which has just changed.
    data->GetTreeDatabase().RecalculateTreePositions();
    for (PerCameraTerrainRenderers& record : m_Renderers)
    {
        record.patchTree->RefreshErrors();
        record.patchTree->RefreshBounds();
    }
}

std::unique_ptr<TreeRenderer> TerrainInstance::NewTreeRenderer(const Vector3f& position) const
{
    return std::make_unique<TreeRenderer>(GetTerrainData()->GetTreeDatabase(), position, m_LightmapIndex);
}

void TerrainInstance::AddTreeInstance(const TreeInstance& tree)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    TreeDatabase& trees = data->GetTreeDatabase();
    // Must be read before AddTree, which changes the list.
    const bool wasEmpty = trees.GetInstances().empty();
    if (!trees.AddTree(tree))
        return;
    // A renderer made without trees has no spatial tree to insert into.
    for (PerCameraTerrainRenderers& record : m_Renderers)
    {
        if (wasEmpty)
            record.treeRenderer = NewTreeRenderer(m_Position);
        else
            record.treeRenderer->InjectTree();
    }
}

void TerrainInstance::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    TerrainData* data = GetTerrainData();
    // Reloading is skipped when no tree matched, since it would touch every camera's record.
    if (data == nullptr || data->GetTreeDatabase().RemoveTrees(position, radius, prototypeIndex) == 0)
        return;
    for (PerCameraTerrainRenderers& record : m_Renderers)
        record.treeRenderer->ReloadTrees(TreeRenderer::kLeafCapacity);
}

bool TerrainInstance::DrawsDetails() const
{
    // All three conditions must hold; a distance of 0.001 or less counts as switched off.
    return (m_RenderFlags & kRenderDetails) != 0 && m_DrawTreesAndFoliage && m_DetailObjectDistance > 0.001f;
}

bool TerrainInstance::DrawsTrees() const
{
    return (m_RenderFlags & kRenderTrees) != 0 && m_DrawTreesAndFoliage && m_TreeDistance > 0.001f;
}

void TerrainInstance::OnTerrainChanged(int flags)
{
    // Flushing makes any flags sent along with it pointless, as the next records start from the
    // current data. Other flags add up until ApplyPendingChanges runs.
    if (flags & kTerrainChangedFlushEverythingImmediately)
    {
        Flush();
        return;
    }
    m_PendingChanges |= flags;
}
