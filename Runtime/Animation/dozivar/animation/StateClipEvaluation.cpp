/*
 * Samples the animation clips a state plays and turns them into animated values, root motion and
 * blending weights. EvaluateStateClips handles a list of clips, one blending slot each;
 * EvaluateSteadyStateClip plays a single clip straight into the output. In the slot path the
 * curves are sampled first, then CopyClipValues spreads them over the typed values and marks the
 * clip mask, on which the reference values, gravity weight, additive subtraction and loop
 * correction rely. Sampled curves, clip mask and start and stop values are scratch shared between
 * clips, so one clip has to be finished before the next is sampled.
 */
#include "Runtime/Animation/dozivar/animation/StateClipEvaluation.h"

#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"
#include "Runtime/Animation/dozivar/animation/HumanoidClipMotion.h"
#include "Runtime/Animation/dozivar/animation/SteadyFrameClip.h"
#include "Runtime/Animation/dozivar/animation/SteadyFrameRootBoneClip.h"
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>

namespace dozivar
{
namespace
{
// w has no curve of its own: positions pass 0 and scales pass 1.
float4 ReadClipCurves3(const float* curves, std::int32_t first, float w)
{
    return float4(curves[first], curves[first + 1], curves[first + 2], w);
}

float4 ReadClipCurves4(const float* curves, std::int32_t first)
{
    return float4(curves[first], curves[first + 1], curves[first + 2], curves[first + 3]);
}

// Runs take(value, curve) for every value of one type whose curve index is
// set, clear(value) for the others.
template<class Take, class Clear>
void ForEachClipValue(std::uint32_t count, const std::int16_t* indices, Take take, Clear clear)
{
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // No index table at all means the clip drives no value of this type, so all of them are
        // cleared.
        const std::int32_t curve = indices != nullptr ? indices[i] : -1;
        if (curve == -1)
            clear(i);
        else
            take(i, curve);
    }
}

ClipSampleInput StateClipSampleInput(const StateOutput& state, const MotionSetClips& clips, std::uint32_t k)
{
    ClipSampleInput sample;
    sample.m_Time = state.m_StateTime;
    sample.m_PreviousTime = state.m_StatePreviousTime;
    // Fixed target values; EvaluateStateClips replaces them with the input's target just before it
    // evaluates a humanoid clip's motion.
    sample.m_TargetIndex = 0;
    sample.m_TargetTime = 1.0f;
    sample.m_Reverse = clips.m_ClipReverseArray[k];
    // The mirror table may be missing, which counts as not mirrored; the reverse and cycle offset
    // tables must be there.
    sample.m_Mirror = clips.m_ClipMirrorArray != nullptr && clips.m_ClipMirrorArray[k];
    sample.m_CycleOffset = clips.m_ClipCycleOffsetArray[k];
    return sample;
}

// An additive humanoid layer plays the clip's pose relative to its start
// pose and moves no root.
void MakeAdditiveHumanSlot(const ClipMuscleConstant& clip, HumanPose& reference, HumanPose& pose,
                           RootMotionOutput& motion)
{
    GetHumanPoseAtStart(clip, reference);
    if (clip.m_Mirror)
        HumanPoseMirror(reference);
    // The motion has to go into the root before the subtraction: InitRootMotionOutput resets
    // motion at the end, and whatever had not been folded in by then would be lost.
    pose.m_RootX = XformMul(motion.m_MotionX, pose.m_RootX);
    HumanPoseSub(pose, pose, reference);
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = xform();
    InitRootMotionOutput(motion);
}

// The clip's time at the state's time, with leaf k's cycle offset.
float StateClipTime(const StateOutput& state, const ClipMuscleConstant& clip, const MotionSetClips& clips,
                    std::uint32_t k, float& u, float& cycle)
{
    // The two offsets add up: 0.25 in the clip and 0.5 at the leaf count as 0.75.
    return ComputeClipTime(state.m_StateTime, clip.m_StartTime, clip.m_StopTime,
                           clip.m_CycleOffset + clips.m_ClipCycleOffsetArray[k], clip.m_LoopTime,
                           clips.m_ClipReverseArray[k], u, cycle);
}

// The clip sampled at the sample's time into samples and its motion at
// the sample's times; answers those times (the clip is sampled at the
// current clip time).
ClipSampleTimes SampleGenericClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& sample,
                                        RootMotionOutput& motion, ClipMemory& clipMemory, ClipOutput& samples,
                                        bool startStopKept = false)
{
    // The times are worked out once and handed to the sampling, so the clip time the caller gets
    // back is the one that was sampled.
    const ClipSampleTimes times = ComputeClipSampleTimes(clip, sample);
    SampleClipWithGenericMotion(clip, sample, times, motion, clipMemory, samples, startStopKept);
    return times;
}

