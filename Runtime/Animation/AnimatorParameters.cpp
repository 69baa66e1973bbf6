// Parameters by name hash, state requests and state queries on an
// animator's bound runtime.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorBoundProperties.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int kInvalidLayerLine = 80;
constexpr int kGotoStateLine = 110;

// The texts hold one %s for the parameter name. Results not listed, among them kAnimatorNotBound,
// give null, which WarnParameterResult takes as nothing to report.
const char* ParameterResultText(int result)
{
    switch (result)
    {
    case kParameterTypeMismatch: return "Parameter type '%s' does not match.";
    case kParameterDoesNotExist: return "Parameter '%s' does not exist.";
    case kParameterControlledByCurve: return "Parameter '%s' is controlled by a curve.";
    default: return nullptr;
    }
}

bool IsBoolOrTrigger(std::uint32_t type) { return type == dozivar::kBoolType || type == dozivar::kTriggerType; }

// The layer must be in range. Null covers both a layer without a state machine (index ~0) and an
// index past the array, so after a non-null result callers can use the same index for the state
// machine memory.
const dozivar::StateMachineConstant* LayerStateMachine(const dozivar::ControllerConstant& controller, int layer)
{
    const dozivar::LayerConstant& constant = *controller.m_LayerArray[std::uint32_t(layer)];
    if (constant.m_StateMachineIndex == ~0u || constant.m_StateMachineIndex >= controller.m_StateMachineCount)
        return nullptr;
    return controller.m_StateMachineArray[constant.m_StateMachineIndex].Get();
}
} // namespace

// Shared first half of the getters and setters: maps a name hash to its constant and leaves
// parameter untouched on failure. The constant's m_Index then selects a slot in the array of its
// own type, so the third parameter overall can be slot 0 of m_BoolValues.
int Animator::FindParameter(std::int32_t id, bool forSet, const dozivar::ValueConstant*& parameter)
{
    if (!IsBound())
        return kAnimatorNotBound;
    const dozivar::ValueArrayConstant* values = m_ControllerConstant->m_Values.Get();
    const std::int32_t index = dozivar::FindValueIndex(values, std::uint32_t(id));
    if (index < 0)
        return kParameterDoesNotExist;
    const dozivar::AnimationSet* set = m_GenericBindings->m_EvaluationBindings->m_AnimationSet;
    // A binding index other than -1 means that a curve controls this parameter, so a set is
    // refused. Getters pass forSet as false and can still read it.
    if (forSet && set != nullptr && set->m_ParameterBindingIndices != nullptr && std::uint32_t(index) < set->m_ParameterCount &&
        set->m_ParameterBindingIndices[index] != -1)
        return kParameterControlledByCurve;
    parameter = &values->m_ValueArray[index];
    return kParameterDone;
}

int Animator::SetBool(std::int32_t id, bool value)
{
    const dozivar::ValueConstant* parameter = nullptr;
    if (const int result = FindParameter(id, true, parameter); result != kParameterDone)
        return result;
    // Bools and triggers share m_BoolValues, so setting a trigger is the same write as setting a
    // bool.
    if (!IsBoolOrTrigger(parameter->m_Type))
        return kParameterTypeMismatch;
    m_AvatarMemory->m_ControllerMemory->m_Values->m_BoolValues[parameter->m_Index] = value;
    return kParameterDone;
}

int Animator::GetBool(std::int32_t id, bool& out)
{
    out = false;
    const dozivar::ValueConstant* parameter = nullptr;
    if (const int result = FindParameter(id, false, parameter); result != kParameterDone)
        return result;
    if (!IsBoolOrTrigger(parameter->m_Type))
        return kParameterTypeMismatch;
    out = m_AvatarMemory->m_ControllerMemory->m_Values->m_BoolValues[parameter->m_Index];
    return kParameterDone;
}

int Animator::SetInteger(std::int32_t id, std::int32_t value)
{
    const dozivar::ValueConstant* parameter = nullptr;
    if (const int result = FindParameter(id, true, parameter); result != kParameterDone)
        return result;
    // The type test comes before the write because m_Index counts within one type's array and
    // would hit an unrelated slot in another.
    if (parameter->m_Type != dozivar::kInt32Type)
        return kParameterTypeMismatch;
    m_AvatarMemory->m_ControllerMemory->m_Values->m_IntValues[parameter->m_Index] = value;
    return kParameterDone;
}

