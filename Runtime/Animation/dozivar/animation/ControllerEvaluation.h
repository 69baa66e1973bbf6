#pragma once
// One frame of a controller for one animator: every state machine advances,
// then each layer's clips are sampled into the blending slots, blended into
// the layer's result and the layers blended in order into the animated
// values, with values no layer wrote taken from the bindings' defaults and
// curve-driven parameters written back. Allocates nothing.
//
// Root motion takes part for avatars with motion (a humanoid or a root-
// motion bone), human poses for humanoids; a humanoid's evaluation ends
// with the feet pivot and the predicted avatar transform.
#include "Runtime/Animation/dozivar/animation/AnimatorEvaluationBindings.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"

#include <cstdint>

namespace dozivar
{
// Nothing without a controller. Triggers a transition consumed stay set
// for every machine and are cleared together after the last one.
void EvaluateStateMachines(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output,
                           AvatarMemory& memory, EvaluationWorkspace& workspace, const ControllerConstant* controller,
                           const ClipTable& clips);

void EvaluateControllerLayers(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                              EvaluationOutput& output, AvatarMemory& memory, EvaluationWorkspace& workspace,
                              const ClipMemorySet& clipMemories);

// A frame played wholly from the frame record (SteadyFrameRecord): its
// held state repeats forward below the record's quiet bound, and layer 0
// plays the state's clip from the record, as EvaluateStateMachines and
// EvaluateControllerLayers play such a frame, after the same checks. False,
// with nothing written, for any other frame (a first-frame record, a
// request, a step back, a step that needs the exit-time screen).
// EvaluateController plays the same body inlined; this entry lets the tests
// tell the frames it plays from the others.
bool RepeatSteadyFrame(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                       EvaluationOutput& output, AvatarMemory& memory, EvaluationWorkspace& workspace,
                       const ControllerConstant* controller, const ClipTable& clips, const ClipMemorySet& clipMemories);

// One frame of the controller: RepeatSteadyFrame, else a frame in the
// middle of a transition from the transition record, else
// EvaluateStateMachines and EvaluateControllerLayers, with the same
// outputs as those two alone.
void EvaluateController(const AnimatorEvaluationBindings& bindings, const AvatarConstant& avatar,
                        const EvaluationInput& input, EvaluationOutput& output, AvatarMemory& memory,
                        EvaluationWorkspace& workspace, const ControllerConstant* controller, const ClipTable& clips,
                        const ClipMemorySet& clipMemories);

// One layer's clips into the slots and the slots into layerState; answers
// the number of filled slots. directOutput tells that layer 0's result
// already sits in the output (see BlendSlotValues).
std::uint32_t EvaluateLayerMotions(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                                   std::uint32_t layerIndex, BlendingState& layerState, AvatarMemory& memory,
                                   EvaluationWorkspace& workspace, EvaluationOutput* output,
                                   const ClipMemorySet& clipMemories, bool& directOutput);

// The filled slots into the layer values under the layer mask. true when
// the result is in the output instead: the single slot was layer 0's clip
// sampled straight there, or several slots of a layer that overrides (with
// defaults) were blended there over slot 0's values. sampledIntoOutput,
// when not null, stands in for slot 0's values.
bool BlendSlotValues(const LayerBlendingSlots& slots, std::uint32_t slotCount, ValueArray* sampledIntoOutput,
                     const ValueArray* overrideDefaults, const ValueArrayMask& layerMask, ValueArray& layerValues);
// The filled slots' root motion into the layer's: nothing without slots, a
// copy of a single full-weight slot, else their weighted blend.
void BlendSlotRootMotions(const LayerBlendingSlots& slots, std::uint32_t slotCount, bool rootMotion, bool human,
                          HumanPoseMask mask, RootMotionOutput& layerMotion);
void BlendSlotHumanPoses(const LayerBlendingSlots& slots, std::uint32_t slotCount, HumanPose& layerPose);

// Layer j's root motion into the output: layer 0 copies it whole, a later
// layer with weight above 0 blends it additively or over the output.
void BlendLayerRootMotion(RootMotionOutput& output, const RootMotionOutput& layer, std::uint32_t layerIndex,
                          float weight, bool additive, bool rootMotion, bool human, HumanPoseMask mask);
// Layer j's pose into the root pose and the pose, through its body mask;
// hand bits of hands the human lacks are dropped for later layers.
void BlendLayerHumanPose(const Human& human, const HumanPose& layer, std::uint32_t layerIndex, float weight,
                         bool additive, HumanPoseMask mask, HumanPose& rootPose, HumanPose& pose);
} // namespace dozivar
