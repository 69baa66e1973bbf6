#pragma once
// The terrain module's ITerrainManager: created when the terrain data class
// starts and registered with SetITerrainManager, dropped at its clean-up.
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Terrain/PatchIndexCache.h"
#include "Runtime/Terrain/TerrainPropertyNames.h"

#include <vector>

class TerrainInstance;

class TerrainManager : public ITerrainManager
{
public:
    NxHeightField* GetNxHeightField(Heightmap& heightmap) override;
    int GetHeightmapMaterialIndex(const Heightmap& heightmap) const override;
    Vector3f GetHeightmapSize(const Heightmap& heightmap) const override;
    // u and v run over the heightmap's extent from the terrain's position;
    // outside 0..1 (or not a TerrainData) answers false.
    bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point,
                               float& height) const override;

    // Four passes over the terrains the mask sees: levels chosen per terrain,
    // neighbours linked, the neighbour rule across borders, patches queued.
    void CullAllTerrains(uint32_t cullingMask) override;
    // The current camera's mesh trees of every terrain that draws trees.
    void CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) override;
    // Every patch tree of every registered terrain drops its device buffers;
    // patches rebuild them when next drawn, so the reload has nothing to do.
    void UnloadTerrainsFromGfxDevice() override;
    void ReloadTerrainsToGfxDevice() override;
    // Hands the lightmap index to every registered terrain.
    void SetValueOnAllTerrains(int lightmapIndex);
    // Registers the terrain once; it becomes the active one either way.
    void AddTerrainAndSetActive(TerrainInstance* terrain);
    // When it was the active terrain, none is active afterwards.
    void RemoveTerrain(TerrainInstance* terrain);
    TerrainInstance* GetActiveTerrain() const { return m_ActiveTerrain; }
    // In order of registration.
    const std::vector<TerrainInstance*>& GetActiveTerrains() const { return m_Terrains; }

    PatchIndexCache& GetPatchIndexCache() { return m_PatchIndexCache; }
    const TerrainPropertyNames& GetPropertyNames() const { return m_PropertyNames; }

private:
    PatchIndexCache m_PatchIndexCache; // shared by every terrain's patches
    TerrainPropertyNames m_PropertyNames;
    std::vector<TerrainInstance*> m_Terrains;
    std::vector<TerrainInstance*> m_VisibleTerrains; // of the last cull
    TerrainInstance* m_ActiveTerrain = nullptr;
};

// The running terrain manager, or null before the terrain module starts.
TerrainManager* GetTerrainManager();

// The running terrain manager's index cache; the terrain module must be started.
PatchIndexCache& GetTerrainPatchIndexCache();

// The terrain data class's initialise and clean-up callbacks.
void CreateTerrainManager();
void DestroyTerrainManager();
