#pragma once
// The humanoid's full-body IK: spine, chest, neck, head and eyes turned
// toward the pose's look-at target by its clamp, body, head and eye weights,
// then each limb stretched and bent toward its goal position and its hand or
// foot turned toward its goal rotation. Works on the human skeleton's poses:
// the global pose must hold the current local pose on entry; the local pose
// and the global transforms of the chains touched come out changed.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/human/LimbEnd.h"

namespace dozivar
{
// The weighted turn about `pivot` that takes the point the bone aims at
// (`end` moved back along `axis` in the frame `rotation`, by the target's
// distance) toward `target`. Vectors that vanish give the identity.
float4 AimRotation(const float4& pivot, const float4& end, const float4& rotation, const float4& axis,
                   const float4& target, const float4& weight);

// Stages with a weight of 0 are skipped, and so is a stage whose bones the
// avatar lacks: the look-at without spine or head (or a head without axes),
// a limb without one of its three bones.
void HumanSolveLookAtAndGoals(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                              SkeletonPose& workspace);
} // namespace dozivar
