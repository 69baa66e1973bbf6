/*
 * Creates, copies and maps skeleton poses, and converts them between local transforms (relative to
 * the parent) and global ones. Nodes refer to their parent by index, with -1 for a root, whose
 * local and global transforms are the same. The chain walks touch only the nodes from a given node
 * up to a stop node, and they may run in place with one pose as both source and result. A partial
 * global walk relies on the stop node's parent already being global.
 */
#include "Runtime/Animation/dozivar/animation/Skeleton.h"

#include <algorithm>
#include <cfloat>
#include <new>

namespace dozivar
{
namespace
{
std::int32_t ParentOf(const Skeleton& skeleton, std::int32_t node) { return skeleton.m_Node[std::size_t(node)].m_ParentId; }
} // namespace

// The conjugate stands in for the inverse, which holds only while the parent rotation has unit
// length.
float4 LocalRotationFromGlobal(const float4& parent, const float4& child)
{
    return QuaternionNormalize(QuaternionMul(QuaternionConjugate(parent), child));
}

// Component by component: a child at global scale 6 under a parent at 2 has local scale 3.
float4 LocalScaleFromGlobal(const xform& parent, const float4& childS) { return childS * ReciprocalScale(parent.s); }

xform LocalFromGlobal(const xform& parent, const xform& child)
{
    xform local;
    local.t = LocalTranslationFromGlobal(parent, child.t);
    local.q = LocalRotationFromGlobal(parent.q, child.q);
    local.s = LocalScaleFromGlobal(parent, child.s);
    return local;
}

// Makes two allocations, the pose and its transform array, so the result must go back through
// DestroySkeletonPose with the same allocator. Returns null when either fails. A skeleton without
// nodes gives a pose with no array.
SkeletonPose* Skeleton::CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& alloc)
{
    void* block = alloc.Allocate(sizeof(SkeletonPose), 16);
    if (block == nullptr)
        return nullptr;
    SkeletonPose* pose = new (block) SkeletonPose();
    if (skeleton.m_Count == 0)
        return pose;
    xform* transforms = alloc.AllocateArray<xform>(skeleton.m_Count, 16);
    // The pose block is given back here, so a failed call leaves nothing allocated.
    if (transforms == nullptr)
    {
        alloc.Deallocate(pose);
        return nullptr;
    }
    // The array is raw memory, so its elements are constructed in place rather than assigned.
    std::uninitialized_fill_n(transforms, skeleton.m_Count, xform());
    pose->m_Count = skeleton.m_Count;
    pose->m_X = transforms;
    return pose;
}

void Skeleton::DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& alloc)
{
    if (pose == nullptr)
        return;
    // The array goes first, because its pointer is stored in the pose.
    if (!pose->m_X.IsNull())
        alloc.Deallocate(pose->m_X.Get());
    alloc.Deallocate(pose);
}

// Poses of different sizes are allowed: only the shared leading nodes are copied, and extra
// destination nodes keep their values.
void Skeleton::SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination)
{
    const std::uint32_t count = std::min(source.m_Count, destination.m_Count);
    std::copy_n(source.m_X.Get(), count, destination.m_X.Get());
}

// Source node i goes to destination node index[i]. Negative entries are skipped, and if two
// entries name the same node the later one wins. Nothing is checked against the pose sizes, so
// count and the indices must fit both.
void Skeleton::SkeletonPoseCopyIndexed(const SkeletonPose& source, SkeletonPose& destination, std::uint32_t count,
                                       const std::int32_t* index)
{
    for (std::uint32_t i = 0; i < count; ++i)
        if (index[i] >= 0)
            destination.m_X[std::size_t(index[i])] = source.m_X[i];
}

std::int32_t Skeleton::FindNodeIndex(const Skeleton& skeleton, std::uint32_t id)
{
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (skeleton.m_ID[i] == id)
            return std::int32_t(i);
    return -1;
}

// output needs a.m_Count entries; nodes of a whose id is not in b get -1. Each lookup scans b from
// the start.
void Skeleton::BuildIndexArray(std::int32_t* output, const Skeleton& a, const Skeleton& b)
{
    for (std::uint32_t i = 0; i < a.m_Count; ++i)
        output[i] = FindNodeIndex(b, a.m_ID[i]);
}

