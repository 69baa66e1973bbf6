/*
 * Builds and frees the memory, workspace and output that state machine evaluation runs on, sized
 * from the machine's constant. Each create function allocates the outer record, runs its
 * initialisers, then adds the arrays it points to. Workspace and output share one way of failing:
 * counts are stored first and arrays start zeroed, so the matching destroy function can take apart
 * a half-built record. The memory record has a single array and undoes its failure by hand.
 */
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include "Runtime/Core/Serialize/FieldRenames.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dozivar::StateMachine
{
namespace
{
// A machine's memory and output each fit one cache line when they start one.
constexpr std::size_t kMachineRecordAlignment = 64;
static_assert(sizeof(StateMachineMemory) <= 64 && sizeof(StateMachineOutput) <= 64);

// Zeroed storage for count elements; count 0 answers null and succeeds.
template<class T> bool AllocateRecordArray(T*& elements, std::uint32_t count, std::size_t alignment, memory::Allocator& alloc)
{
    // Cleared before anything can fail, so a failed array reads as null and cleanup has nothing to
    // free for it.
    elements = nullptr;
    if (count == 0)
        return true;
    elements = alloc.AllocateArray<T>(count, alignment);
    if (elements == nullptr)
        return false;
    // Zeroing matters most for arrays of pointers and of MotionSetClips: entries a failed build
    // never reached hold null, not garbage that cleanup would try to free.
    std::memset(static_cast<void*>(elements), 0, sizeof(T) * count);
    return true;
}

// Releases storage only and runs no destructor, so an array's elements must have given up what
// they own first.
void FreeRecord(void* record, memory::Allocator& alloc)
{
    if (record != nullptr)
        alloc.Deallocate(record);
}

// The largest node count over the blend trees the machine's states play.
std::uint32_t MaxBlendTreeNodeCount(const StateMachineConstant& constant)
{
    // Stays 0 when no state plays a tree, and the workspaces are then created for 0 nodes.
    std::uint32_t largest = 0;
    for (std::uint32_t s = 0; s < constant.m_StateCount; ++s)
    {
        const StateConstant& state = *constant.m_StateConstantArray[s];
        for (std::uint32_t m = 0; m < state.m_MotionSetCount; ++m)
        {
            // An index of -1 marks a motion set without a tree in this state. It has to be tested
            // before the cast, which would turn it into 4294967295 and read far outside the array.
            const std::int32_t index = state.m_BlendTreeConstantIndexArray[m];
            if (index == -1 || state.m_BlendTreeConstantArray[std::uint32_t(index)].IsNull())
                continue;
            // The maximum runs over all states and motion sets together: trees of 3, 7 and 5 nodes
            // give 7, and each motion set's workspace gets that size.
            largest = std::max(largest, state.m_BlendTreeConstantArray[std::uint32_t(index)]->m_NodeCount);
        }
    }
    return largest;
}

// On failure the lists already made stay attached to output; the caller must release them through
// DestroyStateMachineOutput.
bool CreateMotionSetClips(StateOutput& output, std::uint32_t motionSets, std::uint32_t maxClipCount, memory::Allocator& alloc)
{
    if (!AllocateRecordArray(output.m_MotionSetClipsArray, motionSets, 4, alloc))
        return false;
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        MotionSetClips& clips = output.m_MotionSetClipsArray[m];
        // Five parallel arrays, where one index describes one clip. Two motion sets take 1 + 2 * 5
        // = 11 allocations per state when maxClipCount is not 0. m_ClipCount stays 0 from the
        // zeroed storage.
        if (!AllocateRecordArray(clips.m_ClipIndexArray, maxClipCount, 4, alloc) ||
            !AllocateRecordArray(clips.m_ClipWeightArray, maxClipCount, 4, alloc) ||
            !AllocateRecordArray(clips.m_ClipReverseArray, maxClipCount, 1, alloc) ||
            !AllocateRecordArray(clips.m_ClipMirrorArray, maxClipCount, 1, alloc) ||
            !AllocateRecordArray(clips.m_ClipCycleOffsetArray, maxClipCount, 4, alloc))
            return false;
    }
    return true;
}

void DestroyMotionSetClips(StateOutput& output, std::uint32_t motionSets, memory::Allocator& alloc)
{
    // Null when there are no motion sets, when the array could not be allocated, or when the build
    // stopped before this state.
    if (output.m_MotionSetClipsArray == nullptr)
        return;
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        MotionSetClips& clips = output.m_MotionSetClipsArray[m];
        FreeRecord(clips.m_ClipIndexArray, alloc);
        FreeRecord(clips.m_ClipWeightArray, alloc);
        FreeRecord(clips.m_ClipReverseArray, alloc);
        FreeRecord(clips.m_ClipMirrorArray, alloc);
        FreeRecord(clips.m_ClipCycleOffsetArray, alloc);
    }
    // Goes last because the loop reads the list pointers out of this array.
    FreeRecord(output.m_MotionSetClipsArray, alloc);
}
} // namespace

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& alloc)
{
    // On one cache line: every frame reads its flags and times.
    StateMachineMemory* memory = alloc.Allocate<StateMachineMemory>(kMachineRecordAlignment);
    if (memory == nullptr)
        return nullptr;
    new (memory) StateMachineMemory();
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    if (constant.m_MotionSetCount == 0)
        return memory;
    float* weights = nullptr;
    if (!AllocateRecordArray(weights, constant.m_MotionSetCount, 4, alloc))
    {
        // Nothing else has been allocated yet, so the record itself is all there is to undo.
        alloc.Deallocate(memory);
        return nullptr;
    }
    // Count and pointer are set together once the array exists, so the count never describes a
    // missing array.
    memory->m_MotionSetCount = constant.m_MotionSetCount;
    memory->m_MotionSetAutoWeightArray = weights;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& alloc)
{
    if (memory == nullptr)
        return;
    // The array is reachable only through the record, so it is freed first.
    FreeRecord(memory->m_MotionSetAutoWeightArray.Get(), alloc);
    alloc.Deallocate(memory);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, std::uint32_t maxClipCount,
                                                   memory::Allocator& alloc)
{
    StateMachineWorkspace* workspace = alloc.Allocate<StateMachineWorkspace>();
    if (workspace == nullptr)
        return nullptr;
    new (workspace) StateMachineWorkspace();
    MotionSetBlendTrees& trees = workspace->m_MotionSetBlendTrees;
    const std::uint32_t count = constant.m_MotionSetCount;
    const std::uint32_t nodeCount = MaxBlendTreeNodeCount(constant);
    // Set before the arrays are made, since DestroyStateMachineWorkspace loops up to it; left at 0
    // on a failure, the tree records made so far would leak.
    trees.m_Count = count;
    // The first failure skips the remaining allocations, whose pointers keep their initial null.
    bool complete = AllocateRecordArray(trees.m_BlendTreeInputArray, count, alignof(void*), alloc) &&
                    AllocateRecordArray(trees.m_BlendTreeOutputArray, count, alignof(void*), alloc) &&
                    AllocateRecordArray(trees.m_BlendTreeWorkspaceArray, count, alignof(void*), alloc);
    for (std::uint32_t m = 0; complete && m < count; ++m)
    {
        trees.m_BlendTreeInputArray[m] = CreateBlendTreeInput(alloc);
        trees.m_BlendTreeOutputArray[m] = CreateBlendTreeOutput(maxClipCount, alloc);
        trees.m_BlendTreeWorkspaceArray[m] = CreateBlendTreeWorkspace(nodeCount, alloc);
        // Checked after all three slots are stored, so if one creation fails the other two are
        // still found by cleanup.
        complete = trees.m_BlendTreeInputArray[m] && trees.m_BlendTreeOutputArray[m] && trees.m_BlendTreeWorkspaceArray[m];
    }
    const std::uint32_t states = constant.m_StateCount;
    // The zeroed storage is not the final content: the loop below constructs a default record for
    // each state.
    complete = complete && AllocateRecordArray(workspace->m_StateRecords, states, alignof(SteadyStateRecord), alloc);
    for (std::uint32_t s = 0; complete && s < states; ++s)
        new (&workspace->m_StateRecords[s]) SteadyStateRecord();
    // Cleanup does not depend on this count, because the records are freed as one block.
    workspace->m_StateRecordCount = complete ? states : 0;
    if (!complete)
    {
        DestroyStateMachineWorkspace(workspace, alloc);
        return nullptr;
    }
    return workspace;
}