int Animator::GetInteger(std::int32_t id, std::int32_t& out)
{
    out = 0;
    const dozivar::ValueConstant* parameter = nullptr;
    if (const int result = FindParameter(id, false, parameter); result != kParameterDone)
        return result;
    if (parameter->m_Type != dozivar::kInt32Type)
        return kParameterTypeMismatch;
    out = m_AvatarMemory->m_ControllerMemory->m_Values->m_IntValues[parameter->m_Index];
    return kParameterDone;
}

void Animator::WarnParameterResult(const char* name, int result)
{
    const char* text = ParameterResultText(result);
    // One flag covers all names and results: after the first warning, further ones from this
    // animator are dropped while it stays set.
    if (text == nullptr || m_ParameterWarned)
        return;
    m_ParameterWarned = true;
    LogAt(Format("Animator '%s': ", GetName()) + Format(text, name != nullptr ? name : ""), {kInvalidLayerLine},
          kLogModeWarning, GetInstanceID());
}

bool Animator::ValidateLayerIndex(int layer)
{
    if (!IsBound())
        return false;
    if (layer < 0 || std::uint32_t(layer) >= m_ControllerConstant->m_LayerCount)
    {
        LogAt("Invalid Layer Index", {kInvalidLayerLine}, kLogModeError, GetInstanceID());
        return false;
    }
    return true;
}

// Needs a bound animator, which its caller GotoState checks. Layers with a non-zero motion set
// index are passed over because GotoState refuses them; the lowest matching layer wins.
int Animator::FindStateInAnyLayer(std::int32_t stateID)
{
    for (std::uint32_t i = 0; i < m_ControllerConstant->m_LayerCount; ++i)
    {
        const dozivar::LayerConstant& layer = *m_ControllerConstant->m_LayerArray[i];
        if (layer.m_StateMachineMotionSetIndex != 0)
            continue;
        const dozivar::StateMachineConstant* machine = LayerStateMachine(*m_ControllerConstant, int(i));
        if (machine != nullptr && dozivar::StateMachine::FindStateIndex(*machine, std::uint32_t(stateID)) != -1)
            return int(i);
    }
    return -1;
}

// Stores a request for a later evaluation rather than changing state here. True means that the
// request was stored or that the state is already current; with an explicit layer the state ID is
// not looked up, so true does not prove that the state exists.
bool Animator::GotoState(int layer, std::int32_t stateID, float normalizedTime, float crossFadeDuration, float crossFadeTime)
{
    if (!IsBound())
        return false;
    if (layer == -1)
    {
        // An ID of 0 goes to layer 0 without a search. If the search fails, layer stays -1 and
        // ValidateLayerIndex below ends the call.
        layer = stateID == 0 ? 0 : FindStateInAnyLayer(stateID);
        if (layer == -1)
            LogAt("Animator.GotoState: State could not be found", {kGotoStateLine}, kLogModeError, GetInstanceID());
    }
    if (!ValidateLayerIndex(layer))
        return false;
    const dozivar::LayerConstant& constant = *m_ControllerConstant->m_LayerArray[std::uint32_t(layer)];
    if (constant.m_StateMachineIndex == ~0u)
        return false;
    if (constant.m_StateMachineIndex >= m_ControllerConstant->m_StateMachineCount)
    {
        LogAt("Animator.GotoState: Cannot find statemachine", {kGotoStateLine}, kLogModeError, GetInstanceID());
        return false;
    }
    if (constant.m_StateMachineMotionSetIndex != 0)
    {
        LogAt("Calling Animator.GotoState on Synchronize layer", {kGotoStateLine}, kLogModeError, GetInstanceID());
        return false;
    }
    // Negative infinity asks to keep a state that is already current: if the ID matches its path
    // or name hash, nothing restarts. Otherwise the time becomes 0, so the state starts from its
    // beginning.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f)
    {
        AnimatorStateInfoRecord current;
        if (GetAnimatorStateInfo(layer, true, current) && (current.m_Path == stateID || current.m_Name == stateID))
            return true;
        normalizedTime = 0.0f;
    }
    dozivar::StateMachineMemory& memory =
        *m_AvatarMemory->m_ControllerMemory->m_StateMachineMemory[constant.m_StateMachineIndex];
    // The flag belongs to the state machine and the request to the layer, so they use different
    // indices. A second call for the layer before evaluation overwrites the first request.
    memory.m_ActiveGotoState = true;
    dozivar::GotoStateInfo& request = m_EvaluationInput->m_GotoStateInfos[layer];
    request.m_StateID = std::uint32_t(stateID);
    request.m_StartNormalizedTime = normalizedTime;
    request.m_CrossFadeDuration = crossFadeDuration;
    request.m_CrossFadeTime = crossFadeTime;
    return true;
}

