#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"

#include <algorithm>

NxHeightField* TerrainManager::GetNxHeightField(Heightmap& heightmap) { return heightmap.GetNxHeightField(); }

int TerrainManager::GetHeightmapMaterialIndex(const Heightmap& heightmap) const { return heightmap.GetMaterialIndex(); }

Vector3f TerrainManager::GetHeightmapSize(const Heightmap& heightmap) const { return heightmap.GetSize(); }

bool TerrainManager::GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                           const Vector3f& point, float& height) const
{
    if (terrainData == nullptr || !terrainData->IsDerivedFrom(TerrainData::kClassID))
        return false;
    const Heightmap& heightmap = static_cast<const TerrainData*>(terrainData)->GetHeightmap();
    const float u = (point.x - terrainPosition.x) / (heightmap.m_Scale.x * float(heightmap.m_Width - 1));
    const float v = (point.z - terrainPosition.z) / (heightmap.m_Scale.z * float(heightmap.m_Height - 1));
    // Written so that NaN (an empty heightmap divides by 0) also answers false.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::SetValueOnAllTerrains(int lightmapIndex)
{
    for (TerrainInstance* terrain : m_Terrains)
        terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain)
{
    if (std::find(m_Terrains.begin(), m_Terrains.end(), terrain) == m_Terrains.end())
        m_Terrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

void TerrainManager::RemoveTerrain(TerrainInstance* terrain)
{
    std::erase(m_Terrains, terrain);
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
    SetITerrainManager(gTerrainManager);
}

void DestroyTerrainManager()
{
    if (GetITerrainManager() == gTerrainManager)
        SetITerrainManager(nullptr);
    delete gTerrainManager;
    gTerrainManager = nullptr;
}

TerrainManager* GetTerrainManager() { return gTerrainManager; }

PatchIndexCache& GetTerrainPatchIndexCache()
{
    RUVOV_ASSERT(gTerrainManager != nullptr);
    return gTerrainManager->GetPatchIndexCache();
}
