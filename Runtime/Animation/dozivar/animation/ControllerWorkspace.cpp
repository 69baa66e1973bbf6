/*
 * Builds and frees an animator's controller-side scratch block. Creation starts from a
 * default-constructed record whose pointers are null, then fills it step by step, stopping at the
 * first allocation that fails. Each result is stored in the record before it is tested, so the
 * create function can hand a half-filled record to the matching destroy function. That works
 * because pointer arrays are zeroed when made and the state machine count is set after its arrays
 * exist. Sizes come from the controller, the animation set and the bound values.
 */
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"

#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace dozivar
{
namespace
{
// Zero-filled storage for count elements; count 0 stays null and succeeds.
template<class T> bool AllocateWorkspaceArray(T*& elements, std::uint32_t count, memory::Allocator& alloc,
                                              std::size_t alignment = 4)
{
    // Cleared first, so after a failure the caller's field holds null and the clean-up has nothing
    // to free for it.
    elements = nullptr;
    if (count == 0)
        return true;
    // The alignment is raised to that of T where the request is lower: byte flags get the default
    // 4, while the steady copies ask for 64.
    elements = alloc.AllocateArray<T>(count, std::max(alignment, alignof(T)));
    if (elements == nullptr)
        return false;
    // Zeroing makes each entry of a pointer array read as null, so clean-up after a partial fill
    // never meets an uninitialised pointer.
    std::memset(static_cast<void*>(elements), 0, sizeof(T) * count);
    return true;
}

// Gives the size of the trigger reset flags. Bools and triggers both count, since a flag belongs
// to a bool value and not just to a trigger: parameters float, bool, trigger, bool give 3. A
// controller without parameter values gives 0.
std::uint32_t CountBoolParameters(const ControllerConstant& controller)
{
    std::uint32_t count = 0;
    if (controller.m_Values.IsNull())
        return 0;
    for (std::uint32_t i = 0; i < controller.m_Values->m_Count; ++i)
    {
        const std::uint32_t type = controller.m_Values->m_ValueArray[i].m_Type;
        if (type == kBoolType || type == kTriggerType)
            ++count;
    }
    return count;
}

// Puts records into the arrays that CreateLayerBlendingSlots made. An optional array that is null
// marks a kind of record these slots don't carry, and it is skipped. On false, the records made so
// far stay in the slots for DestroyLayerBlendingSlots to release.
bool FillSlots(LayerBlendingSlots& slots, const AvatarConstant& avatar, const ValueArrayConstant* bindingValues,
               memory::Allocator& alloc)
{
    for (std::uint32_t i = 0; i < slots.m_SlotCapacity; ++i)
    {
        if ((slots.m_SlotValues[i] = CreateValueArray(bindingValues, alloc)) == nullptr)
            return false;
        if (slots.m_SlotRootMotions != nullptr &&
            (slots.m_SlotRootMotions[i] = NewEvaluationRecord<RootMotionOutput>(alloc)) == nullptr)
            return false;
        if (slots.m_SlotHumanPoses != nullptr && IsHumanoid(avatar) &&
            (slots.m_SlotHumanPoses[i] = NewEvaluationRecord<HumanPose>(alloc)) == nullptr)
            return false;
    }
    return true;
}

// Makes the single result that a layer's slots are blended into: values in each case, root motion
// and human pose where the avatar calls for them. On false, the owner of state releases what was
// made.
bool FillLayerBlendingState(BlendingState& state, const AvatarConstant& avatar, const ValueArrayConstant* bindingValues,
                            memory::Allocator& alloc)
{
    state.m_DynamicValuesBlending = CreateValueArray(bindingValues, alloc);
    if (!state.m_DynamicValuesBlending)
        return false;
    if (HasMotion(avatar) && !(state.m_MotionBlending = NewEvaluationRecord<RootMotionOutput>(alloc)))
        return false;
    if (IsHumanoid(avatar) && !(state.m_HumanPoseBlending = NewEvaluationRecord<HumanPose>(alloc)))
        return false;
    return true;
}

bool FillControllerWorkspace(ControllerWorkspace& workspace, const ControllerConstant& controller,
                             const AvatarConstant& avatar, const AnimationSet& animationSet,
                             const ValueArrayConstant* bindingValues, memory::Allocator& alloc)
{
    const std::uint32_t machineCount = controller.m_StateMachineCount;
    const std::uint32_t maxClips = animationSet.m_MaxClipCount;
    if (!AllocateWorkspaceArray(workspace.m_StateMachineOutputs, machineCount, alloc) ||
        !AllocateWorkspaceArray(workspace.m_StateMachineWorkspaces, machineCount, alloc))
        return false;
    // Set once both arrays exist and before they are filled. If an array is missing, the destroy
    // loop runs zero times; if a machine fails midway, the loop still reaches those already made.
    workspace.m_StateMachineCount = machineCount;
    std::uint32_t motionSets = 0;
    for (std::uint32_t i = 0; i < machineCount; ++i)
    {
        const StateMachineConstant& machine = *controller.m_StateMachineArray[i];
        // The largest count is kept, not the sum, because the machines share one weight array.
        // Machines with 1, 3 and 2 motion sets give 3 weights, so the array holds one machine's
        // weights at a time.
        motionSets = std::max(motionSets, machine.m_MotionSetCount);
        workspace.m_StateMachineOutputs[i] = StateMachine::CreateStateMachineOutput(machine, maxClips, alloc);
        workspace.m_StateMachineWorkspaces[i] = StateMachine::CreateStateMachineWorkspace(machine, maxClips, alloc);
        if (!workspace.m_StateMachineOutputs[i] || !workspace.m_StateMachineWorkspaces[i])
            return false;
    }
    if (!AllocateWorkspaceArray(workspace.m_MotionSetTimingWeights, motionSets, alloc))
        return false;
    workspace.m_MotionSetTimingWeightCount = motionSets;

    // One slot per clip of the animation set's maximum.
    workspace.m_BlendingSlots = CreateLayerBlendingSlots(maxClips, HasRootMotionBone(avatar), IsHumanoid(avatar), alloc);
    if (!workspace.m_BlendingSlots || !FillSlots(*workspace.m_BlendingSlots, avatar, bindingValues, alloc) ||
        !FillLayerBlendingState(workspace.m_LayerBlendingState, avatar, bindingValues, alloc))
        return false;

    // Worst case of each layer sampling the maximum number of clips: 4 clips and 3 layers give
    // room for 12 records.
    const std::uint32_t clipRecords = maxClips * controller.m_LayerCount;
    if (!AllocateWorkspaceArray(workspace.m_EvaluatedClips, clipRecords, alloc))
        return false;
    // The zeros are not a valid empty record here: they would name clip 0 of layer 0, while the
    // defaults carry -1 for both indices.
    std::uninitialized_fill_n(workspace.m_EvaluatedClips, clipRecords, EvaluatedClip());
    workspace.m_EvaluatedClipCapacity = clipRecords;

    workspace.m_ClipStartValues = CreateValueArray(bindingValues, alloc);
    workspace.m_ClipStopValues = CreateValueArray(bindingValues, alloc);
    workspace.m_ClipMask = CreateValueArrayMask(bindingValues, alloc);
    workspace.m_LayerMask = CreateValueArrayMask(bindingValues, alloc);
    workspace.m_UnwrittenMask = CreateValueArrayMask(bindingValues, alloc);
    workspace.m_SteadyLayer.m_LayerMask = CreateValueArrayMask(bindingValues, alloc);
    workspace.m_SteadyLayer.m_UnwrittenMask = CreateValueArrayMask(bindingValues, alloc);
    // Testing after the whole group is fine, because each pointer is already in the workspace and
    // a failed one doesn't hide the others from the clean-up.
    if (!workspace.m_ClipStartValues || !workspace.m_ClipStopValues || !workspace.m_ClipMask ||
        !workspace.m_LayerMask || !workspace.m_UnwrittenMask || !workspace.m_SteadyLayer.m_LayerMask ||
        !workspace.m_SteadyLayer.m_UnwrittenMask)
        return false;
    const std::uint32_t flags = CountBoolParameters(controller);
    if (!AllocateWorkspaceArray(workspace.m_TriggerResetFlags, flags, alloc))
        return false;
    workspace.m_TriggerResetFlagCount = flags;
    // Without binding values there are no copies to hold; the three arrays sized from this stay
    // null and still count as made.
    const std::uint32_t copies = bindingValues != nullptr ? bindingValues->m_Count : 0;
    if (!AllocateWorkspaceArray(workspace.m_SteadyCopies, copies, alloc, 64))
        return false;
    workspace.m_SteadyCopyCapacity = copies;
    // Twice the count, for the two clips of a transition: 10 bound values give room for 20 copies.
    if (!AllocateWorkspaceArray(workspace.m_SteadyTransitionCopies, 2 * copies, alloc, 64))
        return false;
    SteadyTransitionRecord& transition = workspace.m_SteadyTransition;
    if (!AllocateWorkspaceArray(transition.m_Blend, copies, alloc, 64))
        return false;
    transition.m_JointMask = CreateValueArrayMask(bindingValues, alloc);
    return transition.m_JointMask != nullptr;
}
} // namespace

// The capacity is stored before the arrays are made, so on failure the destroy function may see a
// non-zero capacity with arrays missing. Root motions are needed for a root-motion bone or a
// humanoid, human poses just for a humanoid; an array that isn't needed counts as made.
LayerBlendingSlots* CreateLayerBlendingSlots(std::uint32_t capacity, bool withRootMotion, bool humanoid,
                                             memory::Allocator& alloc)
{
    LayerBlendingSlots* slots = NewEvaluationRecord<LayerBlendingSlots>(alloc);
    if (slots == nullptr)
        return nullptr;
    slots->m_SlotCapacity = capacity;
    const bool made = AllocateWorkspaceArray(slots->m_SlotValues, capacity, alloc) &&
                      AllocateWorkspaceArray(slots->m_SlotWeights, capacity, alloc) &&
                      (!(withRootMotion || humanoid) ||
                       AllocateWorkspaceArray(slots->m_SlotRootMotions, capacity, alloc)) &&
                      (!humanoid || AllocateWorkspaceArray(slots->m_SlotHumanPoses, capacity, alloc));
    if (!made)
    {
        DestroyLayerBlendingSlots(slots, alloc);
        return nullptr;
    }
    return slots;
}

void DestroyLayerBlendingSlots(LayerBlendingSlots* slots, memory::Allocator& alloc)
{
    if (slots == nullptr)
        return;
    for (std::uint32_t i = 0; i < slots->m_SlotCapacity; ++i)
    {
        // These tests cover optional arrays that were never wanted as well as arrays lost to a
        // failed creation.
        if (slots->m_SlotValues != nullptr)
            DestroyValueArray(slots->m_SlotValues[i], alloc);
        if (slots->m_SlotRootMotions != nullptr)
            FreeEvaluationRecord(slots->m_SlotRootMotions[i], alloc);
        if (slots->m_SlotHumanPoses != nullptr)
            FreeEvaluationRecord(slots->m_SlotHumanPoses[i], alloc);
    }
    // The arrays go after the loop, since they hold the only pointers to the records freed there.
    FreeEvaluationRecord(slots->m_SlotValues, alloc);
    FreeEvaluationRecord(slots->m_SlotRootMotions, alloc);
    FreeEvaluationRecord(slots->m_SlotHumanPoses, alloc);
    FreeEvaluationRecord(slots->m_SlotWeights, alloc);
    alloc.Deallocate(slots);
}

// Either a complete workspace or null comes back; a partly filled one never reaches the caller.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               const AnimationSet& animationSet,
                                               const ValueArrayConstant* bindingValues, memory::Allocator& alloc)
{
    ControllerWorkspace* workspace = NewEvaluationRecord<ControllerWorkspace>(alloc);
    if (workspace == nullptr)
        return nullptr;
    if (!FillControllerWorkspace(*workspace, controller, avatar, animationSet, bindingValues, alloc))
    {
        DestroyControllerWorkspace(workspace, alloc);
        return nullptr;
    }
    return workspace;
}

