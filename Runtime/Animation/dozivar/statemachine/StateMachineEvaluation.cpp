/*
 * Steps a state machine by one frame: the current state's blend trees become clip lists and a
 * duration, its normalized time moves on, and then a transition may start, advance or complete.
 * The order is fixed, because the transition search reads the times and duration that the current
 * state's step has just written, and the weight fade reads the clip lists of both sides. States
 * whose trees are single leaves are kept as steady records that replace tree evaluation. The
 * repeat functions go further and move only times and weights, answering false when a full
 * evaluation is needed.
 */
#include "Runtime/Animation/dozivar/statemachine/StateMachineEvaluation.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dozivar::StateMachine
{
namespace
{
// A leaf with this clip ID ends a tree's leaf list early, before the reported leaf count is
// reached.
constexpr std::uint32_t kEndOfLeaves = 0xFFFFFFFFu;

// Null covers three cases: a motion set the state does not have, an index of -1, and a null tree
// pointer. Callers skip such a set, so it adds neither clips nor timing.
const BlendTreeConstant* MotionSetTree(const StateConstant& state, std::uint32_t motionSet)
{
    if (motionSet >= state.m_MotionSetCount)
        return nullptr;
    const std::int32_t index = state.m_BlendTreeConstantIndexArray[motionSet];
    if (index == -1 || state.m_BlendTreeConstantArray[std::uint32_t(index)].IsNull())
        return nullptr;
    return state.m_BlendTreeConstantArray[std::uint32_t(index)].Get();
}

// Appends the leaf when its clip ID is found in the motion set's IDs from
// search on; search then moves past it (to the end when it is missing).
void AppendLeaf(const StateConstant& state, const LeafInfoConstant& leafInfo, const BlendTreeLeaf& leaf,
                std::uint32_t& search, MotionSetClips& clips)
{
    // Slot n is filled before the clip is known to exist, and counts only once m_ClipCount is
    // raised. After a miss the next leaf overwrites it. The arrays therefore need room for one
    // entry past the current count.
    const std::uint32_t n = clips.m_ClipCount;
    clips.m_ClipWeightArray[n] = leaf.m_Weight;
    // The inequality acts as an exclusive or: a reversed leaf in a state of negative speed plays
    // forward again. Mirroring combines in the same way.
    clips.m_ClipReverseArray[n] = leaf.m_Reverse != (state.m_Speed < 0);
    clips.m_ClipMirrorArray[n] = leaf.m_Mirror != state.m_Mirror;
    clips.m_ClipCycleOffsetArray[n] = leaf.m_CycleOffset + state.m_CycleOffset;
    std::uint32_t k = search;
    // Starting at search instead of 0 lets repeated clip IDs map to separate positions: with IDs
    // 7, 9, 7, the leaves 7, 9, 7 land at 0, 1 and 2.
    while (k < leafInfo.m_Count && leafInfo.m_IDArray[k] != leaf.m_ClipID)
        ++k;
    if (k == leafInfo.m_Count)
    {
        // A miss uses up the whole list, so later leaves of this motion set are dropped too. With
        // IDs 7 and 9, a leaf 8 followed by a leaf 9 appends nothing.
        search = leafInfo.m_Count;
        return;
    }
    clips.m_ClipIndexArray[n] = leafInfo.m_IndexOffset + k;
    clips.m_ClipCount = n + 1;
    search = k + 1;
}

// Appends the leaves whose clip IDs are found, in order, in the motion set's IDs.
void CollectLeaves(const StateConstant& state, const LeafInfoConstant& leafInfo, const BlendTreeOutput& tree,
                   std::uint32_t leafCount, MotionSetClips& clips)
{
    // The cursor is shared by all leaves of the set, which is why the leaves must come in the same
    // order as the IDs.
    std::uint32_t search = 0;
    for (std::uint32_t l = 0; l < leafCount && tree.m_Leaves[l].m_ClipID != kEndOfLeaves; ++l)
        AppendLeaf(state, leafInfo, tree.m_Leaves[l], search, clips);
}

// The leaf and duration of a motion set whose tree is one leaf; false for
// any other tree.
bool OneLeafOfMotionSet(const StateConstant& state, const BlendTreeConstant& tree, std::uint32_t motionSet,
                        const StateMachineWorkspace& workspace, const ClipTable& clips, BlendTreeLeaf& leaf,
                        float& duration)
{
    // When m_LeafCount is 0 the second call is skipped, so leaf and duration stay as the caller
    // set them and may be used only after a true result.
    const BlendTreeOutput& treeOutput = *workspace.m_MotionSetBlendTrees.m_BlendTreeOutputArray[motionSet];
    return treeOutput.m_LeafCount > 0 &&
           EvaluateOneLeafTree(tree, clips, state.m_LeafInfoArray[motionSet].m_IndexOffset, leaf, duration);
}

// One motion set's leaves into its clips; answers the tree's duration. A
// tree of one leaf skips the tree's records.
float EvaluateMotionSetTree(const StateConstant& state, const BlendTreeConstant& tree, std::uint32_t motionSet,
                            const StateMachineInput& input, StateMachineWorkspace& workspace, const ClipTable& clips,
                            MotionSetClips& output)
{
    // Appends to output without clearing it, so the caller must have reset the clip count first.
    // The one-leaf path returns before the tree's input, workspace and output records are written,
    // so those can hold values from an earlier evaluation.
    const MotionSetBlendTrees& trees = workspace.m_MotionSetBlendTrees;
    const LeafInfoConstant& leafInfo = state.m_LeafInfoArray[motionSet];
    BlendTreeOutput& treeOutput = *trees.m_BlendTreeOutputArray[motionSet];
    BlendTreeLeaf leaf;
    float duration = 0;
    if (OneLeafOfMotionSet(state, tree, motionSet, workspace, clips, leaf, duration))
    {
        std::uint32_t search = 0;
        AppendLeaf(state, leafInfo, leaf, search, output);
        return duration;
    }
    BlendTreeInput& treeInput = *trees.m_BlendTreeInputArray[motionSet];
    // The parameters are attached anew before each evaluation, since the tree input record belongs
    // to the motion set's slot and not to one state.
    treeInput.m_ValueArrayConstant = workspace.m_ValueArrayConstant;
    treeInput.m_Values = input.m_Parameters;
    const std::uint32_t leaves = EvaluateBlendTree(tree, treeInput, treeOutput,
                                                   *trees.m_BlendTreeWorkspaceArray[motionSet], clips,
                                                   leafInfo.m_IndexOffset);
    CollectLeaves(state, leafInfo, treeOutput, leaves, output);
    return treeOutput.m_Duration;
}

// Without a weight array each motion set counts in full, so the highest one with a tree decides
// the duration alone.
float TimingWeight(const StateMachineInput& input, std::uint32_t motionSet)
{
    return input.m_MotionSetTimingWeightArray == nullptr ? 1.0f : input.m_MotionSetTimingWeightArray[motionSet];
}

// Walked from the highest motion set down: each one fills in the share of
// the timing the sets above it leave.
struct TimingShare
{
    // Example with durations 2 and 1 for sets 0 and 1 and weights 1 and 0.25: set 1 adds 1 * 0.25
    // = 0.25 and leaves 0.75, then set 0 adds 2 * 1 * 0.75 = 1.5, for a total of 1.75. Adding them
    // in ascending order would give set 0 everything.
    float duration = 0;
    float remaining = 1;

    void Add(float treeDuration, float weight)
    {
        duration += treeDuration * weight * remaining;
        remaining *= 1 - weight;
    }
};

// Returns a reference because AdvanceStateTime both reads last frame's time through it and stores
// the new one.
float& StoredPreviousTime(StateMachineMemory& memory, StateSide side)
{
    return side == StateSide::Current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
}

StateOutput& SideOutput(StateMachineOutput& output, StateSide side)
{
    return side == StateSide::Current ? output.m_CurrentStateOutput : output.m_NextStateOutput;
}

bool HasClips(const StateOutput& output, std::uint32_t motionSet)
{
    return output.m_MotionSetClipsArray[motionSet].m_ClipCount > 0;
}

// Only the counts are reset; the entries behind them keep their old contents and must not be read
// past the count.
void ClearClips(StateOutput& output, std::uint32_t motionSetCount)
{
    for (std::uint32_t m = 0; m < motionSetCount; ++m)
        output.m_MotionSetClipsArray[m].m_ClipCount = 0;
}

// The side's times after this step of a state of the given speed and
// duration; answers the effective duration (duration / |speed|).
float AdvanceStateTime(float speed, float duration, StateSide side, const StateMachineInput& input,
                       StateOutput& stateOutput, StateMachineMemory& memory)
{
    // Only the magnitude of the speed matters here, since its sign already went into the clips'
    // reverse flags. A state at negative speed still has its time move forward. Speed 0 is caught
    // first to avoid a division by zero.
    const float effective = speed == 0 ? std::numeric_limits<float>::infinity() : duration / std::fabs(speed);
    const float stepDuration = StepDuration(effective);
    // Times are fractions of the state's duration: a delta time of 0.1 over a step duration of 2
    // moves the state by 0.05.
    const float delta = input.m_DeltaTime / stepDuration;

    float& stored = StoredPreviousTime(memory, side);
    float previous = stored;
    float time = stored + delta;
    // Only a transition or a request activates the goto record, so a machine
    // that no layer runs never reads its missing one here.
    GotoStateInfo* start = memory.m_ActiveGotoState ? input.m_GotoStateInfo : nullptr;
    RUVOV_ASSERT(!memory.m_ActiveGotoState || start != nullptr);
    // State ID 0 marks a start time to apply, as SearchTransitions writes it; another ID is a
    // pending request that StartRequestedState handles later. The current side steps first, so a
    // record with ID 0 that is already active on entry moves the current state's own time.
    if (start != nullptr && start->m_StateID == 0)
    {
        // Replaces the stored time instead of adding to it. A normalized start of 0.25 with a time
        // offset of 0.1 and a step duration of 2 gives 0.3. The previous time is set one delta
        // behind, so the interval still spans exactly this step.
        time = start->m_StartNormalizedTime + start->m_StartTimeOffset / stepDuration;
        previous = time - delta;
        // Clearing the flag makes the start apply once; left set, the state would jump back to its
        // start time on each step.
        memory.m_ActiveGotoState = false;
        start->m_StartTimeOffset = 0;
    }
    stateOutput.m_StateTime = time;
    stateOutput.m_StatePreviousTime = previous;
    stored = time;
    // The effective duration is returned, not the step duration, so it can be infinite; callers
    // store it as the state's duration in memory.
    return effective;
}

// Which transitions may start now, given the one in progress.
struct Candidates
{
    // Both counts are lengths of a leading part of their arrays: indices below the count may
    // start, the rest may not.
    std::uint32_t anyStateCount = 0;
    std::uint32_t stateCount = 0;
};

// Priority runs through the any-state transitions first and then the state's own, each in array
// order, and only a higher priority may interrupt. With the state's transition 2 in progress, all
// any-state ones and the state's 0 and 1 remain; with any-state transition 3 in progress, only
// any-state 0 to 2 do. Callers must rule out kGotoStateTransitionId beforehand, because the
// subtraction here would treat it as an any-state ID.
Candidates TransitionCandidates(const StateMachineConstant& constant, const StateConstant& current,
                                bool wasInTransition, std::uint32_t transitionId)
{
    if (!wasInTransition)
        return {constant.m_AnyStateTransitionCount, current.m_TransitionCount};
    const Candidates ahead =
        transitionId < kAnyStateTransitionIdBase
            ? Candidates{constant.m_AnyStateTransitionCount, std::min(transitionId, current.m_TransitionCount)}
            : Candidates{std::min(transitionId - kAnyStateTransitionIdBase, constant.m_AnyStateTransitionCount), 0};
    // An atomic transition in progress lets none start; it is looked up only
    // when some could.
    if (ahead.anyStateCount == 0 && ahead.stateCount == 0)
        return ahead;
    const TransitionConstant* inProgress = GetTransitionConstant(constant, current, transitionId);
    return inProgress != nullptr && inProgress->m_Atomic ? Candidates{} : ahead;
}

struct StartedTransition
{
    bool started = false;
    // A fraction of the current state's duration. An overshoot of 0.1 in a state lasting 2 becomes
    // a start offset of 0.2, which the next state divides by its own step duration: 0.05 when that
    // is 4.
    float overshoot = 0;
};

// Starts at most one transition, the first in priority order that passes, and writes it into
// memory and the goto record. When none passes, neither is touched.
StartedTransition SearchTransitions(const StateMachineConstant& constant, const StateConstant& current,
                                    const Candidates& candidates, const StateMachineInput& input,
                                    const StateMachineOutput& output, StateMachineMemory& memory,
                                    const StateMachineWorkspace& workspace, bool wasInTransition)
{
    const ConditionInput conditions{workspace.m_ValueArrayConstant, input.m_Parameters};
    // These are the times of the step just taken, so the current state must already have been
    // evaluated this frame.
    const float previousTime = output.m_CurrentStateOutput.m_StatePreviousTime;
    const float time = output.m_CurrentStateOutput.m_StateTime;
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool anyState = pass == 0;
        const std::uint32_t count = anyState ? candidates.anyStateCount : candidates.stateCount;
        for (std::uint32_t k = 0; k < count; ++k)
        {
            const TransitionConstant& transition =
                anyState ? *constant.m_AnyStateTransitionConstantArray[k] : *current.m_TransitionConstantArray[k];
            const TransitionResult result = EvaluateTransition(transition, conditions, previousTime, time);
            if (!result.pass)
                continue;
            // A transition that passes but leads back to the current state without permission is
            // skipped, and the search goes on to lower priorities.
            if (transition.m_DestinationState == memory.m_CurrentStateIndex && !transition.m_CanTransitionToSelf)
                continue;
            memory.m_InTransition = true;
            // Only the destination changes. When this interrupts a transition, the current state
            // stays the source and the former next state is dropped.
            memory.m_NextStateIndex = transition.m_DestinationState;
            // The two ranges keep the kinds apart and let GetTransitionConstant find the same
            // transition again on later frames.
            memory.m_TransitionId = anyState ? kAnyStateTransitionIdBase + k : k;
            memory.m_TransitionDuration = transition.m_TransitionDuration;
            memory.m_TransitionOffset = transition.m_TransitionOffset;
            memory.m_TransitionTime = 0;
            memory.m_InInterruptedTransition = wasInTransition;
            // Hands the start time to AdvanceStateTime, which picks it up when the next state is
            // evaluated later in this same frame. ID 0 in the record is what tells it apart from a
            // request.
            memory.m_ActiveGotoState = true;
            RUVOV_ASSERT(input.m_GotoStateInfo != nullptr);
            GotoStateInfo& start = *input.m_GotoStateInfo;
            start.m_StateID = 0;
            start.m_StartNormalizedTime = transition.m_TransitionOffset;
            // An overshoot of 0 starts on time even when the duration is infinite.
            start.m_StartTimeOffset = result.overshoot == 0 ? 0 : result.overshoot * memory.m_CurrentStateDuration;
            return {true, result.overshoot};
        }
    }
    return {};
}

// Turns a request into a transition that has no constant behind it. If the state is not found,
// memory is left unchanged and the caller goes on to the ordinary search.
bool StartRequestedState(const StateMachineConstant& constant, const StateMachineInput& input,
                         StateMachineMemory& memory, bool wasInTransition)
{
    RUVOV_ASSERT(input.m_GotoStateInfo != nullptr);
    const GotoStateInfo& request = *input.m_GotoStateInfo;
    const std::int32_t found = FindStateIndex(constant, request.m_StateID);
    if (found < 0)
        return false;
    // The record must not be applied again by AdvanceStateTime; the start time goes in through
    // m_NextStatePreviousTime instead.
    memory.m_ActiveGotoState = false;
    memory.m_InTransition = true;
    memory.m_NextStateIndex = std::uint32_t(found);
    memory.m_TransitionId = kGotoStateTransitionId;
    memory.m_TransitionDuration = request.m_CrossFadeDuration;
    memory.m_TransitionOffset = request.m_StartNormalizedTime;
    // A cross-fade can begin part of the way in. With a start of 0.2 and a cross-fade time of 0.1,
    // the next state begins from 0.3 and the transition from 0.1, and both still receive this
    // frame's step.
    memory.m_TransitionTime = request.m_CrossFadeTime;
    memory.m_NextStatePreviousTime = request.m_StartNormalizedTime + request.m_CrossFadeTime;
    memory.m_InInterruptedTransition = wasInTransition;
    return true;
}

// Calls consume(flag slot) for each trigger the transition's conditions
// test, when there are trigger flags.
template<class Consume>
void ForEachConsumedTrigger(const TransitionConstant* transition, const StateMachineWorkspace& workspace,
                            Consume consume)
{
    // A requested cross-fade has no transition constant, so it arrives here as null and consumes
    // no triggers.
    if (transition == nullptr || workspace.m_TriggerResetFlags == nullptr)
        return;
    for (std::uint32_t c = 0; c < transition->m_ConditionCount; ++c)
    {
        const ConditionConstant& condition = *transition->m_ConditionConstantArray[c];
        if (condition.m_ConditionMode != kConditionIf)
            continue;
        const std::int32_t index = FindValueIndex(workspace.m_ValueArrayConstant, condition.m_EventID);
        // Conditions on unknown parameters are passed over. Two conditions on one trigger call
        // consume twice, so consume has to tolerate repeats.
        if (index < 0)
            continue;
        const ValueConstant& parameter = workspace.m_ValueArrayConstant->m_ValueArray[std::uint32_t(index)];
        if (parameter.m_Type == kTriggerType)
            consume(parameter.m_Index);
    }
}

// Only marks the slots for a reset and leaves the parameter values as they are. Setting the same
// slot twice has no further effect.
void ConsumeTriggers(const TransitionConstant* transition, const StateMachineWorkspace& workspace)
{
    ForEachConsumedTrigger(transition, workspace, [&](std::uint32_t slot) { workspace.m_TriggerResetFlags[slot] = 1; });
}

// The next state becomes the current one.
void EndTransition(StateMachineOutput& output, StateMachineMemory& memory)
{
    memory.m_InTransition = false;
    memory.m_TransitionTime = 0;
    // 0 is also the ID of a state's first transition, so the ID means something only while
    // m_InTransition is true.
    memory.m_TransitionId = 0;
    memory.m_TransitionDuration = 0;
    memory.m_TransitionOffset = 0;
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_InInterruptedTransition = false;
    // The new current state carries on from the time the next side reached. The next side must
    // therefore have been evaluated before this, or a stale time and duration would be taken over.
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    // The frame's two clip lists stay on their sides, so a factor of 1 shows the next state in
    // full until the following frame writes it as the current one.
    output.m_TransitionBlendFactor = 1;
}

void CompleteTransition(const StateMachineConstant& constant, StateMachineOutput& output, StateMachineMemory& memory,
                        const StateMachineWorkspace& workspace)
{
    const StateConstant& current = *constant.m_StateConstantArray[memory.m_CurrentStateIndex];
    // Must come before EndTransition, which clears the transition ID and replaces the current
    // state, both needed to find the conditions.
    ConsumeTriggers(GetTransitionConstant(constant, current, memory.m_TransitionId), workspace);
    EndTransition(output, memory);
}

void FetchSteadyState(const StateMachineConstant& constant, std::uint32_t stateIndex, std::uint32_t motionSetCount,
                      StateMachineWorkspace& workspace, const ClipTable& clips, SteadyStateRecord& record);
float EvaluateSteadyState(const SteadyStateRecord& record, StateSide side, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory);

// The next state's clips and times, from its record when it has one.
float EvaluateNextState(const StateMachineConstant& constant, const StateMachineInput& input,
                        StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                        const ClipTable& clips)
{
    const std::uint32_t next = memory.m_NextStateIndex;
    SteadyStateRecord& record = workspace.m_NextSteadyState;
    // Rebuilt only when the record no longer fits this machine, state and clip table, so a running
    // transition reuses it from frame to frame.
    if (!SteadyRecordFits(record, constant, next, clips))
        FetchSteadyState(constant, next, output.m_MotionSetCount, workspace, clips, record);
    if (record.m_Usable)
        return EvaluateSteadyState(record, StateSide::Next, input, output, memory);
    // The recorded path writes into lists that EvaluateStateMachine has cleared, while
    // EvaluateState clears its own side again before appending.
    return EvaluateState(*constant.m_StateConstantArray[next], StateSide::Next, input, output, memory, workspace, clips);
}

// A motion set only one side plays fades with the blend factor.
void FadeMotionSetWeights(const StateMachineOutput& output, StateMachineMemory& memory)
{
    // Works on top of SetMotionSetWeights: a set played by both sides keeps 1 and a set played by
    // neither keeps 0. At a blend factor of 0.25, a set that only the current state plays gets
    // 0.75 and one that only the next state plays gets 0.25.
    float* weights = memory.m_MotionSetAutoWeightArray.Get();
    for (std::uint32_t m = 0; m < memory.m_MotionSetCount; ++m)
    {
        const bool current = HasClips(output.m_CurrentStateOutput, m);
        const bool following = HasClips(output.m_NextStateOutput, m);
        if (current && !following)
            weights[m] = 1 - output.m_TransitionBlendFactor;
        else if (following && !current)
            weights[m] = output.m_TransitionBlendFactor;
    }
}

void AdvanceTransition(const StateMachineConstant& constant, const StateMachineInput& input,
                       StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                       const ClipTable& clips, const StartedTransition& started, float currentDuration)
{
    // A transition that started in this frame gets no regular step; the part of the frame that
    // belongs to it comes in through the overshoot. One started by a request is not marked as
    // started here and takes the full step.
    const float step = started.started ? 0.0f : input.m_DeltaTime / StepDuration(currentDuration);
    memory.m_TransitionTime += TransitionProgress(step, started.overshoot, memory.m_TransitionDuration);
    // Only the output is clamped. The stored time may pass 1, which the completion test below
    // relies on.
    output.m_TransitionBlendFactor = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);

    memory.m_NextStateDuration = EvaluateNextState(constant, input, output, memory, workspace, clips);
    // Needs the next state's clip lists, so it can run only after EvaluateNextState.
    FadeMotionSetWeights(output, memory);
    // Completion comes last because it moves the next state's freshly written time and duration to
    // the current side.
    if (memory.m_TransitionTime >= 1)
        CompleteTransition(constant, output, memory, workspace);
}