// Also takes a partly built workspace, which is why each array is tested before it is indexed.
// m_ValueArrayConstant and m_TriggerResetFlags are left alone, as the create function allocates
// neither.
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& alloc)
{
    if (workspace == nullptr)
        return;
    MotionSetBlendTrees& trees = workspace->m_MotionSetBlendTrees;
    for (std::uint32_t m = 0; m < trees.m_Count; ++m)
    {
        if (trees.m_BlendTreeInputArray != nullptr)
            DestroyBlendTreeInput(trees.m_BlendTreeInputArray[m], alloc);
        if (trees.m_BlendTreeOutputArray != nullptr)
            DestroyBlendTreeOutput(trees.m_BlendTreeOutputArray[m], alloc);
        if (trees.m_BlendTreeWorkspaceArray != nullptr)
            DestroyBlendTreeWorkspace(trees.m_BlendTreeWorkspaceArray[m], alloc);
    }
    // The pointer arrays follow the records they point to, which could not be found afterwards.
    FreeRecord(trees.m_BlendTreeInputArray, alloc);
    FreeRecord(trees.m_BlendTreeOutputArray, alloc);
    FreeRecord(trees.m_BlendTreeWorkspaceArray, alloc);
    FreeRecord(workspace->m_StateRecords, alloc);
    alloc.Deallocate(workspace);
}

StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, std::uint32_t maxClipCount,
                                             memory::Allocator& alloc)
{
    StateMachineOutput* output = alloc.Allocate<StateMachineOutput>(kMachineRecordAlignment);
    if (output == nullptr)
        return nullptr;
    new (output) StateMachineOutput();
    // Must precede the clip lists: the destroy call on the failure path uses it to walk them.
    output->m_MotionSetCount = constant.m_MotionSetCount;
    // If the current state's lists fail, the next state's are never tried and their array stays
    // null, which cleanup skips.
    if (!CreateMotionSetClips(output->m_CurrentStateOutput, constant.m_MotionSetCount, maxClipCount, alloc) ||
        !CreateMotionSetClips(output->m_NextStateOutput, constant.m_MotionSetCount, maxClipCount, alloc))
    {
        DestroyStateMachineOutput(output, alloc);
        return nullptr;
    }
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& alloc)
{
    if (output == nullptr)
        return;
    // Both sides were built with the same motion set count, so the one stored count serves for
    // both.
    DestroyMotionSetClips(output->m_CurrentStateOutput, output->m_MotionSetCount, alloc);
    DestroyMotionSetClips(output->m_NextStateOutput, output->m_MotionSetCount, alloc);
    alloc.Deallocate(output);
}

void RegisterStateConstantRenames() { RegisterFieldRename("StateConstant", "m_ID", "m_PathID"); }
} // namespace dozivar::StateMachine
