/*
 * Builds state machine records from plain descriptions and runs them for tests. BuildStateMachine
 * works from the top down: each state builds its transitions and, per motion set, a blend tree
 * with one leaf, and PointAtEach links the finished records to their owner. MachineRunner adds a
 * clip table in the order the leaves expect, parameter values and the run-time records, then
 * evaluates them in Step. Parameter values and trigger flags share the slot numbers that
 * BuildParameters hands out.
 */
#include "Runtime/Animation/dozivar/Testing/StateMachineBuilder.h"

#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"

namespace dozivar_testing
{
namespace
{
// Allocates an array of offset pointers and aims each at an existing record. The records
// themselves are not copied, so they have to live as long as the array; the callers take both from
// the same allocator.
template<class T> void PointAtEach(std::uint32_t& count, OffsetPtr<OffsetPtr<T>>& array, const std::vector<T*>& records,
                                   memory::Allocator& alloc)
{
    count = std::uint32_t(records.size());
    array = NewRecords<OffsetPtr<T>>(alloc, count);
    for (std::uint32_t i = 0; i < count; ++i)
        array[i] = records[i];
}

TransitionConstant* BuildTransition(const TransitionDescription& description, memory::Allocator& alloc)
{
    TransitionConstant* transition = NewRecord<TransitionConstant>(alloc);
    std::vector<ConditionConstant*> conditions;
    // Each condition is copied over a fresh record from the allocator, so the built transition
    // doesn't depend on the description's vector.
    for (const ConditionConstant& condition : description.conditions)
        conditions.push_back(new (NewRecord<ConditionConstant>(alloc)) ConditionConstant(condition));
    PointAtEach(transition->m_ConditionCount, transition->m_ConditionConstantArray, conditions, alloc);
    transition->m_DestinationState = description.destination;
    transition->m_TransitionDuration = description.duration;
    transition->m_TransitionOffset = description.offset;
    transition->m_Atomic = description.atomic;
    transition->m_CanTransitionToSelf = description.toSelf;
    return transition;
}

std::vector<TransitionConstant*> BuildTransitions(const std::vector<TransitionDescription>& descriptions,
                                                  memory::Allocator& alloc)
{
    std::vector<TransitionConstant*> transitions;
    for (const TransitionDescription& description : descriptions)
        transitions.push_back(BuildTransition(description, alloc));
    return transitions;
}

StateConstant* BuildState(const StateDescription& description, std::uint32_t index, std::uint32_t motionSets,
                          std::uint32_t clipOffset, memory::Allocator& alloc)
{
    StateConstant* state = NewRecord<StateConstant>(alloc);
    PointAtEach(state->m_TransitionCount, state->m_TransitionConstantArray, BuildTransitions(description.transitions, alloc),
                alloc);
    state->m_MotionSetCount = motionSets;
    state->m_BlendTreeConstantIndexArray = NewRecords<std::int32_t>(alloc, motionSets);
    state->m_LeafInfoArray = NewRecords<LeafInfoConstant>(alloc, motionSets);
    state->m_NameID = StateNameID(index);
    state->m_PathID = 2000 + index;
    state->m_Speed = description.speed;
    state->m_CycleOffset = description.cycleOffset;
    std::vector<BlendTreeConstant*> trees;
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        // Tree m belongs to motion set m, which holds because a state that isn't silent pushes
        // exactly one tree per pass. A silent state stores -1 for each motion set and ends up with
        // no trees.
        state->m_BlendTreeConstantIndexArray[m] = description.silent ? -1 : std::int32_t(m);
        if (description.silent)
            continue;
        BlendTreeNodeConstant* leaf = NewRecord<BlendTreeNodeConstant>(alloc);
        leaf->m_ClipID = 50 + index;
        // The negative duration is what marks a leaf that plays backwards.
        leaf->m_Duration = description.reverse ? -1.0f : 1.0f;
        leaf->m_CycleOffset = description.leafCycleOffset;
        BlendTreeConstant* tree = NewRecord<BlendTreeConstant>(alloc);
        PointAtOne(tree->m_NodeCount, tree->m_NodeArray, leaf, alloc);
        trees.push_back(tree);
        LeafInfoConstant& leafInfo = state->m_LeafInfoArray[m];
        leafInfo.m_Count = 1;
        leafInfo.m_IDArray = NewRecords<std::uint32_t>(alloc, 1);
        leafInfo.m_IDArray[0] = leaf->m_ClipID;
        // Must agree with the order in which MachineRunner fills its table. With clipOffset 0 and
        // 3 motion sets, state 2 in motion set 1 reads entry 0 + 2 * 3 + 1 = 7. Silent states use
        // no entry but still take up their places.
        leafInfo.m_IndexOffset = clipOffset + index * motionSets + m;
    }
    PointAtEach(state->m_BlendTreeCount, state->m_BlendTreeConstantArray, trees, alloc);
    return state;
}

} // namespace