// A request or a passing transition starts, and the transition in progress
// advances, after the current state's step.
void StartAndAdvanceTransitions(const StateMachineConstant& constant, const StateConstant& current,
                                const StateMachineInput& input, StateMachineOutput& output,
                                StateMachineMemory& memory, StateMachineWorkspace& workspace, const ClipTable& clips,
                                float currentDuration)
{
    // Both values are read before a request or a search can overwrite them, so that the rules
    // below judge the transition that was running on entry.
    const bool wasInTransition = memory.m_InTransition;
    const std::uint32_t transitionId = memory.m_TransitionId;
    StartedTransition started;
    const bool requested = memory.m_ActiveGotoState && StartRequestedState(constant, input, memory, wasInTransition);
    // A request that starts takes the place of the search for this frame. A requested cross-fade
    // already running cannot be interrupted by a transition, only by another request.
    if (!requested && !(wasInTransition && transitionId == kGotoStateTransitionId))
    {
        const Candidates candidates = TransitionCandidates(constant, current, wasInTransition, transitionId);
        if (candidates.anyStateCount != 0 || candidates.stateCount != 0)
            started = SearchTransitions(constant, current, candidates, input, output, memory, workspace, wasInTransition);
    }
    if (memory.m_InTransition)
        AdvanceTransition(constant, input, output, memory, workspace, clips, started, currentDuration);
}

