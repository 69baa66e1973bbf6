/*
 * Draws a terrain's trees for one camera at a time, near ones as meshes and farther ones as
 * billboards. Render walks the binary tree: a far leaf keeps its own billboard meshes from render
 * to render, while a near leaf is sorted tree by tree into mesh trees and loose billboards.
 * Lights, imposters and draw properties follow. CollectTreeRenderers then hands out the mesh trees
 * that the last Render chose. Mesh draws are stored by instance index, so a change to the instance
 * list needs InjectTree or ReloadTrees before the next Render.
 */
#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/IntermediateRendererQueue.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/PerlinNoise.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Filters/WindManager.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPropertyNames.h"
#include "Runtime/Terrain/TreeBillboardMesh.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeMeshIntermediateRenderer.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
// SetupTreeLights writes this many colours on each call, so the property name arrays must have at
// least as many entries.
constexpr int kMaxTreeLights = 4;
constexpr int kNoLightmap = -1;
constexpr int kTerrainTreeLightmap = 254;

// Squared horizontal distance from a point to a box, zero inside its x and z ranges.
float SqrHorizontalDistance(const Vector3f& point, const AABB& box)
{
    // Distance past the box on one axis, squared: point 12 against centre 5 and extent 5 is 2
    // outside and gives 4; a point within the range gives 0.
    const auto outside = [](float p, float centre, float extent) {
        const float d = std::max(std::fabs(p - centre) - extent, 0.0f);
        return d * d;
    };
    return outside(point.x, box.m_Center.x, box.m_Extent.x) + outside(point.z, box.m_Center.z, box.m_Extent.z);
}

float SqrHorizontalDistance(const Vector3f& a, const Vector3f& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The caller owns the mesh and must destroy it. Leaves do so in DestroyBillboardMeshes, the
// renderer does so for the loose ones in its destructor.
Mesh* NewBillboardMesh(const char* name)
{
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kHideFlagsDontSave);
    mesh->SetName(name);
    mesh->MarkDynamic();
    return mesh;
}

Shader* FindBillboardShader()
{
    if (Shader* shader = FindShaderInScriptMapper("Hidden/TerrainEngine/BillboardTree"))
        return shader;
    // Logs the problem and falls back to a plain shader, so that a material can still be made.
    ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                "Graphics settings.");
    return FindShaderInScriptMapper("Diffuse");
}

// The frustum planes a box's contents still have to be tested against: none
// for a box wholly in front of every plane, kAllPlanesOutside for a box wholly
// behind one of them.
constexpr unsigned kAllPlanesOutside = ~0u;

// Sets bit k for each plane k that the box crosses. Only the six low bits can be set, so a mask
// never equals kAllPlanesOutside.
unsigned PlanesCutting(const AABB& box, const Plane planes[6])
{
    unsigned mask = 0;
    for (int k = 0; k < 6; ++k)
    {
        const Vector3f& n = planes[k].normal;
        const float centre = Dot(n, box.m_Center) + planes[k].distance;
        // The box's half-size along the plane normal. For normal (1, 0, 0), distance 0, centre x 3
        // and extent 5 the box spans -2 to 8, so the plane cuts it and its bit is set.
        const float reach =
            std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y + std::fabs(n.z) * box.m_Extent.z;
        if (centre + reach < 0.0f)
            return kAllPlanesOutside;
        if (centre - reach < 0.0f)
            mask |= 1u << k;
    }
    return mask;
}

// Instance colour times lightmap colour per 8-bit channel, as floats 0..1.
ColorRGBAf MeshTreeTint(const ColorRGBA32& color, const ColorRGBA32& lightmap)
{
    // Adding 1 to the lightmap value lets 255 leave the colour as it is: 200 x 256 >> 8 is 200. A
    // value of 127 gives 100, and 0 gives 0.
    const auto mix = [](uint8_t c, uint8_t l) { return float((int(c) * (int(l) + 1)) >> 8) / 255.0f; };
    return ColorRGBAf(mix(color.r, lightmap.r), mix(color.g, lightmap.g), mix(color.b, lightmap.b),
                      mix(color.a, lightmap.a));
}