// The clip time of the state's previous time with the clip's own cycle
// offset alone, as the evaluated-clip record keeps it.
float RecordedPreviousTime(const StateOutput& state, const ClipMuscleConstant& clip, bool reverse)
{
    float u = 0;
    float cycle = 0;
    return ComputeClipTime(state.m_StatePreviousTime, clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset,
                           clip.m_LoopTime, reverse, u, cycle);
}

// The same from a sample of the state's clip: its previous clip time when
// the leaf's cycle offset leaves the clip's own as it is (the same inputs).
float RecordedPreviousTime(const StateOutput& state, const ClipMuscleConstant& clip, const ClipSampleInput& sample,
                           const ClipSampleTimes& times)
{
    // A leaf offset of 0 passes, and so does one too small to change the float sum, such as 1e-9
    // on top of 0.5. Otherwise the previous time is worked out again without the leaf's offset.
    if (TimeBits(clip.m_CycleOffset + sample.m_CycleOffset) == TimeBits(clip.m_CycleOffset))
        return times.prevClip;
    return RecordedPreviousTime(state, clip, sample.m_Reverse);
}

void SetGravityWeight(const AnimationSet& set, const ClipMuscleConstant& clip, const ValueArrayMask& clipMask,
                      const ValueArray& values, RootMotionOutput& motion)
{
    const std::int32_t gravity = set.m_GravityWeightIndex;
    // Without a curve in this clip, values holds only the default, so -1 is passed on instead of
    // the index. The mask must already describe this clip.
    const bool written = gravity != -1 && clipMask.m_FloatValues[std::size_t(gravity)];
    motion.m_GravityWeight = GravityWeight(written ? gravity : -1, clip.m_LoopBlendPositionY, values);
}

// The clip sampled this frame, for the animation events, while records are left.
void RecordEvaluatedClip(ControllerWorkspace& controller, std::int32_t clipIndex, std::uint32_t layerIndex,
                         float weight, bool reverse, float time, float previousTime)
{
    if (controller.m_EvaluatedClipCount >= controller.m_EvaluatedClipCapacity)
        return;
    EvaluatedClip& record = controller.m_EvaluatedClips[controller.m_EvaluatedClipCount++];
    record.m_ClipIndex = clipIndex;
    record.m_LayerIndex = std::int32_t(layerIndex);
    record.m_Weight = weight;
    record.m_PreviousTime = previousTime;
    record.m_Time = time;
    record.m_Reverse = reverse;
}

// The same with the previous time the clip's at the state's previous time
// with the clip's own cycle offset (not the leaf's).
void RecordEvaluatedClip(ControllerWorkspace& controller, std::int32_t clipIndex, float startTime, float stopTime,
                         float cycleOffset, bool loop, std::uint32_t layerIndex, float weight, const StateOutput& state,
                         bool reverse, float time)
{
    // The overload called below makes the same test; testing here first saves the time computation
    // when no record is left.
    if (controller.m_EvaluatedClipCount >= controller.m_EvaluatedClipCapacity)
        return;
    float u = 0;
    float cycle = 0;
    RecordEvaluatedClip(controller, clipIndex, layerIndex, weight, reverse, time,
                        ComputeClipTime(state.m_StatePreviousTime, startTime, stopTime, cycleOffset, loop, reverse, u,
                                        cycle));
}

void RecordEvaluatedClip(ControllerWorkspace& controller, const ClipBinding& binding, const ClipMuscleConstant& clip,
                         std::uint32_t layerIndex, float weight, const StateOutput& state, bool reverse, float time)
{
    RecordEvaluatedClip(controller, binding.m_ClipIndex, clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset,
                        clip.m_LoopTime, layerIndex, weight, state, reverse, time);
}

