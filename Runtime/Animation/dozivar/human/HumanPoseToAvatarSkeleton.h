#pragma once
// A muscle-space human pose on the avatar's own skeleton: root and goals
// scaled by the human's scale and placed under a transform, the muscles
// turned into local rotations over the default pose, and the hips centred
// under the resulting body. A second pose, when given, supplies the goals
// and, afterwards, the muscles.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

namespace dozivar
{
// Writes the destination's root, goal transforms and muscles (not its look-at
// or goal weights), the whole local pose and the global pose of the first
// pose's muscles; the global pose is not refreshed after the hips, the
// second pose's muscles and the root are put into the local pose.
void HumanPoseToAvatarSkeleton(const Human& human, const HumanPose& source, const HumanPose* second,
                               const xform& placement, HumanPose& destination, SkeletonPose& local,
                               SkeletonPose& global);
} // namespace dozivar