ColorRGBAf Modulate(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

ColorRGBAf Scale(const ColorRGBAf& color, float s) { return ColorRGBAf(color.r * s, color.g * s, color.b * s, color.a * s); }

// The prototype's mesh bounds scaled by the tree (extents only, centre kept).
Vector3f ScaledExtent(const TreeInstance& tree, const AABB& bounds)
{
    return Vector3f(tree.widthScale * bounds.m_Extent.x, tree.heightScale * bounds.m_Extent.y,
                    tree.widthScale * bounds.m_Extent.z);
}

// Every prototype is drawn only when some prototype has materials at all.
bool AnyPrototypeHasMaterials(const TreeDatabase& database)
{
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        if (!prototype.materials.empty())
            return true;
    return false;
}
} // namespace

// Splits the view range into meshes, a cross-fade zone and billboards. Distances of 50 and 200
// with a fade of 20 give meshes to 50, fading to 70 and billboards to 200.
TreeRenderer::Distances TreeRenderer::ComputeDistances(bool imposters, float billboardDistance, float treeDistance,
                                                       float crossFadeLength)
{
    // Without imposters there is nothing to show beyond the mesh range, so the trees end there and
    // no billboard zone is left.
    if (!imposters)
        return {billboardDistance, 0.0f, billboardDistance};
    const float mesh = std::min(billboardDistance, treeDistance);
    // The fade may not run past the tree distance: with meshes to 190 and trees to 200, a fade of
    // 20 is cut to 10. A negative length counts as none.
    const float crossFade = crossFadeLength < 0.0f ? 0.0f : std::min(crossFadeLength, treeDistance - mesh);
    return {mesh, crossFade, treeDistance};
}

// Returns 1 up to the mesh distance and 0 from the end of the fade on, with a smooth curve
// between. For mesh distance 50, fade 20 and distance 55, t is 0.75 and the result 0.84375.
float TreeRenderer::ComputeFade(float distance, float meshDistance, float crossFade)
{
    // Without a fade zone a mesh tree is simply whole; this also avoids dividing by zero.
    if (std::fabs(crossFade) < 1e-6f)
        return 1.0f;
    const float t = std::clamp((meshDistance + crossFade - distance) / crossFade, 0.0f, 1.0f);
    return 3.0f * t * t - 2.0f * t * t * t;
}

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex)
    : m_LightmapIndex(lightmapIndex), m_RendererAllocator(kMemTerrain)
{
    // The database pointer stays null, and Render, ReloadTrees and InjectTree take that as a sign
    // to do nothing.
    if (!AnyPrototypeHasMaterials(database))
        return;
    m_Database = &database;
    // The placement must be set before the tree is built, since node boxes and planes are in world
    // space. The size is read here and not again in ReloadTrees.
    m_Placement.terrainSize = database.GetOwner().GetHeightmap().GetSize();
    m_Placement.terrainPosition = terrainPosition;
    m_Imposter = std::make_unique<ImposterRenderTexture>(database);
    m_BillboardMaterial = Ruvov::Material::CreateWithShader(FindBillboardShader(), kHideAndDontSave);
    BindImposterTexture();
    if (!database.GetInstances().empty() && !database.GetPrototypes().empty())
    {
        BuildTree(kLeafCapacity);
        // Each call appends one record, so running through the instances in order makes record i
        // belong to instance i.
        for (int i = 0; i < int(database.GetInstances().size()); ++i)
            CreateRenderers(i);
    }
}

TreeRenderer::~TreeRenderer()
{
    // These pointers refer to nodes that m_Root owns; it is still alive here because members are
    // destroyed after this body.
    for (TreeBinaryTreeNode* leaf : m_VisibleLeaves)
        if (leaf->billboardState != 0)
            leaf->DestroyBillboardMeshes();
    m_VisibleLeaves.clear();
    for (PPtr<Mesh>& mesh : m_LooseBillboardMeshes)
        DestroySingleObject(static_cast<Mesh*>(mesh));
    DestroySingleObject(static_cast<Ruvov::Material*>(m_BillboardMaterial));
    // The mesh draws were made with placement new, so their destructors have to be called
    // explicitly.
    DestroyRenderers();
}

// Has to run again whenever the imposter object or its texture is replaced, or the material would
// keep the old texture.
void TreeRenderer::BindImposterTexture()
{
    Ruvov::Material* material = m_BillboardMaterial;
    if (material != nullptr && m_Imposter != nullptr && material->HasProperty(EnginePropertyNames::kMainTex))
        material->SetTexture(EnginePropertyNames::kMainTex, m_Imposter->GetTexture());
}

bool TreeRenderer::ImpostersSupported() const { return m_Imposter != nullptr && m_Imposter->IsSupported(); }