// Gives the weights outside a transition: 1 where the current state has clips, 0 elsewhere. Memory
// can hold more motion sets than the output, and the surplus gets 0 without its clip list being
// read.
void SetMotionSetWeights(const StateMachineOutput& output, StateMachineMemory& memory)
{
    float* weights = memory.m_MotionSetAutoWeightArray.Get();
    for (std::uint32_t m = 0; m < memory.m_MotionSetCount; ++m)
        weights[m] = m < output.m_MotionSetCount && HasClips(output.m_CurrentStateOutput, m) ? 1.0f : 0.0f;
}

// The state's clip lists and feet flag from its record, over lists the
// frame cleared.
void WriteRecordedClips(const SteadyStateRecord& record, StateOutput& stateOutput)
{
    stateOutput.m_StateIKOnFeet = record.m_IKOnFeet;
    for (std::uint32_t m = record.m_MotionSetCount; m-- > 0;)
    {
        const SteadyMotionSet& set = record.m_MotionSets[m];
        // Nothing is written for a set without a tree, so its count stays at the 0 that the
        // earlier clearing left.
        if (!set.m_HasTree)
            continue;
        MotionSetClips& clips = stateOutput.m_MotionSetClipsArray[m];
        clips.m_ClipWeightArray[0] = set.m_Weight;
        clips.m_ClipReverseArray[0] = set.m_Reverse;
        clips.m_ClipMirrorArray[0] = set.m_Mirror;
        clips.m_ClipCycleOffsetArray[0] = set.m_CycleOffset;
        // As in AppendLeaf, a clip that was not found fills the slot's other fields but leaves the
        // count at 0.
        if (set.m_ClipFound)
        {
            clips.m_ClipIndexArray[0] = set.m_ClipIndex;
            clips.m_ClipCount = 1;
        }
    }
}

