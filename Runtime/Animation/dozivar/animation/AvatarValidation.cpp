/*
 * Walks an avatar constant from its skeletons down to its human and stops at the first broken
 * count or index, leaving a message in fault. Node counts gathered from the skeletons serve as
 * bounds for the poses and index arrays that follow, and an array's presence is tested before its
 * elements are read. Absent skeletons, poses and humans are accepted, except where a generic
 * root-motion bone needs its chain and default pose.
 */
#include "Runtime/Animation/dozivar/animation/AvatarValidation.h"

#include "Runtime/Base/StringFormat.h"

#include <utility>

namespace dozivar
{
namespace
{
bool FailAvatar(std::string& fault, std::string text)
{
    // The text comes by value, so a caller may build it from fault itself, as the skeleton checks
    // do with their prefix; the constant false lets a check fail in one return statement.
    fault = std::move(text);
    return false;
}

template<class T> bool AvatarArrayPresent(const OffsetPtr<T>& array, std::uint32_t count)
{
    // An empty array may be null; a count of 3 over a null pointer fails before any element is
    // read.
    return count == 0 || !array.IsNull();
}

// -1 (none) or an index below count.
bool IsNodeIndex(std::int32_t index, std::uint32_t count)
{
    return index == -1 || (index >= 0 && std::uint32_t(index) < count);
}

std::uint32_t NodeCount(const OffsetPtr<Skeleton>& skeleton)
{
    // A missing skeleton has no nodes, so as a bound it lets only -1 through IsNodeIndex.
    return skeleton.IsNull() ? 0 : skeleton->m_Count;
}

bool ValidatePose(const OffsetPtr<SkeletonPose>& pose, std::uint32_t nodeCount, const char* name, std::string& fault)
{
    if (pose.IsNull())
        return true;
    // A pose may be larger than its skeleton but not smaller: for 18 nodes, 20 transforms pass and
    // 17 fail.
    if (!AvatarArrayPresent(pose->m_X, pose->m_Count) || pose->m_Count < nodeCount)
        return FailAvatar(fault, Format("%s has %u transforms for %u nodes", name, pose->m_Count, nodeCount));
    return true;
}

bool ValidateIndexArray(const OffsetPtr<std::int32_t>& array, std::uint32_t count, std::uint32_t targetCount,
                        const char* name, std::string& fault)
{
    if (!AvatarArrayPresent(array, count))
        return FailAvatar(fault, Format("%s has a count but no elements", name));
    for (std::uint32_t i = 0; i < count; ++i)
        if (!IsNodeIndex(array[i], targetCount))
            return FailAvatar(fault, Format("%s entry %u is %d of %u", name, i, array[i], targetCount));
    return true;
}

template<std::size_t N>
bool ValidateFixedIndices(const staticvector<std::int32_t, N>& indices, std::uint32_t targetCount, const char* name,
                          std::string& fault)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!IsNodeIndex(indices[i], targetCount))
            return FailAvatar(fault, Format("%s entry %u is %d of %u", name, unsigned(i), indices[i], targetCount));
    return true;
}

bool ValidateHuman(const Human& human, std::string& fault)
{
    if (!human.m_Skeleton.IsNull() && !ValidateSkeleton(*human.m_Skeleton, fault))
        return FailAvatar(fault, "human skeleton: " + fault);
    // Without a skeleton this is 0, and each human bone and hand bone must then be -1.
    const std::uint32_t nodes = NodeCount(human.m_Skeleton);
    if (!ValidatePose(human.m_SkeletonPose, nodes, "the human pose", fault))
        return false;
    if (!AvatarArrayPresent(human.m_Handles, human.m_HandlesCount) ||
        !AvatarArrayPresent(human.m_ColliderArray, human.m_ColliderCount))
        return FailAvatar(fault, "the human's handles or colliders have a count but no elements");
    if (!ValidateFixedIndices(human.m_HumanBoneIndex, nodes, "human bone", fault) ||
        !ValidateFixedIndices(human.m_ColliderIndex, human.m_ColliderCount, "bone collider", fault))
        return false;
    for (const OffsetPtr<Hand>* hand : {&human.m_LeftHand, &human.m_RightHand})
        if (!hand->IsNull() && !ValidateFixedIndices((*hand)->m_HandBoneIndex, nodes, "hand bone", fault))
            return false;
    return true;
}
// A generic root-motion bone moves through its chain from the root: the
// chain has nodes, each standing for an avatar node, and the avatar has
// the default pose the chain falls back on.
bool ValidateRootMotionChain(const AvatarConstant& constant, std::string& fault)
{
    if (constant.m_RootMotionBoneIndex == -1 || IsHumanoid(constant))
        return true;
    const std::uint32_t chain = NodeCount(constant.m_RootMotionSkeleton);
    // Equal counts let chain node i use element i of the index array. The pose is required here
    // although ValidatePose accepts null, because ReadChainPoseFromValues reads it without a test.
    if (chain == 0 || constant.m_RootMotionSkeletonIndexCount != chain || constant.m_AvatarSkeletonPose.IsNull())
        return FailAvatar(fault, Format("the root motion bone %d has a chain of %u nodes and %u avatar indices",
                                        constant.m_RootMotionBoneIndex, chain, constant.m_RootMotionSkeletonIndexCount));
    // ValidateIndexArray lets -1 pass, but ChainNodeBindings multiplies the entry by 3, so -1
    // would reach in front of the binding indices.
    for (std::uint32_t i = 0; i < chain; ++i)
        if (constant.m_RootMotionSkeletonIndexArray[i] < 0)
            return FailAvatar(fault, Format("root motion chain node %u stands for no avatar node", i));
    return true;
}
} // namespace

