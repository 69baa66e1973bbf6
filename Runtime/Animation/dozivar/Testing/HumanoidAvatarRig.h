#pragma once
// Test support: the stick figure as a humanoid avatar whose skeleton is the
// human's below one extra root node (human node i is avatar node i + 1, the
// human root 0.5 above the avatar root), with the evaluation blocks of the
// humanoid steps: human poses, the output skeleton pose and a controller.
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

namespace dozivar_testing
{
struct HumanoidAvatarRig
{
    HumanoidAvatarRig();
    HumanoidAvatarRig(const HumanoidAvatarRig&) = delete;
    HumanoidAvatarRig& operator=(const HumanoidAvatarRig&) = delete;

    HumanRig rig;
    AvatarConstant* avatar = nullptr;
    EvaluationInput input;
    EvaluationOutput output;
    EvaluationWorkspace workspace;
    AvatarMemory memory;
    ControllerConstant controller;
    HumanPose rootPose;
    HumanPose humanPose;
};
} // namespace dozivar_testing