// The record of the current state, usable when each tree the state
// evaluates is one leaf.
void BuildSteadyState(const StateMachineConstant& constant, std::uint32_t stateIndex, std::uint32_t motionSetCount,
                      const StateMachineWorkspace& workspace, const ClipTable& clips, SteadyStateRecord& record)
{
    const StateConstant& state = *constant.m_StateConstantArray[stateIndex];
    record = SteadyStateRecord{};
    // The fields that say what the record was built for are set before the early returns below, so
    // a record that turns out unusable still carries them.
    record.m_Machine = &constant;
    record.m_State = stateIndex;
    record.m_Clips = clips.m_Bindings;
    record.m_ClipCount = clips.m_Count;
    record.m_Speed = state.m_Speed;
    record.m_IKOnFeet = state.m_IKOnFeet;
    // The smallest count bounds all later indexing: the output's lists, the state's arrays and the
    // workspace's trees.
    const std::uint32_t count =
        std::min({motionSetCount, state.m_MotionSetCount, workspace.m_MotionSetBlendTrees.m_Count});
    if (count > SteadyStateRecord::kMaxMotionSets)
        return;
    record.m_MotionSetCount = count;
    for (std::uint32_t m = 0; m < count; ++m)
    {
        const BlendTreeConstant* tree = MotionSetTree(state, m);
        if (tree == nullptr)
            continue;
        BlendTreeLeaf leaf;
        SteadyMotionSet& set = record.m_MotionSets[m];
        // One tree with several leaves makes the whole state unusable as a record. m_Usable is set
        // only at the end, so a partly filled record cannot pass for a finished one.
        if (!OneLeafOfMotionSet(state, *tree, m, workspace, clips, leaf, set.m_TreeDuration))
            return;
        // The leaf goes through the same append as a frame's into a list of one.
        MotionSetClips one{0, &set.m_ClipIndex, &set.m_Weight, &set.m_Reverse, &set.m_Mirror, &set.m_CycleOffset};
        std::uint32_t search = 0;
        AppendLeaf(state, state.m_LeafInfoArray[m], leaf, search, one);
        // Kept apart from m_ClipFound because a tree whose clip is missing still counts in the
        // state's duration.
        set.m_HasTree = true;
        set.m_ClipFound = one.m_ClipCount == 1;
    }
    ScreenSteadyTransitions(constant, state, record);
    record.m_Usable = true;
}

