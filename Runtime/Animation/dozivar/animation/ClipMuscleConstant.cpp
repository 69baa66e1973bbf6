/*
 * Answers questions about a muscle clip's curves and turns curve values into a human pose. Both
 * pose functions share one fill routine and differ only in where a curve's value comes from: an
 * array of sampled values or the start values stored with the clip.
 */
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"

namespace dozivar
{
namespace
{
template<class ValueOf> void FillHumanPose(const ClipMuscleConstant& constant, ValueOf valueOf, HumanPose& pose)
{
    ReadClipSlotXform(constant, kRootSlot, valueOf, pose.m_RootX);
    // ReadClipSlotXform leaves the scale alone, so the root's is set here.
    pose.m_RootX.s = float4(1, 1, 1, 1);
    for (std::uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
        ReadClipSlotXform(constant, kGoalSlot + kSlotsPerXform * goal, valueOf, pose.m_GoalArray[goal].m_X);
    for (std::uint32_t k = 0; k < kHumanMuscleCount; ++k)
        pose.m_DoFArray[k] = ClipSlotValue(constant, kMuscleSlot + k, valueOf);
    for (std::uint32_t k = 0; k < kHandMuscleCount; ++k)
    {
        pose.m_LeftHandPose.m_DoFArray[k] = ClipSlotValue(constant, kLeftHandSlot + k, valueOf);
        pose.m_RightHandPose.m_DoFArray[k] = ClipSlotValue(constant, kRightHandSlot + k, valueOf);
    }
}
} // namespace

std::uint32_t GetClipCurveCount(const ClipMuscleConstant& constant)
{
    const Clip& clip = *constant.m_Clip;
    // The sum is also one past the last curve index: with 10 streamed, 4 dense and 6 constant
    // curves it is 20, and the constants are 14 to 19.
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.dataSize;
}

bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    for (std::uint32_t slot = kMotionSlot; slot < kMotionSlot + kSlotsPerXform; ++slot)
        if (constant.m_IndexArray[slot] != -1)
            return true;
    return false;
}

void GetHumanPose(const ClipMuscleConstant& constant, const float* values, HumanPose& pose)
{
    FillHumanPose(constant, [values](std::uint32_t curve) { return values[curve]; }, pose);
}

void GetHumanPoseAtStart(const ClipMuscleConstant& constant, HumanPose& pose)
{
    // Indexed by curve, not by slot, and without a check against m_ValueArrayDeltaCount.
    const ValueDelta* deltas = constant.m_ValueArrayDelta.Get();
    FillHumanPose(constant, [deltas](std::uint32_t curve) { return deltas[curve].m_Start; }, pose);
}
} // namespace dozivar