void TreeRenderer::BuildTree(int leafCapacity)
{
    // Replacing the root destroys the old nodes, so pointers to them must go first. The nodes take
    // their billboard meshes with them.
    m_VisibleLeaves.clear();
    m_Root = TreeBinaryTree::Build(*m_Database, m_Placement, leafCapacity);
}

// For changes that move instance indices, such as a removal: the node tree and the mesh draws are
// rebuilt from the database.
void TreeRenderer::ReloadTrees(int leafCapacity)
{
    if (m_Database == nullptr)
        return;
    BuildTree(leafCapacity);
    DestroyRenderers();
    // The chosen mesh trees are indices into the records just discarded, so until the next Render
    // CollectTreeRenderers has nothing to return.
    m_MeshTrees.clear();
    for (int i = 0; i < int(m_Database->GetInstances().size()); ++i)
        CreateRenderers(i);
}

// Takes in the one tree last appended to the database. It must be called once per added tree, as
// each call adds a single record and a skipped one would shift those after it.
void TreeRenderer::InjectTree()
{
    if (m_Database == nullptr || m_Database->GetInstances().empty())
        return;
    const int last = int(m_Database->GetInstances().size()) - 1;
    // A full leaf, or a first tree with no root yet, leads to a rebuild. That also replaces the
    // boxes a refused insertion has already enlarged.
    if (m_Root == nullptr || !TreeBinaryTree::Insert(*m_Root, *m_Database, m_Placement, last, kLeafCapacity))
        BuildTree(kLeafCapacity);
    CreateRenderers(last);
}

void TreeRenderer::DestroyRenderers()
{
    // Resetting the allocator takes back the storage without running destructors, so they run
    // first. The lists that refer to these renderers are emptied together with them.
    for (TreeMeshIntermediateRenderer* renderer : m_Renderers)
        renderer->~TreeMeshIntermediateRenderer();
    m_Renderers.clear();
    m_RendererInputs.clear();
    m_InstanceRenderers.clear();
    m_RendererAllocator.Reset();
}

void TreeRenderer::CreateRenderers(int instance)
{
    // The record is added before any early return, so that a tree without a mesh still has its
    // place and the indices stay aligned.
    InstanceRenderers& record = m_InstanceRenderers.emplace_back();
    const TreeInstance& tree = m_Database->GetInstances()[size_t(instance)];
    const TreeDatabase::Prototype& prototype = m_Database->GetPrototypes()[size_t(tree.index)];
    Mesh* mesh = prototype.mesh;
    if (mesh == nullptr)
        return;
    Matrix4x4f matrix;
    // The matrix carries only the position. The tree's scale reaches the shader as a property in
    // SetupMeshTrees, which is why the bounds are scaled by hand here.
    matrix.SetTRS(m_Placement.WorldRoot(tree), Quaternionf::identity(), Vector3f(1.0f, 1.0f, 1.0f));
    AABB local = prototype.bounds;
    // Raises the centre so that the bottom of the box stays put while its height grows. Centre 3
    // and extent 3 at height scale 2 become 6 and 6, and the bottom stays at 0.
    local.m_Center.y += local.m_Extent.y * (tree.heightScale - 1.0f);
    local.m_Extent = ScaledExtent(tree, prototype.bounds);
    // A submesh without a material, or a material without a submesh, gets no draw.
    const int count = std::min(int(prototype.materials.size()), int(mesh->GetSubMeshCount()));
    record.first = int(m_Renderers.size());
    record.count = count;
    for (int j = 0; j < count; ++j)
    {
        auto* renderer = new (m_RendererAllocator) TreeMeshIntermediateRenderer();
        // The placement operator new is noexcept, so a null from the allocator arrives here
        // without the constructor having run.
        if (renderer == nullptr)
        {
            // Out of memory: the tree keeps the renderers it got.
            record.count = j;
            return;
        }
        renderer->SetupMesh(matrix, mesh, local, prototype.materials[size_t(j)], 0, false, false, j);
        m_Renderers.push_back(renderer);
        // Keeps the input list parallel to the renderer list; SetupMeshTrees uses one index for
        // both.
        m_RendererInputs.emplace_back();
    }
}

