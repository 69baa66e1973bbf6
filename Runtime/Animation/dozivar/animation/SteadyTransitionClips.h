#pragma once
// Layer 0's two clips of a transition played from the steady transition
// record. Inline: a frame in the middle of such a transition is little more
// than this and the blend, and the caller knows whether the machine repeats
// from the record.
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/animation/SteadyFrameClip.h"
#include "Runtime/Animation/dozivar/animation/SteadyTransitionRecord.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"
#include "Runtime/Base/Assert.h"

#include <cstdint>

namespace dozivar
{
// One clip at its state's weight into its slot weight and evaluated-clip
// record, its values into destination (from its kept constants when it
// holds them); its weight, reverse flag and leaf offset from clips, or from
// the record when clips is null.
[[gnu::always_inline]] inline void PlaySteadyTransitionClip(SteadyTransitionClip& clip,
                                                            const SteadyTransitionSources& sources,
                                                            const ValueArray& destination, const StateOutput& state,
                                                            const MotionSetClips* clips, float stateWeight,
                                                            ClipOutput& samples, EvaluatedClip& record,
                                                            float& slotWeight)
{
    const bool kept = clips == nullptr;
    const bool reverse = kept ? clip.m_Reverse : clips->m_ClipReverseArray[0];
    const float offset = kept ? clip.m_TimeOffset : clip.m_CycleOffset + clips->m_ClipCycleOffsetArray[0];
    const float time = ClipTimeOf(state.m_StateTime, clip.m_StartTime, clip.m_StopTime, offset, clip.m_Loop, reverse);
    RUVOV_ASSERT(clip.m_TimedCurves == HasTimedCurves(*sources.m_Clip));
    if (clip.m_TimedCurves)
        SampleClipCurves(*sources.m_Clip, time, *sources.m_Memory, samples);
    if (clip.m_Constants.Holds())
        WriteConstantCopies(clip.m_Constants, destination);
    else
        RunClipValueCopies(sources.m_Copies, sources.m_CopyCount);
    slotWeight = (kept ? clip.m_Weight : clips->m_ClipWeightArray[0]) * stateWeight;
    // The record's previous time is the last frame's clip time when the
    // leaf adds no offset and the state's previous time is the last time;
    // else the clip's at the state's previous time with its own offset.
    const bool lastTime = kept && clip.m_SameOffsets && TimeBits(state.m_StatePreviousTime) == TimeBits(clip.m_LastStateTime);
    record.m_ClipIndex = clip.m_ClipIndex;
    record.m_LayerIndex = 0;
    record.m_Weight = slotWeight;
    record.m_PreviousTime = lastTime ? clip.m_LastClipTime
                                     : ClipTimeOf(state.m_StatePreviousTime, clip.m_StartTime, clip.m_StopTime,
                                                  clip.m_CycleOffset, clip.m_Loop, reverse);
    record.m_Time = time;
    record.m_Reverse = reverse;
    clip.m_LastStateTime = state.m_StateTime;
    clip.m_LastClipTime = time;
}

// Layer 0's two clips of a transition (no motion) from the record, the
// current state's then the next state's, at the machine's blend factor b:
// each sampled at its state's time, its values and defaults copied (the
// current one's into the output, the next one's into slot 1, as the copies
// were built), its slot weight set to its clip weight times 1 - b or b and
// its evaluated-clip record written (the controller's first two; a kept
// record means the workspace has room for them). The clips' weights,
// reverse flags and leaf offsets come from the record when kept (the
// machine repeats from it, so the clip lists are still the ones it was
// kept from), else from the states' clip lists. The masks are the caller's.
[[gnu::always_inline]] inline void PlaySteadyTransitionClips(SteadyTransitionRecord& transition, bool kept,
                                                             ClipOutput& samples, ControllerWorkspace& controller)
{
    RUVOV_ASSERT(controller.m_EvaluatedClipCapacity >= 2);
    const StateMachineOutput& machine = *transition.m_MachineOutput;
    const float b = machine.m_TransitionBlendFactor;
    float* weights = transition.m_SlotWeights;
    const StateOutput& current = machine.m_CurrentStateOutput;
    const StateOutput& next = machine.m_NextStateOutput;
    PlaySteadyTransitionClip(transition.m_Clips[0], transition.m_Sources[0], *transition.m_Values, current,
                             kept ? nullptr : current.m_MotionSetClipsArray, 1.0f - b, samples,
                             controller.m_EvaluatedClips[0], weights[0]);
    PlaySteadyTransitionClip(transition.m_Clips[1], transition.m_Sources[1],
                             *controller.m_BlendingSlots->m_SlotValues[1], next,
                             kept ? nullptr : next.m_MotionSetClipsArray, b, samples, controller.m_EvaluatedClips[1],
                             weights[1]);
    controller.m_EvaluatedClipCount = 2;
}
} // namespace dozivar
