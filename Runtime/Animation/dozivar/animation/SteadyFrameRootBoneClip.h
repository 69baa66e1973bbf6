#pragma once
// Layer 0's root-bone clip played from the steady frame record, and the
// root-bone clip play it shares with the full evaluation's steady layer:
// the clip's values into the output with the motion taken out. Inline, as
// SteadyFrameClip.h: a repeated root-bone frame is little more than this,
// and its calls and argument copies cost as much as the work around them,
// so its sampling and curve motion run in its own body too.
#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"
#include "Runtime/Animation/dozivar/animation/ClipCurveMotion.h"
#include "Runtime/Animation/dozivar/animation/SteadyFrameClip.h"
#include "Runtime/Animation/dozivar/animation/StateClipEvaluation.h"
#include "Runtime/Base/Assert.h"

#include <cstdint>

namespace dozivar
{
// The gravity weight of a clip that writes no gravity curve: whether its
// loop blends the height.
inline float LoopGravityWeight(bool loopBlendsHeight) { return loopBlendsHeight ? 1.0f : 0.0f; }

// The motion's gravity weight: the animated float gravityValue where the
// clip writes the gravity curve (-1: it does not), else the loop's.
inline float GravityWeight(std::int32_t gravityValue, bool loopBlendsHeight, const ValueArray& values)
{
    return gravityValue >= 0 ? values.m_FloatValues[std::size_t(gravityValue)] : LoopGravityWeight(loopBlendsHeight);
}

// A sampled root-bone clip's values copied into output with motion taken
// out: by the copies where there are (which read the constant curves from
// the clip, so the samples leave them out), else through the clip's binding
// (the clip mask with them); out of the child bone's values alone where
// there is its record.
[[gnu::always_inline]] inline void TakeRootBoneClipValues(const AnimatorEvaluationBindings& bindings,
                                                          const ClipBinding* binding, const ClipValueCopy* copies,
                                                          std::uint32_t copyCount, const ClipOutput& samples,
                                                          EvaluationWorkspace& workspace,
                                                          const RootMotionOutput& motion, ValueArray& output,
                                                          const RootMotionBoneRecord* childBone)
{
    RUVOV_ASSERT(copies != nullptr || binding != nullptr);
    if (copies != nullptr)
        RunClipValueCopies(copies, copyCount);
    else
        CopyClipValues(*bindings.m_DefaultValues, *binding, samples, bindings.m_AnimationSet->m_IntegerRemapStride, output,
                       *workspace.m_ControllerWorkspace->m_ClipMask);
    if (childBone != nullptr)
        RemoveRootMotionFromChildBone(bindings, *childBone, motion.m_MotionX, output);
    else
        RemoveRootMotionFromValues(bindings, motion, output, workspace, false);
}

// A root-bone clip sampled at the sample's times with its motion into
// motion, and its values copied into output through the clip's binding
// with the motion taken out. data and motionCurves are the clip's m_Clip
// and SamplesGenericMotionCurves.
[[gnu::always_inline]] inline void PlayRootBoneClip(const AnimatorEvaluationBindings& bindings,
                                                    const ClipMuscleConstant& clip, const Clip& data, bool motionCurves,
                                                    const ClipBinding& binding, const ClipSampleInput& sample,
                                                    const ClipSampleTimes& times, ClipMemory& clipMemory,
                                                    ClipOutput& samples, EvaluationWorkspace& workspace,
                                                    RootMotionOutput& motion, ValueArray& output)
{
    SampleClipWithGenericMotion(clip, data, motionCurves, sample, times, motion, clipMemory, samples);
    TakeRootBoneClipValues(bindings, &binding, nullptr, 0, samples, workspace, motion, output, nullptr);
}

// The sample times of a repeated frame, and whether its previous ones are
// the last frame's current ones, taken from the frame record.
struct SteadyFrameTimes
{
    ClipSampleTimes m_Times;
    bool m_PreviousRecorded = false;
};

// The sample times from the frame record's clip fields: the previous ones
// are the last frame's current ones when the state's previous time is the
// last state time (the same time, clip, offset and direction give the same
// times).
inline SteadyFrameTimes SteadyFrameSampleTimes(const StateOutput& state, const SteadyFrameRecord& frame)
{
    SteadyFrameTimes out;
    ClipSampleTimes& times = out.m_Times;
    out.m_PreviousRecorded = TimeBits(state.m_StatePreviousTime) == TimeBits(frame.m_LastStateTime);
    if (out.m_PreviousRecorded)
    {
        times.prevNorm = frame.m_Bone.m_LastNorm;
        times.prevClip = frame.m_LastClipTime;
        times.prevCycles = frame.m_Bone.m_LastCycles;
    }
    else
        times.prevClip = FrameClipTime(frame, frame.m_TimeOffset, state.m_StatePreviousTime, times.prevNorm, times.prevCycles);
    times.curClip = FrameClipTime(frame, frame.m_TimeOffset, state.m_StateTime, times.curNorm, times.curCycles);
    return out;
}

// Layer 0's root-bone clip with motion curves of a held state from the
// steady frame record (as PlaySteadyFrameClip), with the record's
// root-bone part: its motion into motion (taken out of the values) and the
// motion's gravity weight set from the record's gravity fields, except
// that once the record's first repeated frame has played (m_Repeated) a
// constant weight is left as motion holds it; the values from the record's
// copies when they hold them all. The sample times come from the record's
// clip fields and its last frame's times, which it updates.
[[gnu::always_inline]] inline void PlaySteadyFrameRootBoneClip(const AnimatorEvaluationBindings& bindings,
                                                               SteadyFrameRecord& frame, const StateOutput& state,
                                                               EvaluationWorkspace& workspace, RootMotionOutput& motion,
                                                               ValueArray& output)
{
    SteadyFrameRootBone& part = frame.m_Bone;
    const SteadyFrameTimes steady = SteadyFrameSampleTimes(state, frame);
    const ClipSampleTimes& times = steady.m_Times;
    // The kept bone record holds while the bindings keep the indices it was read from.
    const RootMotionBoneRecord* bone =
        part.m_Bone.m_Source != nullptr && part.m_Bone.m_Source == bindings.m_SkeletonBindingIndices ? &part.m_Bone : nullptr;
    // The frame that kept the record left this clip's start and stop in motion.
    // Without the record's copies the values go through the clip's binding,
    // the one the machine's unchanged clip list names. Copies that hold
    // every value of an output with no values are none at all, so that
    // case goes through the binding too.
    const ClipValueCopy* copies = part.m_ValueCopies ? frame.m_Copies : nullptr;
    const ClipBinding* binding =
        copies != nullptr ? nullptr
                          : &bindings.m_AnimationSet->m_ClipBindings[state.m_MotionSetClipsArray[0].m_ClipIndexArray[0]];
    RUVOV_ASSERT(binding == nullptr || binding->m_ClipConstant == part.m_Clip);
    // Once a repeated frame of the record has played, motion holds the last
    // frame's current motion, which is this frame's previous one when the
    // previous times are the last frame's current ones.
    const KeptClipMotion kept{.m_StartStop = true, .m_Previous = part.m_Repeated && steady.m_PreviousRecorded};
    const bool still = state.m_StatePreviousTime == state.m_StateTime;
    curve_motion::SampleClipWithCurveMotion(*part.m_Clip, *frame.m_Clip, part.m_MotionCurves, still, times, motion,
                                            *frame.m_ClipMemory, *frame.m_ClipOutput, kept, copies != nullptr);
    TakeRootBoneClipValues(bindings, binding, copies, frame.m_CopyCount, *frame.m_ClipOutput, workspace, motion, output,
                           bone);
    if (KeepsGravityWeight(part))
        RUVOV_ASSERT(motion.m_GravityWeight == LoopGravityWeight(part.m_LoopBlendsHeight));
    else
        motion.m_GravityWeight = GravityWeight(part.m_GravityValue, part.m_LoopBlendsHeight, output);
    // The evaluated-clip record's other fields are the same clip's; its
    // previous time has the clip's own offset, the sample's when the leaf
    // adds none.
    EvaluatedClip& record = *frame.m_Record;
    float u = 0;
    float cycle = 0;
    record.m_PreviousTime =
        frame.m_SameOffsets
            ? times.prevClip
            : FrameClipTime(frame, frame.m_PreviousTimeOffset, state.m_StatePreviousTime, u, cycle);
    record.m_Time = times.curClip;
    frame.m_LastStateTime = state.m_StateTime;
    frame.m_LastClipTime = times.curClip;
    frame.m_Bone.m_LastNorm = times.curNorm;
    part.m_LastCycles = times.curCycles;
}
} // namespace dozivar
