#pragma once
// Draws a terrain's trees for one camera: near trees as their meshes (kept
// renderers, handed to the camera's cull), a band beyond squashed toward a
// camera-facing plane while they fade, and far trees as billboards cut from
// the imposter texture, merged into one mesh per leaf of the spatial tree.
// Wind, bending, per-tree colour and four tree lights reach the shaders as
// properties.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Memory/LinearBlockAllocator.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/TreeBinaryTree.h"

#include <memory>
#include <span>
#include <vector>

class Camera;
class ImposterRenderTexture;
class Light;
class Mesh;
class TreeDatabase;
class TreeMeshIntermediateRenderer;
namespace Ruvov
{
class Material;
}

class TreeRenderer
{
public:
    static constexpr int kLeafCapacity = 500;

    // What one Render decided, for tests and benchmarks.
    struct RenderCounts
    {
        int billboardMeshesBuilt = 0;
        int imposterRenders = 0;
        int treesVisited = 0; // trees of near leaves, each measured
    };

    TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    void ReloadTrees(int leafCapacity);
    // The database's last instance, just added.
    void InjectTree();
    // `lights` are the directional lights that see `layer`, in order.
    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                float crossFadeLength, int maximumFullLODCount, int layer);
    // The mesh-tree renderers of the last Render, in its order. The camera
    // reads them as nodes it does not own.
    void CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) const;
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    // Null when no prototype had a material at construction: nothing draws.
    const TreeDatabase* GetDatabase() const { return m_Database; }
    const TreeBinaryTreeNode* GetRoot() const { return m_Root.get(); }
    const ImposterRenderTexture* GetImposter() const { return m_Imposter.get(); }
    Ruvov::Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    const MaterialPropertyBlock& GetBillboardProperties() const { return m_BillboardProperties; }
    const std::vector<int>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<TreeBinaryTreeNode*>& GetVisibleLeaves() const { return m_VisibleLeaves; }
    const std::vector<int>& GetLooseBillboards() const { return m_LooseBillboards; }
    const RenderCounts& GetLastRenderCounts() const { return m_Counts; }
    float GetSqrTreeDistance() const { return m_SqrTreeDistance; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }
    float GetSqrMeshFadeEnd() const { return m_SqrMeshFadeEnd; }
    int GetRendererCount() const { return int(m_Renderers.size()); }
    TreeMeshIntermediateRenderer* GetRenderer(int index) const { return m_Renderers[size_t(index)]; }

    // Effective distances: mesh trees below meshDistance + crossFade,
    // billboards below treeDistance.
    struct Distances
    {
        float meshDistance;
        float crossFade;
        float treeDistance;
    };
    static Distances ComputeDistances(bool imposters, float billboardDistance, float treeDistance,
                                      float crossFadeLength);
    // 1 up to M, 0 at M + C, smooth between.
    static float ComputeFade(float distance, float meshDistance, float crossFade);
    // The rotation of a mesh tree: the jiggle (noise over its root and the
    // time), then the bend away from the horizontal wind.
    static Matrix4x4f ComputeBendMatrix(const Vector3f& root, const Vector4f& wind, float fade, float bendFactor,
                                        float time);

private:
    struct InstanceRenderers
    {
        int first = -1;
        int count = 0;
    };
    // Everything a mesh tree's renderer properties are made from. A renderer
    // whose inputs are the same bits as at its last setup keeps what it has:
    // its bend matrix and property block would come out the same.
    struct MeshTreeInputs
    {
        int layer;
        int lightmapIndex;
        int linearColorSpace; // the block's colour is converted into the active space
        float time, squash, fade;
        Vector3f forward, root;
        Vector4f force;
        ColorRGBA32 color, lightmapColor;
        float widthScale, heightScale, bendFactor, treeWidth, inverseAlphaCutoff;
        ColorRGBAf materialColor;
    };
    static_assert(sizeof(MeshTreeInputs) == 27 * 4, "compared as bytes: no padding");
    struct KeptMeshTreeInputs
    {
        bool valid = false;
        MeshTreeInputs inputs;
    };

    void BuildTree(int leafCapacity);
    void CreateRenderers(int instance);
    void DestroyRenderers();
    void CullNode(TreeBinaryTreeNode& node);
    void CullNearLeaf(const TreeBinaryTreeNode& leaf);
    void BindImposterTexture();
    std::span<const Vector4f> ImposterAreas() const;
    void PrepareLeafBillboards(TreeBinaryTreeNode& leaf);
    void SortLeaf(TreeBinaryTreeNode& leaf);
    void QueueBillboards(Mesh& mesh);
    void SetupTreeLights(const std::vector<Light*>& lights);
    void SetupBillboardProperties();
    void DrawLooseBillboards();
    void SetupMeshTrees(int layer);
    bool ImpostersSupported() const;

    TreeDatabase* m_Database = nullptr;
    PPtr<Ruvov::Material> m_BillboardMaterial;
    MaterialPropertyBlock m_BillboardProperties;
    TreePlacement m_Placement{};
    std::unique_ptr<TreeBinaryTreeNode> m_Root;
    float m_SqrTreeDistance = 0.0f;
    float m_CrossFadeLength = 0.0f;
    float m_SqrMeshFadeEnd = 0.0f;
    float m_MeshDistance = 0.0f;
    int m_LightmapIndex = -1;
    std::vector<PPtr<Mesh>> m_LooseBillboardMeshes;
    std::vector<int> m_MeshTrees;
    std::vector<TreeBinaryTreeNode*> m_VisibleLeaves;
    std::vector<int> m_LooseBillboards;
    std::unique_ptr<ImposterRenderTexture> m_Imposter;
    LinearBlockAllocator m_RendererAllocator;
    std::vector<TreeMeshIntermediateRenderer*> m_Renderers;
    std::vector<KeptMeshTreeInputs> m_RendererInputs; // beside m_Renderers
    std::vector<InstanceRenderers> m_InstanceRenderers;

    // Of the render in progress.
    Camera* m_Camera = nullptr;
    Vector3f m_CameraPosition;
    Vector3f m_CameraForward;
    Plane m_Frustum[6];
    int m_Layer = 0;
    RenderCounts m_Counts;
};
