#include "Runtime/Animation/dozivar/human/HumanPoseToAvatarSkeleton.h"

namespace dozivar
{
namespace
{
// x scaled by the human's scale, then placed under `placement`; the fourth
// lane of the translation follows the scale's fourth lane.
xform ScaledUnder(const xform& placement, xform x, float scale)
{
    x.t = x.t * scale;
    xform out = XformMul(placement, x);
    out.t.w = placement.t.w + placement.s.w * x.t.w;
    return out;
}

// The foot's length along its own x axis, 0 for a foot without axes.
float FootLength(const Human& human, HumanBone foot)
{
    const std::int32_t node = human.m_HumanBoneIndex[foot];
    if (node < 0)
        return 0;
    const Skeleton& skeleton = *human.m_Skeleton;
    const std::int32_t axes = skeleton.m_Node[std::size_t(node)].m_AxesId;
    return axes < 0 ? 0.0f : skeleton.m_AxesArray[std::size_t(axes)].m_Length;
}
} // namespace

void HumanPoseToAvatarSkeleton(const Human& human, const HumanPose& source, const HumanPose* second,
                               const xform& placement, HumanPose& destination, SkeletonPose& local,
                               SkeletonPose& global)
{
    const float scale = human.m_Scale;
    HumanPoseCopy(destination, source, false);
    destination.m_RootX = ScaledUnder(placement, destination.m_RootX, scale);

    const HumanPose& goals = second != nullptr ? *second : source;
    for (std::uint32_t i = 0; i < kHumanGoalCount; ++i)
    {
        xform& goal = destination.m_GoalArray[i].m_X;
        goal = ScaledUnder(placement, goals.m_GoalArray[i].m_X, scale);
        // Foot goals stand at the ankle: back along the goal's x axis by the
        // foot's length.
        if (i < 2)
        {
            const float length = goal.s.x * FootLength(human, i == 0 ? kLeftFoot : kRightFoot);
            goal.t = goal.t - QuaternionRotate(goal.q, float4(length, 0, 0, 0));
        }
    }

    Skeleton::SkeletonPoseCopy(*human.m_SkeletonPose, local);
    HumanFixMissingBones(human, destination);
    HumanPoseToSkeletonPose(human, destination, local);
    Skeleton::ComputeGlobalPose(*human.m_Skeleton, local, global);

    // The hips under the body frame: its mass centre and orientation.
    const float4 bodyT = HumanComputeMassCenter(human, global);
    const float4 bodyQ = HumanComputeBodyOrientation(human, global);
    const std::int32_t hips = human.m_HumanBoneIndex[kHips];
    if (hips >= 0)
    {
        const xform& hipsGlobal = global.m_X[std::size_t(hips)];
        xform& hipsLocal = local.m_X[std::size_t(hips)];
        const float4 offset = hipsGlobal.t - bodyT;
        hipsLocal.t = QuaternionRotate(QuaternionConjugate(bodyQ), offset);
        hipsLocal.t.w = offset.w;
        hipsLocal.q = QuaternionNormalize(QuaternionMul(QuaternionConjugate(bodyQ), hipsGlobal.q));
        hipsLocal.s = hipsGlobal.s;
    }

    if (second != nullptr)
    {
        HumanPoseCopy(destination, *second, true);
        HumanFixMissingBones(human, destination);
        HumanPoseToSkeletonPose(human, destination, local);
    }
    if (local.m_Count > 0)
        local.m_X[0] = destination.m_RootX;
}
} // namespace dozivar