// The order matters: the limits and frustum come first, then culling, which fills the lists, and
// after that the steps that read those lists.
void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                          float treeDistance, float crossFadeLength, int, int layer)
{
    m_Counts = RenderCounts{};
    if (m_Database == nullptr || m_Root == nullptr)
        return;
    // Render-texture support may have changed since the last render, so the imposter object is
    // made anew. This comes before the distances, which depend on it.
    if (RenderTexture::IsEnabled() != ImpostersSupported())
    {
        m_Imposter = std::make_unique<ImposterRenderTexture>(*m_Database);
        BindImposterTexture();
    }
    const Distances distances = ComputeDistances(ImpostersSupported(), billboardDistance, treeDistance, crossFadeLength);
    m_MeshDistance = distances.meshDistance;
    m_CrossFadeLength = distances.crossFade;
    // Culling compares squared distances, which saves a root per node and per tree.
    m_SqrTreeDistance = distances.treeDistance * distances.treeDistance;
    m_SqrMeshFadeEnd = (distances.meshDistance + distances.crossFade) * (distances.meshDistance + distances.crossFade);

    m_Camera = &camera;
    m_Layer = layer;
    m_CameraPosition = camera.GetPosition();
    Transform* cameraTransform =
        camera.GetGameObjectPtr() != nullptr ? camera.GetGameObjectPtr()->GetTransform() : nullptr;
    m_CameraForward = cameraTransform != nullptr ? cameraTransform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f))
                                                 : Vector3f(0.0f, 0.0f, 1.0f);
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), m_Frustum);

    std::vector<TreeBinaryTreeNode*> previous;
    previous.swap(m_VisibleLeaves);
    // Marks the leaves of the last render as not yet seen. PrepareLeafBillboards sets those it
    // meets again back to 1 and keeps their meshes.
    for (TreeBinaryTreeNode* leaf : previous)
        if (leaf->billboardState == 1)
            leaf->billboardState = -1;
    m_MeshTrees.clear();
    m_LooseBillboards.clear();

    CullNode(*m_Root);

    // What still has -1 was not reached as a far leaf in this render: it is out of view, out of
    // range, or now so near that its trees are handled one by one.
    for (TreeBinaryTreeNode* leaf : previous)
        if (leaf->billboardState == -1)
            leaf->DestroyBillboardMeshes();
    std::vector<TreeInstance>& trees = m_Database->GetInstances();
    // Farthest first, so that nearer billboards are drawn over those behind them. CullNearLeaf has
    // just written the distances.
    std::sort(m_LooseBillboards.begin(), m_LooseBillboards.end(), [&trees](int a, int b) {
        return trees[size_t(a)].temporaryDistance > trees[size_t(b)].temporaryDistance;
    });

    SetupTreeLights(lights);
    if (const RenderSettings* settings = TryGetRenderSettings())
        settings->SetupAmbient();
    if (ImpostersSupported())
    {
        const int rendersBefore = m_Imposter->GetRenderCount();
        // The billboard properties read the imposter's axes and factors, so they are set only
        // after this update. A true result means the texture has to be bound again.
        if (m_Imposter->UpdateImposters(camera))
            BindImposterTexture();
        m_Counts.imposterRenders = m_Imposter->GetRenderCount() - rendersBefore;
        SetupBillboardProperties();
    }
    // Leaves are in the order the culling met them, back to front.
    for (TreeBinaryTreeNode* leaf : m_VisibleLeaves)
        for (PPtr<Mesh>& mesh : leaf->billboardMeshes)
            if (Mesh* billboards = mesh)
                QueueBillboards(*billboards);
    if (ImpostersSupported() && !m_LooseBillboards.empty())
        DrawLooseBillboards();
    SetupMeshTrees(layer);
    // The camera pointer is kept only for the length of a render.
    m_Camera = nullptr;
}

