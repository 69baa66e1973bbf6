#pragma once
// Whether a transition's conditions hold in one evaluation, and how far the
// current state's time went past an exit time; and the lookup of a state by
// its name or path ID.
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineConstant.h"

#include <cstdint>

namespace dozivar
{
enum ConditionMode : std::uint32_t
{
    kConditionIf = 1,    // bool or trigger is true
    kConditionIfNot = 2, // bool or trigger is false
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,    // int equals the threshold
    kConditionNotEqual = 7,  // int differs from the threshold
};

// Transition IDs: the state's own transitions by index, then these.
constexpr std::uint32_t kAnyStateTransitionIdBase = 20000;
constexpr std::uint32_t kGotoStateTransitionId = 30000;

struct TransitionResult
{
    bool pass = false;
    float overshoot = 0; // normalized time of the current state past the exit time
};

// The parameters a condition reads.
struct ConditionInput
{
    const ValueArrayConstant* constant = nullptr;
    const ValueArray* values = nullptr;
};

namespace StateMachine
{
// All conditions must hold; a transition without conditions never passes.
// previousTime and time are the current state's normalized times before and
// after this evaluation. A parameter that is missing, or whose slot lies
// outside the values the mode reads, fails its condition.
TransitionResult EvaluateTransition(const TransitionConstant& transition, const ConditionInput& input,
                                    float previousTime, float time);

// Exit time E met between previousTime and time; writes the overshoot.
bool ExitTimeHolds(float exitTime, float previousTime, float time, float& overshoot);

// The first state whose path ID or name ID is id; -1 when none.
std::int32_t FindStateIndex(const StateMachineConstant& constant, std::uint32_t id);
} // namespace StateMachine
} // namespace dozivar