// Gives false for the next state outside a transition. The record is written after the last check,
// so a failed call leaves out as it was.
bool Animator::GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfoRecord& out)
{
    if (!ValidateLayerIndex(layer))
        return false;
    const dozivar::LayerConstant& constant = *m_ControllerConstant->m_LayerArray[std::uint32_t(layer)];
    const dozivar::StateMachineConstant* machine = LayerStateMachine(*m_ControllerConstant, layer);
    if (machine == nullptr)
        return false;
    const dozivar::StateMachineMemory& memory =
        *m_AvatarMemory->m_ControllerMemory->m_StateMachineMemory[constant.m_StateMachineIndex];
    if (!current && !memory.m_InTransition)
        return false;
    const std::uint32_t index = current ? memory.m_CurrentStateIndex : memory.m_NextStateIndex;
    if (index >= machine->m_StateCount)
        return false;
    const dozivar::StateConstant& state = *machine->m_StateConstantArray[index];
    out.m_Name = std::int32_t(state.m_NameID);
    out.m_Path = std::int32_t(state.m_PathID);
    out.m_NormalizedTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    out.m_Length = current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
    out.m_Tag = std::int32_t(state.m_TagID);
    out.m_Loop = state.m_Loop ? 1 : 0;
    return true;
}

// Returns true with an empty list when the question is valid but there is nothing to list, such as
// the next state outside a transition. False means an unbound animator, a bad layer or no state
// machine.
bool Animator::GetAnimationClipState(int layer, bool current, std::vector<AnimationClipWeight>& out)
{
    out.clear();
    if (!ValidateLayerIndex(layer))
        return false;
    const dozivar::LayerConstant& constant = *m_ControllerConstant->m_LayerArray[std::uint32_t(layer)];
    if (LayerStateMachine(*m_ControllerConstant, layer) == nullptr)
        return false;
    const dozivar::StateMachineMemory& memory =
        *m_AvatarMemory->m_ControllerMemory->m_StateMachineMemory[constant.m_StateMachineIndex];
    const dozivar::StateMachineOutput& output =
        *m_EvaluationWorkspace->m_ControllerWorkspace->m_StateMachineOutputs[constant.m_StateMachineIndex];
    const float blend = output.m_TransitionBlendFactor;
    if (!current && !memory.m_InTransition)
        return true;
    const dozivar::StateOutput& state = current ? output.m_CurrentStateOutput : output.m_NextStateOutput;
    // The two states share the weight: at a blend of 0.25, a clip weighing 0.5 counts 0.375 in the
    // current state and 0.125 in the next.
    const float scale = current ? 1.0f - blend : blend;
    if (state.m_MotionSetClipsArray == nullptr || constant.m_StateMachineMotionSetIndex >= output.m_MotionSetCount)
        return true;
    // Layers can share one state machine; the layer's motion set index picks its own clips within
    // the state's output.
    const dozivar::MotionSetClips& clips = state.m_MotionSetClipsArray[constant.m_StateMachineMotionSetIndex];
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    const std::vector<PPtr<AnimationClip>> list =
        controller != nullptr ? controller->GetAnimationClips() : std::vector<PPtr<AnimationClip>>();
    out.reserve(clips.m_ClipCount);
    for (std::uint32_t i = 0; i < clips.m_ClipCount; ++i)
    {
        const std::uint32_t clipIndex = clips.m_ClipIndexArray[i];
        // Clip indices refer to the controller's clip list, whose order override controllers keep.
        // An index past the list or an unresolved clip gives a null clip, but its weight is still
        // reported.
        AnimationClip* clip = clipIndex < list.size() ? static_cast<AnimationClip*>(list[clipIndex]) : nullptr;
        out.push_back({clip, clips.m_ClipWeightArray[i] * scale});
    }
    return true;
}