// Walks the nodes and decides for a whole leaf at a time between dropping it, looking at its trees
// singly and drawing it as billboards.
void TreeRenderer::CullNode(TreeBinaryTreeNode& node)
{
    // A node's box encloses the trees below it, so a box out of range rules out the whole subtree.
    // Height plays no part.
    const float sqrDistance = SqrHorizontalDistance(m_CameraPosition, node.bounds);
    if (sqrDistance > m_SqrTreeDistance)
        return;
    if (!node.IsLeaf())
    {
        // The side away from the camera first: leaves come out back to front.
        const bool cameraOnNegativeSide = node.plane.GetDistanceToPoint(m_CameraPosition) <= 0.0f;
        CullNode(cameraOnNegativeSide ? *node.positive : *node.negative);
        CullNode(cameraOnNegativeSide ? *node.negative : *node.positive);
        return;
    }
    // The nearest point of the box is within mesh or fade range, so some trees may need meshes. No
    // frustum test is made here, because CullNearLeaf collects mesh trees outside the view too.
    if (sqrDistance <= m_SqrMeshFadeEnd)
    {
        CullNearLeaf(node);
        return;
    }
    if (!IntersectAABBFrustumFull(node.bounds, m_Frustum))
        return;
    const int sector = TreeBinaryTree::ComputeSector(m_CameraPosition, node.bounds);
    node.sector = sector;
    // Must come before the sector check: fresh meshes have no triangles yet, and it resets
    // sortedSector to -1 so that SortLeaf is sure to run. Otherwise triangles are rebuilt only
    // when the camera enters another sector.
    PrepareLeafBillboards(node);
    if (sector != node.sortedSector)
    {
        node.sortedSector = sector;
        SortLeaf(node);
    }
}

// With limits of 70 and 200 the squares are 4900 and 40000: a tree at 60 becomes a mesh tree, one
// at 100 a loose billboard, and one at 200 is skipped.
void TreeRenderer::CullNearLeaf(const TreeBinaryTreeNode& leaf)
{
    std::vector<TreeInstance>& trees = m_Database->GetInstances();
    // The leaf's box holds every tree's box: planes it lies wholly in front
    // of cannot cut a tree away.
    const unsigned planes = PlanesCutting(leaf.bounds, m_Frustum);
    m_Counts.treesVisited += int(leaf.instances.size());
    for (int index : leaf.instances)
    {
        TreeInstance& tree = trees[size_t(index)];
        // Stored in the instance because the sorting of loose billboards and the fade of mesh
        // trees read it later in the same render.
        tree.temporaryDistance = SqrHorizontalDistance(m_Placement.WorldRoot(tree), m_CameraPosition);
        if (tree.temporaryDistance >= m_SqrTreeDistance)
            continue;
        // This precedes the frustum tests on purpose in the flow: a mesh tree is listed whether or
        // not it is in view, and only billboards are tested below.
        if (tree.temporaryDistance < m_SqrMeshFadeEnd)
        {
            m_MeshTrees.push_back(index);
            continue;
        }
        if (planes == kAllPlanesOutside)
            continue;
        // A leaf in front of each plane needs no test per tree; otherwise only the planes that cut
        // the leaf are tried.
        if (planes == 0 ||
            IntersectAABBPlaneBoundsMasked(m_Placement.WorldBounds(*m_Database, tree), m_Frustum, planes))
            m_LooseBillboards.push_back(index);
    }
}

// Makes sure the leaf has meshes and marks it as visible in this render. Meshes kept from the last
// render are used as they are.
void TreeRenderer::PrepareLeafBillboards(TreeBinaryTreeNode& leaf)
{
    if (leaf.billboardState == 0)
    {
        leaf.DestroyBillboardMeshes();
        const int count = int(leaf.instances.size());
        // Splits the list to stay within 16-bit indices: 20000 trees make one mesh of 16384 and
        // one of 3616.
        for (int first = 0; first < count; first += TreeBillboardMesh::kMaxTreesPerMesh)
        {
            const int last = std::min(count, first + TreeBillboardMesh::kMaxTreesPerMesh);
            const std::vector<int> chunk(leaf.instances.begin() + first, leaf.instances.begin() + last);
            Mesh* mesh = NewBillboardMesh("tree billboard");
            // Triangles are left out since SortLeaf sets them in sorted order straight afterwards.
            TreeBillboardMesh::Generate(*mesh, *m_Database, m_Placement, ImposterAreas(), chunk, false);
            leaf.billboardMeshes.push_back(mesh);
        }
        leaf.sortedSector = -1;
        ++m_Counts.billboardMeshesBuilt;
    }
    leaf.billboardState = 1;
    m_VisibleLeaves.push_back(&leaf);
}

