/*
 * Creates and frees the clip table and an animator's clip memories, and looks up integer curve
 * values in a clip's remap table. CreateAnimationSet only sizes the table and gives it empty
 * entries; CreateClipMemorySet later walks those entries, so the clip bindings have to be filled
 * in between. Both create functions store each count beside its array and, when an allocation
 * fails, pass the partial set to their own destroy function, which frees what exists.
 */
#include "Runtime/Animation/dozivar/animation/AnimationSet.h"

#include "Runtime/Animation/dozivar/blendtree/BlendTreeEvaluation.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dozivar
{
namespace
{
// Takes the maximum over single blend trees, not a sum over layers or states: trees of 3 and 5
// leaves give 5. The answer is 0 when no layer reaches a tree.
std::uint32_t LargestLeafCount(const ControllerConstant& controller)
{
    std::uint32_t largest = 0;
    for (std::uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const std::uint32_t machineIndex = controller.m_LayerArray[l]->m_StateMachineIndex;
        // A layer may have no state machine; its index is then all ones or past the array, and it
        // must be skipped before the array is read.
        if (machineIndex == 0xFFFFFFFFu || machineIndex >= controller.m_StateMachineCount)
            continue;
        const StateMachineConstant& machine = *controller.m_StateMachineArray[machineIndex];
        for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
        {
            const StateConstant& state = *machine.m_StateConstantArray[s];
            for (std::uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
                if (!state.m_BlendTreeConstantArray[b].IsNull())
                    largest = std::max(largest, GetBlendTreeLeafCapacity(*state.m_BlendTreeConstantArray[b]));
        }
    }
    return largest;
}

// Frees the five index arrays only. The clip constant and the integer remap table that the binding
// points to are left alone.
void FreeClipBindingArrays(ClipBinding& binding, memory::Allocator& alloc)
{
    for (std::int16_t* indices : {binding.m_FloatIndices, binding.m_IntIndices, binding.m_PositionIndices,
                                  binding.m_QuaternionIndices, binding.m_ScaleIndices})
        if (indices != nullptr)
            alloc.Deallocate(indices);
}
} // namespace

AnimationSet* CreateAnimationSet(const ControllerConstant& controller, std::uint32_t clipCount, memory::Allocator& alloc)
{
    AnimationSet* set = alloc.Allocate<AnimationSet>();
    if (set == nullptr)
        return nullptr;
    new (set) AnimationSet();
    const std::uint32_t leaves = LargestLeafCount(controller);
    // With a largest tree of 5 leaves this is 10; without any leaves it is 2, so the count is
    // never zero for lack of blend trees.
    set->m_MaxClipCount = leaves == 0 ? 2 : 2 * leaves;
    set->m_LayerCount = controller.m_LayerCount;
    set->m_ClipCount = clipCount;
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    set->m_ParameterCount = parameters != nullptr ? parameters->m_Count : 0;

    bool failed = false;
    if (clipCount != 0)
    {
        set->m_ClipBindings = alloc.AllocateArray<ClipBinding>(clipCount);
        failed |= set->m_ClipBindings == nullptr;
        // Every entry is constructed before anything else can fail, because DestroyAnimationSet
        // reads the index pointers of all m_ClipCount entries once the array exists.
        for (std::uint32_t i = 0; !failed && i < clipCount; ++i)
            new (set->m_ClipBindings + i) ClipBinding();
    }
    if (!failed && set->m_ParameterCount != 0)
    {
        set->m_ParameterBindingIndices = alloc.AllocateArray<std::int32_t>(set->m_ParameterCount);
        failed |= set->m_ParameterBindingIndices == nullptr;
        if (!failed)
            std::fill_n(set->m_ParameterBindingIndices, set->m_ParameterCount, -1);
    }
    if (!failed && set->m_LayerCount != 0)
    {
        set->m_LayerValueMasks = alloc.AllocateArray<ValueArrayMask*>(set->m_LayerCount);
        failed |= set->m_LayerValueMasks == nullptr;
        // DestroyAnimationSet hands each slot to DestroyValueArrayMask, so a slot nobody has
        // filled yet has to be null, not leftover memory.
        if (!failed)
            std::fill_n(set->m_LayerValueMasks, set->m_LayerCount, nullptr);
    }
    if (failed)
    {
        DestroyAnimationSet(set, alloc);
        return nullptr;
    }
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& alloc)
{
    if (set == nullptr)
        return;
    // What the arrays point to goes first, while the arrays and their counts can still be read;
    // the arrays follow, and the set's own block is last.
    if (set->m_LayerValueMasks != nullptr)
        for (std::uint32_t l = 0; l < set->m_LayerCount; ++l)
            DestroyValueArrayMask(set->m_LayerValueMasks[l], alloc);
    if (set->m_ClipBindings != nullptr)
    {
        for (std::uint32_t i = 0; i < set->m_ClipCount; ++i)
            FreeClipBindingArrays(set->m_ClipBindings[i], alloc);
        alloc.Deallocate(set->m_ClipBindings);
    }
    if (set->m_ParameterBindingIndices != nullptr)
        alloc.Deallocate(set->m_ParameterBindingIndices);
    if (set->m_LayerValueMasks != nullptr)
        alloc.Deallocate(set->m_LayerValueMasks);
    DestroyValueArrayConstant(set->m_ValuesConstant, alloc);
    alloc.Deallocate(set);
}

ClipMemorySet* CreateClipMemorySet(const AnimationSet& animationSet, bool usePrecomputedCounts, memory::Allocator& alloc)
{
    ClipMemorySet* set = alloc.Allocate<ClipMemorySet>();
    if (set == nullptr)
        return nullptr;
    new (set) ClipMemorySet();
    set->m_Count = animationSet.m_ClipCount;
    bool failed = false;
    if (set->m_Count != 0)
    {
        set->m_ClipMemories = alloc.AllocateArray<ClipMemory*>(set->m_Count);
        failed = set->m_ClipMemories == nullptr;
        if (!failed)
            std::fill_n(set->m_ClipMemories, set->m_Count, nullptr);
    }
    std::uint32_t largest = 0;
    for (std::uint32_t i = 0; !failed && i < set->m_Count; ++i)
    {
        const ClipBinding& binding = animationSet.m_ClipBindings[i];
        // A slot without a clip keeps its null memory and adds nothing to the largest count, so
        // slot numbers still match those of the clip bindings.
        if (binding.m_ClipConstant == nullptr || binding.m_ClipConstant->m_Clip.IsNull())
            continue;
        // The precomputed count is read from the binding as it stands, so m_CurveCount must be
        // filled before this call when usePrecomputedCounts is set.
        const std::uint32_t count =
            usePrecomputedCounts ? binding.m_CurveCount : GetClipCurveCount(*binding.m_ClipConstant);
        set->m_ClipMemories[i] = CreateClipMemory(*binding.m_ClipConstant->m_Clip, count, alloc);
        failed = set->m_ClipMemories[i] == nullptr;
        largest = std::max(largest, count);
    }
    if (!failed)
    {
        // One output serves all clips and so is sized for the largest: clips of 10, 40 and 25
        // curves give 40. It is made even when there are no clips, with a size of 0.
        set->m_ClipOutput = CreateClipOutput(largest, alloc);
        failed = set->m_ClipOutput == nullptr;
    }
    if (failed)
    {
        DestroyClipMemorySet(set, alloc);
        return nullptr;
    }
    return set;
}

void DestroyClipMemorySet(ClipMemorySet* set, memory::Allocator& alloc)
{
    if (set == nullptr)
        return;
    // The count is set before the array is allocated, so after a failure it can be nonzero with no
    // array; the pointer decides whether the slots are walked.
    if (set->m_ClipMemories != nullptr)
    {
        for (std::uint32_t i = 0; i < set->m_Count; ++i)
            DestroyClipMemory(set->m_ClipMemories[i], alloc);
        alloc.Deallocate(set->m_ClipMemories);
    }
    DestroyClipOutput(set->m_ClipOutput, alloc);
    alloc.Deallocate(set);
}

bool ReadIntegerRemap(const ClipBinding& binding, std::int32_t stride, float curveValue, std::int32_t& instanceID)
{
    // The range is checked on the float, before the cast, since converting a negative, NaN or too
    // large value to an integer is undefined. Writing the test as !(x >= 0) also catches NaN. On
    // false, instanceID is left unchanged.
    if (binding.m_IntegerRemapTable == nullptr || stride <= 0 || !(curveValue >= 0.0f) ||
        curveValue >= float(binding.m_IntegerRemapCount))
        return false;
    const std::size_t entry = std::size_t(curveValue);
    // The stride is in bytes. With 4 entries and a stride of 8, a value of 2.9 picks entry 2 at
    // byte 16, and 4.0 was already refused. Copying the bytes avoids relying on the entry's
    // alignment, and only the ID at its start is read.
    std::memcpy(&instanceID, reinterpret_cast<const char*>(binding.m_IntegerRemapTable) + entry * std::size_t(stride),
                sizeof(instanceID));
    return true;
}
} // namespace dozivar
