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
    return transform ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void TerrainInstance::Flush() { m_Renderers.clear(); }

void TerrainInstance::CollectGarbageRenderers()
{
    const int frame = GetFrameClock().GetFrameCount();
    std::erase_if(m_Renderers, [frame](const PerCameraTerrainRenderers& record) {
        const Camera* camera = record.camera;
        return camera == nullptr || frame - record.lastFrameUsed > kRecordExpiryFrames;
    });
}

void TerrainInstance::ApplyPendingChanges()
{
    for (PerCameraTerrainRenderers& record : m_Renderers)
    {
        if (m_PendingChanges & kTerrainChangedDelayedHeightmapUpdate)
            record.patchTree->RefreshErrors();
        if (m_PendingChanges & kTerrainChangedHeightmap)
            record.patchTree->Reload();
    }
    m_PendingChanges = 0;
}

Camera* TerrainInstance::CurrentCameraSeeingLayer() const
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr || (camera->GetCullingMask() & (1u << m_GameObject->GetLayer())) == 0)
        return nullptr;
    return camera;
}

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
        if (record.patchTree->GetTerrainData() != nullptr)
        {
            record.lastFrameUsed = frame;
            return &record;
        }
        Flush();
        break;
    }
    if (GetTerrainData() == nullptr)
        return nullptr;
    PerCameraTerrainRenderers& record = m_Renderers.emplace_back();
    record.camera = camera;
    record.patchTree = std::make_unique<TerrainPatchTree>(m_TerrainData, GetPosition(), m_LightmapIndex);
    record.lastFrameUsed = frame;
    return &record;
}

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
    m_LightmapIndex = index;
    for (PerCameraTerrainRenderers& record : m_Renderers)
        record.patchTree->SetLightmapIndex(index);
}

void TerrainInstance::SetDetailObjectDensity(float density)
{
    // Detail meshes built for the old density are discarded by the detail
    // renderer once it exists; the stored value is what it reads.
    m_DetailObjectDensity = std::clamp(density, 0.0f, 1.0f);
}

void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom)
{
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
    return heightmap.GetInterpolatedHeight((worldPosition.x - origin.x) / size.x, (worldPosition.z - origin.z) / size.z);
}

void TerrainInstance::ApplyDelayedHeightmapModification()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    std::vector<int> recomputed;
    data->GetHeightmap().RecomputeDirtyPatches(recomputed);
    if (recomputed.empty())
        return;
    for (PerCameraTerrainRenderers& record : m_Renderers)
    {
        record.patchTree->RefreshErrors();
        record.patchTree->RefreshBounds();
    }
}

void TerrainInstance::AddTreeInstance(const TreeInstance&)
{
    // Trees are placed by the tree database and drawn by the tree renderer,
    // which this module does not have yet.
}

void TerrainInstance::RemoveTrees(const Vector2f&, float, int) {}

void TerrainInstance::OnTerrainChanged(int flags)
{
    if (flags & kTerrainChangedFlushEverythingImmediately)
    {
        Flush();
        return;
    }
    m_PendingChanges |= flags;
}