// Reorders triangles only; the vertices stay. Trees are sorted within their own mesh and never
// move to another.
void TreeRenderer::SortLeaf(TreeBinaryTreeNode& leaf)
{
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    const int count = int(leaf.instances.size());
    for (size_t m = 0; m < leaf.billboardMeshes.size(); ++m)
    {
        Mesh* mesh = leaf.billboardMeshes[m];
        const int first = int(m) * TreeBillboardMesh::kMaxTreesPerMesh;
        if (mesh == nullptr || first >= count)
            continue;
        const int last = std::min(count, first + TreeBillboardMesh::kMaxTreesPerMesh);
        // The chunks must be cut exactly as in PrepareLeafBillboards, because the sorted positions
        // are vertex slots of that mesh.
        const std::vector<int> chunk(leaf.instances.begin() + first, leaf.instances.begin() + last);
        TreeBillboardMesh::SetIndices(*mesh, TreeBinaryTree::SortForSector(chunk, trees, leaf.sortedSector));
    }
}

// The span does not own its elements, so it is fetched anew for each Generate call and not stored.
std::span<const Vector4f> TreeRenderer::ImposterAreas() const
{
    return m_Imposter != nullptr ? std::span<const Vector4f>(m_Imposter->GetAreas()) : std::span<const Vector4f>();
}

// Uses the camera, layer and billboard properties of the running render, so it may only be called
// from within Render and after SetupBillboardProperties.
void TreeRenderer::QueueBillboards(Mesh& mesh)
{
    MeshIntermediateRenderer* renderer =
        QueueMesh(Matrix4x4f(), &mesh, m_BillboardMaterial, m_Layer, true, true, 0, m_Camera);
    if (renderer != nullptr)
        renderer->SetCustomProperties(m_BillboardProperties);
}

// Rebuilds the meshes on each render, since the choice and order of trees change with the camera.
// The mesh objects themselves are kept and reused.
void TreeRenderer::DrawLooseBillboards()
{
    const int count = int(m_LooseBillboards.size());
    size_t mesh = 0;
    for (int first = 0; first < count; first += TreeBillboardMesh::kMaxTreesPerMesh, ++mesh)
    {
        // Adds a mesh when the list is too short, or replaces in place one that has been destroyed
        // in the meantime.
        if (mesh == m_LooseBillboardMeshes.size() || static_cast<Mesh*>(m_LooseBillboardMeshes[mesh]) == nullptr)
        {
            Mesh* fresh = NewBillboardMesh("tree billboards");
            if (mesh == m_LooseBillboardMeshes.size())
                m_LooseBillboardMeshes.push_back(fresh);
            else
                m_LooseBillboardMeshes[mesh] = fresh;
        }
        const int last = std::min(count, first + TreeBillboardMesh::kMaxTreesPerMesh);
        const std::vector<int> chunk(m_LooseBillboards.begin() + first, m_LooseBillboards.begin() + last);
        Mesh& target = *static_cast<Mesh*>(m_LooseBillboardMeshes[mesh]);
        // Here triangles are built at once in list order, which is already farthest first.
        TreeBillboardMesh::Generate(target, *m_Database, m_Placement, ImposterAreas(), chunk, true);
        QueueBillboards(target);
    }
}

// Publishes the lights as global shader properties; lights past the fourth are ignored.
void TreeRenderer::SetupTreeLights(const std::vector<Light*>& lights)
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    ZudadoDor::PropertySheet* globals = ZudadoDor::GetGlobalPropertySheet();
    if (globals == nullptr)
        return;
    const int count = std::min(kMaxTreeLights, int(lights.size()));
    const bool linear = IsActiveColorSpaceLinear();
    for (int i = 0; i < count; ++i)
    {
        const Light& light = *lights[size_t(i)];
        Transform* transform = light.GetGameObjectPtr() != nullptr ? light.GetGameObjectPtr()->GetTransform() : nullptr;
        const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf::identity();
        // Negated so that it points toward the light rather than along its rays. A light without a
        // transform counts as unrotated.
        const Vector3f direction = -RotateVectorByQuat(rotation, Vector3f(0.0f, 0.0f, 1.0f));
        globals->SetVector(names.treeLightDirections[i], Vector4f{direction.x, direction.y, direction.z, 0.0f});
        // Intensity is applied before the conversion to linear space; the other order would give a
        // different brightness.
        ColorRGBAf color = Scale(light.GetColor(), light.GetIntensity());
        if (linear)
            color = GammaToLinearSpace(color);
        globals->SetVector(names.treeLightColors[i], Vector4f{color.r, color.g, color.b, color.a});
    }
    // Unused slots become black, or lights from an earlier call would go on shining. Their
    // directions can stay, as black adds nothing.
    for (int i = count; i < kMaxTreeLights; ++i)
        globals->SetVector(names.treeLightColors[i], Vector4f{0.0f, 0.0f, 0.0f, 0.0f});
}

