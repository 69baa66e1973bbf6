#pragma once
// What other modules ask of the terrain module (GetITerrainManager): the
// physics height field and extent of a heightmap for terrain colliders, and
// surface heights for navigation, and the cull that queues every terrain
// on the current camera.
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Object;
class Heightmap;
struct AABB;
struct SceneNode;
struct NxHeightField;

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    // Made on first use; null without a physics module.
    virtual NxHeightField* GetNxHeightField(Heightmap& heightmap) = 0;
    virtual int GetHeightmapMaterialIndex(const Heightmap& heightmap) const = 0;
    virtual Vector3f GetHeightmapSize(const Heightmap& heightmap) const = 0;
    // The terrain's surface height under `point` for a terrain data object
    // placed at `terrainPosition`; false when the point lies outside it.
    virtual bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                       const Vector3f& point, float& height) const = 0;
    // Queues the patches of every terrain whose layer is in the mask on the
    // current camera; the camera calls it before it culls the scene.
    virtual void CullAllTerrains(uint32_t cullingMask) { (void)cullingMask; }
    // Appends the current camera's mesh-tree renderers of every terrain and
    // their world bounds, after CullAllTerrains. The renderers stay the
    // terrains': the caller only reads them for this frame.
    virtual void CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds)
    {
        (void)nodes;
        (void)bounds;
    }
    // Around a loss of the graphics device: buffers dropped, then rebuilt as drawn.
    virtual void UnloadTerrainsFromGfxDevice() {}
    virtual void ReloadTerrainsToGfxDevice() {}
};