// The state's record from the one kept for it when that still fits, else
// built from the constants and kept.
void FetchSteadyState(const StateMachineConstant& constant, std::uint32_t stateIndex, std::uint32_t motionSetCount,
                      StateMachineWorkspace& workspace, const ClipTable& clips, SteadyStateRecord& record)
{
    // A state past the end of the kept records is still built, but not stored, so it is built
    // again on the next fetch.
    SteadyStateRecord* kept = stateIndex < workspace.m_StateRecordCount ? &workspace.m_StateRecords[stateIndex] : nullptr;
    if (kept != nullptr && SteadyRecordFits(*kept, constant, stateIndex, clips))
    {
        record = *kept;
        return;
    }
    BuildSteadyState(constant, stateIndex, motionSetCount, workspace, clips, record);
    // Stored even when unusable, which keeps the finding that the state needs full tree
    // evaluation.
    if (kept != nullptr)
        *kept = record;
}

// One side's clips and times from its state's record; answers the state's
// effective duration.
float EvaluateSteadyState(const SteadyStateRecord& record, StateSide side, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory)
{
    // The recorded counterpart of EvaluateState. Tree durations are fixed in the record, but the
    // timing weights come from the input each time, so the state's duration still follows them.
    // The side's clip counts must already be 0.
    StateOutput& stateOutput = SideOutput(output, side);
    WriteRecordedClips(record, stateOutput);
    TimingShare share;
    for (std::uint32_t m = record.m_MotionSetCount; m-- > 0;)
        if (record.m_MotionSets[m].m_HasTree)
            share.Add(record.m_MotionSets[m].m_TreeDuration, TimingWeight(input, m));
    return AdvanceStateTime(record.m_Speed, share.duration, side, input, stateOutput, memory);
}
} // namespace

