#pragma once
// One evaluation step of a state machine: the current state's time advances,
// a pending GotoState request or a passing transition starts, the transition
// in progress advances and completes, and the clips of both states are
// written to the output with the blend factor between them. Allocates
// nothing; the constant is trusted as validated at load.
#include "Runtime/Animation/dozivar/animation/ClipBinding.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"

#include <algorithm>
#include <cstdint>

namespace dozivar::StateMachine
{
enum class StateSide
{
    Current,
    Next
};

// The transition an identifier names for the given current state; null for
// a GotoState cross-fade and for identifiers above it.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& current,
                                                std::uint32_t transitionId);

// Runs the state's blend trees into clips and answers the state's duration
// in seconds before its speed is applied (0 when it plays nothing).
float EvaluateStateMotions(const StateConstant& state, const StateMachineInput& input, StateOutput& output,
                           std::uint32_t motionSetCount, StateMachineWorkspace& workspace, const ClipTable& clips);

// Evaluates one side's state: clips, times, and answers its effective
// duration (duration / |speed|; infinite at speed 0).
float EvaluateState(const StateConstant& state, StateSide side, const StateMachineInput& input,
                    StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                    const ClipTable& clips);

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ClipTable& clips);

// A further frame of the record's state when the last frame held it and
// left the output's clip lists and the memory's weights and duration as
// this one would: only the current state's times advance. False, with
// nothing written, when one of the record's exit times is met; the frame
// then takes EvaluateStateMachine. quietBefore is SteadyQuietBefore of
// the record from a state time at or before this frame's previous time,
// with no frame since going back: a frame forward to a time below it skips
// the exit-time screen. A frame that takes the screen and holds renews it.
bool RepeatSteadyState(const SteadyStateRecord& record, float deltaTime, StateMachineOutput& output,
                       StateMachineMemory& memory, float& quietBefore);

// A state's time step over its effective duration; one of 0 steps in seconds.
inline float StepDuration(float effectiveDuration) { return effectiveDuration == 0 ? 1.0f : effectiveDuration; }

// A repeated frame's step of a state's time with the effective duration
// the last frame stored.
inline float RepeatedStep(float effectiveDuration, float deltaTime) { return deltaTime / StepDuration(effectiveDuration); }

// A held state's time after this frame, as AdvanceStateTime with the
// duration the last frame stored.
inline float RepeatedStateTime(const StateMachineMemory& memory, float deltaTime)
{
    return memory.m_CurrentStatePreviousTime + RepeatedStep(memory.m_CurrentStateDuration, deltaTime);
}

// Whether a held state's step goes forward to a time below quietBefore,
// so that no exit time can be met.
inline bool IsQuietStep(float previousTime, float time, float quietBefore)
{
    return time >= previousTime && time < quietBefore;
}

// The transition's progress in one step of the current state.
inline float TransitionProgress(float step, float overshoot, float duration)
{
    return duration == 0 ? 1.0f : (step + overshoot) / duration;
}

// A held state's further frame writes its times alone.
inline void WriteRepeatedStateTimes(float time, StateMachineOutput& output, StateMachineMemory& memory)
{
    output.m_TransitionBlendFactor = 0;
    output.m_CurrentStateOutput.m_StateTime = time;
    output.m_CurrentStateOutput.m_StatePreviousTime = memory.m_CurrentStatePreviousTime;
    memory.m_CurrentStatePreviousTime = time;
}

// RepeatSteadyState's frame that goes forward to a time below quietBefore,
// the one that needs no exit-time screen; false, with nothing written, for
// any other.
inline bool RepeatQuietSteadyState(float deltaTime, float quietBefore, StateMachineOutput& output,
                                   StateMachineMemory& memory)
{
    const float time = RepeatedStateTime(memory, deltaTime);
    if (!IsQuietStep(memory.m_CurrentStatePreviousTime, time, quietBefore))
        return false;
    WriteRepeatedStateTimes(time, output, memory);
    return true;
}