const StateMachineOutput& MachineOutputOfLayer(const ControllerWorkspace& workspace, const LayerConstant& layer)
{
    // The index must be a real one: EvaluateStateClips returns before this call for a layer whose
    // index is ~0u.
    return *workspace.m_StateMachineOutputs[layer.m_StateMachineIndex];
}

} // namespace

// Writes every value and every mask entry, driven or not, so neither destination nor clipMask
// needs clearing between clips. The counts come from destination; the defaults, the mask and any
// index table must be at least as long. A curve index is the first of a run: a position with index
// 5 reads curves 5, 6 and 7, a rotation with index 5 reads 5 to 8.
void CopyClipValues(const ValueArray& defaults, const ClipBinding& binding, const ClipOutput& clipOutput,
                    std::int32_t remapStride, ValueArray& destination, ValueArrayMask& clipMask)
{
    const float* curves = clipOutput.m_Values.Get();
    ForEachClipValue(
        destination.m_PositionCount, binding.m_PositionIndices,
        [&](std::uint32_t i, std::int32_t c) {
            destination.m_PositionValues[i] = ReadClipCurves3(curves, c, 0);
            clipMask.m_PositionValues[i] = true;
        },
        [&](std::uint32_t i) {
            destination.m_PositionValues[i] = defaults.m_PositionValues[i];
            clipMask.m_PositionValues[i] = false;
        });
    ForEachClipValue(
        destination.m_QuaternionCount, binding.m_QuaternionIndices,
        [&](std::uint32_t i, std::int32_t c) {
            destination.m_QuaternionValues[i] = ReadClipCurves4(curves, c);
            clipMask.m_QuaternionValues[i] = true;
        },
        [&](std::uint32_t i) {
            destination.m_QuaternionValues[i] = defaults.m_QuaternionValues[i];
            clipMask.m_QuaternionValues[i] = false;
        });
    ForEachClipValue(
        destination.m_ScaleCount, binding.m_ScaleIndices,
        [&](std::uint32_t i, std::int32_t c) {
            destination.m_ScaleValues[i] = ReadClipCurves3(curves, c, 1.0f);
            clipMask.m_ScaleValues[i] = true;
        },
        [&](std::uint32_t i) {
            destination.m_ScaleValues[i] = defaults.m_ScaleValues[i];
            clipMask.m_ScaleValues[i] = false;
        });
    ForEachClipValue(
        destination.m_FloatCount, binding.m_FloatIndices,
        [&](std::uint32_t i, std::int32_t c) {
            destination.m_FloatValues[i] = curves[c];
            clipMask.m_FloatValues[i] = true;
        },
        [&](std::uint32_t i) {
            destination.m_FloatValues[i] = defaults.m_FloatValues[i];
            clipMask.m_FloatValues[i] = false;
        });
    // Shared by integers without a curve and by those whose lookup fails, so both end up marked as
    // not driven.
    const auto keepIntDefault = [&](std::uint32_t i) {
        destination.m_IntValues[i] = defaults.m_IntValues[i];
        clipMask.m_IntValues[i] = false;
    };
    ForEachClipValue(
        destination.m_IntCount, binding.m_IntIndices,
        [&](std::uint32_t i, std::int32_t c) {
            // A negative value selects the first entry, as its unsigned
            // truncation would; a value past the table selects nothing.
            const float value = curves[c] > 0.0f ? curves[c] : 0.0f;
            std::int32_t selected = 0;
            // The sampled float only picks an entry of the remap table; when that fails, the
            // initial 0 in selected is not written.
            if (!ReadIntegerRemap(binding, remapStride, value, selected))
                return keepIntDefault(i);
            destination.m_IntValues[i] = selected;
            clipMask.m_IntValues[i] = true;
        },
        keepIntDefault);
}