// Splits the ID by range: below kAnyStateTransitionIdBase it indexes the state's own transitions,
// from there up to kGotoStateTransitionId the any-state ones, so base + 2 is any-state transition
// 2. An index past its array and a requested cross-fade both give null, which callers have to
// check.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& current,
                                                std::uint32_t transitionId)
{
    if (transitionId < kAnyStateTransitionIdBase)
        return transitionId < current.m_TransitionCount ? current.m_TransitionConstantArray[transitionId].Get() : nullptr;
    if (transitionId < kGotoStateTransitionId)
    {
        const std::uint32_t k = transitionId - kAnyStateTransitionIdBase;
        return k < constant.m_AnyStateTransitionCount ? constant.m_AnyStateTransitionConstantArray[k].Get() : nullptr;
    }
    return nullptr;
}

// Appends to the lists it is given and does not clear them. The walk goes down from the highest
// set because TimingShare needs that order. A state without trees answers 0.
float EvaluateStateMotions(const StateConstant& state, const StateMachineInput& input, StateOutput& output,
                           std::uint32_t motionSetCount, StateMachineWorkspace& workspace, const ClipTable& clips)
{
    const MotionSetBlendTrees& trees = workspace.m_MotionSetBlendTrees;
    const std::uint32_t count = std::min({motionSetCount, state.m_MotionSetCount, trees.m_Count});
    TimingShare share;
    for (std::uint32_t i = count; i-- > 0;)
    {
        const BlendTreeConstant* tree = MotionSetTree(state, i);
        if (tree == nullptr)
            continue;
        const float treeDuration =
            EvaluateMotionSetTree(state, *tree, i, input, workspace, clips, output.m_MotionSetClipsArray[i]);
        share.Add(treeDuration, TimingWeight(input, i));
    }
    return share.duration;
}