// Inverts a map made by BuildIndexArray; output needs b.m_Count entries. With index {2, -1, 0} and
// four nodes in b, the result is {2, -1, 0, -1}.
void Skeleton::BuildReverseIndexArray(std::int32_t* output, const std::int32_t* index, const Skeleton& a,
                                      const Skeleton& b)
{
    std::fill_n(output, b.m_Count, -1);
    for (std::uint32_t i = 0; i < a.m_Count; ++i)
        if (index[i] != -1)
            output[index[i]] = std::int32_t(i);
}

// One forward pass, so each parent must have a lower index than its children; otherwise a child
// would be multiplied by a parent transform not computed yet.
void Skeleton::ComputeGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    if (skeleton.m_Count == 0)
        return;
    // A stored skeleton may have more than one root (parent -1): each root's
    // global pose is its local one, as in the chain walks.
    global.m_X[0] = local.m_X[0];
    for (std::uint32_t i = 1; i < skeleton.m_Count; ++i)
    {
        const std::int32_t parent = ParentOf(skeleton, std::int32_t(i));
        global.m_X[i] = parent == -1 ? local.m_X[i] : XformMul(global.m_X[std::size_t(parent)], local.m_X[i]);
    }
}

// Recurses up to stop first, then multiplies on the way back down. The stop node is itself
// recomputed, from its parent's existing global transform. For a chain 0, 1, 2 with node 2 and
// stop 1, entry 0 must already be global; 1 and then 2 are written. If stop is not on the path,
// the walk runs to the root.
void Skeleton::ComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                  std::int32_t node, std::int32_t stop)
{
    const std::int32_t parent = ParentOf(skeleton, node);
    if (parent == -1)
    {
        global.m_X[std::size_t(node)] = local.m_X[std::size_t(node)];
        return;
    }
    if (node != stop)
        ComputeGlobalChain(skeleton, local, global, parent, stop);
    global.m_X[std::size_t(node)] = XformMul(global.m_X[std::size_t(parent)], local.m_X[std::size_t(node)]);
}

// Only rotations are read and written; translations and scales in global keep whatever they held.
// Each product is normalized so that length error doesn't build up along the chain.
void Skeleton::ComputeGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                          std::int32_t node, std::int32_t stop)
{
    const std::int32_t parent = ParentOf(skeleton, node);
    if (parent == -1)
    {
        global.m_X[std::size_t(node)].q = local.m_X[std::size_t(node)].q;
        return;
    }
    if (node != stop)
        ComputeGlobalRotationChain(skeleton, local, global, parent, stop);
    global.m_X[std::size_t(node)].q =
        QuaternionNormalize(QuaternionMul(global.m_X[std::size_t(parent)].q, local.m_X[std::size_t(node)].q));
}

// Walks from the node upward, the reverse of the global walk. In place this order is essential:
// each child is converted while its parent's entry is still global. The stop node is converted
// too, and its parent is left unchanged.
void Skeleton::ComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                 std::int32_t node, std::int32_t stop)
{
    for (;;)
    {
        const std::int32_t parent = ParentOf(skeleton, node);
        if (parent == -1)
        {
            local.m_X[std::size_t(node)] = global.m_X[std::size_t(node)];
            return;
        }
        local.m_X[std::size_t(node)] = LocalFromGlobal(global.m_X[std::size_t(parent)], global.m_X[std::size_t(node)]);
        if (node == stop)
            return;
        node = parent;
    }
}

// The same upward walk for rotations alone, undoing ComputeGlobalRotationChain over the same node
// and stop.
void Skeleton::ComputeLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                         std::int32_t node, std::int32_t stop)
{
    for (;;)
    {
        const std::int32_t parent = ParentOf(skeleton, node);
        if (parent == -1)
        {
            local.m_X[std::size_t(node)].q = global.m_X[std::size_t(node)].q;
            return;
        }
        local.m_X[std::size_t(node)].q =
            LocalRotationFromGlobal(global.m_X[std::size_t(parent)].q, global.m_X[std::size_t(node)].q);
        if (node == stop)
            return;
        node = parent;
    }
}
} // namespace dozivar