void WriteClipCurveMask(const ClipBinding& binding, ValueArrayMask& clipMask)
{
    // Integers can't be marked from the bindings alone: in CopyClipValues their mask also depends
    // on whether the sampled value finds a table entry. This function therefore accepts only a
    // mask without integers.
    RUVOV_ASSERT(clipMask.m_IntCount == 0);
    const auto mark = [](std::uint32_t count, const std::int16_t* indices, bool* mask) {
        ForEachClipValue(
            count, indices, [mask](std::uint32_t i, std::int32_t) { mask[i] = true; },
            [mask](std::uint32_t i) { mask[i] = false; });
    };
    mark(clipMask.m_PositionCount, binding.m_PositionIndices, clipMask.m_PositionValues.Get());
    mark(clipMask.m_QuaternionCount, binding.m_QuaternionIndices, clipMask.m_QuaternionValues.Get());
    mark(clipMask.m_ScaleCount, binding.m_ScaleIndices, clipMask.m_ScaleValues.Get());
    mark(clipMask.m_FloatCount, binding.m_FloatIndices, clipMask.m_FloatValues.Get());
}

// Fetches the clip's stored values at its start and stop, for the selected values that have a
// curve. The other entries keep what an earlier clip left there, so the two arrays may only be
// read through the same mask. Integers get no reference.
void ComputeClipReferenceValues(const ClipMuscleConstant& clip, const ClipBinding& binding, const ValueArrayMask& mask,
                                ValueArray& startValues, ValueArray& stopValues)
{
    // Addressed with the same curve indices as the sampled output, so a position again takes three
    // entries in a row and a rotation four.
    const ValueDelta* deltas = clip.m_ValueArrayDelta.Get();
    const auto reference3 = [&](std::uint32_t count, const std::int16_t* indices, const bool* selected, float4* start,
                                float4* stop) {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            if (!selected[i] || indices == nullptr || indices[i] == -1)
                continue;
            const ValueDelta* d = deltas + indices[i];
            start[i] = float4(d[0].m_Start, d[1].m_Start, d[2].m_Start, 0);
            stop[i] = float4(d[0].m_Stop, d[1].m_Stop, d[2].m_Stop, 0);
        }
    };
    reference3(startValues.m_PositionCount, binding.m_PositionIndices, mask.m_PositionValues.Get(),
               startValues.m_PositionValues.Get(), stopValues.m_PositionValues.Get());
    reference3(startValues.m_ScaleCount, binding.m_ScaleIndices, mask.m_ScaleValues.Get(),
               startValues.m_ScaleValues.Get(), stopValues.m_ScaleValues.Get());
    for (std::uint32_t i = 0; i < startValues.m_QuaternionCount; ++i)
    {
        if (!mask.m_QuaternionValues[i] || binding.m_QuaternionIndices == nullptr || binding.m_QuaternionIndices[i] == -1)
            continue;
        const ValueDelta* d = deltas + binding.m_QuaternionIndices[i];
        startValues.m_QuaternionValues[i] = float4(d[0].m_Start, d[1].m_Start, d[2].m_Start, d[3].m_Start);
        stopValues.m_QuaternionValues[i] = float4(d[0].m_Stop, d[1].m_Stop, d[2].m_Stop, d[3].m_Stop);
    }
    for (std::uint32_t i = 0; i < startValues.m_FloatCount; ++i)
    {
        if (!mask.m_FloatValues[i] || binding.m_FloatIndices == nullptr || binding.m_FloatIndices[i] == -1)
            continue;
        startValues.m_FloatValues[i] = deltas[binding.m_FloatIndices[i]].m_Start;
        stopValues.m_FloatValues[i] = deltas[binding.m_FloatIndices[i]].m_Stop;
    }
}

