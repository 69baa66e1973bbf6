/*
 * Splits a terrain's trees in half again and again until each part is small enough, and orders a
 * leaf's trees by depth for coarse view directions. Build fills one root with the indices of the
 * database's instances and Split moves them down into leaves. Insert later follows the same planes
 * with the same side test, so a tree added late lands where a rebuild over these planes would look
 * for it. The nodes hold instance indices, not trees, so they stay valid only while the database's
 * instance list keeps its order.
 */
#include "Runtime/Terrain/TreeBinaryTree.h"

#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>

// The mesh box is scaled about the mesh's origin, which sits at the tree's root, so an off-centre
// box moves as it grows. With a centre height of 3 and a height scale of 2 the box centre lies 6
// above the root.
AABB TreePlacement::WorldBounds(const TreeDatabase& database, const TreeInstance& tree) const
{
    const AABB& mesh = database.GetPrototypes()[size_t(tree.index)].bounds;
    const Vector3f root = WorldRoot(tree);
    const Vector3f centre(tree.widthScale * mesh.m_Center.x, tree.heightScale * mesh.m_Center.y,
                          tree.widthScale * mesh.m_Center.z);
    const Vector3f extent(tree.widthScale * mesh.m_Extent.x, tree.heightScale * mesh.m_Extent.y,
                          tree.widthScale * mesh.m_Extent.z);
    return AABB{root + centre, extent};
}

TreeBinaryTreeNode::~TreeBinaryTreeNode() { DestroyBillboardMeshes(); }

// State 0 makes the renderer build new meshes the next time it sees the leaf. The handles are
// dropped as well, so a second call, such as the one from the destructor, finds nothing left to
// destroy.
void TreeBinaryTreeNode::DestroyBillboardMeshes()
{
    for (PPtr<Mesh>& mesh : billboardMeshes)
        DestroySingleObject(static_cast<Mesh*>(mesh));
    billboardMeshes.clear();
    billboardState = 0;
}

namespace
{
// Adding the two opposite corners is enough, since the box is axis-aligned.
void GrowByTree(AABB& bounds, const TreeDatabase& database, const TreePlacement& placement, const TreeInstance& tree)
{
    const AABB box = placement.WorldBounds(database, tree);
    bounds.Encapsulate(box.m_Center - box.m_Extent);
    bounds.Encapsulate(box.m_Center + box.m_Extent);
}

// The list must not be empty. The box starts at the first tree's root because starting from a
// default box would draw in a point that belongs to no tree.
AABB BoundsOfTrees(const TreeDatabase& database, const TreePlacement& placement, const std::vector<int>& indices)
{
    const std::vector<TreeInstance>& trees = database.GetInstances();
    AABB bounds{placement.WorldRoot(trees[size_t(indices[0])]), Vector3f(0.0f, 0.0f, 0.0f)};
    for (int index : indices)
        GrowByTree(bounds, database, placement, trees[size_t(index)]);
    return bounds;
}

// Turns a node that holds a list into an inner node with two children, or leaves it a leaf. The
// node must have at least one instance; the checks below see to it that neither child starts
// empty.
void Split(TreeBinaryTreeNode& node, const TreeDatabase& database, const TreePlacement& placement, int capacity)
{
    const std::vector<TreeInstance>& trees = database.GetInstances();
    node.bounds = BoundsOfTrees(database, placement, node.instances);
    if (int(node.instances.size()) <= capacity)
        return;
    // The plane is chosen from the roots alone, since a wide crown would shift the middle without
    // helping to separate the trees.
    AABB roots{placement.WorldRoot(trees[size_t(node.instances[0])]), Vector3f(0.0f, 0.0f, 0.0f)};
    for (int index : node.instances)
        roots.Encapsulate(placement.WorldRoot(trees[size_t(index)]));
    // Trees standing on one spot cannot be separated by a vertical plane, so the leaf may stay
    // above its capacity; without this stop the recursion could not make progress.
    if (std::fabs(roots.m_Extent.x) < 1e-6f && std::fabs(roots.m_Extent.z) < 1e-6f)
        return;
    Plane plane;
    // Roots spanning x 0 to 100 and z 0 to 40 have extents 50 and 20, so the normal is x and the
    // distance -50. A root at x 70 then measures 20 and goes to the positive side. Equal extents
    // choose z.
    plane.normal = roots.m_Extent.x > roots.m_Extent.z ? Vector3f(1.0f, 0.0f, 0.0f) : Vector3f(0.0f, 0.0f, 1.0f);
    plane.distance = -Dot(plane.normal, roots.m_Center);
    std::vector<int> positive, negative;
    // A root exactly on the plane goes to the negative side. Insert has to use the same strict
    // comparison.
    for (int index : node.instances)
        (plane.GetDistanceToPoint(placement.WorldRoot(trees[size_t(index)])) > 0.0f ? positive : negative)
            .push_back(index);
    if (positive.empty() || negative.empty())
        return;
    node.plane = plane;
    // Inner nodes hold no instances; Insert and the renderer reach the trees through the leaves.
    node.instances.clear();
    node.positive = std::make_unique<TreeBinaryTreeNode>();
    node.negative = std::make_unique<TreeBinaryTreeNode>();
    node.positive->instances = std::move(positive);
    node.negative->instances = std::move(negative);
    Split(*node.positive, database, placement, capacity);
    Split(*node.negative, database, placement, capacity);
}
} // namespace

