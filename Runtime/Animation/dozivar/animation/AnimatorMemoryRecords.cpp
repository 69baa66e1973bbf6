/*
 * Builds and frees an animator's persistent memory: a single block for the avatar, and for the
 * controller a record with state-machine memories, layer weights, parameter values and blending
 * states. CreateControllerMemory makes an empty record, and FillControllerMemory attaches one
 * piece after another. If a piece fails, DestroyControllerMemory runs on the half-built record.
 * This relies on arrays being zeroed before they are attached, so that a piece not yet made reads
 * as null.
 */
#include "Runtime/Animation/dozivar/animation/AnimatorMemoryRecords.h"

#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include <cstring>
#include <new>

namespace dozivar
{
namespace
{
// Zeroed storage for count elements; count 0 answers null and succeeds.
template<class T> bool AllocateZeroedControllerArray(T*& elements, std::uint32_t count, memory::Allocator& alloc)
{
    // A null pointer alone doesn't tell an empty array from a failed allocation, so callers have
    // to test the returned bool.
    elements = nullptr;
    if (count == 0)
        return true;
    elements = alloc.AllocateArray<T>(count, kBlobAlignment<T>);
    if (elements == nullptr)
        return false;
    std::memset(static_cast<void*>(elements), 0, sizeof(T) * count);
    return true;
}

// Accepts null so that release code can pass pieces that were never made. No destructor runs;
// whatever the block points to must be released first.
void FreeControllerBlock(void* block, memory::Allocator& alloc)
{
    if (block != nullptr)
        alloc.Deallocate(block);
}

// Constructs the record in place, so it starts with its members' defaults instead of zeroes.
// Nothing is constructed when the allocation fails.
template<class T> T* NewControllerRecord(memory::Allocator& alloc, std::size_t alignment = kBlobAlignment<T>)
{
    T* record = alloc.Allocate<T>(alignment);
    return record == nullptr ? nullptr : new (record) T();
}

// Tries every allocation before checking any and frees nothing itself; the pieces that did succeed
// stay in the state for ReleaseBlendingState to free.
bool FillBlendingState(BlendingState& state, const AvatarConstant& avatar, const ValueArrayConstant* bindingValues,
                       memory::Allocator& alloc)
{
    const bool humanoid = IsHumanoid(avatar);
    const bool rootMotion = humanoid || avatar.m_RootMotionBoneIndex != -1;
    state.m_DynamicValuesBlending = CreateValueArray(bindingValues, alloc);
    state.m_DynamicValuesBlendingMask = CreateValueArrayMask(bindingValues, alloc);
    if (rootMotion)
        state.m_MotionBlending = NewControllerRecord<RootMotionOutput>(alloc);
    if (humanoid)
        state.m_HumanPoseBlending = NewControllerRecord<HumanPose>(alloc);
    // A piece the avatar doesn't need is null without counting as a failure. An avatar with no
    // human and root-motion bone 5 must have a motion record but no human pose; with bone -1 only
    // the values and the mask are required.
    return state.m_DynamicValuesBlending && state.m_DynamicValuesBlendingMask && (!rootMotion || state.m_MotionBlending) &&
           (!humanoid || state.m_HumanPoseBlending);
}

// Also runs on states that were filled partly or not at all, where the missing pieces are null.
void ReleaseBlendingState(BlendingState& state, memory::Allocator& alloc)
{
    DestroyValueArray(state.m_DynamicValuesBlending.Get(), alloc);
    DestroyValueArrayMask(state.m_DynamicValuesBlendingMask.Get(), alloc);
    FreeControllerBlock(state.m_MotionBlending.Get(), alloc);
    FreeControllerBlock(state.m_HumanPoseBlending.Get(), alloc);
}

bool FillControllerMemory(ControllerMemory& memory, const ControllerConstant& controller, const AvatarConstant& avatar,
                          const ValueArrayConstant* bindingValues, memory::Allocator& alloc)
{
    // Each array is stored as soon as it exists, zeroed, so a failure later
    // frees exactly what was made.
    OffsetPtr<StateMachineMemory>* machines = nullptr;
    if (!AllocateZeroedControllerArray(machines, controller.m_StateMachineCount, alloc))
        return false;
    memory.m_StateMachineCount = controller.m_StateMachineCount;
    memory.m_StateMachineMemory = machines;
    BlendingState* states = nullptr;
    if (!AllocateZeroedControllerArray(states, controller.m_LayerCount, alloc))
        return false;
    memory.m_InteruptedTransitionsBlendingStateArray = states;
    memory.m_LayerCount = controller.m_LayerCount;
    float* weights = nullptr;
    if (!AllocateZeroedControllerArray(weights, controller.m_LayerCount, alloc))
        return false;
    memory.m_LayerWeights = weights;

    memory.m_Values = CreateValueArray(controller.m_Values.Get(), alloc);
    if (!memory.m_Values)
        return false;
    // The defaults are copied over values created from the controller's own layout; without
    // defaults the values stay as CreateValueArray made them.
    if (!controller.m_DefaultValues.IsNull())
        ValueArrayCopy(*controller.m_DefaultValues, *memory.m_Values);

    for (std::uint32_t i = 0; i < controller.m_LayerCount; ++i)
    {
        new (&states[i]) BlendingState();
        weights[i] = controller.m_LayerArray[i]->m_DefaultWeight;
        // If layer 1 of 3 fails here, layer 0 is complete, layer 1 is partial and layer 2 is still
        // zeroed. The layer count already says 3, so the release visits all of them.
        if (!FillBlendingState(states[i], avatar, bindingValues, alloc))
            return false;
    }
    for (std::uint32_t i = 0; i < controller.m_StateMachineCount; ++i)
    {
        // Slot i belongs to machine i of the controller, so the controller's machine indices also
        // fit this array.
        machines[i] = StateMachine::CreateStateMachineMemory(*controller.m_StateMachineArray[i], alloc);
        if (!machines[i])
            return false;
    }
    return true;
}
} // namespace

// The record's size and starting values don't depend on the avatar, which is why the parameter has
// no name.
AvatarMemory* CreateAvatarMemory(const AvatarConstant&, memory::Allocator& alloc)
{
    // On a line of its own the avatar transform shares the first line with
    // the controller memory's pointer, which every frame reads first.
    return NewControllerRecord<AvatarMemory>(alloc, 64);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& alloc) { FreeControllerBlock(memory, alloc); }

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant* bindingValues, memory::Allocator& alloc)
{
    ControllerMemory* memory = NewControllerRecord<ControllerMemory>(alloc);
    if (memory == nullptr)
        return nullptr;
    // Filling reports failure without cleaning up, so the destroy call here is what gives back the
    // pieces already attached.
    if (!FillControllerMemory(*memory, controller, avatar, bindingValues, alloc))
    {
        DestroyControllerMemory(memory, alloc);
        return nullptr;
    }
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& alloc)
{
    if (memory == nullptr)
        return;
    BlendingState* states = memory->m_InteruptedTransitionsBlendingStateArray.Get();
    // The null test matters when the state array was never allocated. The elements' contents are
    // released before the arrays that hold them.
    for (std::uint32_t i = 0; states != nullptr && i < memory->m_LayerCount; ++i)
        ReleaseBlendingState(states[i], alloc);
    OffsetPtr<StateMachineMemory>* machines = memory->m_StateMachineMemory.Get();
    // After a failed creation some slots can still be null, and they are passed on as they are.
    for (std::uint32_t i = 0; machines != nullptr && i < memory->m_StateMachineCount; ++i)
        StateMachine::DestroyStateMachineMemory(machines[i].Get(), alloc);
    DestroyValueArray(memory->m_Values.Get(), alloc);
    FreeControllerBlock(memory->m_LayerWeights.Get(), alloc);
    FreeControllerBlock(states, alloc);
    FreeControllerBlock(machines, alloc);
    // The record goes last, because the pointers to all other blocks are read from it.
    alloc.Deallocate(memory);
}
} // namespace dozivar