// Appends the clips of one state of the layer to the blending slots. slotCount is read and
// advanced, so calls for the current and the next state fill consecutive slots, with stateWeight
// setting each state's share.
void EvaluateStateClips(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input, std::uint32_t layerIndex,
                        bool additive, bool currentState, std::uint32_t& slotCount, EvaluationWorkspace& workspace,
                        EvaluationOutput* output, const ClipMemorySet& clipMemories, float* slotWeights,
                        float stateWeight)
{
    const LayerConstant& layer = *bindings.m_ControllerConstant->m_LayerArray[layerIndex];
    if (layer.m_StateMachineIndex == ~0u)
        return;
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    const StateMachineOutput& machine = MachineOutputOfLayer(controller, layer);
    const StateOutput& state = currentState ? machine.m_CurrentStateOutput : machine.m_NextStateOutput;
    if (state.m_MotionSetClipsArray == nullptr)
        return;
    const MotionSetClips& clips = state.m_MotionSetClipsArray[layer.m_StateMachineMotionSetIndex];
    const AnimationSet& set = *bindings.m_AnimationSet;
    LayerBlendingSlots& slots = *controller.m_BlendingSlots;
    const AvatarConstant* avatar = bindings.m_AvatarConstant;
    const bool humanoid = avatar != nullptr && IsHumanoid(*avatar);
    const bool rootBone = avatar != nullptr && !humanoid && HasRootMotionBone(*avatar);
    // An avatar that is neither humanoid nor has a root motion bone gets no motion here, and
    // neither does a setup without motion slots.
    const bool withMotion = (humanoid || rootBone) && slots.m_SlotRootMotions != nullptr;

    for (std::uint32_t k = 0; k < clips.m_ClipCount; ++k)
    {
        const std::uint32_t c = clips.m_ClipIndexArray[k];
        const ClipBinding& binding = set.m_ClipBindings[c];
        ClipMemory* clipMemory = c < clipMemories.m_Count ? clipMemories.m_ClipMemories[c] : nullptr;
        // A skipped leaf takes no slot, so the used slots stay without gaps, and slot numbers need
        // not match leaf numbers.
        if (binding.m_ClipConstant == nullptr || clipMemory == nullptr || slotCount >= slots.m_SlotCapacity)
            continue;
        const ClipMuscleConstant& clip = *binding.m_ClipConstant;
        const bool reverse = clips.m_ClipReverseArray[k];
        RootMotionOutput* motion = withMotion ? slots.m_SlotRootMotions[slotCount] : nullptr;
        ClipSampleInput sample = StateClipSampleInput(state, clips, k);
        float u = 0;
        float cycle = 0;
        float time = 0;
        if (motion != nullptr && !humanoid)
        {
            // For a root motion bone one call yields values and motion together, and its times
            // serve in place of those from StateClipTime.
            const ClipSampleTimes times = SampleGenericClipMotion(clip, sample, *motion, *clipMemory, *clipMemories.m_ClipOutput);
            time = times.curClip;
            u = times.curNorm;
            cycle = times.curCycles;
        }
        else
        {
            // The previous body goes first through the shared clip memory; the sampling at the
            // current time follows and fills the curves that the steps below read.
            if (motion != nullptr)
                EvaluateClipPreviousBody(clip, sample, *motion, *clipMemory);
            time = StateClipTime(state, clip, clips, k, u, cycle);
            SampleClip(*clip.m_Clip, time, *clipMemory, *clipMemories.m_ClipOutput);
        }

        // Given an output, slot 0 writes there instead of into its own buffer, so a single clip
        // needs no copy. Whoever blends the slots must then take slot 0's values from the output.
        ValueArray& destination =
            output != nullptr && slotCount == 0 ? *output->m_AnimatedValues : *slots.m_SlotValues[slotCount];
        CopyClipValues(*bindings.m_DefaultValues, binding, *clipMemories.m_ClipOutput, set.m_IntegerRemapStride,
                       destination, *controller.m_ClipMask);
        // This only adds to the layer mask, which ends up as the union over the clips; the caller
        // has to clear it before the layer's first clip.
        OrValueArrayMask(*controller.m_LayerMask, *controller.m_ClipMask);

        const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
        // Additive clips need the start values, loop blending needs start and stop. Both go by the
        // clip mask CopyClipValues has just written.
        if (additive || loopBlend)
            ComputeClipReferenceValues(clip, binding, *controller.m_ClipMask, *controller.m_ClipStartValues,
                                       *controller.m_ClipStopValues);
        if (motion != nullptr && humanoid && slots.m_SlotHumanPoses != nullptr)
        {
            // An index outside 0 to 5 is pulled to the nearer end: -1 becomes 0 and 9 becomes 5.
            sample.m_TargetIndex = std::clamp(input.m_TargetIndex, 0, 5);
            sample.m_TargetTime = input.m_TargetTime;
            HumanPose& pose = *slots.m_SlotHumanPoses[slotCount];
            EvaluateHumanoidClipMotion(clip, sample, clipMemories.m_ClipOutput->m_Values.Get(), *motion, pose,
                                       *clipMemory);
            // Additive clips must not move the root, so each additive path with a motion ends in
            // InitRootMotionOutput, here or inside MakeAdditiveHumanSlot.
            if (additive && workspace.m_ReferenceHumanPose != nullptr)
                MakeAdditiveHumanSlot(clip, *workspace.m_ReferenceHumanPose, pose, *motion);
            else if (additive)
                InitRootMotionOutput(*motion);
        }
        else if (motion != nullptr && additive)
            InitRootMotionOutput(*motion);
        else if (motion != nullptr)
            RemoveRootMotionFromValues(bindings, *motion, destination, workspace, loopBlend);
        // Has to follow the motion resets above, so that none comes after it, and precede the
        // subtraction below, so that it reads the clip's own value and not a difference.
        if (motion != nullptr)
            SetGravityWeight(set, clip, *controller.m_ClipMask, destination, *motion);
        if (additive)
            ValueArraySubReference(*controller.m_ClipStartValues, destination, *controller.m_ClipMask);
        // Uses the start values a second time when the clip is also additive. The correction
        // depends on u, the place within the clip, and the mask leaves out values without a curve.
        if (loopBlend)
            ValueArrayAddDelta(*controller.m_ClipStartValues, *controller.m_ClipStopValues, destination, u,
                               *controller.m_ClipMask);

        // A leaf weight of 0.4 in a state of weight 0.5 gives 0.2; the evaluated-clip record gets
        // the same product.
        slotWeights[slotCount] = clips.m_ClipWeightArray[k] * stateWeight;
        RecordEvaluatedClip(controller, binding, clip, layerIndex, slotWeights[slotCount], state, reverse, time);
        // Comes last because everything above addresses this clip's slot through slotCount.
        ++slotCount;
    }
}