// What the first frame of a state that a transition has just completed
// into writes besides RepeatSteadyState's times: the record's clip lists
// (the next side's cleared), its feet flag and the motion-set weights.
void WriteFirstSteadyFrame(const SteadyStateRecord& record, StateMachineOutput& output, StateMachineMemory& memory);

// Whether a transition may start this frame besides a request: always out
// of a transition, never during a GotoState cross-fade, otherwise when a
// transition ahead of the one in progress may interrupt it.
bool TransitionMayBeInterrupted(const StateMachineConstant& constant, const StateMachineMemory& memory);

// Whether the transition in progress resets a trigger when it completes.
bool TransitionConsumesTriggers(const StateMachineConstant& constant, const StateMachineMemory& memory,
                                const StateMachineWorkspace& workspace);

// Whether some motion set only one side plays, so that its weight fades
// with the blend factor.
bool MotionSetWeightsFade(const StateMachineOutput& output, const StateMachineMemory& memory);

// What a repeated transition frame may leave out, fixed for the transition.
struct SteadyTransitionRules
{
    bool mayComplete = false; // it consumes no trigger
    bool weightsFade = true;  // else the weights are the last frame's
};

// A further frame of the transition in progress when the last frame was
// one of it, both states play from their records (so the output's clip
// lists are still the last frame's), no transition may interrupt it and
// no request is pending: both states' times and the transition advance
// with the durations the last frame stored, and the transition completes
// when its time comes. False, with nothing written, when it would complete
// and may not; the frame then takes EvaluateStateMachine.
bool RepeatSteadyTransition(float deltaTime, const SteadyTransitionRules& rules, StateMachineOutput& output,
                            StateMachineMemory& memory);

// A repeated transition frame's transition time, as AdvanceTransition
// makes it with the durations the last frame stored.
inline float RepeatedTransitionTime(const StateMachineMemory& memory, float deltaTime)
{
    const float step = RepeatedStep(memory.m_CurrentStateDuration, deltaTime);
    return memory.m_TransitionTime + TransitionProgress(step, 0.0f, memory.m_TransitionDuration);
}

// A repeated transition frame's times: both states' (as a frame of their
// records), the transition's and the blend factor.
inline void WriteRepeatedTransitionTimes(float deltaTime, float transitionTime, StateMachineOutput& output,
                                         StateMachineMemory& memory)
{
    StateOutput& current = output.m_CurrentStateOutput;
    current.m_StatePreviousTime = memory.m_CurrentStatePreviousTime;
    current.m_StateTime = RepeatedStateTime(memory, deltaTime);
    memory.m_CurrentStatePreviousTime = current.m_StateTime;
    StateOutput& next = output.m_NextStateOutput;
    next.m_StatePreviousTime = memory.m_NextStatePreviousTime;
    next.m_StateTime = memory.m_NextStatePreviousTime + RepeatedStep(memory.m_NextStateDuration, deltaTime);
    memory.m_NextStatePreviousTime = next.m_StateTime;
    memory.m_TransitionTime = transitionTime;
    output.m_TransitionBlendFactor = std::clamp(transitionTime, 0.0f, 1.0f);
}

// RepeatSteadyTransition's frame that stays in the transition with weights
// that do not fade: its times alone. False, with nothing written, for any
// other; the frame then takes RepeatSteadyTransition.
inline bool RepeatMidSteadyTransition(float deltaTime, const SteadyTransitionRules& rules, StateMachineOutput& output,
                                      StateMachineMemory& memory)
{
    const float transitionTime = RepeatedTransitionTime(memory, deltaTime);
    if (!(transitionTime < 1) || rules.weightsFade)
        return false;
    WriteRepeatedTransitionTimes(deltaTime, transitionTime, output, memory);
    return true;
}
} // namespace dozivar::StateMachine
