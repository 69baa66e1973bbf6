/*
 * Holds the list of terrains and drives their drawing for the current camera, and answers
 * height-field questions for other modules through the terrain manager interface. CullAllTerrains
 * works in passes over all visible terrains, because matching patch levels across borders needs
 * every terrain's levels chosen first. Terrains are registered by plain pointer and not owned, so
 * each must be removed before it is destroyed. A single manager exists between
 * CreateTerrainManager and DestroyTerrainManager, and the free functions at the end reach it.
 */
#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightManager.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"

#include <algorithm>
#include <limits>

NxHeightField* TerrainManager::GetNxHeightField(Heightmap& heightmap) { return heightmap.GetNxHeightField(); }

int TerrainManager::GetHeightmapMaterialIndex(const Heightmap& heightmap) const { return heightmap.GetMaterialIndex(); }

Vector3f TerrainManager::GetHeightmapSize(const Heightmap& heightmap) const { return heightmap.GetSize(); }

bool TerrainManager::GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                           const Vector3f& point, float& height) const
{
    // The caller passes a plain Object, so its class is checked before the cast; null or another
    // class answers false and leaves the height untouched.
    if (terrainData == nullptr || !terrainData->IsDerivedFrom(TerrainData::kClassID))
        return false;
    const Heightmap& heightmap = static_cast<const TerrainData*>(terrainData)->GetHeightmap();
    // The samples span one cell fewer than their count: 513 samples at scale 2 cover 1024 units,
    // so a point 256 units in gives u = 0.25.
    const float u = (point.x - terrainPosition.x) / (heightmap.m_Scale.x * float(heightmap.m_Width - 1));
    const float v = (point.z - terrainPosition.z) / (heightmap.m_Scale.z * float(heightmap.m_Height - 1));
    // Written so that NaN (an empty heightmap divides by 0) also answers false.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    // The heightmap's value is relative to the terrain, so the terrain's own y is added to get a
    // world height.
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

namespace
{
// The current camera's patch tree of a terrain that draws its heightmap.
TerrainPatchTree* HeightmapTreeOf(TerrainInstance* terrain)
{
    // Null stands for no terrain on that side, one that does not draw its heightmap, or one
    // without a record for this camera.
    if (terrain == nullptr || (terrain->m_RenderFlags & kRenderHeightmap) == 0)
        return nullptr;
    return terrain->GetPatchTreeForCurrentCamera();
}
} // namespace

void TerrainManager::CullAllTerrains(uint32_t cullingMask)
{
    // Pass 1: take the terrains the mask sees, bring their records up to date
    // and choose each one's patch levels for the current camera.
    m_VisibleTerrains.clear();
    for (TerrainInstance* terrain : m_Terrains)
    {
        if ((cullingMask & (1u << terrain->GetGameObject().GetLayer())) == 0)
            continue;
        m_VisibleTerrains.push_back(terrain);
        const Vector3f position = terrain->GetPosition();
        // Renderers are built for a fixed position, so a moved terrain drops them all and gets new
        // ones below.
        if (!(position == terrain->m_Position))
        {
            terrain->m_Position = position;
            terrain->Flush();
        }
        // Old records go first so that no pending change is applied to one about to be dropped,
        // and changes are applied before the current camera's record is fetched.
        terrain->CollectGarbageRenderers();
        terrain->ApplyPendingChanges();
        PerCameraTerrainRenderers* record = terrain->GetOrCreateRenderers();
        // The terrain stays in the visible list even without a record; the later passes test for
        // that themselves.
        if (record == nullptr)
            continue;
        // The data resolves here, since a record is returned only when its terrain data does.
        terrain->GetTerrainData()->GetSplatDatabase().RecalculateBasemapIfDirty();
        const Camera* camera = record->camera;
        if ((terrain->m_RenderFlags & kRenderHeightmap) != 0 && camera != nullptr)
        {
            // Drawing the heightmap alone keeps the splat passes at any distance.
            const float basemapDistance =
                terrain->m_RenderFlags == kRenderHeightmap ? std::numeric_limits<float>::max() : terrain->m_BasemapDistance;
            record->patchTree->SelectLOD(*camera, terrain->m_HeightmapMaximumLOD, terrain->m_HeightmapPixelError,
                                         basemapDistance);
        }
    }
    // Passes 2 and 3: link the trees across terrain borders, then hold
    // neighbouring patches within one level of each other.
    for (TerrainInstance* terrain : m_VisibleTerrains)
        if (TerrainPatchTree* tree = HeightmapTreeOf(terrain))
            tree->SetNeighbors(HeightmapTreeOf(terrain->GetNeighbor(TerrainInstance::kLeft)),
                               HeightmapTreeOf(terrain->GetNeighbor(TerrainInstance::kTop)),
                               HeightmapTreeOf(terrain->GetNeighbor(TerrainInstance::kRight)),
                               HeightmapTreeOf(terrain->GetNeighbor(TerrainInstance::kBottom)));
    // A loop of its own, because enforcing the rule on one terrain reads links that the loop above
    // must have set on all of them.
    for (TerrainInstance* terrain : m_VisibleTerrains)
        if (TerrainPatchTree* tree = HeightmapTreeOf(terrain))
            tree->EnforceNeighbourRule();
    // Pass 4: queue the drawn patches, the trees and the details on the camera.
    for (TerrainInstance* terrain : m_VisibleTerrains)
    {
        // Normally finds the record pass 1 brought up to date; a terrain that had none is skipped
        // here.
        PerCameraTerrainRenderers* record = terrain->GetOrCreateRenderers();
        Camera* camera = record != nullptr ? static_cast<Camera*>(record->camera) : nullptr;
        if (camera == nullptr)
            continue;
        const int layer = int(terrain->GetGameObject().GetLayer());
        if ((terrain->m_RenderFlags & kRenderHeightmap) != 0)
            record->patchTree->RenderPatches(*camera, layer, terrain->m_CastShadows, terrain->GetMaterialTemplate());
        if (terrain->DrawsTrees())
        {
            const LightManager* lightManager = GetLightManagerIfExists();
            // Only directional lights that apply to the terrain's layer are passed on; without a
            // light manager the trees get an empty list.
            const std::vector<Light*> lights =
                lightManager != nullptr ? lightManager->GetLights(kLightDirectional, layer) : std::vector<Light*>();
            record->treeRenderer->Render(*camera, lights, terrain->m_TreeBillboardDistance, terrain->m_TreeDistance,
                                         terrain->m_TreeCrossFadeLength, terrain->m_TreeMaximumFullLODCount, layer);
        }
        if (terrain->DrawsDetails())
            record->detailRenderer->Render(*camera, terrain->m_DetailObjectDistance, layer,
                                           terrain->m_DetailObjectDensity, terrain->m_CollectDetailPatches);
    }
}

// Goes through all registered terrains, not just those of the last cull. GetOrCreateRenderers
// filters by the current camera's mask and may build a record here.
void TerrainManager::CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds)
{
    for (TerrainInstance* terrain : m_Terrains)
    {
        if (!terrain->DrawsTrees())
            continue;
        if (PerCameraTerrainRenderers* record = terrain->GetOrCreateRenderers())
            record->treeRenderer->CollectTreeRenderers(nodes, bounds);
    }
}

