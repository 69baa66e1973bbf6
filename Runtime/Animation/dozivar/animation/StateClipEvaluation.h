#pragma once
// One state's clips of one layer into the next free blending slots: each
// clip is sampled at the state's time, its curves copied into the slot's
// values (layer 0's first clip straight into the output), its loop blend
// and additive reference applied, its weight set and an evaluated-clip
// record appended. Allocates nothing.
#include "Runtime/Animation/dozivar/animation/AnimatorEvaluationBindings.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"

#include <cstdint>

namespace dozivar
{
// Every value of each type from the sampled curves where the binding maps
// it (mask set), else from the defaults (mask cleared). An int reads the
// remap table at its truncated curve value; one outside the table keeps the
// default. Bools are not written.
void CopyClipValues(const ValueArray& defaults, const ClipBinding& binding, const ClipOutput& clipOutput,
                    std::int32_t remapStride, ValueArray& destination, ValueArrayMask& clipMask);

// The clip mask CopyClipValues writes for the binding into values without
// ints: set where the binding maps a curve to the value, cleared elsewhere.
void WriteClipCurveMask(const ClipBinding& binding, ValueArrayMask& clipMask);

// The clip's start and stop values of the masked values, from its curve
// deltas (positions and scales with w 0; no ints).
void ComputeClipReferenceValues(const ClipMuscleConstant& clip, const ClipBinding& binding, const ValueArrayMask& mask,
                                ValueArray& startValues, ValueArray& stopValues);

// output is given for layer 0 only; slotCount grows by one per clip.
void EvaluateStateClips(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                        std::uint32_t layerIndex, bool additive, bool currentState, std::uint32_t& slotCount,
                        EvaluationWorkspace& workspace, EvaluationOutput* output, const ClipMemorySet& clipMemories,
                        float* slotWeights, float stateWeight);

// The state's single clip of a layer that is not additive, straight into
// the output at the clip's weight: its root-bone motion into motion when
// given (and taken out of the values), sampled, its values copied (the clip
// mask with them), slot 0's weight set and its evaluated-clip record
// appended. The caller has checked the clip's binding, memory and slot, and
// that it does not loop-blend.
void EvaluateSteadyStateClip(const AnimatorEvaluationBindings& bindings, std::uint32_t layerIndex,
                             const StateOutput& state, const MotionSetClips& clips, EvaluationWorkspace& workspace,
                             RootMotionOutput* motion, ValueArray& output, const ClipMemorySet& clipMemories);
} // namespace dozivar