void TreeRenderer::SetupBillboardProperties()
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    float pitchFactor = 0.0f, squash = 1.0f;
    m_Imposter->GetBillboardParams(pitchFactor, squash);
    const Matrix4x4f& axes = m_Imposter->GetCameraToWorld();
    const Vector3f right = axes.GetAxisX(), up = axes.GetAxisY(), front = axes.GetAxisZ();
    m_BillboardProperties.Clear();
    m_BillboardProperties.AddPropertyVector(names.billboardRight, Vector4f{right.x, right.y, right.z, 0.0f});
    // The fourth components carry separate values: the squash factor here and the pitch factor
    // with the camera position below.
    m_BillboardProperties.AddPropertyVector(names.billboardUp, Vector4f{up.x, up.y, up.z, squash});
    m_BillboardProperties.AddPropertyVector(names.billboardFront, Vector4f{front.x, front.y, front.z, 0.0f});
    m_BillboardProperties.AddPropertyVector(
        names.billboardPos, Vector4f{m_CameraPosition.x, m_CameraPosition.y, m_CameraPosition.z, pitchFactor});
    m_BillboardProperties.AddPropertyVector(names.billboardDistances, Vector4f{m_SqrTreeDistance, 0.0f, 0.0f, 0.0f});
}

// Refreshes the draw properties of the chosen mesh trees, skipping each submesh whose inputs are
// the same as last time.
void TreeRenderer::SetupMeshTrees(int layer)
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    const auto* timeManager = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    const float time = timeManager != nullptr ? float(timeManager->GetTimeSinceLevelLoad()) : 0.0f;
    float squash = 1.0f;
    if (ImpostersSupported())
    {
        float pitchFactor = 0.0f;
        m_Imposter->GetBillboardParams(pitchFactor, squash);
    }
    WindManager* wind = GetWindManagerIfExists();
    // Only whether the terrain has a lightmap counts, not which one: any index other than -1
    // becomes the same tree value.
    const int lightmapIndex = m_LightmapIndex != kNoLightmap ? kTerrainTreeLightmap : kNoLightmap;
    const int linear = IsActiveColorSpaceLinear() ? 1 : 0;
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    const std::vector<TreeDatabase::Prototype>& prototypes = m_Database->GetPrototypes();
    MaterialPropertyBlock block;
    for (int index : m_MeshTrees)
    {
        const InstanceRenderers& record = m_InstanceRenderers[size_t(index)];
        const TreeInstance& tree = trees[size_t(index)];
        const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
        Mesh* mesh = prototype.mesh;
        // Trees that got no renderers, or whose mesh has gone since, are passed over.
        if (record.first == -1 || record.count == 0 || mesh == nullptr)
            continue;
        const float fade = ComputeFade(std::sqrt(tree.temporaryDistance), m_MeshDistance, m_CrossFadeLength);
        // Runs from 1 for a whole tree down to 0.04 at the end of the fade, so it does not reach
        // zero; a fade of 0.5 gives 0.52.
        const float squashAmount = fade + 0.04f * (1.0f - fade);
        const Vector3f root = m_Placement.WorldRoot(tree);
        const Vector4f force = wind != nullptr ? wind->ComputeWindForce(AABB{root, ScaledExtent(tree, prototype.bounds)})
                                               : Vector4f{0.0f, 0.0f, 0.0f, 0.0f};
        // The bend is the same for each submesh, so it is computed at most once per tree, and only
        // if a submesh needs an update.
        bool bent = false;
        Matrix4x4f bend;
        const ColorRGBAf tint = MeshTreeTint(tree.color, tree.lightmapColor);
        // The record's count may be lower than the other two if memory ran out while the renderers
        // were made.
        const int subMeshes = std::min({int(prototype.materials.size()), int(mesh->GetSubMeshCount()), record.count});
        for (int j = 0; j < subMeshes; ++j)
        {
            // Everything the property block and SetupProperties depend on has to be in here; a
            // value left out could change without the draw noticing. Time is included, so a block
            // is reused only between renders at the same time.
            const MeshTreeInputs inputs{layer, lightmapIndex, linear, time, squash, fade, m_CameraForward, root, force,
                                        tree.color, tree.lightmapColor, tree.widthScale, tree.heightScale,
                                        prototype.bendFactor, prototype.treeWidth,
                                        prototype.inverseAlphaCutoff[size_t(j)], prototype.materialColors[size_t(j)]};
            KeptMeshTreeInputs& kept = m_RendererInputs[size_t(record.first + j)];
            if (kept.valid && std::memcmp(&kept.inputs, &inputs, sizeof(inputs)) == 0)
                continue;
            kept = {true, inputs};
            if (!bent)
                bend = ComputeBendMatrix(root, force, fade, prototype.bendFactor, time);
            bent = true;
            block.Clear();
            block.AddPropertyMatrix(names.bendTree, bend);
            block.AddPropertyColor(EnginePropertyNames::kColor, Modulate(tint, prototype.materialColors[size_t(j)]));
            block.AddPropertyFloat(names.cutoff, 0.5f / prototype.inverseAlphaCutoff[size_t(j)]);
            block.AddPropertyVector(names.scale, Vector4f{tree.widthScale, tree.heightScale, tree.widthScale, 1.0f});
            // The fourth component is half the scaled width times the squash: width 4.75, scale 2
            // and squash 1 give 4.75.
            block.AddPropertyVector(names.squashPlaneNormal,
                                    Vector4f{m_CameraForward.x, m_CameraForward.y, m_CameraForward.z,
                                             0.5f * prototype.treeWidth * tree.widthScale * squash});
            block.AddPropertyFloat(names.squashAmount, squashAmount);
            block.AddPropertyVector(names.wind, force);
            // Shadows are on only while the tree is whole; inside the fade zone it neither casts
            // nor receives them.
            m_Renderers[size_t(record.first + j)]->SetupProperties(layer, fade >= 1.0f, lightmapIndex, block);
        }
    }
}

