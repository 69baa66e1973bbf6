#pragma once
// The humanoid steps of the second pass: the evaluated human poses placed on
// the human skeleton (with foot goals when a state asks for IK on feet), the
// full-body IK, and the human skeleton pose carried into the avatar
// skeleton's output pose.
// Each step does nothing without a human (or, for the retarget and the IK,
// without a controller).
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"

namespace dozivar
{
void EvaluateAvatarRetarget(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output,
                            AvatarMemory& memory, EvaluationWorkspace& workspace,
                            const ControllerConstant* controller);
// The foot goal (0 left, 1 right) of the output human pose at full weight,
// moved sideways by the human's feet spacing.
void EvaluateFootGoal(bool left, const AvatarConstant& avatar, const EvaluationInput& input,
                      const AvatarMemory& memory, EvaluationWorkspace& workspace, EvaluationOutput& output);
// The full-body IK over the human skeleton pose when the output human pose
// asks for any look-at or goal weight; the feet goals are kept in the
// memory and every weight is cleared for the next IK pass.
void EvaluateAvatarIK(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output,
                      AvatarMemory& memory, EvaluationWorkspace& workspace, const ControllerConstant* controller);
void EvaluateAvatarSkeleton(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output,
                            AvatarMemory& memory, EvaluationWorkspace& workspace);
} // namespace dozivar
