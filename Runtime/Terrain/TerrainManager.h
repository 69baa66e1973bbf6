#pragma once
// The terrain module's ITerrainManager: created when the terrain data class
// starts and registered with SetITerrainManager, dropped at its clean-up.
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Terrain/PatchIndexCache.h"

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

    PatchIndexCache& GetPatchIndexCache() { return m_PatchIndexCache; }

private:
    PatchIndexCache m_PatchIndexCache; // shared by every terrain's patches
};

// The running terrain manager's index cache; the terrain module must be started.
PatchIndexCache& GetTerrainPatchIndexCache();

// The terrain data class's initialise and clean-up callbacks.
void CreateTerrainManager();
void DestroyTerrainManager();