std::unique_ptr<TreeBinaryTreeNode> TreeBinaryTree::Build(const TreeDatabase& database, const TreePlacement& placement,
                                                          int leafCapacity)
{
    const int count = int(database.GetInstances().size());
    if (count == 0)
        return nullptr;
    auto root = std::make_unique<TreeBinaryTreeNode>();
    root->instances.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        root->instances[size_t(i)] = i;
    Split(*root, database, placement, leafCapacity);
    return root;
}

// Boxes grow on the way down, before it is known whether the leaf has room. After a false result
// the tree is in no leaf although the boxes already include it, so the caller has to rebuild.
bool TreeBinaryTree::Insert(TreeBinaryTreeNode& node, const TreeDatabase& database, const TreePlacement& placement,
                            int index, int leafCapacity)
{
    const TreeInstance& tree = database.GetInstances()[size_t(index)];
    GrowByTree(node.bounds, database, placement, tree);
    if (!node.IsLeaf())
    {
        TreeBinaryTreeNode& child =
            node.plane.GetDistanceToPoint(placement.WorldRoot(tree)) > 0.0f ? *node.positive : *node.negative;
        return Insert(child, database, placement, index, leafCapacity);
    }
    // The leaf's billboards no longer match its list, so they go and the sort order is forgotten.
    node.sortedSector = -1;
    node.DestroyBillboardMeshes();
    if (node.instances.empty())
    {
        // An empty leaf's old box means nothing, so it is computed afresh from this one tree.
        node.instances.push_back(index);
        node.bounds = BoundsOfTrees(database, placement, node.instances);
        return true;
    }
    // With a capacity of 50 a leaf takes insertions up to 100 trees, and the next one is refused.
    if (int(node.instances.size()) >= leafCapacity * kInsertionCapacityFactor)
        return false;
    node.instances.push_back(index);
    return true;
}

// Columns count along x from the low side, rows along z from the high side. For a box from 0 to 10
// on both axes, a camera at x -5, z 20 has column 0 and row 0, sector 0; a camera at x 5, z 5 is
// in sector 4.
int TreeBinaryTree::ComputeSector(const Vector3f& camera, const AABB& bounds)
{
    const Vector3f min = bounds.m_Center - bounds.m_Extent;
    const Vector3f max = bounds.m_Center + bounds.m_Extent;
    const int column = camera.x <= min.x ? 0 : (camera.x <= max.x ? 1 : 2);
    const int row = camera.z > max.z ? 0 : (camera.z > min.z ? 1 : 2);
    return column + 3 * row;
}

// Points from the box toward the camera's sector: sector 0 gives (-1, 0, 1) and sector 4 the zero
// vector.
Vector3f TreeBinaryTree::SectorDirection(int sector)
{
    const int column = sector % 3, row = sector / 3;
    return Vector3f(float(column - 1), 0.0f, float(1 - row));
}

std::vector<int> TreeBinaryTree::SortForSector(const std::vector<int>& instances,
                                               const std::vector<TreeInstance>& trees, int sector)
{
    std::vector<int> order(instances.size());
    for (size_t q = 0; q < order.size(); ++q)
        order[q] = int(q);
    if (sector == 4)
        return order;
    // A larger dot means nearer to the camera, so ascending keys put the farthest tree first.
    const Vector3f direction = SectorDirection(sector);
    std::vector<float> keys(instances.size());
    for (size_t q = 0; q < keys.size(); ++q)
        keys[q] = Dot(direction, trees[size_t(instances[q])].position);
    // The keys must not be NaN, which would break the strict ordering std::sort needs;
    // ValidateTrees turns NaN coordinates into 0. Trees with equal keys come out in no particular
    // order.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    return order;
}
