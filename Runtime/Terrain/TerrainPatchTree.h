#pragma once
// The quadtree of one terrain's heightmap patches for one camera. Each frame
// SelectLOD splits patches while their height error, seen from the camera,
// exceeds the pixel error; EnforceNeighbourRule then keeps neighbouring
// drawn patches (also across linked neighbour terrains) within one level of
// each other, so that the edge strips close every crack.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainPatch.h"

#include <memory>
#include <vector>

class Camera;
class TerrainData;

class TerrainPatchTree
{
public:
    // Neighbour slots; a patch's neighbour in direction 0..3 is (x - 1, z),
    // (x + 1, z), (x, z + 1), (x, z - 1), found through left, right, top, bottom.
    enum Side
    {
        kTop = 0,
        kRight = 1,
        kBottom = 2,
        kLeft = 3,
    };

    // What the selection needs of a camera.
    struct View
    {
        Vector3f position{0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f; // degrees
        float nearClip = 0.3f;
        float pixelHeight = 0.0f;  // of the camera's pixel rectangle
    };

    TerrainPatchTree(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~TerrainPatchTree();
    TerrainPatchTree(const TerrainPatchTree&) = delete;
    TerrainPatchTree& operator=(const TerrainPatchTree&) = delete;

    void SetNeighbors(TerrainPatchTree* left, TerrainPatchTree* top, TerrainPatchTree* right, TerrainPatchTree* bottom);
    TerrainPatchTree* GetNeighbor(Side side) const { return m_Neighbors[side]; }

    void SelectLOD(const Camera& camera, int maximumLOD, float pixelError, float basemapDistance);
    // A pixel error, field of view or near plane that gives no usable
    // scale selects full detail (down to the maximum LOD).
    void SelectLOD(const View& view, int maximumLOD, float pixelError, float basemapDistance);
    void EnforceNeighbourRule();

    void RefreshErrors();
    void RefreshBounds();
    // Rebuilds the patch array after a heightmap change; every state is reset.
    void Reload();

    TerrainData* GetTerrainData() const { return m_TerrainData; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetPosition() const { return m_Position; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    SplatMaterials& GetSplatMaterials() { return *m_SplatMaterials; }
    // Null outside the tree.
    TerrainPatch* GetPatch(int x, int z, int level);
    const std::vector<TerrainPatch>& GetPatches() const { return m_Patches; }

private:
    struct PatchRef
    {
        TerrainPatchTree* tree;
        TerrainPatch* patch;
    };

    void BuildPatches();
    void VisitForSelection(TerrainPatch& patch);
    void Draw(TerrainPatch& patch);
    void HideChildren(const TerrainPatch& patch);
    bool IsNear(const TerrainPatch& patch) const;
    float DistanceSquared(const TerrainPatch& patch) const;
    PatchRef FindNeighbour(const TerrainPatch& patch, int direction);
    void ApplyNeighbourRule(TerrainPatch& patch);
    void ForceVisible(TerrainPatch& patch);

    TerrainPatchTree* m_Neighbors[4] = {};
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};
    std::vector<TerrainPatch> m_Patches;
    int m_Levels = 0;
    std::unique_ptr<SplatMaterials> m_SplatMaterials;
    Vector3f m_Position;
    Vector3f m_CameraPosition{0.0f, 0.0f, 0.0f};
    int m_MaximumLOD = 0;
    float m_LODScale = 0.0f;
    bool m_FullDetail = false;
    float m_BasemapDistanceSquared = 0.0f;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = -1;
};
