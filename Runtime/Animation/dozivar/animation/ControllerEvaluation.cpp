#include "Runtime/Animation/dozivar/animation/ControllerEvaluation.h"

#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"
#include "Runtime/Animation/dozivar/animation/ClipRootMotion.h"
#include "Runtime/Animation/dozivar/animation/StateClipEvaluation.h"
#include "Runtime/Animation/dozivar/animation/SteadyFrameClip.h"
#include "Runtime/Animation/dozivar/animation/SteadyFrameRootBoneClip.h"
#include "Runtime/Animation/dozivar/animation/SteadyTransitionClips.h"
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineEvaluation.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace dozivar
{
namespace
{
constexpr std::uint32_t kNoStateMachine = ~0u;
constexpr float kFullWeightTolerance = 1e-6f;

bool IsFullWeight(float weight) { return std::fabs(weight - 1.0f) < kFullWeightTolerance; }

bool HasClipsInMotionSet(const StateOutput& state, std::uint32_t motionSet)
{
    return state.m_MotionSetClipsArray != nullptr && state.m_MotionSetClipsArray[motionSet].m_ClipCount > 0;
}

// Points the machine's input at the requests and timing weights of the
// layers that run it.
void PrepareMachineLayers(const ControllerConstant& controller, std::uint32_t machine, const EvaluationInput& input,
                          const ControllerMemory& memory, ControllerWorkspace& workspace, StateMachineInput& machineInput)
{
    for (std::uint32_t j = 0; j < controller.m_LayerCount; ++j)
    {
        const LayerConstant& layer = *controller.m_LayerArray[j];
        if (layer.m_StateMachineIndex != machine)
            continue;
        const std::uint32_t m = layer.m_StateMachineMotionSetIndex;
        if (m >= workspace.m_MotionSetTimingWeightCount)
            continue;
        if (m == 0)
        {
            if (input.m_GotoStateInfos != nullptr)
                machineInput.m_GotoStateInfo = &input.m_GotoStateInfos[j];
            workspace.m_MotionSetTimingWeights[0] = 1.0f;
        }
        else
        {
            workspace.m_MotionSetTimingWeights[m] = layer.m_SyncedLayerAffectsTiming ? memory.m_LayerWeights[j] : 0.0f;
        }
    }
}

float LayerWeight(const ControllerMemory& memory, const LayerConstant& layer, std::uint32_t j)
{
    if (j == 0)
        return 1.0f;
    const StateMachineMemory& machine = *memory.m_StateMachineMemory[layer.m_StateMachineIndex];
    return memory.m_LayerWeights[j] * machine.m_MotionSetAutoWeightArray[layer.m_StateMachineMotionSetIndex];
}

// What kind of motion an avatar's layers carry.
struct LayerMotionKind
{
    bool humanoid = false;
    bool rootBone = false;
    bool Any() const { return humanoid || rootBone; }
};

// Bindings made without an avatar carry no motion.
LayerMotionKind MotionKindOf(const AvatarConstant* avatar)
{
    if (avatar == nullptr)
        return LayerMotionKind{};
    return LayerMotionKind{IsHumanoid(*avatar), HasRootMotionBone(*avatar)};
}

// Whether a root-bone layer's motion has the records it goes through.
bool HasMotionRecords(const ControllerWorkspace& workspace, const EvaluationOutput& output)
{
    return workspace.m_BlendingSlots->m_SlotRootMotions != nullptr && !workspace.m_LayerBlendingState.m_MotionBlending.IsNull() &&
           output.m_RootMotion != nullptr;
}

// Whether entry c's clip can be played from a record: it is bound, has its
// memory, and does not loop-blend.
bool ClipPlaysFromRecord(const ClipMuscleConstant* clip, std::uint32_t c, const ClipMemorySet& clipMemories)
{
    return clip != nullptr && c < clipMemories.m_Count && clipMemories.m_ClipMemories[c] != nullptr &&
           !(clip->m_LoopTime && clip->m_LoopBlend);
}

// The clip table entry of layer 0's frame when it plays one clip of the
// current state at full weight straight into the output with nothing to
// blend: no human, not additive, no transition, no loop blend, animated
// values without bools or ints; -1 for any other frame.
std::int32_t SteadyLayerClip(const AnimatorEvaluationBindings& bindings, const LayerConstant& layer,
                             const LayerMotionKind& kind, const ControllerMemory& memory,
                             const ControllerWorkspace& workspace, const EvaluationOutput& output,
                             const ClipMemorySet& clipMemories)
{
    const ValueArray& values = *output.m_AnimatedValues;
    if (kind.humanoid || layer.m_LayerBlendingMode == 1 || values.m_BoolCount != 0 || values.m_IntCount != 0 ||
        (kind.rootBone && !HasMotionRecords(workspace, output)))
        return -1;
    const StateMachineMemory& machineMemory = *memory.m_StateMachineMemory[layer.m_StateMachineIndex];
    const StateMachineOutput& machine = *workspace.m_StateMachineOutputs[layer.m_StateMachineIndex];
    const std::uint32_t m = layer.m_StateMachineMotionSetIndex;
    if (machineMemory.m_InTransition || HasClipsInMotionSet(machine.m_NextStateOutput, m) ||
        !HasClipsInMotionSet(machine.m_CurrentStateOutput, m))
        return -1;
    const MotionSetClips& clips = machine.m_CurrentStateOutput.m_MotionSetClipsArray[m];
    if (clips.m_ClipCount != 1 || workspace.m_BlendingSlots->m_SlotCapacity == 0 ||
        !IsFullWeight(clips.m_ClipWeightArray[0]))
        return -1;
    const std::uint32_t c = clips.m_ClipIndexArray[0];
    return ClipPlaysFromRecord(bindings.m_AnimationSet->m_ClipBindings[c].m_ClipConstant, c, clipMemories) ? std::int32_t(c)
                                                                                                            : -1;
}

// The same for layer 0 of the controller; -1 when it runs no machine.
std::int32_t SteadyLayerZero(const AnimatorEvaluationBindings& bindings, const LayerMotionKind& kind,
                             const ControllerMemory& memory, const ControllerWorkspace& workspace,
                             const EvaluationOutput& output, const ClipMemorySet& clipMemories)
{
    const ControllerConstant& controller = *bindings.m_ControllerConstant;
    if (controller.m_LayerCount == 0 || controller.m_LayerArray[0]->m_StateMachineIndex == kNoStateMachine)
        return -1;
    return SteadyLayerClip(bindings, *controller.m_LayerArray[0], kind, memory, workspace, output, clipMemories);
}

// Slot 0 takes back the root motion a frame from the record left in the
// layer's motion record only.
void RestoreSlotMotion(ControllerWorkspace& controller)
{
    SteadyLayerRecord& steady = controller.m_SteadyLayer;
    if (!steady.m_SlotMotionInLayer)
        return;
    CopyRootMotionOutput(*controller.m_BlendingSlots->m_SlotRootMotions[0], *controller.m_LayerBlendingState.m_MotionBlending,
                         true, false, HumanPoseMask{});
    steady.m_SlotMotionInLayer = false;
}

// Layer 0's frame of the clip its record was made for: the clip into the
// output, the layer's masks from the record unless they are in place, a
// root bone's motion through the layer into the output as one full-weight
// slot's. A clip with motion curves writes every field the slot would pass
// to the layer, so its motion goes to the layer's record directly and slot
// 0 takes it back when a layer next reads the slots.
void PlaySteadyLayer(const AnimatorEvaluationBindings& bindings, const LayerConstant& layer, bool rootBone,
                     bool copyMasks, EvaluationWorkspace& workspace, EvaluationOutput& output,
                     const ClipMemorySet& clipMemories)
{
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    const StateMachineOutput& machine = *controller.m_StateMachineOutputs[layer.m_StateMachineIndex];
    const StateOutput& state = machine.m_CurrentStateOutput;
    const MotionSetClips& clips = state.m_MotionSetClipsArray[layer.m_StateMachineMotionSetIndex];
    // Null for a controller without root motion, which never reads it.
    RootMotionOutput* const layerMotion = controller.m_LayerBlendingState.m_MotionBlending.Get();
    RootMotionOutput* motion = nullptr;
    if (rootBone && SamplesGenericMotionCurves(*bindings.m_AnimationSet->m_ClipBindings[clips.m_ClipIndexArray[0]].m_ClipConstant))
        motion = layerMotion;
    else if (rootBone)
    {
        RestoreSlotMotion(controller);
        motion = controller.m_BlendingSlots->m_SlotRootMotions[0];
    }
    EvaluateSteadyStateClip(bindings, 0, state, clips, workspace, motion, *output.m_AnimatedValues, clipMemories);
    if (copyMasks)
    {
        CopyValueArrayMask(*controller.m_LayerMask, *controller.m_SteadyLayer.m_LayerMask);
        CopyValueArrayMask(*controller.m_UnwrittenMask, *controller.m_SteadyLayer.m_UnwrittenMask);
    }
    if (motion == nullptr)
        return;
    // Later frames and layers read the layer's motion as this leaves it.
    if (motion == layerMotion)
        controller.m_SteadyLayer.m_SlotMotionInLayer = true;
    else
        CopyRootMotionOutput(*layerMotion, *motion, true, false, layer.m_BodyMask);
    CopyWholeRootMotionOutput(*output.m_RootMotion, *layerMotion);
}

// Keeps the masks layer 0's full evaluation of the clip left.
void KeepSteadyLayer(const AnimationSet& set, std::uint32_t clip, ControllerWorkspace& workspace)
{
    SteadyLayerRecord& record = workspace.m_SteadyLayer;
    CopyValueArrayMask(*record.m_LayerMask, *workspace.m_LayerMask);
    CopyValueArrayMask(*record.m_UnwrittenMask, *workspace.m_UnwrittenMask);
    record.m_Set = &set;
    record.m_Clip = clip;
    record.m_UnwrittenNone = IsValueArrayMaskEmpty(*record.m_UnwrittenMask);
}

// Slot 0 takes the saved result of the transition that was interrupted.
void TakeInterruptedTransition(const BlendingState& interrupted, float blendFactor, const LayerMotionKind& kind,
                               const HumanPoseMask& bodyMask, ControllerWorkspace& workspace)
{
    LayerBlendingSlots& slots = *workspace.m_BlendingSlots;
    slots.m_SlotWeights[0] = 1.0f - blendFactor;
    ValueArrayCopy(*interrupted.m_DynamicValuesBlending, *slots.m_SlotValues[0]);
    CopyValueArrayMask(*workspace.m_ClipMask, *interrupted.m_DynamicValuesBlendingMask);
    if (kind.Any() && slots.m_SlotRootMotions != nullptr && !interrupted.m_MotionBlending.IsNull())
        CopyRootMotionOutput(*slots.m_SlotRootMotions[0], *interrupted.m_MotionBlending, kind.rootBone, kind.humanoid,
                             bodyMask);
    if (kind.humanoid && slots.m_SlotHumanPoses != nullptr && !interrupted.m_HumanPoseBlending.IsNull())
        HumanPoseCopy(*slots.m_SlotHumanPoses[0], *interrupted.m_HumanPoseBlending);
}

float FootDistance(const xform& previousFoot, const xform& delta, const xform& goal)
{
    const float4 carried = XformMul(XformInverse(delta), previousFoot).t;
    return Length3(carried - goal.t);
}

// The fastest foot of any slot this frame, from its previous place carried
// into this frame to its goal now.
void RaiseFootSpeeds(const LayerBlendingSlots& slots, std::uint32_t slotCount, float deltaTime,
                     EvaluationWorkspace& workspace)
{
    for (std::uint32_t i = 0; i < slotCount; ++i)
    {
        const RootMotionOutput& motion = *slots.m_SlotRootMotions[i];
        const HumanPose& pose = *slots.m_SlotHumanPoses[i];
        const float left = FootDistance(motion.m_PrevLeftFootX, motion.m_DX, pose.m_GoalArray[0].m_X) / deltaTime;
        const float right = FootDistance(motion.m_PrevRightFootX, motion.m_DX, pose.m_GoalArray[1].m_X) / deltaTime;
        workspace.m_LeftFootSpeed = std::max(workspace.m_LeftFootSpeed, left);
        workspace.m_RightFootSpeed = std::max(workspace.m_RightFootSpeed, right);
    }
}

float4 LerpPosition(const float4& a, const float4& b, float t) { return a + (b - a) * t; }

// The pivot between the feet, the root motion corrected so the pivot found
// last frame does not slide, and the avatar transform this motion leads to.
void FinishHumanoid(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output,
                    AvatarMemory& memory, EvaluationWorkspace& workspace)
{
    RootMotionOutput& motion = *output.m_RootMotion;
    xform& dx = motion.m_DX;
    if (!memory.m_FirstEval)
    {
        const float4 pivot = LerpPosition(motion.m_PrevLeftFootX.t, motion.m_PrevRightFootX.t, memory.m_PivotWeight);
        float4 d = memory.m_Pivot - pivot;
        d.y = 0;
        d = d * input.m_PivotCorrectionWeight;
        dx.t += QuaternionRotate(dx.q, dx.s * d);
    }
    const float left = workspace.m_LeftFootSpeed;
    const float right = workspace.m_RightFootSpeed;
    memory.m_PivotWeight = std::clamp((left + 0.25f) / (left + right + 0.5f), 0.0f, 1.0f);
    const HumanPose& pose = *output.m_HumanPose;
    memory.m_Pivot = LerpPosition(pose.m_GoalArray[0].m_X.t, pose.m_GoalArray[1].m_X.t, memory.m_PivotWeight);
    xform scaled = dx;
    scaled.t = scaled.t * avatar.m_Human->m_Scale;
    workspace.m_NextAvatarX = XformMul(memory.m_AvatarX, scaled);
}
// Whether a machine sits in the state its record is for, with no
// transition or request under way.
bool HoldsRecordedState(const StateMachineMemory& memory, const SteadyStateRecord& state,
                        const StateMachineConstant& machine, const ClipTable& clips)
{
    return !memory.m_InTransition && !memory.m_ActiveGotoState &&
           SteadyRecordFits(state, machine, memory.m_CurrentStateIndex, clips);
}

// HoldsRecordedState for the frame record's state, from the keys the record
// copied from the state record.
[[gnu::always_inline]] inline bool HoldsFrameState(const SteadyFrameRecord& frame, const StateMachineMemory& memory,
                                                   const ClipTable& clips)
{
    RUVOV_ASSERT(frame.m_State->m_State == frame.m_StateIndex && frame.m_State->m_Clips == frame.m_ClipTable &&
                 frame.m_State->m_ClipCount == frame.m_ClipTableCount);
    return !memory.m_InTransition && !memory.m_ActiveGotoState && memory.m_CurrentStateIndex == frame.m_StateIndex &&
           frame.m_ClipTable == clips.m_Bindings && frame.m_ClipTableCount == clips.m_Count;
}

// The frame record's state record and the keys it copies.
void SetFrameState(SteadyFrameRecord& frame, const SteadyStateRecord& state)
{
    frame.m_State = &state;
    frame.m_ClipTable = state.m_Clips;
    frame.m_ClipTableCount = state.m_ClipCount;
    frame.m_StateIndex = state.m_State;
}

// Whether machine is one of the memory's state machine memories. The
// records key the machine memory through the avatar memory alone: a new
// controller memory always comes with a new avatar memory and evaluation
// workspace (the animator's bind clears its runtime first), so a record
// whose keys hold names a machine of the memory it was kept for.
bool OwnsMachineMemory(const AvatarMemory& memory, const StateMachineMemory* machine)
{
    const ControllerMemory* controller = memory.m_ControllerMemory.Get();
    for (std::uint32_t i = 0; controller != nullptr && i < controller->m_StateMachineCount; ++i)
        if (controller->m_StateMachineMemory[i].Get() == machine)
            return true;
    return false;
}

// The frame record's keys for the machines' half: it was kept for this
// controller and memory.
[[gnu::always_inline]] inline bool FrameMachineKeysHold(const SteadyFrameRecord& frame,
                                                        const ControllerConstant* controller, const AvatarMemory& memory)
{
    const bool hold = frame.m_Controller == controller && frame.m_Memory == &memory;
    RUVOV_ASSERT(!hold || OwnsMachineMemory(memory, frame.m_MachineMemory));
    return hold;
}

// The frame record's keys for the layers' half: it was kept for the
// layers' controller, this memory, these clip memories and output values.
[[gnu::always_inline]] inline bool FrameLayerKeysHold(const SteadyFrameRecord& frame,
                                                      const AnimatorEvaluationBindings& bindings,
                                                      const AvatarMemory& memory, const ClipMemorySet& clipMemories,
                                                      const EvaluationOutput& output)
{
    return frame.m_Controller == bindings.m_ControllerConstant && frame.m_Memory == &memory &&
           frame.m_ClipMemories == &clipMemories && frame.m_Values == output.m_AnimatedValues;
}

// Whether the frame record's machine keys hold and its machine is still in
// the held state, with no transition or request under way.
bool FrameStateHeld(const SteadyFrameRecord& frame, const ControllerConstant& controller, const AvatarMemory& memory,
                    const ClipTable& clips)
{
    return FrameMachineKeysHold(frame, &controller, memory) && HoldsFrameState(frame, *frame.m_MachineMemory, clips);
}

// The machines' part of a frame from the steady frame record, once its
// state is held: true when the state holds through this frame.
bool RepeatSteadyFrameMachines(SteadyFrameRecord& frame, const EvaluationInput& input)
{
    return StateMachine::RepeatSteadyState(*frame.m_State, input.m_DeltaTime, *frame.m_MachineOutput,
                                           *frame.m_MachineMemory, frame.m_QuietBefore);
}

// What the first frame of a state after its transition from the record
// writes besides the times: the state's clip lists, weights and feet flag;
// the transition record's machine part goes.
void StartFirstSteadyFrameMachines(const SteadyFrameRecord& frame, EvaluationWorkspace& workspace)
{
    StateMachineOutput& output = *frame.m_MachineOutput;
    StateMachine::WriteFirstSteadyFrame(*frame.m_State, output, *frame.m_MachineMemory);
    workspace.m_FootIKRequested = output.m_CurrentStateOutput.m_StateIKOnFeet || output.m_NextStateOutput.m_StateIKOnFeet;
    workspace.m_ControllerWorkspace->m_SteadyTransition.m_MachineRepeats = false;
}

// Drops the frame record. The repeat flag is set only with a record, so a
// frame without one leaves the record's later lines alone.
void DropSteadyFrame(SteadyFrameRecord& frame)
{
    if (frame.m_Controller == nullptr)
        return;
    frame.m_MachinesRepeated = false;
    frame.m_FirstFrame = false;
    frame.m_Controller = nullptr;
}

// Whether curve-driven parameters are bound (fixed at bind time).
bool CopiesParameters(const AnimatorEvaluationBindings& bindings)
{
    const AnimationSet& set = *bindings.m_AnimationSet;
    const ControllerConstant& constant = *bindings.m_ControllerConstant;
    return set.m_ParameterBindingIndices != nullptr && !constant.m_Values.IsNull() &&
           set.m_ParameterCount == constant.m_Values->m_Count && bindings.m_ValuesConstant != nullptr;
}

// Whether any parameter takes a curve's value; a copy through a map of
// none bound writes nothing.
bool AnyParameterBound(const AnimationSet& set)
{
    const std::int32_t* map = set.m_ParameterBindingIndices;
    return std::any_of(map, map + set.m_ParameterCount, [](std::int32_t from) { return from >= 0; });
}

// What a kept record copies: whether a copy of curve-driven parameters
// writes anything at all.
bool CopiesBoundParameters(const AnimatorEvaluationBindings& bindings)
{
    return CopiesParameters(bindings) && AnyParameterBound(*bindings.m_AnimationSet);
}

// Whether some value may fall to the defaults: not when the layer record's
// masks are in place and leave none unwritten.
bool DefaultsMayFill(const SteadyLayerRecord& steady) { return !(steady.m_MasksInPlace && steady.m_UnwrittenNone); }

// Values no layer wrote from the defaults when some may be, curve-driven
// parameters from the values.
void FinishLayerValues(const AnimatorEvaluationBindings& bindings, const AvatarMemory& memory,
                       const ControllerWorkspace& controller, bool defaultsMayFill, bool copiesParameters,
                       ValueArray& values)
{
    if (defaultsMayFill)
        ValueArrayMaskedCopy(*bindings.m_DefaultValues, values, *controller.m_UnwrittenMask);
    if (copiesParameters)
        ValueArrayCopy(*bindings.m_ValuesConstant, values, *bindings.m_ControllerConstant->m_Values,
                       *memory.m_ControllerMemory->m_Values,
                       DestinationToSource{bindings.m_AnimationSet->m_ParameterBindingIndices});
}

// FinishLayerValues from a record's flags: nothing when neither holds.
[[gnu::always_inline]] inline void FinishRecordedLayerValues(const AnimatorEvaluationBindings& bindings,
                                                             const AvatarMemory& memory,
                                                             const ControllerWorkspace& controller, bool defaultsMayFill,
                                                             bool copiesParameters, ValueArray& values)
{
    if (defaultsMayFill || copiesParameters)
        FinishLayerValues(bindings, memory, controller, defaultsMayFill, copiesParameters, values);
}

// A one-clip list's clip time offset (the clip's own and its entry's), and
// whether it has the same bits as the clip's own, which the clip's record
// takes for its previous time.
struct ClipOffsets
{
    float time;
    bool same;
};

ClipOffsets ClipOffsetsOf(const ClipMuscleConstant& constant, const MotionSetClips& clips)
{
    const float time = constant.m_CycleOffset + clips.m_ClipCycleOffsetArray[0];
    return {time, TimeBits(time) == TimeBits(constant.m_CycleOffset)};
}

// The frame record's clip fields that come from the clip's constant and
// its entry in the state's one-clip list.
void SetSteadyFrameClip(const ClipMuscleConstant& constant, const MotionSetClips& clips, ClipMemory* memory,
                        SteadyFrameRecord& frame)
{
    frame.m_Clip = constant.m_Clip.Get();
    frame.m_TimedCurves = HasTimedCurves(*frame.m_Clip);
    frame.m_ClipMemory = memory;
    frame.m_StartTime = constant.m_StartTime;
    frame.m_StopTime = constant.m_StopTime;
    const ClipOffsets offsets = ClipOffsetsOf(constant, clips);
    frame.m_TimeOffset = offsets.time;
    frame.m_PreviousTimeOffset = constant.m_CycleOffset;
    frame.m_SameOffsets = offsets.same;
    frame.m_Loop = constant.m_LoopTime;
}

// The same fields from a transition record's clip, which gathered them from
// the same constant and list entry: the constant and the clip stay unread.
void SetSteadyFrameClip(const SteadyTransitionClip& clip, const SteadyTransitionSources& sources,
                        SteadyFrameRecord& frame)
{
    frame.m_Clip = sources.m_Clip;
    frame.m_TimedCurves = clip.m_TimedCurves;
    frame.m_ClipMemory = sources.m_Memory;
    frame.m_StartTime = clip.m_StartTime;
    frame.m_StopTime = clip.m_StopTime;
    frame.m_TimeOffset = clip.m_TimeOffset;
    frame.m_PreviousTimeOffset = clip.m_CycleOffset;
    frame.m_SameOffsets = clip.m_SameOffsets;
    frame.m_Loop = clip.m_Loop;
}

// The rest of the frame record's clip part once its clip fields are set,
// the clip played this frame as played records it: its value copies from
// the binding, taking values without a curve from copyDefaults when given;
// false when the copies do not fit the workspace's room (the other fields
// are set either way). The record's frames write the controller's first
// evaluated clip.
bool KeepSteadyFrameCopies(const ClipBinding& binding, const StateOutput& state, const EvaluatedClip& played,
                           const ClipMemorySet& clipMemories, ValueArray& values, const ControllerWorkspace& controller,
                           const ValueArray* copyDefaults, bool copiesParameters, SteadyFrameRecord& frame)
{
    frame.m_ClipMemories = &clipMemories;
    frame.m_Values = &values;
    frame.m_ClipOutput = clipMemories.m_ClipOutput;
    frame.m_Record = &controller.m_EvaluatedClips[0];
    frame.m_LastStateTime = state.m_StateTime;
    frame.m_LastClipTime = played.m_Time;
    frame.m_Reverse = played.m_Reverse;
    frame.m_CopiesParameters = copiesParameters;
    frame.m_DefaultsMayFill = DefaultsMayFill(controller.m_SteadyLayer);
    frame.m_Copies = controller.m_SteadyCopies;
    std::uint32_t count = 0;
    const std::uint32_t capacity = std::min<std::uint32_t>(controller.m_SteadyCopyCapacity, UINT16_MAX);
    const bool built = BuildClipValueCopies(copyDefaults, binding, *frame.m_ClipMemory, *clipMemories.m_ClipOutput,
                                            values, controller.m_SteadyCopies, capacity, count);
    frame.m_CopyCount = std::uint16_t(count);
    if (built)
        KeepConstantCopies(*frame.m_Clip, controller.m_SteadyCopies, count, values, frame.m_Constants);
    else
        frame.m_Constants = ConstantCopies{};
    return built;
}

// The clip part of the frame record for the one clip of the state's list
// (KeepSteadyFrameCopies), its fields read from the clip's binding and
// constant.
bool KeepSteadyFrameClip(const AnimatorEvaluationBindings& bindings, const MotionSetClips& clips,
                         const StateOutput& state, const EvaluatedClip& played, const ClipMemorySet& clipMemories,
                         ValueArray& values, const ControllerWorkspace& controller, const ValueArray* copyDefaults,
                         SteadyFrameRecord& frame)
{
    const std::uint32_t c = clips.m_ClipIndexArray[0];
    const ClipBinding& binding = bindings.m_AnimationSet->m_ClipBindings[c];
    SetSteadyFrameClip(*binding.m_ClipConstant, clips, clipMemories.m_ClipMemories[c], frame);
    return KeepSteadyFrameCopies(binding, state, played, clipMemories, values, controller, copyDefaults,
                                 CopiesBoundParameters(bindings), frame);
}

// The root-bone part of the frame record for layer 0's one clip, played
// this frame as the controller's only evaluated clip.
void KeepSteadyFrameRootBone(const AnimatorEvaluationBindings& bindings, const MotionSetClips& clips,
                             const StateOutput& state, EvaluationWorkspace& workspace, bool valueCopies)
{
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    SteadyFrameRootBone& part = frame.m_Bone;
    part.m_Clip = bindings.m_AnimationSet->m_ClipBindings[clips.m_ClipIndexArray[0]].m_ClipConstant;
    part.m_ValueCopies = valueCopies;
    part.m_MotionCurves = SamplesGenericMotionCurves(*part.m_Clip);
    part.m_LayerMotion = controller.m_LayerBlendingState.m_MotionBlending.Get();
    const RootMotionBoneRecord* bone = ChildBoneRecordOf(bindings, workspace);
    part.m_Bone = bone != nullptr ? *bone : RootMotionBoneRecord{};
    // Repeated frames write the clip's motion to the layer's record alone.
    // Slot 0 holds the same delta and motion now (the layer took them from
    // it, or the layer record had them already), so taking them back from
    // the layer later changes nothing until then.
    if (part.m_MotionCurves)
        controller.m_SteadyLayer.m_SlotMotionInLayer = true;
    part.m_LayerBody = part.m_MotionCurves ? SharedBodyGroupsOf(*part.m_LayerMotion) : nullptr;
    part.m_Repeated = false;
    // The gravity weight as this frame's clip mask left it: the same clip
    // writes the same float mask.
    const std::int32_t gravity = bindings.m_AnimationSet->m_GravityWeightIndex;
    const bool written = gravity != -1 && controller.m_ClipMask->m_FloatValues[std::size_t(gravity)];
    RUVOV_ASSERT(gravity <= std::numeric_limits<std::int16_t>::max());
    part.m_GravityValue = written ? std::int16_t(gravity) : std::int16_t(-1);
    part.m_LoopBlendsHeight = part.m_Clip->m_LoopBlendPositionY;
    // This frame's current normalized time and cycles, as its sample
    // computed them: the next repeated frame's previous ones.
    float norm = 0;
    float cycles = 0;
    [[maybe_unused]] const float clipTime = FrameClipTime(frame, frame.m_TimeOffset, state.m_StateTime, norm, cycles);
    part.m_LastNorm = norm;
    part.m_LastCycles = cycles;
    RUVOV_ASSERT(TimeBits(clipTime) == TimeBits(frame.m_LastClipTime));
}

// Layer 0's root-bone clip with motion curves from the frame record: its
// motion into the layer's motion record alone (slot 0 takes it back when a
// layer evaluation next reads the slots: KeepSteadyFrame marked it), the
// record into the output, as PlaySteadyLayer does it. Inline in the
// layers' half of a repeated frame, its one caller.
[[gnu::always_inline]] inline void PlaySteadyFrameRootBone(const AnimatorEvaluationBindings& bindings,
                                                           SteadyFrameRecord& frame, EvaluationWorkspace& workspace,
                                                           EvaluationOutput& output)
{
    RootMotionOutput& layerMotion = *frame.m_Bone.m_LayerMotion;
    PlaySteadyFrameRootBoneClip(bindings, frame, frame.m_MachineOutput->m_CurrentStateOutput, workspace, layerMotion,
                                *output.m_AnimatedValues);
    RootMotionOutput& motion = *output.m_RootMotion;
    SteadyFrameRootBone& part = frame.m_Bone;
    const RootMotionOutput& body = part.m_LayerBody != nullptr ? *part.m_LayerBody : layerMotion;
    if (!part.m_Repeated)
    {
        CopyRootMotionOutputOverBody(motion, layerMotion, body);
        part.m_Repeated = true;
        return;
    }
    RUVOV_ASSERT(SameRootMotionBytes(motion, layerMotion, kMotionBytesEnd, kBodyGroupsBegin) &&
                 SameRootMotionBytes(motion, body, kBodyGroupsBegin, kBodyGroupsEnd));
    CopyRootMotionBlocks(motion, layerMotion, 0, kMotionBytesEnd);
    if (KeepsGravityWeight(part))
        RUVOV_ASSERT(SameRootMotionBytes(motion, layerMotion, kBodyGroupsEnd, sizeof(RootMotionOutput)));
    else
        CopyRootMotionWeightBlock(motion, layerMotion);
}

// Keeps the frame record after a frame of a one-machine, one-layer
// controller without a human, that ended in a held state whose layer 0 played its one clip
// with the layer record's masks: the next frame of that state leaves
// everything but the times, the clip's values and its record as this one
// did.
void KeepSteadyFrame(const AnimatorEvaluationBindings& bindings, const LayerMotionKind& kind, AvatarMemory& memory,
                     EvaluationWorkspace& workspace, const ClipMemorySet& clipMemories, ValueArray& values)
{
    const ControllerConstant& constant = *bindings.m_ControllerConstant;
    const ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    if (kind.humanoid || constant.m_StateMachineCount != 1 || constant.m_LayerCount != 1 ||
        !controller.m_SteadyLayer.m_MasksInPlace || controller.m_StateMachineCount < 1 ||
        controller.m_EvaluatedClipCount != 1)
        return;
    const LayerConstant& layer = *constant.m_LayerArray[0];
    if (layer.m_StateMachineIndex != 0 || layer.m_StateMachineMotionSetIndex != 0 || layer.m_LayerBlendingMode == 1)
        return;
    const StateMachineConstant& machine = *constant.m_StateMachineArray[0];
    StateMachineMemory& machineMemory = *memory.m_ControllerMemory->m_StateMachineMemory[0];
    const StateMachineOutput& output = *controller.m_StateMachineOutputs[0];
    const SteadyStateRecord& state = controller.m_StateMachineWorkspaces[0]->m_SteadyState;
    const ClipTable table{bindings.m_AnimationSet->m_ClipBindings, bindings.m_AnimationSet->m_ClipCount};
    if (!state.m_Usable || !HoldsRecordedState(machineMemory, state, machine, table))
        return;
    for (std::uint32_t m = 0; m < output.m_MotionSetCount; ++m)
        if (HasClipsInMotionSet(output.m_NextStateOutput, m))
            return;
    // A root-bone record holds the gravity weight's float index in 16 bits.
    if (kind.rootBone && bindings.m_AnimationSet->m_GravityWeightIndex > std::numeric_limits<std::int16_t>::max())
        return;
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    // Layer 0 played the state's one clip this frame.
    const MotionSetClips& clips = output.m_CurrentStateOutput.m_MotionSetClipsArray[0];
    // A root-bone frame's values are taken from the copies before the motion
    // comes out of them, so its copies write every value as the clip's copy
    // does, defaults included.
    const bool copies = KeepSteadyFrameClip(bindings, clips, output.m_CurrentStateOutput, controller.m_EvaluatedClips[0],
                                            clipMemories, values, controller,
                                            kind.rootBone ? bindings.m_DefaultValues : nullptr, frame);
    if (!copies && !kind.rootBone)
        return;
    if (kind.rootBone)
        KeepSteadyFrameRootBone(bindings, clips, output.m_CurrentStateOutput, workspace, copies);
    frame.m_Controller = &constant;
    frame.m_MachinesRepeated = false;
    frame.m_FirstFrame = false;
    frame.m_Memory = &memory;
    frame.m_MachineMemory = &machineMemory;
    frame.m_MachineOutput = controller.m_StateMachineOutputs[0];
    SetFrameState(frame, state);
    frame.m_RootBone = kind.rootBone;
    frame.m_QuietBefore = SteadyQuietBefore(state, machineMemory.m_CurrentStatePreviousTime);
}

// The current or next state's clip list when it holds exactly one clip.
const MotionSetClips* OneClipOf(const StateOutput& state)
{
    const MotionSetClips* clips = state.m_MotionSetClipsArray;
    return clips != nullptr && clips[0].m_ClipCount == 1 ? clips : nullptr;
}

// The transition record's keys for the machines' half: it was kept for
// this controller, memory and clip table.
[[gnu::always_inline]] inline bool TransitionMachineKeysHold(const SteadyTransitionRecord& transition,
                                                             const ControllerConstant* controller,
                                                             const AvatarMemory& memory, const ClipTable& clips)
{
    const bool hold = transition.m_Controller == controller && transition.m_Memory == &memory &&
                      transition.m_ClipTable == clips.m_Bindings && transition.m_ClipTableCount == clips.m_Count;
    RUVOV_ASSERT(!hold || OwnsMachineMemory(memory, transition.m_MachineMemory));
    return hold;
}

// Whether the machine may advance from the transition record: the record
// says so, its machine keys hold, and the machine is still in a
// transition with no request pending.
[[gnu::always_inline]] inline bool TransitionMachineMayRepeat(const SteadyTransitionRecord& transition,
                                                              const ControllerConstant* controller,
                                                              const AvatarMemory& memory, const ClipTable& clips)
{
    if (!transition.m_MachineRepeats || !TransitionMachineKeysHold(transition, controller, memory, clips))
        return false;
    const StateMachineMemory& machine = *transition.m_MachineMemory;
    return machine.m_InTransition && !machine.m_ActiveGotoState;
}

// The transition record's keys for the layers' half: it was kept for the
// layers' controller, this memory, animation set, clip memories, output
// values and defaults.
[[gnu::always_inline]] inline bool TransitionLayerKeysHold(const SteadyTransitionRecord& transition,
                                                           const AnimatorEvaluationBindings& bindings,
                                                           const AvatarMemory& memory, const EvaluationOutput& output,
                                                           const ClipMemorySet& clipMemories)
{
    return transition.m_Controller == bindings.m_ControllerConstant && transition.m_Memory == &memory &&
           transition.m_Set == bindings.m_AnimationSet && transition.m_ClipMemories == &clipMemories &&
           transition.m_Values == output.m_AnimatedValues && transition.m_Defaults == bindings.m_DefaultValues;
}

// Whether this frame's layers can play from the transition record: its
// keys hold, the machine is in a transition it did not interrupt (or has
// just completed it), and both states still play the recorded clips.
bool SteadyTransitionFits(const SteadyTransitionRecord& transition, const AnimatorEvaluationBindings& bindings,
                          const AvatarMemory& memory, const EvaluationOutput& output, const ClipMemorySet& clipMemories)
{
    if (!TransitionLayerKeysHold(transition, bindings, memory, output, clipMemories))
        return false;
    // While the machine repeats from the record its clip lists are the ones
    // the record was kept from, and no interruption has started.
    if (transition.m_MachineRepeats)
        return true;
    // The frame that completes the transition still plays both clips (the
    // next state's list goes only with the next frame).
    const StateMachineMemory& machine = *transition.m_MachineMemory;
    if (machine.m_InInterruptedTransition)
        return false;
    const MotionSetClips* current = OneClipOf(transition.m_MachineOutput->m_CurrentStateOutput);
    const MotionSetClips* next = OneClipOf(transition.m_MachineOutput->m_NextStateOutput);
    return current != nullptr && next != nullptr && current->m_ClipIndexArray[0] == transition.m_Clips[0].m_Entry &&
           next->m_ClipIndexArray[0] == transition.m_Clips[1].m_Entry;
}

// Keeps the frame record for the state a transition from the record has
// just completed into, when its clip plays at full weight: the next frame
// repeats from it and writes what the state's first frame does besides
// (m_FirstFrame). The machine's memory and records are the transition's,
// and the state's record is the machine's next-side one.
void KeepFirstSteadyFrame(AvatarMemory& memory, EvaluationWorkspace& workspace, EvaluationOutput& output)
{
    const ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    const SteadyTransitionRecord& transition = controller.m_SteadyTransition;
    if (!IsFullWeight(transition.m_Clips[1].m_Weight) || controller.m_EvaluatedClipCount != 2)
        return;
    // The next side's list is still the one the record was kept from.
    const StateOutput& state = transition.m_MachineOutput->m_NextStateOutput;
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    // The transition record's next clip holds the clip fields, and its
    // parameter flag was worked out for the same bindings.
    const SteadyTransitionClip& clip = transition.m_Clips[1];
    RUVOV_ASSERT(clip.m_Entry < transition.m_ClipTableCount);
    RUVOV_ASSERT(state.m_MotionSetClipsArray != nullptr &&
                 state.m_MotionSetClipsArray[0].m_ClipIndexArray[0] == clip.m_Entry);
    SetSteadyFrameClip(clip, transition.m_Sources[1], frame);
    if (!KeepSteadyFrameCopies(transition.m_ClipTable[clip.m_Entry], state, controller.m_EvaluatedClips[1],
                               *transition.m_ClipMemories, *output.m_AnimatedValues, controller, nullptr,
                               transition.m_CopiesParameters, frame))
        return;
    frame.m_Controller = transition.m_Controller;
    frame.m_MachinesRepeated = false;
    frame.m_FirstFrame = true;
    frame.m_Memory = &memory;
    frame.m_MachineMemory = transition.m_MachineMemory;
    frame.m_MachineOutput = transition.m_MachineOutput;
    SetFrameState(frame, controller.m_StateMachineWorkspaces[0]->m_NextSteadyState);
    frame.m_RootBone = false;
    frame.m_QuietBefore = SteadyQuietBefore(*frame.m_State, transition.m_MachineMemory->m_CurrentStatePreviousTime);
}

// Layer 0's transition frame from the record, as the full evaluation makes
// it: the current state's clip into the output and the next state's into
// slot 1, blended into the output over the two clips' joint mask, which the
// interrupted-transition record takes with the values unless the frame
// completed the transition; then the values no layer wrote from the
// defaults. kept: the machine repeats from the record. The clip, layer and
// unwritten masks are the last frame's.
[[gnu::always_inline]] inline void PlaySteadyTransitionLayer(const AnimatorEvaluationBindings& bindings,
                                                             AvatarMemory& memory, EvaluationWorkspace& workspace,
                                                             EvaluationOutput& output, bool kept, bool inTransition)
{
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    SteadyTransitionRecord& transition = controller.m_SteadyTransition;
    // The layer record's masks are out of place (its flag says so) since
    // the frame that kept this record.
    workspace.m_LeftFootSpeed = 0;
    workspace.m_RightFootSpeed = 0;
    if (output.m_RootMotion != nullptr)
        InitRootMotionOutput(*output.m_RootMotion);
    PlaySteadyTransitionClips(transition, kept, *transition.m_Samples, controller);
    ValueArray& values = *output.m_AnimatedValues;
    if (transition.m_BlendCount != 0)
        RunPairBlend(transition.m_Blend, transition.m_BlendCount, transition.m_SlotWeights, inTransition);
    else
    {
        const ValueArray* inputs[2] = {&values, controller.m_BlendingSlots->m_SlotValues[1]};
        ValueArrayWeightedBlend(bindings.m_DefaultValues, values, inputs, transition.m_SlotWeights, 2,
                                *transition.m_JointMask);
        const BlendingState& interrupted = memory.m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
        if (inTransition)
            ValueArrayMaskedCopy(values, *interrupted.m_DynamicValuesBlending, *transition.m_JointMask);
    }
    // The interrupted-transition mask is the joint mask already.
    FinishRecordedLayerValues(bindings, memory, controller, transition.m_DefaultsMayFill, transition.m_CopiesParameters,
                              values);
}

// PlaySteadyTransitionLayer for any frame the record fits; the one that
// completes the transition while the machine repeats from the record
// keeps the frame record for the state it ends in.
void PlaySteadyTransition(const AnimatorEvaluationBindings& bindings, AvatarMemory& memory,
                          EvaluationWorkspace& workspace, EvaluationOutput& output)
{
    const ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    const SteadyTransitionRecord& transition = controller.m_SteadyTransition;
    // The record plays into its own copies of the samples' and slot weights'
    // addresses, which hold while the clip memories and workspace it was
    // kept with do.
    RUVOV_ASSERT(transition.m_Samples == transition.m_ClipMemories->m_ClipOutput &&
                 transition.m_SlotWeights == controller.m_BlendingSlots->m_SlotWeights);
    // While the machine repeats from the record, the clip lists are the ones
    // it was kept from.
    const bool kept = transition.m_MachineRepeats;
    const bool inTransition = transition.m_MachineMemory->m_InTransition;
    PlaySteadyTransitionLayer(bindings, memory, workspace, output, kept, inTransition);
    if (kept && !inTransition)
        KeepFirstSteadyFrame(memory, workspace, output);
}

// One clip of the transition record, with copies into destination; false
// when the clip cannot be played from a record. Its last times are the
// caller's.
bool KeepSteadyTransitionClip(const AnimatorEvaluationBindings& bindings, const MotionSetClips& clips,
                              const ClipMemorySet& clipMemories, ValueArray& destination, ClipValueCopy* copies,
                              std::uint32_t capacity, SteadyTransitionClip& clip, SteadyTransitionSources& sources)
{
    const std::uint32_t c = clips.m_ClipIndexArray[0];
    const ClipBinding& binding = bindings.m_AnimationSet->m_ClipBindings[c];
    const ClipMuscleConstant* constant = binding.m_ClipConstant;
    if (!ClipPlaysFromRecord(constant, c, clipMemories))
        return false;
    clip.m_Entry = c;
    clip.m_ClipIndex = binding.m_ClipIndex;
    sources.m_Clip = constant->m_Clip.Get();
    clip.m_TimedCurves = HasTimedCurves(*sources.m_Clip);
    sources.m_Memory = clipMemories.m_ClipMemories[c];
    sources.m_Copies = copies;
    clip.m_StartTime = constant->m_StartTime;
    clip.m_StopTime = constant->m_StopTime;
    clip.m_CycleOffset = constant->m_CycleOffset;
    clip.m_Loop = constant->m_LoopTime;
    clip.m_Reverse = clips.m_ClipReverseArray[0];
    clip.m_Weight = clips.m_ClipWeightArray[0];
    const ClipOffsets offsets = ClipOffsetsOf(*constant, clips);
    clip.m_TimeOffset = offsets.time;
    clip.m_SameOffsets = offsets.same;
    if (!BuildClipValueCopies(bindings.m_DefaultValues, binding, *sources.m_Memory, *clipMemories.m_ClipOutput,
                              destination, copies, capacity, sources.m_CopyCount))
        return false;
    KeepConstantCopies(*sources.m_Clip, copies, sources.m_CopyCount, destination, clip.m_Constants);
    return true;
}

// Whether the machine's next frames of its transition can advance from its
// memory alone: both states play from their records, no request is
// pending and no transition may interrupt this one.
bool MachineRepeatsTransition(const StateMachineConstant& machine, const StateMachineMemory& memory,
                              const StateMachineWorkspace& workspace, const ClipTable& clips)
{
    const SteadyStateRecord& current = workspace.m_SteadyState;
    const SteadyStateRecord& next = workspace.m_NextSteadyState;
    return !memory.m_ActiveGotoState && current.m_Usable && next.m_Usable &&
           SteadyRecordFits(current, machine, memory.m_CurrentStateIndex, clips) &&
           SteadyRecordFits(next, machine, memory.m_NextStateIndex, clips) &&
           !StateMachine::TransitionMayBeInterrupted(machine, memory);
}

// The machines' part of a frame from the transition record: true when the
// record's machine part fits and the transition goes on through this frame.
bool RepeatSteadyTransitionMachines(const SteadyTransitionRecord& transition, const ControllerConstant& controller,
                                    const AvatarMemory& memory, const EvaluationInput& input, const ClipTable& clips)
{
    if (!TransitionMachineMayRepeat(transition, &controller, memory, clips))
        return false;
    return StateMachine::RepeatSteadyTransition(input.m_DeltaTime, transition.m_MachineRules,
                                                *transition.m_MachineOutput, *transition.m_MachineMemory);
}

// Layer 0's one-clip lists of the current and the next state.
struct TransitionLists
{
    const MotionSetClips* current = nullptr;
    const MotionSetClips* next = nullptr;
};

// Whether the transition record may be kept for this frame's layers: a
// one-machine, one-layer controller without motion, animated values
// without bools or ints, room for two slots, and layer 0 (not additive)
// in a transition it did not interrupt between two one-clip states, whose
// lists go to lists.
bool SteadyTransitionShape(const AnimatorEvaluationBindings& bindings, const LayerMotionKind& kind,
                           const AvatarMemory& memory, const ControllerWorkspace& controller,
                           const EvaluationOutput& output, TransitionLists& lists)
{
    const ControllerConstant& constant = *bindings.m_ControllerConstant;
    const ValueArray& values = *output.m_AnimatedValues;
    if (kind.Any() || constant.m_StateMachineCount != 1 || constant.m_LayerCount != 1 || values.m_BoolCount != 0 ||
        values.m_IntCount != 0 || controller.m_BlendingSlots->m_SlotCapacity < 2)
        return false;
    const LayerConstant& layer = *constant.m_LayerArray[0];
    if (layer.m_StateMachineIndex != 0 || layer.m_StateMachineMotionSetIndex != 0 || layer.m_LayerBlendingMode == 1)
        return false;
    const StateMachineMemory& machineMemory = *memory.m_ControllerMemory->m_StateMachineMemory[0];
    const StateMachineOutput& machine = *controller.m_StateMachineOutputs[0];
    lists = {OneClipOf(machine.m_CurrentStateOutput), OneClipOf(machine.m_NextStateOutput)};
    return machineMemory.m_InTransition && !machineMemory.m_InInterruptedTransition && lists.current != nullptr &&
           lists.next != nullptr;
}

// The transition record's two clips: the current state's with copies into
// the output, the next state's into slot 1; false when either cannot be
// played from a record.
bool KeepSteadyTransitionClips(const AnimatorEvaluationBindings& bindings, const TransitionLists& lists,
                               const ClipMemorySet& clipMemories, const EvaluationOutput& output,
                               ControllerWorkspace& controller)
{
    SteadyTransitionRecord& transition = controller.m_SteadyTransition;
    const std::uint32_t room = controller.m_SteadyCopyCapacity;
    return KeepSteadyTransitionClip(bindings, *lists.current, clipMemories, *output.m_AnimatedValues,
                                    controller.m_SteadyTransitionCopies, room, transition.m_Clips[0],
                                    transition.m_Sources[0]) &&
           KeepSteadyTransitionClip(bindings, *lists.next, clipMemories, *controller.m_BlendingSlots->m_SlotValues[1],
                                    controller.m_SteadyTransitionCopies + room, room, transition.m_Clips[1],
                                    transition.m_Sources[1]);
}

// The rest of the transition record once its clips are kept and this
// frame's masks are in place: the blend over the interrupted-transition
// mask (the clips' masks or'ed), the flags, keys and the machine's rules.
void FinishSteadyTransition(const AnimatorEvaluationBindings& bindings, AvatarMemory& memory,
                            ControllerWorkspace& controller, const EvaluationOutput& output,
                            const ClipMemorySet& clipMemories)
{
    const ControllerConstant& constant = *bindings.m_ControllerConstant;
    SteadyTransitionRecord& transition = controller.m_SteadyTransition;
    StateMachineMemory& machineMemory = *memory.m_ControllerMemory->m_StateMachineMemory[0];
    const StateMachineOutput& machine = *controller.m_StateMachineOutputs[0];
    const std::uint32_t room = controller.m_SteadyCopyCapacity;
    const BlendingState& interrupted = memory.m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
    CopyValueArrayMask(*transition.m_JointMask, *interrupted.m_DynamicValuesBlendingMask);
    BuildPairBlend(bindings.m_DefaultValues, *output.m_AnimatedValues, *controller.m_BlendingSlots->m_SlotValues[1],
                   *interrupted.m_DynamicValuesBlending, *transition.m_JointMask, transition.m_Blend, room,
                   transition.m_BlendCount);
    transition.m_DefaultsMayFill = !IsValueArrayMaskEmpty(*controller.m_UnwrittenMask);
    transition.m_CopiesParameters = CopiesBoundParameters(bindings);
    transition.m_Controller = &constant;
    transition.m_Memory = &memory;
    transition.m_Set = bindings.m_AnimationSet;
    transition.m_ClipMemories = &clipMemories;
    transition.m_Samples = clipMemories.m_ClipOutput;
    transition.m_SlotWeights = controller.m_BlendingSlots->m_SlotWeights;
    transition.m_Values = output.m_AnimatedValues;
    transition.m_Defaults = bindings.m_DefaultValues;
    transition.m_MachineMemory = &machineMemory;
    transition.m_MachineOutput = controller.m_StateMachineOutputs[0];
    transition.m_ClipTable = bindings.m_AnimationSet->m_ClipBindings;
    transition.m_ClipTableCount = bindings.m_AnimationSet->m_ClipCount;
    const StateMachineConstant& machineConstant = *constant.m_StateMachineArray[0];
    const StateMachineWorkspace& machineWorkspace = *controller.m_StateMachineWorkspaces[0];
    transition.m_MachineRepeats = MachineRepeatsTransition(machineConstant, machineMemory, machineWorkspace,
                                                           ClipTable{transition.m_ClipTable, transition.m_ClipTableCount});
    transition.m_MachineRules.mayComplete =
        !StateMachine::TransitionConsumesTriggers(machineConstant, machineMemory, machineWorkspace);
    transition.m_MachineRules.weightsFade = StateMachine::MotionSetWeightsFade(machine, machineMemory);
    // One layer drives the machine's one motion set, and both states play
    // one clip in it, so no weight fades in or out; the mid-transition
    // frame still tests the rule rather than rely on that.
    RUVOV_ASSERT(!transition.m_MachineRules.weightsFade);
}

// Keeps the transition record after a full frame whose layers may keep it
// (SteadyTransitionShape), the current state's clip evaluated first and
// the next state's second: the next frame of the same transition leaves
// the masks as this one did.
void KeepSteadyTransition(const AnimatorEvaluationBindings& bindings, const LayerMotionKind& kind, AvatarMemory& memory,
                          ControllerWorkspace& controller, const EvaluationOutput& output,
                          const ClipMemorySet& clipMemories)
{
    TransitionLists lists;
    if (controller.m_EvaluatedClipCount != 2 ||
        !SteadyTransitionShape(bindings, kind, memory, controller, output, lists) ||
        !KeepSteadyTransitionClips(bindings, lists, clipMemories, output, controller))
        return;
    const StateMachineOutput& machine = *controller.m_StateMachineOutputs[0];
    SteadyTransitionClip* clips = controller.m_SteadyTransition.m_Clips;
    clips[0].m_LastStateTime = machine.m_CurrentStateOutput.m_StateTime;
    clips[0].m_LastClipTime = controller.m_EvaluatedClips[0].m_Time;
    clips[1].m_LastStateTime = machine.m_NextStateOutput.m_StateTime;
    clips[1].m_LastClipTime = controller.m_EvaluatedClips[1].m_Time;
    FinishSteadyTransition(bindings, memory, controller, output, clipMemories);
}

// A transition clip's last times as if a frame had played it at the
// state's previous time with the clip's own cycle offset: the first frame
// the record plays then takes the previous clip time the full evaluation
// works out.
void SeedLastTimesFromPrevious(const StateOutput& state, SteadyTransitionClip& clip)
{
    clip.m_LastStateTime = state.m_StatePreviousTime;
    clip.m_LastClipTime = ClipTimeOf(state.m_StatePreviousTime, clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset,
                                     clip.m_Loop, clip.m_Reverse);
}

// Layer 0's masks once its layer mask holds its clips' masks: the layer's
// value mask and'ed in, the unwritten mask its inverse.
void FinishLayerMasks(const AnimationSet& set, ControllerWorkspace& controller)
{
    if (set.m_LayerValueMasks != nullptr && set.m_LayerCount > 0 && set.m_LayerValueMasks[0] != nullptr)
        AndValueArrayMask(*controller.m_LayerMask, *set.m_LayerValueMasks[0]);
    CopyValueArrayMask(*controller.m_UnwrittenMask, *controller.m_LayerMask);
    InvertValueArrayMask(*controller.m_UnwrittenMask);
}

// The masks a full evaluation of the transition's first frame leaves, from
// the held clip's clip mask (still in place) and the next clip's binding:
// the clips' masks or'ed into the interrupted-transition mask, and under
// the layer's value mask into the layer mask; the unwritten mask its
// inverse; the next clip's mask the clip mask.
void WriteTransitionStartMasks(const AnimationSet& set, const ClipBinding& next, const AvatarMemory& memory,
                               ControllerWorkspace& controller)
{
    ValueArrayMask& joint = *memory.m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_DynamicValuesBlendingMask;
    CopyValueArrayMask(joint, *controller.m_ClipMask);
    WriteClipCurveMask(next, *controller.m_ClipMask);
    OrValueArrayMask(joint, *controller.m_ClipMask);
    CopyValueArrayMask(*controller.m_LayerMask, joint);
    FinishLayerMasks(set, controller);
}

// The layers' part of a frame whose machines left the frame record's held
// state for a transition this frame (m_LeavesHeldState): the transition
// record kept from the lists, the masks from the held clip's, and the
// frame played from the record, as the full evaluation plays it. False,
// with nothing written the full evaluation does not write again, when the
// record may not be kept or the held clip's masks are not in place.
bool StartSteadyTransition(const AnimatorEvaluationBindings& bindings, AvatarMemory& memory,
                           EvaluationWorkspace& workspace, EvaluationOutput& output, const ClipMemorySet& clipMemories)
{
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    TransitionLists lists;
    if (bindings.m_ControllerConstant == nullptr || controller.m_EvaluatedClipCapacity < 2 ||
        !SteadyTransitionShape(bindings, MotionKindOf(bindings.m_AvatarConstant), memory, controller, output, lists))
        return false;
    const AnimationSet& set = *bindings.m_AnimationSet;
    SteadyLayerRecord& steady = controller.m_SteadyLayer;
    if (!steady.m_MasksInPlace || !SteadyLayerFits(steady, set, lists.current->m_ClipIndexArray[0]) ||
        !KeepSteadyTransitionClips(bindings, lists, clipMemories, output, controller))
        return false;
    const StateMachineOutput& machine = *controller.m_StateMachineOutputs[0];
    SeedLastTimesFromPrevious(machine.m_CurrentStateOutput, controller.m_SteadyTransition.m_Clips[0]);
    SeedLastTimesFromPrevious(machine.m_NextStateOutput, controller.m_SteadyTransition.m_Clips[1]);
    WriteTransitionStartMasks(set, set.m_ClipBindings[lists.next->m_ClipIndexArray[0]], memory, controller);
    // The masks are the two clips' now. Defensive: only a later frame that
    // plays the held clip's entry alone from the layer record could read the
    // flag before a full evaluation sets it, and then the next clip is that
    // entry and its masks the same.
    steady.m_MasksInPlace = false;
    ++controller.m_HeldTransitionStarts;
    FinishSteadyTransition(bindings, memory, controller, output, clipMemories);
    PlaySteadyTransition(bindings, memory, workspace, output);
    // Over the next clip's curves the samples end as the full evaluation
    // leaves them, the next clip sampled last, its constant curves too.
    // Past them they keep what the held clip's last full sample left, as the
    // frames played from the transition record assume.
    const SteadyTransitionSources& next = controller.m_SteadyTransition.m_Sources[1];
    SampleConstantCurves(*next.m_Clip, *next.m_Memory, clipMemories.m_ClipOutput->m_Values.Get());
    return true;
}

// What the first frame of a state after its transition from the record
// writes before its clip plays, as the full evaluation does: the layer's
// masks from the next clip's clip mask (still in place since the
// transition record was kept), the layer record, slot 0's weight and the
// evaluated-clip entry; the transition record goes.
void StartFirstSteadyFrame(const AnimatorEvaluationBindings& bindings, EvaluationWorkspace& workspace)
{
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    SteadyTransitionRecord& transition = controller.m_SteadyTransition;
    const SteadyTransitionClip& clip = transition.m_Clips[1];
    const AnimationSet& set = *bindings.m_AnimationSet;
    CopyValueArrayMask(*controller.m_LayerMask, *controller.m_ClipMask);
    FinishLayerMasks(set, controller);
    KeepSteadyLayer(set, clip.m_Entry, controller);
    controller.m_SteadyLayer.m_MasksInPlace = true;
    frame.m_DefaultsMayFill = DefaultsMayFill(controller.m_SteadyLayer);
    const float weight = clip.m_Weight * 1.0f;
    controller.m_BlendingSlots->m_SlotWeights[0] = weight;
    controller.m_EvaluatedClipCount = 1;
    EvaluatedClip& record = controller.m_EvaluatedClips[0];
    record.m_ClipIndex = clip.m_ClipIndex;
    record.m_LayerIndex = 0;
    record.m_Weight = weight;
    record.m_Reverse = clip.m_Reverse;
    transition.m_Controller = nullptr;
    frame.m_FirstFrame = false;
}

// The layers' part of a frame whose machines repeated from the frame
// record: layer 0's clip into the output, all else as the last frame left it.
[[gnu::noinline]] void RepeatSteadyFrameLayers(const AnimatorEvaluationBindings& bindings, EvaluationOutput& output,
                                               AvatarMemory& memory, EvaluationWorkspace& workspace,
                                               const ClipMemorySet& clipMemories)
{
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    // Only a transition's end keeps a first-frame record, and it keeps it
    // without the root bone, so the root-bone branches never start one.
    RUVOV_ASSERT(!(frame.m_RootBone && frame.m_FirstFrame));
    // A root bone's motion overwrites the output's whole motion record.
    if (frame.m_RootBone && frame.m_Bone.m_MotionCurves)
    {
        // The avatar's move reads its transform right after this frame.
        __builtin_prefetch(&memory.m_AvatarX);
        PlaySteadyFrameRootBone(bindings, frame, workspace, output);
    }
    else if (frame.m_RootBone)
    {
        ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
        controller.m_EvaluatedClipCount = 0;
        PlaySteadyLayer(bindings, *bindings.m_ControllerConstant->m_LayerArray[0], true, false, workspace, output,
                        clipMemories);
    }
    else
    {
        if (frame.m_FirstFrame)
            StartFirstSteadyFrame(bindings, workspace);
        PlaySteadyFrameClip(frame.m_MachineOutput->m_CurrentStateOutput, frame);
    }
    FinishRecordedLayerValues(bindings, memory, *workspace.m_ControllerWorkspace, frame.m_DefaultsMayFill,
                              frame.m_CopiesParameters, *output.m_AnimatedValues);
}

// RepeatSteadyFrame's body, inlined in the controller's frame so that a
// repeated frame runs in one body.
[[gnu::always_inline]] inline bool PlayRepeatedFrame(const AnimatorEvaluationBindings& bindings,
                                                     const EvaluationInput& input, EvaluationOutput& output,
                                                     AvatarMemory& memory, EvaluationWorkspace& workspace,
                                                     const ControllerConstant* controller, const ClipTable& clips,
                                                     const ClipMemorySet& clipMemories)
{
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    // The keys of both halves' records (RepeatSteadyFrameMachines and
    // EvaluateControllerLayers'), then the held state's.
    if (frame.m_Controller == nullptr || !FrameMachineKeysHold(frame, controller, memory) ||
        !FrameLayerKeysHold(frame, bindings, memory, clipMemories, output) || frame.m_FirstFrame)
        return false;
    StateMachineMemory& machine = *frame.m_MachineMemory;
    if (!HoldsFrameState(frame, machine, clips) ||
        !StateMachine::RepeatQuietSteadyState(input.m_DeltaTime, frame.m_QuietBefore, *frame.m_MachineOutput, machine))
        return false;
    // Set only between the halves of a frame.
    frame.m_MachinesRepeated = false;
    // A root bone's layer takes the layers' half as it plays after the
    // machines' (out of line: its motion work dwarfs the call).
    if (frame.m_RootBone)
    {
        RepeatSteadyFrameLayers(bindings, output, memory, workspace, clipMemories);
        return true;
    }
    PlaySteadyFrameClip(frame.m_MachineOutput->m_CurrentStateOutput, frame);
    FinishRecordedLayerValues(bindings, memory, *workspace.m_ControllerWorkspace, frame.m_DefaultsMayFill,
                              frame.m_CopiesParameters, *output.m_AnimatedValues);
    return true;
}

// A frame record is kept only out of a transition and goes with the frame
// that starts one, and a transition record the machine repeats from goes
// before a frame record's first frame, so the two never meet in a frame
// that repeats a transition (which would take the frame record's half
// first).
inline void AssertNoFrameRecordInTransition([[maybe_unused]] const EvaluationWorkspace& workspace)
{
    RUVOV_ASSERT(workspace.m_SteadyFrame.m_Controller == nullptr);
}

// A frame of the transition the last frame played from the transition
// record, as EvaluateStateMachines and EvaluateControllerLayers play it
// without a frame record: the machine advances from its memory alone, then
// the layers play from the record when it still fits. False, with nothing
// written, when the machine's half does not repeat.
bool PlayRepeatedTransitionFrame(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                                 EvaluationOutput& output, AvatarMemory& memory, EvaluationWorkspace& workspace,
                                 const ControllerConstant* controller, const ClipTable& clips,
                                 const ClipMemorySet& clipMemories)
{
    SteadyTransitionRecord& transition = workspace.m_ControllerWorkspace->m_SteadyTransition;
    if (controller == nullptr || !RepeatSteadyTransitionMachines(transition, *controller, memory, input, clips))
        return false;
    AssertNoFrameRecordInTransition(workspace);
    if (SteadyTransitionFits(transition, bindings, memory, output, clipMemories))
        PlaySteadyTransition(bindings, memory, workspace, output);
    else
        EvaluateControllerLayers(bindings, input, output, memory, workspace, clipMemories);
    return true;
}

// PlayRepeatedTransitionFrame's frame that stays in the transition with
// weights that do not fade and plays from the record, in one body: the
// keys of both halves' records first, then the machine's times and the
// layer. False, with nothing written, for any other frame.
[[gnu::always_inline]] inline bool PlayMidTransitionFrame(const AnimatorEvaluationBindings& bindings,
                                                          const EvaluationInput& input, EvaluationOutput& output,
                                                          AvatarMemory& memory, EvaluationWorkspace& workspace,
                                                          const ControllerConstant* controller, const ClipTable& clips,
                                                          const ClipMemorySet& clipMemories)
{
    const SteadyTransitionRecord& transition = workspace.m_ControllerWorkspace->m_SteadyTransition;
    if (controller == nullptr || !TransitionMachineMayRepeat(transition, controller, memory, clips) ||
        !TransitionLayerKeysHold(transition, bindings, memory, output, clipMemories))
        return false;
    AssertNoFrameRecordInTransition(workspace);
    if (!StateMachine::RepeatMidSteadyTransition(input.m_DeltaTime, transition.m_MachineRules,
                                                 *transition.m_MachineOutput, *transition.m_MachineMemory))
        return false;
    PlaySteadyTransitionLayer(bindings, memory, workspace, output, true, true);
    return true;
}

// Any frame the frame record does not play whole: a transition frame from
// its record, else the frame's two halves (which may still repeat the
// machines or the layers from the frame record). Out of line so that the
// repeated frame's body saves nothing for them.
[[gnu::noinline]] void EvaluateOtherFrame(const AnimatorEvaluationBindings& bindings, const AvatarConstant& avatar,
                                          const EvaluationInput& input, EvaluationOutput& output, AvatarMemory& memory,
                                          EvaluationWorkspace& workspace, const ControllerConstant* controller,
                                          const ClipTable& clips, const ClipMemorySet& clipMemories)
{
    if (PlayMidTransitionFrame(bindings, input, output, memory, workspace, controller, clips, clipMemories))
        return;
    if (PlayRepeatedTransitionFrame(bindings, input, output, memory, workspace, controller, clips, clipMemories))
        return;
    EvaluateStateMachines(avatar, input, output, memory, workspace, controller, clips);
    EvaluateControllerLayers(bindings, input, output, memory, workspace, clipMemories);
}
} // namespace

bool RepeatSteadyFrame(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                       EvaluationOutput& output, AvatarMemory& memory, EvaluationWorkspace& workspace,
                       const ControllerConstant* controller, const ClipTable& clips, const ClipMemorySet& clipMemories)
{
    return PlayRepeatedFrame(bindings, input, output, memory, workspace, controller, clips, clipMemories);
}

void EvaluateController(const AnimatorEvaluationBindings& bindings, const AvatarConstant& avatar,
                        const EvaluationInput& input, EvaluationOutput& output, AvatarMemory& memory,
                        EvaluationWorkspace& workspace, const ControllerConstant* controller, const ClipTable& clips,
                        const ClipMemorySet& clipMemories)
{
    if (PlayRepeatedFrame(bindings, input, output, memory, workspace, controller, clips, clipMemories))
        return;
    EvaluateOtherFrame(bindings, avatar, input, output, memory, workspace, controller, clips, clipMemories);
}

void EvaluateStateMachines(const AvatarConstant&, const EvaluationInput& input, EvaluationOutput&, AvatarMemory& memory,
                           EvaluationWorkspace& workspace, const ControllerConstant* controller, const ClipTable& clips)
{
    if (controller == nullptr)
        return;
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    const bool held = FrameStateHeld(frame, *controller, memory, clips);
    if (held && RepeatSteadyFrameMachines(frame, input))
    {
        frame.m_MachinesRepeated = true;
        frame.m_LeavesHeldState = false;
        if (frame.m_FirstFrame)
            StartFirstSteadyFrameMachines(frame, workspace);
        return;
    }
    const bool leaves = held && !frame.m_FirstFrame;
    DropSteadyFrame(frame); // this frame's layers may keep it again
    frame.m_LeavesHeldState = leaves;

    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    SteadyTransitionRecord& transition = controllerWorkspace.m_SteadyTransition;
    if (RepeatSteadyTransitionMachines(transition, *controller, memory, input, clips))
        return;
    transition.m_MachineRepeats = false;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    workspace.m_FootIKRequested = false;
    if (controllerWorkspace.m_TriggerResetFlags != nullptr)
        std::memset(controllerWorkspace.m_TriggerResetFlags, 0, controllerWorkspace.m_TriggerResetFlagCount);

    for (std::uint32_t i = 0; i < controller->m_StateMachineCount; ++i)
    {
        StateMachineInput machineInput;
        PrepareMachineLayers(*controller, i, input, controllerMemory, controllerWorkspace, machineInput);
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Parameters = controllerMemory.m_Values.Get();
        machineInput.m_MotionSetTimingWeightArray = controllerWorkspace.m_MotionSetTimingWeights;

        StateMachineWorkspace& machineWorkspace = *controllerWorkspace.m_StateMachineWorkspaces[i];
        machineWorkspace.m_ValueArrayConstant = controller->m_Values.Get();
        machineWorkspace.m_TriggerResetFlags = controllerWorkspace.m_TriggerResetFlags;
        StateMachineOutput& machineOutput = *controllerWorkspace.m_StateMachineOutputs[i];
        StateMachine::EvaluateStateMachine(*controller->m_StateMachineArray[i], machineInput, machineOutput,
                                           *controllerMemory.m_StateMachineMemory[i], machineWorkspace, clips);
        workspace.m_FootIKRequested = workspace.m_FootIKRequested || machineOutput.m_CurrentStateOutput.m_StateIKOnFeet ||
                                      machineOutput.m_NextStateOutput.m_StateIKOnFeet;
    }

    ValueArray& parameters = *controllerMemory.m_Values;
    for (std::uint32_t k = 0; k < controllerWorkspace.m_TriggerResetFlagCount && k < parameters.m_BoolCount; ++k)
        if (controllerWorkspace.m_TriggerResetFlags[k] != 0)
            parameters.m_BoolValues[k] = false;
}

bool BlendSlotValues(const LayerBlendingSlots& slots, std::uint32_t slotCount, ValueArray* sampledIntoOutput,
                     const ValueArray* overrideDefaults, const ValueArrayMask& layerMask, ValueArray& layerValues)
{
    if (slotCount == 0)
        return false;
    if (slotCount == 1 && IsFullWeight(slots.m_SlotWeights[0]))
    {
        if (sampledIntoOutput != nullptr)
            return true;
        ValueArrayMaskedCopy(*slots.m_SlotValues[0], layerValues, layerMask);
        return false;
    }
    // Slot 0's values are read from the output for the blend, then the slot
    // gets its own array back. Layer 0 overriding at full weight would copy
    // the layer values into the output as they are, so they go there at
    // once.
    ValueArray* const slot0 = slots.m_SlotValues[0];
    if (sampledIntoOutput != nullptr)
        slots.m_SlotValues[0] = sampledIntoOutput;
    const bool intoOutput = sampledIntoOutput != nullptr && overrideDefaults != nullptr;
    ValueArrayWeightedBlend(overrideDefaults, intoOutput ? *sampledIntoOutput : layerValues, slots.m_SlotValues,
                            slots.m_SlotWeights, slotCount, layerMask);
    slots.m_SlotValues[0] = slot0;
    return intoOutput;
}

void BlendSlotRootMotions(const LayerBlendingSlots& slots, std::uint32_t slotCount, bool rootMotion, bool human,
                          HumanPoseMask mask, RootMotionOutput& layerMotion)
{
    if (slotCount == 0)
        return;
    if (slotCount == 1 && IsFullWeight(slots.m_SlotWeights[0]))
        return CopyRootMotionOutput(layerMotion, *slots.m_SlotRootMotions[0], rootMotion, human, mask);
    BlendRootMotionOutputs(layerMotion, slots.m_SlotRootMotions, slots.m_SlotWeights, slotCount, rootMotion, human, mask);
}

void BlendSlotHumanPoses(const LayerBlendingSlots& slots, std::uint32_t slotCount, HumanPose& layerPose)
{
    if (slotCount == 0)
        return;
    if (slotCount == 1 && IsFullWeight(slots.m_SlotWeights[0]))
        return HumanPoseCopy(layerPose, *slots.m_SlotHumanPoses[0]);
    HumanPoseBlend(layerPose, slots.m_SlotHumanPoses, slots.m_SlotWeights, slotCount);
}

void BlendLayerRootMotion(RootMotionOutput& output, const RootMotionOutput& layer, std::uint32_t layerIndex,
                          float weight, bool additive, bool rootMotion, bool human, HumanPoseMask mask)
{
    if (layerIndex == 0)
        CopyWholeRootMotionOutput(output, layer);
    else if (!(weight > 0))
        return;
    else if (additive)
        BlendRootMotionOutputAdditive(output, layer, weight, rootMotion, human, mask);
    else
        BlendRootMotionOutputOverride(output, layer, weight, rootMotion, human, mask);
}

void BlendLayerHumanPose(const Human& human, const HumanPose& layer, std::uint32_t layerIndex, float weight,
                         bool additive, HumanPoseMask mask, HumanPose& rootPose, HumanPose& pose)
{
    if (layerIndex == 0)
    {
        HumanPoseMaskedCopy(rootPose, layer, mask);
        HumanPoseMaskedCopy(pose, layer, mask);
        return;
    }
    if (!(weight > 0))
        return;
    HumanPoseMaskSet(mask, kMaskLeftHandIndex, human.m_HasLeftHand && HumanPoseMaskTest(mask, kMaskLeftHandIndex));
    HumanPoseMaskSet(mask, kMaskRightHandIndex, human.m_HasRightHand && HumanPoseMaskTest(mask, kMaskRightHandIndex));
    const auto blend = additive ? HumanPoseAdditiveBlend : HumanPoseOverrideBlend;
    blend(pose, layer, weight, mask);
    if (HumanPoseMaskTest(mask, kMaskRootIndex))
        blend(rootPose, layer, weight, mask);
}

std::uint32_t EvaluateLayerMotions(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                                   std::uint32_t layerIndex, BlendingState& layerState, AvatarMemory& memory,
                                   EvaluationWorkspace& workspace, EvaluationOutput* output,
                                   const ClipMemorySet& clipMemories, bool& directOutput)
{
    const LayerMotionKind kind = MotionKindOf(bindings.m_AvatarConstant);
    directOutput = false;
    const LayerConstant& layer = *bindings.m_ControllerConstant->m_LayerArray[layerIndex];
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    const StateMachineOutput& machine = *controller.m_StateMachineOutputs[layer.m_StateMachineIndex];
    const StateMachineMemory& machineMemory = *controllerMemory.m_StateMachineMemory[layer.m_StateMachineIndex];
    BlendingState& interrupted = controllerMemory.m_InteruptedTransitionsBlendingStateArray[layerIndex];
    const std::uint32_t m = layer.m_StateMachineMotionSetIndex;
    const float b = machine.m_TransitionBlendFactor;
    const bool additive = layer.m_LayerBlendingMode == 1;
    LayerBlendingSlots& slots = *controller.m_BlendingSlots;
    RestoreSlotMotion(controller);

    SetValueArrayMask(*controller.m_LayerMask, false);
    std::uint32_t n = 0;
    const bool fromInterrupted = machineMemory.m_InInterruptedTransition && slots.m_SlotCapacity > 0;
    if (fromInterrupted)
    {
        TakeInterruptedTransition(interrupted, b, kind, layer.m_BodyMask, controller);
        n = 1;
    }
    else
    {
        const float weight = HasClipsInMotionSet(machine.m_NextStateOutput, m) ? 1.0f - b : 1.0f;
        EvaluateStateClips(bindings, input, layerIndex, additive, true, n, workspace, output, clipMemories,
                           slots.m_SlotWeights, weight);
    }
    const float nextWeight = HasClipsInMotionSet(machine.m_CurrentStateOutput, m) || fromInterrupted ? b : 1.0f;
    EvaluateStateClips(bindings, input, layerIndex, additive, false, n, workspace, output, clipMemories,
                       slots.m_SlotWeights, nextWeight);

    ValueArray* sampledIntoOutput = output != nullptr && !fromInterrupted ? output->m_AnimatedValues : nullptr;
    ValueArray& layerValues = *layerState.m_DynamicValuesBlending;
    directOutput = BlendSlotValues(slots, n, sampledIntoOutput, additive ? nullptr : bindings.m_DefaultValues,
                                   *controller.m_LayerMask, layerValues);
    if (machineMemory.m_InTransition)
    {
        // The interrupted state's values come from the output when the
        // layer's single clip went there directly.
        ValueArrayMaskedCopy(directOutput ? *output->m_AnimatedValues : layerValues, *interrupted.m_DynamicValuesBlending,
                             *controller.m_LayerMask);
        CopyValueArrayMask(*interrupted.m_DynamicValuesBlendingMask, *controller.m_LayerMask);
    }
    if (kind.Any() && slots.m_SlotRootMotions != nullptr && !layerState.m_MotionBlending.IsNull())
    {
        BlendSlotRootMotions(slots, n, kind.rootBone, kind.humanoid, layer.m_BodyMask, *layerState.m_MotionBlending);
        if (machineMemory.m_InTransition && !interrupted.m_MotionBlending.IsNull())
            CopyRootMotionOutput(*interrupted.m_MotionBlending, *layerState.m_MotionBlending, kind.rootBone,
                                 kind.humanoid, layer.m_BodyMask);
    }
    if (kind.humanoid && slots.m_SlotHumanPoses != nullptr && !layerState.m_HumanPoseBlending.IsNull())
    {
        BlendSlotHumanPoses(slots, n, *layerState.m_HumanPoseBlending);
        if (machineMemory.m_InTransition && !interrupted.m_HumanPoseBlending.IsNull())
            HumanPoseCopy(*interrupted.m_HumanPoseBlending, *layerState.m_HumanPoseBlending);
        if (input.m_DeltaTime != 0 && n > 0 && slots.m_SlotRootMotions != nullptr)
            RaiseFootSpeeds(slots, n, input.m_DeltaTime, workspace);
    }
    return n;
}

void EvaluateControllerLayers(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                              EvaluationOutput& output, AvatarMemory& memory, EvaluationWorkspace& workspace,
                              const ClipMemorySet& clipMemories)
{
    SteadyFrameRecord& frame = workspace.m_SteadyFrame;
    if (frame.m_MachinesRepeated && FrameLayerKeysHold(frame, bindings, memory, clipMemories, output))
    {
        frame.m_MachinesRepeated = false;
        return RepeatSteadyFrameLayers(bindings, output, memory, workspace, clipMemories);
    }
    const bool leftHeldState = frame.m_LeavesHeldState;
    frame.m_LeavesHeldState = false;
    DropSteadyFrame(frame);

    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    // A frame in the middle of the last frame's transition plays from its
    // record; any other drops it (a repeated frame never follows one).
    if (SteadyTransitionFits(controller.m_SteadyTransition, bindings, memory, output, clipMemories))
        return PlaySteadyTransition(bindings, memory, workspace, output);
    // The record goes, and with it the machine's leave to repeat from it.
    controller.m_SteadyTransition.m_Controller = nullptr;
    controller.m_SteadyTransition.m_MachineRepeats = false;
    if (leftHeldState && StartSteadyTransition(bindings, memory, workspace, output, clipMemories))
        return;
    SteadyLayerRecord& steady = controller.m_SteadyLayer;
    controller.m_EvaluatedClipCount = 0;
    workspace.m_LeftFootSpeed = 0;
    workspace.m_RightFootSpeed = 0;

    const LayerMotionKind kind = MotionKindOf(bindings.m_AvatarConstant);
    const bool finishHumanoid = kind.humanoid && output.m_RootMotion != nullptr && output.m_HumanPose != nullptr &&
                                output.m_RootHumanPose != nullptr;
    const ControllerConstant* constant = bindings.m_ControllerConstant;
    if (constant == nullptr || memory.m_ControllerMemory.IsNull() ||
        memory.m_ControllerMemory->m_StateMachineMemory.IsNull())
    {
        if (output.m_RootMotion != nullptr)
            InitRootMotionOutput(*output.m_RootMotion);
        SetValueArrayMask(*controller.m_UnwrittenMask, true);
        steady.m_MasksInPlace = false;
        if (finishHumanoid)
            FinishHumanoid(*bindings.m_AvatarConstant, input, output, memory, workspace);
        return;
    }
    const ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    const AnimationSet& set = *bindings.m_AnimationSet;
    ValueArray& values = *output.m_AnimatedValues;

    // Layer 0 played from its record leaves the record's masks; when the
    // frame before left them as well, they are still in place.
    const std::int32_t steadyClip = SteadyLayerZero(bindings, kind, controllerMemory, controller, output, clipMemories);
    const bool fromRecord = steadyClip >= 0 && SteadyLayerFits(steady, set, std::uint32_t(steadyClip));
    const bool masksInPlace = fromRecord && steady.m_MasksInPlace;
    // Layer 0 played from its record with a root bone writes the whole
    // output motion before anything reads it.
    if (output.m_RootMotion != nullptr && !(fromRecord && kind.rootBone))
        InitRootMotionOutput(*output.m_RootMotion);
    if (!masksInPlace)
        SetValueArrayMask(*controller.m_UnwrittenMask, true);
    steady.m_MasksInPlace = false;

    for (std::uint32_t j = 0; j < constant->m_LayerCount; ++j)
    {
        const LayerConstant& layer = *constant->m_LayerArray[j];
        if (layer.m_StateMachineIndex == kNoStateMachine)
            continue;
        const float weight = LayerWeight(controllerMemory, layer, j);
        const bool additive = layer.m_LayerBlendingMode == 1;
        if (j == 0 && fromRecord)
        {
            // Nothing else of such a layer touches the output.
            PlaySteadyLayer(bindings, layer, kind.rootBone, !masksInPlace, workspace, output, clipMemories);
            steady.m_MasksInPlace = true;
            continue;
        }
        // A later layer's evaluation changes the masks.
        steady.m_MasksInPlace = false;
        bool directOutput = false;
        const std::uint32_t slotCount = EvaluateLayerMotions(bindings, input, j, controller.m_LayerBlendingState, memory,
                                                             workspace, j == 0 ? &output : nullptr, clipMemories,
                                                             directOutput);

        if (set.m_LayerValueMasks != nullptr && j < set.m_LayerCount && set.m_LayerValueMasks[j] != nullptr)
            AndValueArrayMask(*controller.m_LayerMask, *set.m_LayerValueMasks[j]);
        if (directOutput)
        {
            CopyValueArrayMask(*controller.m_UnwrittenMask, *controller.m_LayerMask);
            InvertValueArrayMask(*controller.m_UnwrittenMask);
        }
        else
        {
            ValueArrayLayerBlend(*bindings.m_DefaultValues, *controller.m_LayerBlendingState.m_DynamicValuesBlending,
                                 *controller.m_LayerMask, weight, additive, values, *controller.m_UnwrittenMask);
        }
        if (j == 0 && steadyClip >= 0)
        {
            RUVOV_ASSERT(directOutput);
            KeepSteadyLayer(set, std::uint32_t(steadyClip), controller);
            steady.m_MasksInPlace = true;
        }
        const bool contributes = j > 0 || slotCount > 0;
        const BlendingState& layerState = controller.m_LayerBlendingState;
        if (kind.Any() && output.m_RootMotion != nullptr && !layerState.m_MotionBlending.IsNull())
        {
            const bool layerMovesRoot = kind.rootBone && bindings.m_RootMotionLayerMask != nullptr &&
                                        j < bindings.m_LayerCount && bindings.m_RootMotionLayerMask[j];
            if (contributes)
                BlendLayerRootMotion(*output.m_RootMotion, *layerState.m_MotionBlending, j, weight, additive,
                                     layerMovesRoot, kind.humanoid, layer.m_BodyMask);
            else
                InitRootMotionOutput(*output.m_RootMotion);
        }
        if (finishHumanoid && !layerState.m_HumanPoseBlending.IsNull())
        {
            if (contributes)
                BlendLayerHumanPose(*bindings.m_AvatarConstant->m_Human, *layerState.m_HumanPoseBlending, j, weight, additive,
                                    layer.m_BodyMask, *output.m_RootHumanPose, *output.m_HumanPose);
            else
            {
                HumanPoseClear(*output.m_RootHumanPose);
                HumanPoseClear(*output.m_HumanPose);
            }
        }
    }

    FinishLayerValues(bindings, memory, controller, DefaultsMayFill(steady), CopiesParameters(bindings), values);
    if (finishHumanoid)
        FinishHumanoid(*bindings.m_AvatarConstant, input, output, memory, workspace);
    else
    {
        KeepSteadyFrame(bindings, kind, memory, workspace, clipMemories, values);
        KeepSteadyTransition(bindings, kind, memory, controller, output, clipMemories);
    }
}
} // namespace dozivar
