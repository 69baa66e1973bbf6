/*
 * Keeps a terrain's tree list valid and derives from each prefab the data the renderer draws with.
 * RefreshPrototypes rebuilds that derived list in step with the stored prototypes, so one tree
 * index addresses both lists. The editing methods change the instances, put heights back on the
 * heightmap, validate, and only then notify the terrain's users, who thus see a finished list.
 * Instances are checked against the stored prototypes while drawing uses the derived ones, so a
 * change to the stored list has to be followed by RefreshPrototypes.
 */
#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPropertyNames.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace
{
// Into [0, 1]; NaN, which clamping would keep, becomes 0.
float ClampUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// Clearing the handle keeps a slot from naming a destroyed material when it is refilled or
// destroyed again.
void DestroyMaterial(PPtr<Ruvov::Material>& material)
{
    DestroySingleObject(static_cast<Ruvov::Material*>(material));
    material = PPtr<Ruvov::Material>();
}
} // namespace

void TreeDatabase::Prototype::DestroyMaterials()
{
    for (PPtr<Ruvov::Material>& material : materials)
        DestroyMaterial(material);
    for (PPtr<Ruvov::Material>& material : imposterMaterials)
        DestroyMaterial(material);
}

// Works in stages and returns at the first problem, so a record may have a prefab or a mesh but no
// materials. The renderer copes with such a record by creating no draws for its trees.
void TreeDatabase::Prototype::Set(PPtr<Ruvov::GameObject> prefabPointer, float bend, const TerrainData& owner)
{
    Ruvov::GameObject* gameObject = prefabPointer;
    if (gameObject == nullptr)
    {
        ErrorString("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the " +
                        std::string(owner.GetName()) +
                        " asset in a scene and make it reference only tree prefabs that exist.",
                    owner.GetInstanceID());
        return;
    }
    prefab = prefabPointer;
    const std::string treeName = "The tree " + std::string(gameObject->GetName());
    auto* filter = gameObject->QueryComponent<MeshFilter>();
    auto* renderer = gameObject->QueryComponent<Renderer>();
    Mesh* sharedMesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    if (sharedMesh == nullptr || renderer == nullptr)
    {
        WarningString(treeName + " couldn't be instanced because the prefab contains no valid mesh renderer",
                      gameObject->GetInstanceID());
        return;
    }
    mesh = sharedMesh;

    const int count = renderer->GetMaterialCount();
    // Each material is checked before an array is sized, so the four per-material arrays stay
    // empty together when one is missing.
    for (int i = 0; i < count; ++i)
    {
        if (static_cast<Ruvov::Material*>(renderer->GetMaterial(i)) != nullptr)
            continue;
        WarningString(treeName + " couldn't be instanced because one of the materials is missing",
                      gameObject->GetInstanceID());
        return;
    }
    inverseAlphaCutoff.resize(size_t(count));
    materials.resize(size_t(count));
    materialColors.resize(size_t(count));
    imposterMaterials.resize(size_t(count));
    // A missing billboard shader only warns: the material copies exist by then and the tree is
    // still drawn.
    for (int i = 0; i < count; ++i)
        if (!SetMaterial(i, *renderer->GetMaterial(i)))
            WarningString(treeName +
                              " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not "
                              "work correctly.",
                          gameObject->GetInstanceID());

    bounds = sharedMesh->GetBounds();
    const Vector3f& center = bounds.m_Center;
    const Vector3f& extent = bounds.m_Extent;
    treeHeight = 2.0f * extent.y;
    treeTop = center.y + extent.y;
    // The width comes from the farthest reach of the box from the trunk axis, not from its own
    // size, because a billboard turns about the root. A box from -1.5 to 2.5 in x and -1 to 1 in z
    // reaches 2.5, which gives 4.75.
    treeWidth = 1.9f * std::max({std::fabs(center.x - extent.x), std::fabs(center.x + extent.x),
                                 std::fabs(center.z - extent.z), std::fabs(center.z + extent.z)});
    // A flat mesh counts as wide; a mesh of no size at all as no width.
    treeAspectRatio = treeHeight > 0.0f ? treeWidth / treeHeight : (treeWidth > 0.0f ? 1.0f : 0.0f);
    bendFactor = bend;
}