// Makes none of the checks EvaluateStateClips makes: the state must have a clip at index 0, with a
// clip constant and a clip memory of its own. The values go straight into output, and of the
// blending slots this function itself writes only the weight of slot 0.
void EvaluateSteadyStateClip(const AnimatorEvaluationBindings& bindings, std::uint32_t layerIndex,
                             const StateOutput& state, const MotionSetClips& clips, EvaluationWorkspace& workspace,
                             RootMotionOutput* motion, ValueArray& output, const ClipMemorySet& clipMemories)
{
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    const AnimationSet& set = *bindings.m_AnimationSet;
    const std::uint32_t c = clips.m_ClipIndexArray[0];
    const ClipBinding& binding = set.m_ClipBindings[c];
    const ClipMuscleConstant& clip = *binding.m_ClipConstant;
    ClipMemory& clipMemory = *clipMemories.m_ClipMemories[c];
    ClipOutput& samples = *clipMemories.m_ClipOutput;
    const bool reverse = clips.m_ClipReverseArray[0];
    float time = 0;
    float previousTime = 0;
    if (motion != nullptr)
    {
        const ClipSampleInput sample = StateClipSampleInput(state, clips, 0);
        const ClipSampleTimes times = ComputeClipSampleTimes(clip, sample);
        PlayRootBoneClip(bindings, clip, *clip.m_Clip, SamplesGenericMotionCurves(clip), binding, sample, times,
                         clipMemory, samples, workspace, *motion, output);
        // This branch does not call CopyClipValues itself, so the clip mask must describe this
        // clip by the time PlayRootBoneClip returns.
        SetGravityWeight(set, clip, *controller.m_ClipMask, output, *motion);
        time = times.curClip;
        // The times just computed may already hold the wanted previous time; the other branch has
        // no such times and computes it from the state.
        previousTime = RecordedPreviousTime(state, clip, sample, times);
    }
    else
    {
        // Without motion the clip is only sampled and copied: no reference values, no additive
        // subtraction and no loop correction.
        float u = 0;
        float cycle = 0;
        time = StateClipTime(state, clip, clips, 0, u, cycle);
        SampleClip(*clip.m_Clip, time, clipMemory, samples);
        CopyClipValues(*bindings.m_DefaultValues, binding, samples, set.m_IntegerRemapStride, output,
                       *controller.m_ClipMask);
        previousTime = RecordedPreviousTime(state, clip, reverse);
    }
    float& weight = controller.m_BlendingSlots->m_SlotWeights[0];
    // The state counts in full here, so the leaf's weight stands as it is.
    weight = clips.m_ClipWeightArray[0] * 1.0f;
    RecordEvaluatedClip(controller, binding.m_ClipIndex, layerIndex, weight, reverse, time, previousTime);
}

} // namespace dozivar
