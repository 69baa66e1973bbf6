// State machine evaluation of a 20-state machine with 40 transitions for
// 1000 animators, each with its own memory, against the same machine
// evaluated 1000 times for one memory that stays in cache. Divide the
// first time by 1000 for the cost per machine.
#include "Runtime/Animation/dozivar/Testing/StateMachineBuilder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace dozivar_testing;

constexpr std::uint32_t kStates = 20;
constexpr std::uint32_t kAnimators = 1000;
constexpr float kDelta = 1.0f / 60.0f;

// A ring: state s moves to s + 1 when float parameter 1 is above s / 20,
// and to s + 2 at 0.9 of each cycle; both cross-fade over a quarter cycle.
MachineDescription Ring()
{
    MachineDescription machine;
    machine.parameterTypes = {kFloatType};
    machine.states.resize(kStates);
    for (std::uint32_t s = 0; s < kStates; ++s)
    {
        TransitionDescription byParameter;
        byParameter.destination = (s + 1) % kStates;
        byParameter.conditions = {{kConditionGreater, 1, float(s) / float(kStates), 0}};
        byParameter.duration = 0.25f;
        TransitionDescription byExitTime;
        byExitTime.destination = (s + 2) % kStates;
        byExitTime.conditions = {{kConditionExitTime, 0, 0, 0.9f}};
        byExitTime.duration = 0.25f;
        machine.states[s].transitions = {byParameter, byExitTime};
        machine.states[s].clipLength = 0.5f + 0.05f * float(s);
    }
    return machine;
}

// The parameter sweeps slowly so that transitions keep starting.
float SweptParameter(std::uint64_t frame) { return float(frame % 97) / 97.0f; }

static void BM_StateMachineThousandAnimators(benchmark::State& state)
{
    MachineRunner runner(Ring());
    std::vector<StateMachineMemory*> memories;
    for (std::uint32_t i = 0; i < kAnimators; ++i)
    {
        memories.push_back(StateMachine::CreateStateMachineMemory(runner.Constant(), runner.Alloc()));
        memories.back()->m_CurrentStateIndex = i % kStates;
    }
    std::uint64_t frame = 0;
    for (auto _ : state)
    {
        runner.SetFloat(1, SweptParameter(frame++));
        for (StateMachineMemory* memory : memories)
            runner.Step(*memory, kDelta);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kAnimators);
    for (StateMachineMemory* memory : memories)
        StateMachine::DestroyStateMachineMemory(memory, runner.Alloc());
}
BENCHMARK(BM_StateMachineThousandAnimators);

static void BM_StateMachineOneAnimatorThousandTimes(benchmark::State& state)
{
    MachineRunner runner(Ring());
    std::uint64_t frame = 0;
    for (auto _ : state)
    {
        runner.SetFloat(1, SweptParameter(frame++));
        for (std::uint32_t i = 0; i < kAnimators; ++i)
            runner.Step(kDelta);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kAnimators);
}
BENCHMARK(BM_StateMachineOneAnimatorThousandTimes);
} // namespace
