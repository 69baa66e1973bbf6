#pragma once
// The native side of a script terrain component: its draw settings, its
// neighbours, the changes of its terrain data waiting for the next cull and,
// per camera that sees it, the renderers built for that camera. Records hold
// their camera by instance ID, so a destroyed camera reads as none.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainPatchTree.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <array>
#include <memory>
#include <vector>

class Camera;
class TerrainData;
struct TreeInstance;
namespace Ruvov
{
class GameObject;
class Material;
}

enum TerrainRenderFlags
{
    kRenderHeightmap = 1,
    kRenderTrees = 2,
    kRenderDetails = 4,
    kRenderAll = 7,
};

struct PerCameraTerrainRenderers
{
    PPtr<Camera> camera;
    std::unique_ptr<TerrainPatchTree> patchTree;
    std::unique_ptr<TreeRenderer> treeRenderer; // declared after the patch tree: destroyed before it
    std::unique_ptr<DetailRenderer> detailRenderer;
    int lastFrameUsed = 0;
};

class TerrainInstance
{
public:
    // Records unused for more frames than this are dropped.
    static constexpr int kRecordExpiryFrames = 100;

    enum Neighbor
    {
        kLeft = 0,
        kRight = 1,
        kBottom = 2,
        kTop = 3,
    };

    explicit TerrainInstance(Ruvov::GameObject& gameObject);
    ~TerrainInstance();
    TerrainInstance(const TerrainInstance&) = delete;
    TerrainInstance& operator=(const TerrainInstance&) = delete;

    Ruvov::GameObject& GetGameObject() const { return *m_GameObject; }
    TerrainData* GetTerrainData() const;
    Ruvov::Material* GetMaterialTemplate() const;

    // Registration of the game object with the terrain data, when it resolves.
    void AddUserToTerrainData();
    void RemoveUserFromTerrainData();

    // World position of the game object's transform.
    Vector3f GetPosition() const;

    void Flush();
    // Drops records whose camera is gone or unused for too long, keeping order.
    void CollectGarbageRenderers();
    void ApplyPendingChanges();
    // The current camera's record, made when the terrain data resolves;
    // none when the camera's culling mask lacks the game object's layer.
    PerCameraTerrainRenderers* GetOrCreateRenderers();
    TerrainPatchTree* GetPatchTreeForCurrentCamera();
    const std::vector<PerCameraTerrainRenderers>& GetRenderers() const { return m_Renderers; }

    void SetLightmapIndex(int index);
    // Kept in 0..1.
    void SetDetailObjectDensity(float density);
    // The size is not stored: the getter keeps the constructed value.
    void SetLightmapSize(int) {}
    void SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right, TerrainInstance* bottom);
    TerrainInstance* GetNeighbor(Neighbor side) const { return m_Neighbors[side]; }

    // Height above the terrain's own position at the world position's x and z;
    // outside the terrain the heightmap's clamping applies.
    float SampleHeight(const Vector3f& worldPosition) const;
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(const TreeInstance& tree);
    void RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);
    void OnTerrainChanged(int flags);
    // Whether the tree renderers draw: the trees flag, trees and foliage on,
    // a tree distance above 0.001.
    bool DrawsTrees() const;
    bool DrawsDetails() const;

    PPtr<TerrainData> m_TerrainData;
    Vector3f m_Position{0.0f, 0.0f, 0.0f}; // at the last cull
    float m_HeightmapPixelError = 5.0f;
    int m_HeightmapMaximumLOD = 0;
    float m_BasemapDistance = 1000.0f;
    int m_LightmapIndex = -1;
    int m_LightmapSize = 1024;
    float m_TreeDistance = 5000.0f;
    float m_TreeBillboardDistance = 50.0f;
    float m_TreeCrossFadeLength = 5.0f;
    int m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80.0f;
    float m_DetailObjectDensity = 1.0f;
    bool m_CastShadows = true;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    PPtr<Ruvov::Material> m_MaterialTemplate;
    int m_RenderFlags = kRenderAll;
    int m_PendingChanges = 0;

private:
    Camera* CurrentCameraSeeingLayer() const;
    std::unique_ptr<TreeRenderer> NewTreeRenderer(const Vector3f& position) const;

    Ruvov::GameObject* m_GameObject;
    std::array<TerrainInstance*, 4> m_Neighbors{};
    std::vector<PerCameraTerrainRenderers> m_Renderers;
};