// The full path for one side: clips and the feet flag first, then the time step, which needs the
// duration the trees produce. Returns the effective duration with speed applied.
float EvaluateState(const StateConstant& state, StateSide side, const StateMachineInput& input,
                    StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                    const ClipTable& clips)
{
    StateOutput& stateOutput = SideOutput(output, side);
    ClearClips(stateOutput, output.m_MotionSetCount);
    stateOutput.m_StateIKOnFeet = state.m_IKOnFeet;

    const float duration = EvaluateStateMotions(state, input, stateOutput, output.m_MotionSetCount, workspace, clips);
    return AdvanceStateTime(state.m_Speed, duration, side, input, stateOutput, memory);
}

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ClipTable& clips)
{
    // A machine that no layer runs has no goto record; only a transition or a
    // request needs one (asserted where they use it).
    output.m_TransitionBlendFactor = 0;
    // Both sides are cleared on each call; otherwise the next side would keep the clips of a
    // transition that has ended.
    ClearClips(output.m_CurrentStateOutput, output.m_MotionSetCount);
    ClearClips(output.m_NextStateOutput, output.m_MotionSetCount);
    float* weights = memory.m_MotionSetAutoWeightArray.Get();
    if (constant.m_StateCount == 0)
    {
        // A machine without states plays nothing: its weights go to 0 and its state indices and
        // times are left alone.
        std::fill(weights, weights + memory.m_MotionSetCount, 0.0f);
        return;
    }

    // Taken once before the step, because completing a transition changes m_CurrentStateIndex
    // while the rest of the frame still refers to the state it began with.
    const std::uint32_t stateIndex = memory.m_CurrentStateIndex;
    SteadyStateRecord& steady = workspace.m_SteadyState;
    if (!SteadyRecordFits(steady, constant, stateIndex, clips))
    {
        // The state a transition just completed into has the next side's record.
        if (SteadyRecordFits(workspace.m_NextSteadyState, constant, stateIndex, clips))
            std::swap(steady, workspace.m_NextSteadyState);
        else
            FetchSteadyState(constant, stateIndex, output.m_MotionSetCount, workspace, clips, steady);
    }
    if (steady.m_Usable)
    {
        // The record stands in for the current state's constants. A state
        // that holds (no transition, no request) searches the transitions
        // only when an exit time is met.
        const bool holds = !memory.m_InTransition && !memory.m_ActiveGotoState;
        // holds had to be read before this call, since applying a start time inside it clears
        // m_ActiveGotoState.
        const float currentDuration = EvaluateSteadyState(steady, StateSide::Current, input, output, memory);
        memory.m_CurrentStateDuration = currentDuration;
        // Must precede the transition step, which overwrites only the weights of sets that fade.
        SetMotionSetWeights(output, memory);
        const StateOutput& times = output.m_CurrentStateOutput;
        // The times tested are those just written by the step, so an exit time crossed in this
        // frame is caught in this frame.
        if (!holds || SteadyTransitionsMayStart(steady, times.m_StatePreviousTime, times.m_StateTime))
            StartAndAdvanceTransitions(constant, *constant.m_StateConstantArray[stateIndex], input, output, memory,
                                       workspace, clips, currentDuration);
        return;
    }

    // Reached when a tree has several leaves or the motion sets exceed the record's limit; the
    // steps and their order match the recorded path.
    const StateConstant& current = *constant.m_StateConstantArray[stateIndex];
    const float currentDuration =
        EvaluateState(current, StateSide::Current, input, output, memory, workspace, clips);
    memory.m_CurrentStateDuration = currentDuration;
    SetMotionSetWeights(output, memory);
    StartAndAdvanceTransitions(constant, current, input, output, memory, workspace, clips, currentDuration);
}

