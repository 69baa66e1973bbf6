#pragma once
// The quadtree of one terrain's heightmap patches for one camera. Each frame
// SelectLOD splits patches while their height error, seen from the camera,
// exceeds the pixel error; EnforceNeighbourRule then keeps neighbouring
// drawn patches (also across linked neighbour terrains) within one level of
// each other, so that the edge strips close every crack. RenderPatches
// queues one renderer per drawn patch and material; buffers of patches that
// stop being drawn go to a free list and are reused last-in first-out.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainPatch.h"

#include <array>
#include <memory>
#include <vector>

class Camera;
class ChannelAssigns;
class IntermediateRenderers;
class QuadTreeNodeRenderer;
class TerrainData;
namespace Ruvov
{
class Material;
}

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

    // Updates buffer states and queues the renderers of every drawn patch:
    // near patches once per splat pass, far ones with the base map.
    void RenderPatches(Camera& camera, int layer, bool castShadows, Ruvov::Material* templateMaterial);
    void RenderPatches(IntermediateRenderers& queue, int layer, bool castShadows, Ruvov::Material* templateMaterial);
    // Gives every buffer back to the graphics device; patches rebuild theirs
    // when next drawn.
    void UnloadBuffers();
    void ReloadBuffers() {}
    int GetFreeBufferCount() const { return int(m_FreeBuffers.size()); }

    // The patch with buffer, vertices and indices brought up to date, or
    // null when there is nothing to draw.
    const TerrainPatch* PreparePatchForDrawing(int patchIndex);
    void RememberRenderer(QuadTreeNodeRenderer& renderer);
    void ForgetRenderer(QuadTreeNodeRenderer& renderer);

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
    // Child k of a split patch: (2x, 2z), (2x + 1, 2z), (2x, 2z + 1), (2x + 1, 2z + 1).
    TerrainPatch& Child(const TerrainPatch& patch, int k);
    void VisitForSelection(TerrainPatch& patch);
    void Draw(TerrainPatch& patch);
    void HideChildren(const TerrainPatch& patch);
    bool IsNear(const TerrainPatch& patch) const;
    float DistanceSquared(const TerrainPatch& patch) const;
    PatchRef FindNeighbour(const TerrainPatch& patch, int direction);
    void ApplyNeighbourRule(TerrainPatch& patch);
    void ForceVisible(TerrainPatch& patch);
    int EdgeMask(const TerrainPatch& patch);
    void UpdatePatch(TerrainPatch& patch, IntermediateRenderers& queue);
    void QueueRenderers(TerrainPatch& patch, IntermediateRenderers& queue);
    void ReleaseSubtree(const TerrainPatch& patch);
    void ReleaseBuffer(TerrainPatch& patch);
    void ReleaseAllBuffers();
    void DeleteFreeBuffers();
    void DetachRenderers();
    VBO* AcquireBuffer();

    TerrainPatchTree* m_Neighbors[4] = {};
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};
    std::vector<TerrainPatch> m_Patches;
    std::array<int, 13> m_LevelOffsets{}; // index of each level's first patch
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

    // What RenderPatches was last called with.
    int m_Layer = 0;
    bool m_CastShadows = false;
    const SplatMaterials::PassMaterials* m_PassMaterials = nullptr;
    int m_PassCount = 0;
    Ruvov::Material* m_BaseMaterial = nullptr;
    std::vector<VBO*> m_FreeBuffers;
    std::vector<QuadTreeNodeRenderer*> m_QueuedRenderers;
};
