/*
 * Copies finger muscle values between hand poses and hands them to a skeleton pose as axis values,
 * one finger bone at a time.
 */
#include "Runtime/Animation/dozivar/human/Hand.h"

namespace dozivar
{
namespace
{
float FingerMuscleValue(const HandPose& pose, std::uint32_t finger, std::int32_t muscle)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return muscle < 0 ? 0.0f : pose.m_DoFArray[HandMuscleIndex(finger, std::uint32_t(muscle))];
}
} // namespace

void HandPoseCopyMuscles(const HandPose& in, HandPose& out) { out.m_DoFArray = in.m_DoFArray; }

void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& pose, SkeletonPose& local)
{
    for (std::uint32_t finger = 0; finger < kFingerCount; ++finger)
        for (std::uint32_t phalanx = 0; phalanx < kPhalanxCount; ++phalanx)
        {
            const std::int32_t node = hand.m_HandBoneIndex[FingerBoneIndex(finger, phalanx)];
            // A negative index means no node for this bone.
            if (node < 0)
                continue;
            const std::int32_t* muscles = kPhalanxMuscles[phalanx];
            // The order is reversed: muscle 2 fills x, muscle 0 fills z.
            const float4 values(FingerMuscleValue(pose, finger, muscles[2]), FingerMuscleValue(pose, finger, muscles[1]),
                                FingerMuscleValue(pose, finger, muscles[0]), 0);
            Skeleton::SetAxisValues(skeleton, local, values, node);
        }
}
} // namespace dozivar
