#pragma once
// One frame of a controller for one animator: every state machine advances,
// then each layer's clips are sampled into the blending slots, blended into
// the layer's result and the layers blended in order into the animated
// values, with values no layer wrote taken from the bindings' defaults and
// curve-driven parameters written back. Allocates nothing.
//
// Root motion and human poses take part for avatars with motion only; this
// evaluation drives avatars without motion (no human, no root-motion bone).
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

// One layer's clips into the slots and the slots into layerState; answers
// the number of filled slots. directOutput tells that layer 0's single clip
// at full weight already sits in the output.
std::uint32_t EvaluateLayerMotions(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                                   std::uint32_t layerIndex, BlendingState& layerState, AvatarMemory& memory,
                                   EvaluationWorkspace& workspace, EvaluationOutput* output,
                                   const ClipMemorySet& clipMemories, bool& directOutput);

// The filled slots into the layer values under the layer mask; true when
// the single slot was layer 0's clip sampled straight into the output.
// sampledIntoOutput, when not null, stands in for slot 0's values.
bool BlendSlotValues(const LayerBlendingSlots& slots, std::uint32_t slotCount, const ValueArray* sampledIntoOutput,
                     const ValueArray* overrideDefaults, const ValueArrayMask& layerMask, ValueArray& layerValues);
} // namespace dozivar
