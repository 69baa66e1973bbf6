#pragma once
// Test support: a state machine described by plain lists, built into blob
// records, with the parameters, the clip table and the run-time records one
// animator needs to evaluate it. Step mimics the controller evaluation:
// clear the trigger flags, evaluate, reset the consumed triggers.
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineEvaluation.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace dozivar_testing
{
using namespace dozivar;

struct TransitionDescription
{
    std::uint32_t destination = 0;
    std::vector<ConditionConstant> conditions;
    float duration = 0;
    float offset = 0;
    bool atomic = false;
    bool toSelf = false;
};

// State s has name ID 1000 + s and, unless silent, plays in each motion set
// m one leaf of clip ID 50 + s over clip table entry s * motionSets + m,
// whose clip lasts (m + 1) * clipLength seconds.
struct StateDescription
{
    std::vector<TransitionDescription> transitions;
    float speed = 1;
    float clipLength = 1;
    float cycleOffset = 0; // the state's, added to each leaf's clip time
    bool silent = false;
    float leafCycleOffset = 0; // the leaf's own, not the state's
    bool reverse = false;      // the leaf plays its clip backwards
};

struct MachineDescription
{
    std::vector<StateDescription> states;
    std::vector<TransitionDescription> anyState;
    // Parameter k has ID k + 1; bools and triggers take bool slots in order,
    // ints and floats their own.
    std::vector<std::uint32_t> parameterTypes;
    std::uint32_t motionSets = 1;
};

// Parameter k of the given types has ID k + 1 (see MachineDescription).
ValueArrayConstant* BuildParameters(const std::vector<std::uint32_t>& types, memory::Allocator& alloc);
// The machine's clip table entries start at clipOffset.
StateMachineConstant* BuildStateMachine(const MachineDescription& description, std::uint32_t clipOffset,
                                        memory::Allocator& alloc);

inline std::uint32_t StateNameID(std::uint32_t state) { return 1000 + state; }

// A ring of states, each leaving for the next when its exit time is met and
// cross-fading over the given duration; one float parameter.
MachineDescription ExitTimeRing(std::uint32_t states, float exitTime, float duration);

class MachineRunner
{
public:
    explicit MachineRunner(const MachineDescription& description);
    ~MachineRunner();
    MachineRunner(const MachineRunner&) = delete;
    MachineRunner& operator=(const MachineRunner&) = delete;

    void Step(float deltaTime) { Step(*m_Memory, deltaTime); }
    // Evaluates the machine for another animator's memory, made with Alloc.
    void Step(StateMachineMemory& memory, float deltaTime);

    void SetBool(std::uint32_t id, bool value) { m_Values->m_BoolValues[Slot(id)] = value; }
    bool GetBool(std::uint32_t id) const { return m_Values->m_BoolValues[Slot(id)]; }
    void SetInt(std::uint32_t id, std::int32_t value) { m_Values->m_IntValues[Slot(id)] = value; }
    void SetFloat(std::uint32_t id, float value) { m_Values->m_FloatValues[Slot(id)] = value; }

    StateMachineConstant& Constant() { return *m_Constant; }
    StateMachineMemory& Memory() { return *m_Memory; }
    StateMachineOutput& Output() { return *m_Output; }
    GotoStateInfo& Goto() { return m_Goto; }
    StateMachineWorkspace& Workspace() { return *m_Workspace; }
    ClipTable Clips() const { return ClipTable{m_Bindings.data(), std::uint32_t(m_Bindings.size())}; }
    // Later steps read this clip table (in a new place) instead.
    void SetClips(std::vector<ClipBinding> bindings) { m_Bindings = std::move(bindings); }
    memory::Allocator& Alloc() { return m_Alloc; }
    // One per motion set; empty passes no timing weights.
    void SetTimingWeights(std::vector<float> weights) { m_TimingWeights = std::move(weights); }

private:
    std::uint32_t Slot(std::uint32_t id) const { return m_ValueConstant->m_ValueArray[id - 1].m_Index; }

    memory::ChainedAllocator m_Alloc;
    StateMachineConstant* m_Constant = nullptr;
    ValueArrayConstant* m_ValueConstant = nullptr;
    ValueArray* m_Values = nullptr;
    std::vector<ClipBinding> m_Bindings;
    std::vector<std::uint8_t> m_TriggerFlags;
    std::vector<float> m_TimingWeights;
    GotoStateInfo m_Goto;
    StateMachineMemory* m_Memory = nullptr;
    StateMachineWorkspace* m_Workspace = nullptr;
    StateMachineOutput* m_Output = nullptr;
};
} // namespace dozivar_testing
