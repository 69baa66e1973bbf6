/*
 * Converts a wanted global rotation of a hand or foot into its local one, then moves as much of
 * the middle and end bones' joint rotation as it can into the middle bone. The fitting compares
 * the limb with its zero rotations and runs in workspace, relative to the middle bone's parent, so
 * it needs no valid global pose.
 */
#include "Runtime/Animation/dozivar/human/LimbEnd.h"

#include "Runtime/Base/Assert.h"

namespace dozivar
{
// The node must have axes: its index is used unchecked, and FitMidJoint tests both bones
// beforehand.
float4 ZeroRotation(const Skeleton& skeleton, std::int32_t node)
{
    const Axes& axes = skeleton.m_AxesArray[std::size_t(skeleton.m_Node[std::size_t(node)].m_AxesId)];
    return QuaternionNormalize(QuaternionMul(axes.m_PreQ, QuaternionConjugate(axes.m_PostQ)));
}

void SetLimbEndRotation(const Human& human, const float4& rotation, LimbGoal goal, SkeletonPose& local,
                        const SkeletonPose& global, SkeletonPose& workspace)
{
    RUVOV_ASSERT(goal < kLimbGoalCount);
    const Skeleton& skeleton = *human.m_Skeleton;
    const HumanBone* bones = kLimbGoalBones[goal];
    const std::int32_t end = human.m_HumanBoneIndex[bones[0]];
    const std::int32_t parent = end >= 0 ? skeleton.m_Node[std::size_t(end)].m_ParentId : -1;
    if (parent < 0)
        return;
    // Only the parent's global rotation is read, so it must be current. If parent and wanted
    // rotation are the same quarter turn, the local rotation is the identity.
    local.m_X[std::size_t(end)].q =
        QuaternionNormalize(QuaternionMul(QuaternionConjugate(global.m_X[std::size_t(parent)].q), rotation));
    FitMidJoint(human, local, workspace, bones[2], bones[3]);
}

void FitMidJoint(const Human& human, SkeletonPose& local, SkeletonPose& workspace, HumanBone middle, HumanBone end)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const std::int32_t mid = human.m_HumanBoneIndex[middle];
    const std::int32_t last = human.m_HumanBoneIndex[end];
    if (mid < 0 || last < 0 || skeleton.m_Node[std::size_t(mid)].m_AxesId < 0 ||
        skeleton.m_Node[std::size_t(last)].m_AxesId < 0)
        return;
    const std::int32_t top = skeleton.m_Node[std::size_t(mid)].m_ParentId;
    if (top < 0)
        return;
    // An identity parent makes the chain's rotations relative to it. It must be set before the
    // chain is computed.
    workspace.m_X[std::size_t(top)].q = float4(0, 0, 0, 1);
    Skeleton::ComputeGlobalRotationChain(skeleton, local, workspace, last, mid);
    const float4 before = local.m_X[std::size_t(mid)].q;
    const float4 endBefore = workspace.m_X[std::size_t(last)].q;

    // With both bones at their zero rotations, the middle one takes the
    // rotation that brings the end back to where it was.
    const float4 midZero = ZeroRotation(skeleton, mid);
    local.m_X[std::size_t(mid)].q = midZero;
    local.m_X[std::size_t(last)].q = ZeroRotation(skeleton, last);
    Skeleton::ComputeGlobalRotationChain(skeleton, local, workspace, last, mid);
    const float4 endAtZero = workspace.m_X[std::size_t(last)].q;
    // Premultiplying by endBefore * conjugate(endAtZero) cancels the zero-pose end, so middle and
    // zero end together give endBefore again.
    local.m_X[std::size_t(mid)].q =
        QuaternionNormalize(QuaternionMul(QuaternionMul(endBefore, QuaternionConjugate(endAtZero)), midZero));
    Skeleton::AlignTwistAxis(skeleton, before, local.m_X[std::size_t(mid)].q, mid);

    // The end keeps its orientation under the new middle rotation.
    Skeleton::ComputeGlobalRotationChain(skeleton, local, workspace, last, mid);
    // Has to follow the chain computation, which would otherwise overwrite it from the end's zero
    // rotation.
    workspace.m_X[std::size_t(last)].q = endBefore;
    Skeleton::ComputeLocalRotationChain(skeleton, workspace, local, last, last);
}
} // namespace dozivar