// Also serves as the clean-up for a failed creation, so it has to cope with a workspace filled up
// to an arbitrary step. A new allocation in FillControllerWorkspace needs its release here.
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& alloc)
{
    if (workspace == nullptr)
        return;
    for (std::uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        if (workspace->m_StateMachineOutputs != nullptr)
            StateMachine::DestroyStateMachineOutput(workspace->m_StateMachineOutputs[i], alloc);
        if (workspace->m_StateMachineWorkspaces != nullptr)
            StateMachine::DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspaces[i], alloc);
    }
    DestroyLayerBlendingSlots(workspace->m_BlendingSlots, alloc);
    BlendingState& layer = workspace->m_LayerBlendingState;
    DestroyValueArray(layer.m_DynamicValuesBlending.Get(), alloc);
    FreeEvaluationRecord(layer.m_MotionBlending.Get(), alloc);
    FreeEvaluationRecord(layer.m_HumanPoseBlending.Get(), alloc);
    FreeEvaluationRecord(workspace->m_EvaluatedClips, alloc);
    FreeEvaluationRecord(workspace->m_MotionSetTimingWeights, alloc);
    // The pointer arrays must outlive the loop above, which reads the machines' outputs and
    // workspaces through them.
    FreeEvaluationRecord(workspace->m_StateMachineOutputs, alloc);
    FreeEvaluationRecord(workspace->m_StateMachineWorkspaces, alloc);
    DestroyValueArray(workspace->m_ClipStartValues, alloc);
    DestroyValueArray(workspace->m_ClipStopValues, alloc);
    DestroyValueArrayMask(workspace->m_ClipMask, alloc);
    DestroyValueArrayMask(workspace->m_LayerMask, alloc);
    DestroyValueArrayMask(workspace->m_UnwrittenMask, alloc);
    DestroyValueArrayMask(workspace->m_SteadyLayer.m_LayerMask, alloc);
    DestroyValueArrayMask(workspace->m_SteadyLayer.m_UnwrittenMask, alloc);
    FreeEvaluationRecord(workspace->m_TriggerResetFlags, alloc);
    FreeEvaluationRecord(workspace->m_SteadyCopies, alloc);
    FreeEvaluationRecord(workspace->m_SteadyTransitionCopies, alloc);
    FreeEvaluationRecord(workspace->m_SteadyTransition.m_Blend, alloc);
    DestroyValueArrayMask(workspace->m_SteadyTransition.m_JointMask, alloc);
    // No destructor is run on the block, so members that own memory have to be released by name
    // before this.
    alloc.Deallocate(workspace);
}
} // namespace dozivar