// Frees only the patch trees' buffers and keeps the records, so ReloadTerrainsToGfxDevice can fill
// the same trees again.
void TerrainManager::UnloadTerrainsFromGfxDevice()
{
    for (TerrainInstance* terrain : m_Terrains)
        for (const PerCameraTerrainRenderers& record : terrain->GetRenderers())
            record.patchTree->UnloadBuffers();
}

void TerrainManager::ReloadTerrainsToGfxDevice()
{
    for (TerrainInstance* terrain : m_Terrains)
        for (const PerCameraTerrainRenderers& record : terrain->GetRenderers())
            record.patchTree->ReloadBuffers();
}

// The value is the lightmap index. It reaches the terrains registered now; one added later keeps
// its own.
void TerrainManager::SetValueOnAllTerrains(int lightmapIndex)
{
    for (TerrainInstance* terrain : m_Terrains)
        terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain)
{
    // Adding a terrain twice keeps one entry, so it is culled once, but still makes it the active
    // one.
    if (std::find(m_Terrains.begin(), m_Terrains.end(), terrain) == m_Terrains.end())
        m_Terrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

void TerrainManager::RemoveTerrain(TerrainInstance* terrain)
{
    std::erase(m_Terrains, terrain);
    // No other terrain takes over: the active one stays null until the next
    // AddTerrainAndSetActive.
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

namespace
{
// Owned by the terrain data class's start and stop, which pair up.
TerrainManager* gTerrainManager = nullptr;
} // namespace

void CreateTerrainManager()
{
    RUVOV_ASSERT(gTerrainManager == nullptr);
    gTerrainManager = new TerrainManager();
    // From here on other modules, such as the terrain collider, can reach the manager through its
    // interface.
    SetITerrainManager(gTerrainManager);
}

void DestroyTerrainManager()
{
    // The interface is cleared before the delete so that it never points to a dead manager, and
    // only if it still points to this one.
    if (GetITerrainManager() == gTerrainManager)
        SetITerrainManager(nullptr);
    delete gTerrainManager;
    gTerrainManager = nullptr;
}

// Null before creation and after destruction, so callers have to test it; the two getters below
// assert instead.
TerrainManager* GetTerrainManager() { return gTerrainManager; }

const TerrainPropertyNames& GetTerrainPropertyNames()
{
    RUVOV_ASSERT(gTerrainManager != nullptr);
    return gTerrainManager->GetPropertyNames();
}

PatchIndexCache& GetTerrainPatchIndexCache()
{
    RUVOV_ASSERT(gTerrainManager != nullptr);
    return gTerrainManager->GetPatchIndexCache();
}