// Combines a steady lean with the wind and a small noisy sway. Both angles are multiplied by the
// fade, so a tree stands upright and still by the time its billboard takes over.
Matrix4x4f TreeRenderer::ComputeBendMatrix(const Vector3f& root, const Vector4f& wind, float fade, float bendFactor,
                                           float time)
{
    float length = std::sqrt(wind.x * wind.x + wind.z * wind.z);
    Vector3f axis(0.0f, 0.0f, 1.0f);
    // The axis is horizontal and at right angles to the wind, so the tree tips the way the wind
    // blows: wind x 3, z 4 has length 5 and axis (0.8, 0, -0.6). Near calm the division is
    // avoided, and length 0 makes the lean vanish whatever the axis.
    if (length > 1e-5f)
        axis = Vector3f(wind.z / length, 0.0f, -wind.x / length);
    else
        length = 0.0f;
    // The root position enters the noise so that neighbouring trees do not sway in step, and time
    // moves the sample point along.
    const float noiseX = PerlinNoise2D(root.x * 0.22f - time * 4.7f, root.x * 9.005f);
    const float noiseZ = PerlinNoise2D(root.z * 0.22f - time * 4.3f, root.z * 9.005f);
    const float degrees = std::numbers::pi_v<float> / 180.0f;
    const float k = fade * bendFactor * wind.w * degrees;
    const Quaternionf jiggle = EulerToQuaternion(
        Vector3f(0.7f * (noiseX + 0.69f) / 1.483f * k, 0.0f, 0.5f * (noiseZ + 0.69f) / 1.483f * k));
    // With fade and bend factor 1, a wind length of 5 leans the tree by 35 degrees, converted to
    // radians.
    const Quaternionf bend = AxisAngleToQuaternion(axis, 7.0f * degrees * fade * bendFactor * length);
    Matrix4x4f matrix;
    // The product applies the sway first and then the lean.
    matrix.SetTRS(Vector3f(0.0f, 0.0f, 0.0f), bend * jiggle, Vector3f(1.0f, 1.0f, 1.0f));
    return matrix;
}

// Appends to both lists in step, so a node and its box share an index. The nodes point to
// renderers owned here, which stay valid only until the next ReloadTrees or the end of this
// object.
void TreeRenderer::CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) const
{
    for (int index : m_MeshTrees)
    {
        const InstanceRenderers& record = m_InstanceRenderers[size_t(index)];
        for (int k = 0; k < record.count; ++k)
        {
            TreeMeshIntermediateRenderer* renderer = m_Renderers[size_t(record.first + k)];
            SceneNode node;
            node.renderer = renderer;
            node.layer = renderer->GetLayer();
            AABB box;
            renderer->GetWorldAABB(box);
            nodes.push_back(node);
            bounds.push_back(box);
        }
    }
}
