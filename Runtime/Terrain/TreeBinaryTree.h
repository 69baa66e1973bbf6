#pragma once
// The space-partitioning tree of a terrain's tree instances: inner nodes
// split by an axis-aligned vertical plane across the longer horizontal
// extent of their trees' roots, leaves hold instance indices and, while
// visible from afar, their billboard meshes.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <memory>
#include <vector>

class Mesh;
class TreeDatabase;

// Where a tree stands in the world and how much of it there is.
struct TreePlacement
{
    Vector3f terrainSize;
    Vector3f terrainPosition;

    Vector3f WorldRoot(const TreeInstance& tree) const
    {
        return Vector3f(tree.position.x * terrainSize.x, tree.position.y * terrainSize.y,
                        tree.position.z * terrainSize.z) +
               terrainPosition;
    }
    // The prototype's mesh bounds scaled by the tree and placed at its root.
    AABB WorldBounds(const TreeDatabase& database, const TreeInstance& tree) const;
};

struct TreeBinaryTreeNode
{
    TreeBinaryTreeNode() = default;
    // Destroys the billboard meshes.
    ~TreeBinaryTreeNode();
    TreeBinaryTreeNode(const TreeBinaryTreeNode&) = delete;
    TreeBinaryTreeNode& operator=(const TreeBinaryTreeNode&) = delete;

    bool IsLeaf() const { return positive == nullptr; }
    void DestroyBillboardMeshes();

    std::vector<int> instances;
    AABB bounds;
    // A leaf's billboards: one mesh per 16384 trees (16-bit indices).
    std::vector<PPtr<Mesh>> billboardMeshes;
    int sortedSector = -1;
    int sector = 0;
    // 0 no mesh; 1 mesh, visible in this render; -1 mesh, visible in the
    // last render and not yet in this one.
    int billboardState = 0;
    Plane plane;
    std::unique_ptr<TreeBinaryTreeNode> positive;
    std::unique_ptr<TreeBinaryTreeNode> negative;
};

namespace TreeBinaryTree
{
// A leaf's insertion fails once it holds this many times its build capacity.
constexpr int kInsertionCapacityFactor = 2;

// Null without instances.
std::unique_ptr<TreeBinaryTreeNode> Build(const TreeDatabase& database, const TreePlacement& placement,
                                          int leafCapacity);
// Adds instance `index` below `node`; false when its leaf is full.
bool Insert(TreeBinaryTreeNode& node, const TreeDatabase& database, const TreePlacement& placement, int index,
            int leafCapacity);

// Sector 0..8 of a camera position against a box: column + 3 x row.
int ComputeSector(const Vector3f& camera, const AABB& bounds);
Vector3f SectorDirection(int sector);
// The positions in the list of a leaf's trees in back-to-front order for
// the sector: by the sector direction's dot with the normalised position,
// ascending; sector 4 keeps the list's order.
std::vector<int> SortForSector(const std::vector<int>& instances, const std::vector<TreeInstance>& trees,
                               int sector);
} // namespace TreeBinaryTree
