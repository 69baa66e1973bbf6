#pragma once
// A hand or foot turned to a wanted global rotation, and the two lower joints
// of its limb re-expressed so that the forearm or lower leg carries the
// pair's rotation as far as the end bone's zero pose allows. Rotations only.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/human/Human.h"

namespace dozivar
{
enum LimbGoal : std::uint32_t
{
    kLeftFootGoal,
    kRightFootGoal,
    kLeftHandGoal,
    kRightHandGoal,
    kLimbGoalCount
};

// Per goal: end bone, top bone, middle bone, end bone.
inline constexpr HumanBone kLimbGoalBones[kLimbGoalCount][4] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand}};

// The local rotation the joint axes give for all-zero muscle values.
float4 ZeroRotation(const Skeleton& skeleton, std::int32_t node);

// The goal's end bone takes global rotation `rotation` under its parent's
// global rotation, then its limb's lower joints are fitted. The global pose
// is only read; workspace holds scratch rotations.
void SetLimbEndRotation(const Human& human, const float4& rotation, LimbGoal goal, SkeletonPose& local,
                        const SkeletonPose& global, SkeletonPose& workspace);
// The middle bone takes the pair's rotation, its twist axis swung back to
// where it pointed; the end keeps its orientation under the middle bone's
// parent. A missing bone or one without axes leaves the limb as it is.
void FitMidJoint(const Human& human, SkeletonPose& local, SkeletonPose& workspace, HumanBone middle, HumanBone end);
} // namespace dozivar
