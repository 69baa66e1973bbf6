#pragma once
// Twist sharing along the limbs: each upper segment keeps its share of its
// twist (the human's arm, forearm, upper-leg and leg settings) and the rest
// passes to the segment below, whose orientation stays where it was. Only
// local rotations of the human skeleton pose change.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/human/Human.h"

namespace dozivar
{
// The four forearm, arm, lower-leg and upper-leg pairs of both sides.
void DistributeLimbTwists(const Human& human, SkeletonPose& pose, SkeletonPose& workspace);
// One pair; share.x is kept by the upper bone. workspace holds scratch
// rotations relative to the upper bone's parent. A limb with a bone missing
// or an upper bone without axes is left as it is.
void DistributeTwist(const Human& human, SkeletonPose& pose, SkeletonPose& workspace, HumanBone upper,
                     HumanBone lower, const float4& share);
} // namespace dozivar