bool ValidateSkeleton(const Skeleton& skeleton, std::string& fault)
{
    if (!AvatarArrayPresent(skeleton.m_Node, skeleton.m_Count) || !AvatarArrayPresent(skeleton.m_ID, skeleton.m_Count) ||
        !AvatarArrayPresent(skeleton.m_AxesArray, skeleton.m_AxesCount))
        return FailAvatar(fault, "a skeleton array has a count but no elements");
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        // Node 3 may have parent 0, 1 or 2, while 3 or 5 is refused, so a climb by parent index
        // shrinks at each step and ends. More than one node may have parent -1.
        const Node& node = skeleton.m_Node[i];
        // Parents come before their children, so walks from the root see every parent first.
        if (node.m_ParentId != -1 && (node.m_ParentId < 0 || std::uint32_t(node.m_ParentId) >= i))
            return FailAvatar(fault, Format("node %u has parent %d", i, node.m_ParentId));
        if (!IsNodeIndex(node.m_AxesId, skeleton.m_AxesCount))
            return FailAvatar(fault, Format("node %u has axes %d of %u", i, node.m_AxesId, skeleton.m_AxesCount));
    }
    return true;
}

bool ValidateAvatarConstant(const AvatarConstant& constant, std::string& fault)
{
    // Skeletons go first: their node counts become the bounds below, and are of use only once the
    // node arrays are known to be present.
    for (const OffsetPtr<Skeleton>* skeleton : {&constant.m_AvatarSkeleton, &constant.m_RootMotionSkeleton})
        if (!skeleton->IsNull() && !ValidateSkeleton(**skeleton, fault))
            return FailAvatar(fault, "skeleton: " + fault);
    const std::uint32_t nodes = NodeCount(constant.m_AvatarSkeleton);
    const std::uint32_t humanNodes = constant.m_Human.IsNull() ? 0 : NodeCount(constant.m_Human->m_Skeleton);
    const std::uint32_t rootMotionNodes = NodeCount(constant.m_RootMotionSkeleton);
    if (!ValidatePose(constant.m_AvatarSkeletonPose, nodes, "the avatar pose", fault) ||
        !ValidatePose(constant.m_DefaultPose, nodes, "the default pose", fault) ||
        !ValidatePose(constant.m_RootMotionSkeletonPose, rootMotionNodes, "the root motion pose", fault))
        return false;
    if (!AvatarArrayPresent(constant.m_SkeletonNameIDArray, constant.m_SkeletonNameIDCount))
        return FailAvatar(fault, "the skeleton name IDs have a count but no elements");
    // The reverse array leads to human nodes and the other two to avatar nodes, so the bounds
    // differ.
    if (!ValidateIndexArray(constant.m_HumanSkeletonIndexArray, constant.m_HumanSkeletonIndexCount, nodes,
                            "human skeleton index", fault) ||
        !ValidateIndexArray(constant.m_HumanSkeletonReverseIndexArray, constant.m_HumanSkeletonReverseIndexCount,
                            humanNodes, "human skeleton reverse index", fault) ||
        !ValidateIndexArray(constant.m_RootMotionSkeletonIndexArray, constant.m_RootMotionSkeletonIndexCount, nodes,
                            "root motion skeleton index", fault))
        return false;
    if (!IsNodeIndex(constant.m_RootMotionBoneIndex, nodes))
        return FailAvatar(fault, Format("the root motion bone is %d of %u", constant.m_RootMotionBoneIndex, nodes));
    // Has to follow the index array check, which establishes that the chain's array is there and
    // its entries lie below the avatar's node count.
    if (!ValidateRootMotionChain(constant, fault))
        return false;
    return constant.m_Human.IsNull() || ValidateHuman(*constant.m_Human, fault);
}
} // namespace dozivar
