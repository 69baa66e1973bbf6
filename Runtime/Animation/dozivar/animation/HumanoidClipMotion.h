#pragma once
// The last step of one muscle clip playing on a humanoid: the slot's pose
// re-expressed in motion space (relative to the clip's motion transform
// now, with the loop-blend correction of looping clips), the motion delta
// across loop wraps, the previous feet in motion space, the target-matching
// transform, and all of it mirrored across x = 0 when the clip's and the
// state's mirror flags differ. The motion comes from the motion curves, or
// from the body root for a clip without them. Allocates nothing.
#include "Runtime/Animation/dozivar/animation/ClipRootMotion.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

namespace dozivar
{
// values are the clip's sampled curves; output's previous root and feet are
// those EvaluateClipPreviousBody left. Writes m_DX, m_MotionX, the previous
// feet and m_TargetX; the caller sets the gravity weight.
void EvaluateHumanoidClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, const float* values,
                                RootMotionOutput& output, HumanPose& pose, ClipMemory& memory);
} // namespace dozivar
