#include "Runtime/Animation/dozivar/statemachine/SteadyStateRecord.h"

#include "Runtime/Animation/dozivar/math/Fraction.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dozivar
{
namespace
{
// Adds the first exit time of the transition; false when it has none. A
// transition without conditions never passes and adds nothing.
bool AddExitTime(const TransitionConstant& transition, SteadyStateRecord& record)
{
    if (transition.m_ConditionCount == 0)
        return true;
    for (std::uint32_t c = 0; c < transition.m_ConditionCount; ++c)
    {
        const ConditionConstant& condition = *transition.m_ConditionConstantArray[c];
        if (condition.m_ConditionMode != kConditionExitTime)
            continue;
        if (record.m_ExitTimeCount == SteadyStateRecord::kMaxExitTimes)
            return false;
        record.m_ExitTimes[record.m_ExitTimeCount++] = condition.m_ExitTime;
        return true;
    }
    return false;
}
} // namespace

void ScreenSteadyTransitions(const StateMachineConstant& machine, const StateConstant& state,
                             SteadyStateRecord& record)
{
    record.m_ExitTimeCount = 0;
    record.m_Screened = false;
    for (std::uint32_t k = 0; k < machine.m_AnyStateTransitionCount; ++k)
        if (!AddExitTime(*machine.m_AnyStateTransitionConstantArray[k], record))
            return;
    for (std::uint32_t k = 0; k < state.m_TransitionCount; ++k)
        if (!AddExitTime(*state.m_TransitionConstantArray[k], record))
            return;
    record.m_Screened = true;
}

bool SteadyTransitionsMayStart(const SteadyStateRecord& record, float previousTime, float time)
{
    if (!record.m_Screened)
        return true;
    // A transition passes only when all its conditions hold, so one exit
    // time not met rules it out.
    if (previousTime >= 0 && time >= previousTime && time < kWholeFloats)
    {
        // Forward within one whole cycle the fractions do not wrap, so an
        // exit time of at most 1 is met only past the previous fraction and
        // up to this one (ExitTimeHolds' two tests agree), a later one only
        // between the two times.
        const float whole = float(std::int32_t(previousTime));
        if (float(std::int32_t(time)) == whole)
        {
            const float from = previousTime - whole;
            const float to = time - whole;
            for (std::uint32_t k = 0; k < record.m_ExitTimeCount; ++k)
            {
                const float e = record.m_ExitTimes[k];
                if (e > 1 ? previousTime < e && time >= e : from < e && e <= to)
                    return true;
            }
            return false;
        }
    }
    float overshoot = 0;
    for (std::uint32_t k = 0; k < record.m_ExitTimeCount; ++k)
        if (StateMachine::ExitTimeHolds(record.m_ExitTimes[k], previousTime, time, overshoot))
            return true;
    return false;
}

float SteadyQuietBefore(const SteadyStateRecord& record, float from)
{
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    if (!record.m_Screened || !(from >= 0 && from < kWholeFloats))
        return kNone;
    // Up to the cycle's end SteadyTransitionsMayStart takes its fast test.
    const float whole = float(std::int32_t(from));
    const float fraction = from - whole;
    float bound = whole + 1;
    for (std::uint32_t k = 0; k < record.m_ExitTimeCount; ++k)
    {
        const float e = record.m_ExitTimes[k];
        // Exit times behind `from` are never met by a later forward frame of
        // this cycle. One of at most 1 is met once t - whole (exact) reaches
        // it; a float below the rounded whole + e is below the exact sum.
        if (e > 1 && e > from)
            bound = std::min(bound, e);
        else if (e <= 1 && e > fraction)
            bound = std::min(bound, whole + e);
    }
    return bound;
}
} // namespace dozivar
