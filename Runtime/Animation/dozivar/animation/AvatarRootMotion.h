#pragma once
// The avatar side of root motion: the avatar's world transform moved by
// this evaluation's delta, and, for an avatar with a root-motion bone, the
// bone's animated values re-expressed relative to the motion, so that the
// part of its movement that becomes root motion is not applied twice.
// Allocates nothing.
#include "Runtime/Animation/dozivar/animation/AnimatorEvaluationBindings.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"

namespace dozivar
{
// Replaces a delta with a non-finite lane by the identity, so that it
// cannot stay in the avatar's transform; false when it did.
bool RefuseNonFiniteRootMotion(RootMotionOutput& motion);

// m_AvatarX composed with the output's delta (its translation times the
// human scale for a humanoid); nothing for an avatar without motion.
void EvaluateAvatarRoot(const AvatarConstant& avatar, const EvaluationInput& input, const EvaluationOutput& output,
                        AvatarMemory& memory, EvaluationWorkspace& workspace);

// The clip's current values of the bone relative to the slot's motion, and
// with referenceValues its start and stop values (the controller
// workspace's) relative to the start and stop motion; a clip that is
// neither additive nor loop-blended does not read those.
void RemoveRootMotionFromValues(const AnimatorEvaluationBindings& bindings, const RootMotionOutput& motion,
                                ValueArray& values, EvaluationWorkspace& workspace, bool referenceValues = true);
// The controller workspace's bone record when the last removal read it
// from these bindings' indices and the bone sits right under the chain's
// root (and the workspace has the removal's poses); null otherwise.
const RootMotionBoneRecord* ChildBoneRecordOf(const AnimatorEvaluationBindings& bindings,
                                              const EvaluationWorkspace& workspace);
// RemoveRootMotionFromValues without reference values for such a bone,
// from a copy of that record.
void RemoveRootMotionFromChildBone(const AnimatorEvaluationBindings& bindings, const RootMotionBoneRecord& bone,
                                   const xform& motion, ValueArray& values);
void RemoveRootMotionFromBoneValues(const AnimatorEvaluationBindings& bindings, const xform& motion, ValueArray& values,
                                    SkeletonPose& local, SkeletonPose& global);
// The same through the chain's local and global poses, for any chain; the
// root's local pose is the identity before and after.
void RemoveRootMotionFromChainValues(const AnimatorEvaluationBindings& bindings, const xform& motion, ValueArray& values,
                                     SkeletonPose& local, SkeletonPose& global);

// The root-motion chain's nodes from the bone up to (not including) stop,
// parents first: from the values where bound, else the avatar's default
// pose; and back into the values where bound.
void ReadChainPoseFromValues(const AnimatorEvaluationBindings& bindings, const ValueArray& values, SkeletonPose& local,
                             std::int32_t node, std::int32_t stop);
void WriteChainPoseToValues(const AnimatorEvaluationBindings& bindings, const SkeletonPose& local, ValueArray& values,
                            std::int32_t node, std::int32_t stop);
} // namespace dozivar