ValueArrayConstant* BuildParameters(const std::vector<std::uint32_t>& types, memory::Allocator& alloc)
{
    ValueArrayConstant* constant = NewRecord<ValueArrayConstant>(alloc);
    constant->m_Count = std::uint32_t(types.size());
    constant->m_ValueArray = NewRecords<ValueConstant>(alloc, constant->m_Count);
    std::uint32_t bools = 0, ints = 0, floats = 0;
    for (std::uint32_t k = 0; k < constant->m_Count; ++k)
    {
        const std::uint32_t type = types[k];
        // Whatever is neither float nor int counts as a bool, so triggers share the bool slots.
        // The types bool, float, trigger get the IDs 1, 2, 3 and the slots 0, 0, 1.
        std::uint32_t& slots = type == kFloatType ? floats : type == kInt32Type ? ints : bools;
        constant->m_ValueArray[k] = ValueConstant{k + 1, 0, type, slots++};
    }
    return constant;
}

StateMachineConstant* BuildStateMachine(const MachineDescription& description, std::uint32_t clipOffset,
                                        memory::Allocator& alloc)
{
    StateMachineConstant* machine = NewRecord<StateMachineConstant>(alloc);
    std::vector<StateConstant*> states;
    // Every state gets the machine's motion set count, so its per-set arrays match the count
    // stored on the machine.
    for (std::uint32_t s = 0; s < description.states.size(); ++s)
        states.push_back(BuildState(description.states[s], s, description.motionSets, clipOffset, alloc));
    PointAtEach(machine->m_StateCount, machine->m_StateConstantArray, states, alloc);
    PointAtEach(machine->m_AnyStateTransitionCount, machine->m_AnyStateTransitionConstantArray,
                BuildTransitions(description.anyState, alloc), alloc);
    machine->m_MotionSetCount = description.motionSets;
    return machine;
}

MachineRunner::MachineRunner(const MachineDescription& description)
{
    m_Constant = BuildStateMachine(description, 0, m_Alloc);
    // States outside, motion sets inside: this yields entry s * motionSets + m, the one BuildState
    // computes for clipOffset 0. Silent states get entries too, which keeps the later ones in
    // place.
    for (std::uint32_t s = 0; s < description.states.size(); ++s)
    {
        for (std::uint32_t m = 0; m < description.motionSets; ++m)
        {
            ClipMuscleConstant* clip = NewRecord<ClipMuscleConstant>(m_Alloc);
            clip->m_StopTime = float(m + 1) * description.states[s].clipLength;
            ClipBinding binding;
            binding.m_ClipConstant = clip;
            binding.m_ClipIndex = std::int32_t(m_Bindings.size());
            m_Bindings.push_back(binding);
        }
    }
    m_ValueConstant = BuildParameters(description.parameterTypes, m_Alloc);
    m_Values = CreateValueArray(m_ValueConstant, m_Alloc);
    // The extra element gives data() real storage even when there are no bool parameters. The
    // workspace keeps that pointer, so the vector must not be resized after construction.
    m_TriggerFlags.assign(m_Values->m_BoolCount + 1, 0);
    m_Memory = StateMachine::CreateStateMachineMemory(*m_Constant, m_Alloc);
    m_Workspace = StateMachine::CreateStateMachineWorkspace(*m_Constant, 1, m_Alloc);
    m_Output = StateMachine::CreateStateMachineOutput(*m_Constant, 1, m_Alloc);
    m_Workspace->m_ValueArrayConstant = m_ValueConstant;
    m_Workspace->m_TriggerResetFlags = m_TriggerFlags.data();
}

// Runs before the members are destroyed, so m_Alloc is still there to take the records back.
MachineRunner::~MachineRunner()
{
    StateMachine::DestroyStateMachineOutput(m_Output, m_Alloc);
    StateMachine::DestroyStateMachineWorkspace(m_Workspace, m_Alloc);
    StateMachine::DestroyStateMachineMemory(m_Memory, m_Alloc);
}

// Another animator's memory is evaluated with this runner's parameters, goto request, workspace
// and output, so read the output before the next step.
void MachineRunner::Step(StateMachineMemory& memory, float deltaTime)
{
    // Flags left from the previous step would otherwise clear a trigger that was set again since
    // but not consumed in this step.
    std::fill(m_TriggerFlags.begin(), m_TriggerFlags.end(), 0);
    StateMachineInput input;
    input.m_DeltaTime = deltaTime;
    input.m_Parameters = m_Values;
    input.m_GotoStateInfo = &m_Goto;
    input.m_MotionSetTimingWeightArray = m_TimingWeights.empty() ? nullptr : m_TimingWeights.data();
    StateMachine::EvaluateStateMachine(*m_Constant, input, *m_Output, memory, *m_Workspace, Clips());
    // Triggers are reset only after the evaluation, so they keep their value while it runs. The
    // flag index is the bool slot, not the parameter ID.
    for (std::uint32_t b = 0; b < m_Values->m_BoolCount; ++b)
        if (m_TriggerFlags[b] != 0)
            m_Values->m_BoolValues[b] = false;
}

MachineDescription ExitTimeRing(std::uint32_t states, float exitTime, float duration)
{
    MachineDescription machine;
    machine.parameterTypes = {kFloatType};
    machine.states.resize(states);
    for (std::uint32_t s = 0; s < states; ++s)
    {
        TransitionDescription next;
        // The modulo closes the ring: with 3 states the destinations are 1, 2, 0. With 0 states
        // the loop doesn't run, so nothing is divided by zero.
        next.destination = (s + 1) % states;
        next.conditions = {{kConditionExitTime, 0, 0, exitTime}};
        next.duration = duration;
        machine.states[s].transitions = {next};
    }
    return machine;
}
} // namespace dozivar_testing