// Fills one slot with a colour, a cut-off and two private copies of the source, so that later
// changes to the copies do not touch the prefab's material. An index out of range changes nothing
// and returns true, so it causes no shader warning.
bool TreeDatabase::Prototype::SetMaterial(int index, const Ruvov::Material& sourceConst)
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    if (index < 0 || index >= int(materials.size()))
        return true;
    // Property reads build the source's sheet; they change no value.
    auto& source = const_cast<Ruvov::Material&>(sourceConst);
    const size_t i = size_t(index);
    materialColors[i] = source.HasProperty(EnginePropertyNames::kColor) ? source.GetColor(EnginePropertyNames::kColor) : ColorRGBAf(1, 1, 1, 1);
    // The cut-off is stored as 0.5 divided by its value and the renderer divides again to get it
    // back: 0.25 is stored as 2, and 0.5 / 2 is 0.25. A shader without the property gets 1, which
    // reads back as 0.5.
    inverseAlphaCutoff[i] = source.HasProperty(names.cutoff) ? 0.5f / source.GetFloat(names.cutoff) : 1.0f;
    // The slot owns its copies, so the old ones go before their handles are overwritten.
    DestroyMaterial(materials[i]);
    DestroyMaterial(imposterMaterials[i]);
    materials[i] = Ruvov::Material::CreateWithMaterial(source, kHideAndDontSave);
    Ruvov::Material* imposter = Ruvov::Material::CreateWithMaterial(source, kHideAndDontSave);
    imposterMaterials[i] = imposter;
    Shader* shader = imposter->GetShader();
    Shader* billboard = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    // The imposter copy then keeps the source's own shader.
    if (billboard == nullptr)
        return false;
    imposter->SetShader(billboard);
    return true;
}

TreeDatabase::~TreeDatabase() { DestroyPrototypes(); }

// Clearing the list alone would leave the material copies behind, as a Prototype does not destroy
// them by itself.
void TreeDatabase::DestroyPrototypes()
{
    for (Prototype& prototype : m_Prototypes)
        prototype.DestroyMaterials();
    m_Prototypes.clear();
}

void TreeDatabase::RefreshPrototypes()
{
    DestroyPrototypes();
    // A prototype that fails to load still takes its slot; otherwise later ones would move and the
    // trees' indices would name the wrong prefab.
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
        m_Prototypes[i].Set(m_TreePrototypes[i].prefab, m_TreePrototypes[i].bendFactor, m_Owner);
    m_Owner.NotifyUsers(kTerrainChangedFlushEverythingImmediately);
}

void TreeDatabase::ValidateTrees()
{
    const int count = int(m_TreePrototypes.size());
    std::set<int> removed;
    // One pass clamps and filters, and the remaining trees keep their order. Ten trees with the
    // invalid index 7 put it into the set once and so log one error.
    std::erase_if(m_Instances, [&](TreeInstance& tree) {
        tree.position = Vector3f(ClampUnit(tree.position.x), ClampUnit(tree.position.y), ClampUnit(tree.position.z));
        if (tree.index >= 0 && tree.index < count)
            return false;
        removed.insert(tree.index);
        return true;
    });
    for (int index : removed)
        ErrorString("Tree removed: invalid prototype index " + std::to_string(index));
}

// Returns the height as a share of the terrain's height, the unit in which positions are stored: a
// height of 30 at scale 120 gives 0.25. A flat scale would divide by zero and gives 0.
float TreeDatabase::HeightAt(const TreeInstance& tree) const
{
    const Heightmap& heightmap = m_Owner.GetHeightmap();
    if (heightmap.m_Scale.y == 0.0f)
        return 0.0f;
    return heightmap.GetInterpolatedHeight(tree.position.x, tree.position.z) / heightmap.m_Scale.y;
}

// Notifies even if no height changed.
void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& tree : m_Instances)
        tree.position.y = HeightAt(tree);
    ValidateTrees();
    m_Owner.NotifyUsers(kTerrainChangedTreeInstances);
}

bool TreeDatabase::AddTree(const TreeInstance& tree)
{
    if (tree.index < 0 || tree.index >= int(m_TreePrototypes.size()))
    {
        ErrorString("Cannot add tree instance: invalid prototype index " + std::to_string(tree.index));
        return false;
    }
    // The height passed in by the caller is replaced by the ground's. The new tree goes to the end
    // of the list, where TreeRenderer::InjectTree looks for it.
    TreeInstance& added = m_Instances.emplace_back(tree);
    added.position.y = HeightAt(added);
    ValidateTrees();
    m_Owner.NotifyUsers(kTerrainChangedTreeInstances);
    return true;
}

// The centre's y is compared with the tree's z. Squares are compared to avoid a root: offsets of
// 0.03 and 0.04 give 0.0025, which is inside a radius of 0.1 with its square of 0.01.
int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    const float sqrRadius = radius * radius;
    const size_t before = m_Instances.size();
    std::erase_if(m_Instances, [&](const TreeInstance& tree) {
        if (prototypeIndex != -1 && prototypeIndex != tree.index)
            return false;
        const float dx = tree.position.x - position.x;
        const float dz = tree.position.z - position.y;
        return dx * dx + dz * dz <= sqrRadius;
    });
    const int removed = int(before - m_Instances.size());
    // Without a removal nobody is notified, which spares the users a needless rebuild.
    if (removed == 0)
        return 0;
    ValidateTrees();
    // Trees behind a removed one have moved to lower indices, so anything stored by instance index
    // is out of date from here on.
    m_Owner.NotifyUsers(kTerrainChangedTreeInstances);
    return removed;
}
