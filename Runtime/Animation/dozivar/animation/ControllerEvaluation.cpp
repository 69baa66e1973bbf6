#include "Runtime/Animation/dozivar/animation/ControllerEvaluation.h"

#include "Runtime/Animation/dozivar/animation/StateClipEvaluation.h"
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineEvaluation.h"

#include <cmath>
#include <cstring>

namespace dozivar
{
namespace
{
constexpr std::uint32_t kNoStateMachine = ~0u;
constexpr float kFullWeightTolerance = 1e-6f;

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

// Slot 0 takes the saved result of the transition that was interrupted.
void TakeInterruptedTransition(const BlendingState& interrupted, float blendFactor, ControllerWorkspace& workspace)
{
    LayerBlendingSlots& slots = *workspace.m_BlendingSlots;
    slots.m_SlotWeights[0] = 1.0f - blendFactor;
    ValueArrayCopy(*interrupted.m_DynamicValuesBlending, *slots.m_SlotValues[0]);
    CopyValueArrayMask(*workspace.m_ClipMask, *interrupted.m_DynamicValuesBlendingMask);
}
} // namespace

void EvaluateStateMachines(const AvatarConstant&, const EvaluationInput& input, EvaluationOutput&, AvatarMemory& memory,
                           EvaluationWorkspace& workspace, const ControllerConstant* controller, const ClipTable& clips)
{
    if (controller == nullptr)
        return;
    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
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

bool BlendSlotValues(const LayerBlendingSlots& slots, std::uint32_t slotCount, const ValueArray* sampledIntoOutput,
                     const ValueArray* overrideDefaults, const ValueArrayMask& layerMask, ValueArray& layerValues)
{
    if (slotCount == 0)
        return false;
    if (slotCount == 1 && std::fabs(slots.m_SlotWeights[0] - 1.0f) < kFullWeightTolerance)
    {
        if (sampledIntoOutput != nullptr)
            return true;
        ValueArrayMaskedCopy(*slots.m_SlotValues[0], layerValues, layerMask);
        return false;
    }
    // Slot 0's values are read from the output for the blend, then the slot
    // gets its own array back.
    ValueArray* const slot0 = slots.m_SlotValues[0];
    if (sampledIntoOutput != nullptr)
        slots.m_SlotValues[0] = const_cast<ValueArray*>(sampledIntoOutput);
    ValueArrayWeightedBlend(overrideDefaults, layerValues, slots.m_SlotValues, slots.m_SlotWeights, slotCount, layerMask);
    slots.m_SlotValues[0] = slot0;
    return false;
}

std::uint32_t EvaluateLayerMotions(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                                   std::uint32_t layerIndex, BlendingState& layerState, AvatarMemory& memory,
                                   EvaluationWorkspace& workspace, EvaluationOutput* output,
                                   const ClipMemorySet& clipMemories, bool& directOutput)
{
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

    SetValueArrayMask(*controller.m_LayerMask, false);
    std::uint32_t n = 0;
    const bool fromInterrupted = machineMemory.m_InInterruptedTransition && slots.m_SlotCapacity > 0;
    if (fromInterrupted)
    {
        TakeInterruptedTransition(interrupted, b, controller);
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

    const ValueArray* sampledIntoOutput = output != nullptr && !fromInterrupted ? output->m_AnimatedValues : nullptr;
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
    return n;
}

void EvaluateControllerLayers(const AnimatorEvaluationBindings& bindings, const EvaluationInput& input,
                              EvaluationOutput& output, AvatarMemory& memory, EvaluationWorkspace& workspace,
                              const ClipMemorySet& clipMemories)
{
    ControllerWorkspace& controller = *workspace.m_ControllerWorkspace;
    SetValueArrayMask(*controller.m_UnwrittenMask, true);
    controller.m_EvaluatedClipCount = 0;
    if (output.m_RootMotion != nullptr)
        InitRootMotionOutput(*output.m_RootMotion);
    workspace.m_LeftFootSpeed = 0;
    workspace.m_RightFootSpeed = 0;

    const ControllerConstant* constant = bindings.m_ControllerConstant;
    if (constant == nullptr || memory.m_ControllerMemory.IsNull() ||
        memory.m_ControllerMemory->m_StateMachineMemory.IsNull())
        return;
    const ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    const AnimationSet& set = *bindings.m_AnimationSet;
    ValueArray& values = *output.m_AnimatedValues;

    for (std::uint32_t j = 0; j < constant->m_LayerCount; ++j)
    {
        const LayerConstant& layer = *constant->m_LayerArray[j];
        if (layer.m_StateMachineIndex == kNoStateMachine)
            continue;
        const float weight = LayerWeight(controllerMemory, layer, j);
        const bool additive = layer.m_LayerBlendingMode == 1;
        bool directOutput = false;
        EvaluateLayerMotions(bindings, input, j, controller.m_LayerBlendingState, memory, workspace,
                             j == 0 ? &output : nullptr, clipMemories, directOutput);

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
    }

    ValueArrayMaskedCopy(*bindings.m_DefaultValues, values, *controller.m_UnwrittenMask);
    if (set.m_ParameterBindingIndices != nullptr && !constant->m_Values.IsNull() &&
        set.m_ParameterCount == constant->m_Values->m_Count && bindings.m_ValuesConstant != nullptr)
        ValueArrayCopy(*bindings.m_ValuesConstant, values, *constant->m_Values, *controllerMemory.m_Values,
                       DestinationToSource{set.m_ParameterBindingIndices});
}
} // namespace dozivar