// Moves a held state's time without rewriting clips or weights, so the output must still hold this
// state's last full frame. False asks the caller for a full evaluation.
bool RepeatSteadyState(const SteadyStateRecord& record, float deltaTime, StateMachineOutput& output,
                       StateMachineMemory& memory, float& quietBefore)
{
    if (RepeatQuietSteadyState(deltaTime, quietBefore, output, memory))
        return true;
    // A step back or one that may meet an exit time takes the screen.
    const float previous = memory.m_CurrentStatePreviousTime;
    const float time = RepeatedStateTime(memory, deltaTime);
    // The refusal comes before quietBefore and the times are written, so the full evaluation
    // starts from the previous time.
    if (SteadyTransitionsMayStart(record, previous, time))
        return false;
    quietBefore = SteadyQuietBefore(record, time);
    WriteRepeatedStateTimes(time, output, memory);
    return true;
}

// Writes the parts of a held state's frame that do not depend on time: clip lists, feet flag and
// weights. Times and the blend factor are left to the caller. The clearing must come first,
// because the recorded clips raise only the counts of sets that have one.
void WriteFirstSteadyFrame(const SteadyStateRecord& record, StateMachineOutput& output, StateMachineMemory& memory)
{
    ClearClips(output.m_CurrentStateOutput, output.m_MotionSetCount);
    ClearClips(output.m_NextStateOutput, output.m_MotionSetCount);
    WriteRecordedClips(record, output.m_CurrentStateOutput);
    SetMotionSetWeights(output, memory);
}

bool TransitionMayBeInterrupted(const StateMachineConstant& constant, const StateMachineMemory& memory)
{
    // Two answers in one line: with no transition running the result is true, and for a requested
    // cross-fade it is false. This also keeps the goto ID away from TransitionCandidates.
    if (!memory.m_InTransition || memory.m_TransitionId == kGotoStateTransitionId)
        return !memory.m_InTransition;
    const StateConstant& current = *constant.m_StateConstantArray[memory.m_CurrentStateIndex];
    const Candidates candidates = TransitionCandidates(constant, current, true, memory.m_TransitionId);
    return candidates.anyStateCount != 0 || candidates.stateCount != 0;
}

// Walks the same conditions as ConsumeTriggers but only notes that one would be consumed, leaving
// the flags untouched. The answer is meaningful only during a transition, since it relies on the
// stored transition ID.
bool TransitionConsumesTriggers(const StateMachineConstant& constant, const StateMachineMemory& memory,
                                const StateMachineWorkspace& workspace)
{
    const StateConstant& current = *constant.m_StateConstantArray[memory.m_CurrentStateIndex];
    bool consumes = false;
    ForEachConsumedTrigger(GetTransitionConstant(constant, current, memory.m_TransitionId), workspace,
                           [&](std::uint32_t) { consumes = true; });
    return consumes;
}

// True when some set is played by exactly one side, the same condition under which
// FadeMotionSetWeights changes a weight. Both sides' clip lists must be current.
bool MotionSetWeightsFade(const StateMachineOutput& output, const StateMachineMemory& memory)
{
    for (std::uint32_t m = 0; m < memory.m_MotionSetCount; ++m)
        if (HasClips(output.m_CurrentStateOutput, m) != HasClips(output.m_NextStateOutput, m))
            return true;
    return false;
}

bool RepeatSteadyTransition(float deltaTime, const SteadyTransitionRules& rules, StateMachineOutput& output,
                            StateMachineMemory& memory)
{
    const float transitionTime = RepeatedTransitionTime(memory, deltaTime);
    // Decided before any write, so a false result leaves times and weights ready for a full
    // evaluation that completes the transition.
    if (transitionTime >= 1 && !rules.mayComplete)
        return false;
    WriteRepeatedTransitionTimes(deltaTime, transitionTime, output, memory);
    // Weights that do not fade are what the last frame wrote.
    if (rules.weightsFade)
    {
        // The base weights are restored first because the fade leaves sets played by both sides or
        // neither alone.
        SetMotionSetWeights(output, memory);
        FadeMotionSetWeights(output, memory);
    }
    // Ends the transition without ConsumeTriggers, so mayComplete must be false for a transition
    // that consumes triggers. The weights above are computed first, while the blend factor still
    // belongs to the running transition.
    if (transitionTime >= 1)
        EndTransition(output, memory);
    return true;
}
} // namespace dozivar::StateMachine
