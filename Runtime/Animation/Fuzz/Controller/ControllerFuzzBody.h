/*
 * Feeds constants built from raw bytes to the validators and then to the evaluation code.
 * Validation has to come first, because the evaluation helpers follow the constant's counts and
 * pointers directly. The controller's own default values serve as the parameter memory throughout,
 * so floats written for one blend tree are still there for the transitions and machines evaluated
 * after it. Varying numbers are drawn from the input through FuzzParameterAt, not from a random
 * source, so a finding can be replayed from its bytes.
 */
#pragma once
// Fuzz body over controller and avatar constant bytes: the input is read as
// a controller constant and checked by the validator; an accepted one has
// the blend trees and transitions of every state of every machine evaluated
// 60 times with parameter values and times taken from the input, then every
// machine run for 60 evaluations with deltas and GotoState requests taken
// from the input, and its clip binding set built (without clips). The same
// bytes are then read as an avatar constant and checked.
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/MuscleClipTransfer.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/AvatarValidation.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/ControllerValidation.h"
#include "Runtime/Animation/dozivar/blendtree/BlendTreeEvaluation.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineEvaluation.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/SerializedFile/MemoryCacheReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace animation_testing
{
// Reads a constant of type T from the bytes; null when the reader refused them.
template<class T> T* FuzzReadConstant(const std::uint8_t* data, std::size_t size, dozivar::memory::Allocator& alloc)
{
    // The reader works on a DynamicArray, hence the copy. Both end with this call, while the
    // constant lives on in alloc.
    DynamicArray<std::uint8_t> bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(data[i]);
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    // Carries the allocator into the transfer and the refusal back out, so it has to be attached
    // before Transfer runs.
    ClipTransferContext context;
    context.allocator = &alloc;
    transfer.SetUserData(&context);
    // Built in place in alloc's memory: it must not be deleted, and no destructor is run for it.
    T* constant = new (alloc.Allocate(sizeof(T), dozivar::kBlobAlignment<T>)) T();
    constant->Transfer(transfer);
    // A refused constant may be half read; it stays in alloc but is not handed out.
    return context.refused ? nullptr : constant;
}

// Takes the input as 32-bit words and wraps round at its end: 10 bytes hold two whole words, so
// word 5 reads word 1, which is bytes 4 to 7. The last two bytes are never used. Bits pass
// unchanged, so NaN, infinities and negative numbers all occur.
inline float FuzzParameterAt(const std::uint8_t* data, std::size_t size, std::size_t word)
{
    std::uint32_t bits = 0;
    // Below four bytes size / 4 is zero and the modulo would divide by it; such inputs give 0.0
    // for every word.
    if (size >= 4)
        std::memcpy(&bits, data + 4 * (word % (size / 4)), 4);
    return std::bit_cast<float>(bits);
}

// Writes into the caller's values and leaves the last step's floats there. Nothing is evaluated
// when the output or workspace can't be made.
inline void FuzzBlendTree(const dozivar::BlendTreeConstant& tree, const dozivar::ControllerConstant& controller,
                          dozivar::ValueArray& values, const std::uint8_t* data, std::size_t size,
                          dozivar::memory::Allocator& alloc)
{
    using namespace dozivar;
    BlendTreeOutput* output = CreateBlendTreeOutput(GetBlendTreeLeafCapacity(tree), alloc);
    BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(tree.m_NodeCount, alloc);
    if (output == nullptr || workspace == nullptr)
        return;
    // Holds the address of values, so it needs no rebuilding when the floats change between steps.
    BlendTreeInput input{controller.m_Values.Get(), &values};
    for (std::size_t step = 0; step < 60; ++step)
    {
        // The window moves on by one word a step: float 2 in step 3 reads word 5, as float 1 does
        // in step 4.
        for (std::uint32_t i = 0; i < values.m_FloatCount; ++i)
            values.m_FloatValues[i] = FuzzParameterAt(data, size, step + i);
        EvaluateBlendTree(tree, input, *output, *workspace, ClipTable{}, 0);
    }
}

// The most leaves any tree of the machine can weigh at once.
inline std::uint32_t FuzzMaxLeafCount(const dozivar::StateMachineConstant& machine)
{
    // Stays 0 for a machine without blend trees.
    std::uint32_t largest = 0;
    for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
    {
        const dozivar::StateConstant& state = *machine.m_StateConstantArray[s];
        for (std::uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
            if (!state.m_BlendTreeConstantArray[b].IsNull())
                largest = std::max(largest, dozivar::GetBlendTreeLeafCapacity(*state.m_BlendTreeConstantArray[b]));
    }
    return largest;
}

inline void FuzzStateMachine(const dozivar::StateMachineConstant& machine, const dozivar::ControllerConstant& controller,
                             dozivar::ValueArray& values, const std::uint8_t* data, std::size_t size,
                             dozivar::memory::Allocator& alloc)
{
    using namespace dozivar;
    // One workspace and one output serve all the machine's states, so they are sized for its
    // largest tree.
    const std::uint32_t maxClips = FuzzMaxLeafCount(machine);
    StateMachineMemory* memory = StateMachine::CreateStateMachineMemory(machine, alloc);
    StateMachineWorkspace* workspace = StateMachine::CreateStateMachineWorkspace(machine, maxClips, alloc);
    StateMachineOutput* output = StateMachine::CreateStateMachineOutput(machine, maxClips, alloc);
    if (memory == nullptr || workspace == nullptr || output == nullptr)
        return;
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    // One flag for each index a parameter of whatever type may have, and no fewer than there are
    // bools: 2 bools and parameters at indices 0, 4 and 1 give 5 flags.
    std::uint32_t flagCount = values.m_BoolCount;
    for (std::uint32_t k = 0; parameters != nullptr && k < parameters->m_Count; ++k)
        flagCount = std::max(flagCount, parameters->m_ValueArray[k].m_Index + 1);
    std::vector<std::uint8_t> triggerFlags(flagCount, 0);
    workspace->m_ValueArrayConstant = parameters;
    // The workspace borrows the vector's storage, so the vector must not be resized while the
    // machine runs.
    workspace->m_TriggerResetFlags = triggerFlags.data();
    GotoStateInfo request;
    StateMachineInput input;
    input.m_Parameters = &values;
    input.m_GotoStateInfo = &request;
    for (std::size_t step = 0; step < 60; ++step)
    {
        // Comes straight from the input bits, so time may also stand still, run backwards or be
        // NaN.
        input.m_DeltaTime = FuzzParameterAt(data, size, step);
        // Steps 3, 10, 17 and so on to 59, nine requests in all, so the machine takes some plain
        // steps before the first and between them.
        if (step % 7 == 3)
        {
            // The first field takes the word's raw bits, not its numeric value: a word holding
            // 1.0f gives 0x3F800000. The input already points at request, so the assignment is
            // enough to pass it on.
            request = GotoStateInfo{std::bit_cast<std::uint32_t>(FuzzParameterAt(data, size, step + 1)),
                                    FuzzParameterAt(data, size, step + 2), FuzzParameterAt(data, size, step + 3),
                                    FuzzParameterAt(data, size, step + 4), 0};
            memory->m_ActiveGotoState = true;
        }
        StateMachine::EvaluateStateMachine(machine, input, *output, *memory, *workspace, ClipTable{});
    }
}

inline void FuzzControllerInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dozivar;
    // Holds both constants and all outputs and workspaces made from them, so it has to outlive
    // every use below.
    memory::ChainedAllocator alloc;
    if (ControllerConstant* controller = FuzzReadConstant<ControllerConstant>(data, size, alloc))
    {
        std::string fault;
        if (ValidateControllerConstant(*controller, fault))
        {
            // A reference into the constant, not a copy: the fuzzed floats overwrite the
            // controller's defaults.
            ValueArray& values = *controller->m_DefaultValues;
            for (std::uint32_t m = 0; m < controller->m_StateMachineCount; ++m)
            {
                const StateMachineConstant& machine = *controller->m_StateMachineArray[m];
                for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
                {
                    const StateConstant& state = *machine.m_StateConstantArray[s];
                    for (std::uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
                        FuzzBlendTree(*state.m_BlendTreeConstantArray[b], *controller, values, data, size, alloc);
                    // Set up after the blend trees, so conditions see the floats the last tree
                    // left behind.
                    const ConditionInput input{controller->m_Values.Get(), &values};
                    for (std::uint32_t t = 0; t < state.m_TransitionCount; ++t)
                        for (std::size_t step = 0; step < 60; ++step)
                            StateMachine::EvaluateTransition(*state.m_TransitionConstantArray[t], input,
                                                             FuzzParameterAt(data, size, step),
                                                             FuzzParameterAt(data, size, step + 1));
                    // The ID is any word of the input and need not belong to a state, so failed
                    // lookups are exercised too.
                    StateMachine::FindStateIndex(machine, std::bit_cast<std::uint32_t>(FuzzParameterAt(data, size, s)));
                }
                FuzzStateMachine(machine, *controller, values, data, size, alloc);
            }
            DestroyControllerBindingSet(CreateControllerBindingSet(controller, {}, alloc), alloc);
        }
    }
    // Tried even when the controller was refused, so bytes that only make an avatar still reach
    // its validator.
    if (AvatarConstant* avatar = FuzzReadConstant<AvatarConstant>(data, size, alloc))
    {
        std::string fault;
        ValidateAvatarConstant(*avatar, fault);
    }
}
} // namespace animation_testing
