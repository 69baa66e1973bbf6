/*
 * Scales down the twist of each upper bone and lets the bone below absorb the difference.
 * DistributeLimbTwists runs DistributeTwist over eight bone pairs, which share one workspace as
 * scratch that is refilled for each pair.
 */
#include "Runtime/Animation/dozivar/human/LimbTwist.h"

namespace dozivar
{
void DistributeTwist(const Human& human, SkeletonPose& pose, SkeletonPose& workspace, HumanBone upper,
                     HumanBone lower, const float4& share)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const std::int32_t p = human.m_HumanBoneIndex[upper];
    const std::int32_t c = human.m_HumanBoneIndex[lower];
    // The lower bone needs no axes, since only its plain rotation is rewritten.
    if (p < 0 || c < 0 || skeleton.m_Node[std::size_t(p)].m_AxesId < 0)
        return;
    const std::int32_t top = skeleton.m_Node[std::size_t(p)].m_ParentId;
    if (top < 0)
        return;
    workspace.m_X[std::size_t(top)].q = float4(0, 0, 0, 1);
    Skeleton::ComputeGlobalRotationChain(skeleton, pose, workspace, c, p);
    // Both rotations are captured before the twist changes; they are what the upper bone's axis
    // and the lower bone are restored to.
    const float4 before = pose.m_X[std::size_t(p)].q;
    const float4 lowerRotation = workspace.m_X[std::size_t(c)].q;

    float4 values;
    Skeleton::GetAxisValues(values, skeleton, pose, p);
    // Only the x value, the twist, is scaled: 0.6 with a share of 0.5 leaves 0.3, and a share of 1
    // keeps it all.
    values.x *= share.x;
    Skeleton::SetAxisValues(skeleton, pose, values, p);
    Skeleton::AlignTwistAxis(skeleton, before, pose.m_X[std::size_t(p)].q, p);

    // The lower bone keeps its orientation under the upper bone's parent.
    Skeleton::ComputeGlobalRotationChain(skeleton, pose, workspace, c, p);
    workspace.m_X[std::size_t(c)].q = lowerRotation;
    Skeleton::ComputeLocalRotationChain(skeleton, workspace, pose, c, c);
}

void DistributeLimbTwists(const Human& human, SkeletonPose& pose, SkeletonPose& workspace)
{
    const float4 arm(human.m_ArmTwist, human.m_ArmTwist, human.m_ArmTwist, human.m_ArmTwist);
    const float4 foreArm(human.m_ForeArmTwist, human.m_ForeArmTwist, human.m_ForeArmTwist, human.m_ForeArmTwist);
    const float4 upperLeg(human.m_UpperLegTwist, human.m_UpperLegTwist, human.m_UpperLegTwist,
                          human.m_UpperLegTwist);
    const float4 leg(human.m_LegTwist, human.m_LegTwist, human.m_LegTwist, human.m_LegTwist);
    // Lower pairs first, so that each upper bone's twist reaches a segment
    // whose own share has already been taken.
    DistributeTwist(human, pose, workspace, kLeftLowerArm, kLeftHand, foreArm);
    // On a straight arm with twists of 40 and 20 degrees and shares of 0.5, the forearm first
    // keeps 10 and then receives 20 from the upper arm. In the reverse order it would hold 40,
    // keep 20 and pass 20 to the hand.
    DistributeTwist(human, pose, workspace, kLeftUpperArm, kLeftLowerArm, arm);
    DistributeTwist(human, pose, workspace, kRightLowerArm, kRightHand, foreArm);
    DistributeTwist(human, pose, workspace, kRightUpperArm, kRightLowerArm, arm);
    DistributeTwist(human, pose, workspace, kLeftLowerLeg, kLeftFoot, leg);
    DistributeTwist(human, pose, workspace, kLeftUpperLeg, kLeftLowerLeg, upperLeg);
    DistributeTwist(human, pose, workspace, kRightLowerLeg, kRightFoot, leg);
    DistributeTwist(human, pose, workspace, kRightUpperLeg, kRightLowerLeg, upperLeg);
}
} // namespace dozivar
