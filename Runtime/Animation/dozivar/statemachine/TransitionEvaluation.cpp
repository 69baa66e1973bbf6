/*
 * Decides whether a transition may start by testing its conditions one by one against the
 * parameter values and the state's normalized times. EvaluateTransition sends exit-time conditions
 * to ExitTimeHolds and the others to ParameterConditionHolds, which looks the parameter up by ID
 * and reads its slot through a bounds-checked reader. Nothing here keeps state between calls, so
 * the caller supplies both times at each evaluation.
 */
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"

#include "Runtime/Animation/dozivar/math/Fraction.h"

#include <cmath>

namespace dozivar::StateMachine
{
namespace
{
const ValueConstant* FindConditionParameter(const ConditionInput& input, std::uint32_t id)
{
    const std::int32_t index = FindValueIndex(input.constant, id);
    // Null values give null here too, so a caller that gets a parameter back may dereference
    // input.values.
    return index < 0 || input.values == nullptr ? nullptr : &input.constant->m_ValueArray[std::uint32_t(index)];
}

bool ReadBool(const ValueArray& values, std::uint32_t slot, bool& value)
{
    if (slot >= values.m_BoolCount)
        return false;
    value = values.m_BoolValues[slot];
    return true;
}

bool ReadInt(const ValueArray& values, std::uint32_t slot, float& value)
{
    if (slot >= values.m_IntCount)
        return false;
    value = float(values.m_IntValues[slot]);
    return true;
}

// An int or float parameter as a float; other types give nothing.
bool ReadNumber(const ValueArray& values, const ValueConstant& parameter, float& value)
{
    if (parameter.m_Type == kInt32Type)
        return ReadInt(values, parameter.m_Index, value);
    if (parameter.m_Type != kFloatType || parameter.m_Index >= values.m_FloatCount)
        return false;
    value = values.m_FloatValues[parameter.m_Index];
    return true;
}

bool ParameterConditionHolds(const ConditionConstant& condition, const ConditionInput& input)
{
    const ValueConstant* parameter = FindConditionParameter(input, condition.m_EventID);
    if (parameter == nullptr)
        return false;
    const ValueArray& values = *input.values;
    bool flag = false;
    float number = 0;
    switch (condition.m_ConditionMode)
    {
    case kConditionIf: return ReadBool(values, parameter->m_Index, flag) && flag;
    // The read comes first, so a slot out of range fails this mode as well instead of counting as
    // false.
    case kConditionIfNot: return ReadBool(values, parameter->m_Index, flag) && !flag;
    // A NaN parameter fails both.
    case kConditionGreater: return ReadNumber(values, *parameter, number) && number > condition.m_EventThreshold;
    case kConditionLess: return ReadNumber(values, *parameter, number) && number < condition.m_EventThreshold;
    case kConditionEquals: return ReadInt(values, parameter->m_Index, number) && number == condition.m_EventThreshold;
    case kConditionNotEqual: return ReadInt(values, parameter->m_Index, number) && number != condition.m_EventThreshold;
    default: return false;
    }
}
} // namespace

bool ExitTimeHolds(float exitTime, float previousTime, float time, float& overshoot)
{
    // Above 1 the exit time is compared with the unwrapped times: 2.5 holds for a step from 2.4 to
    // 2.6, not for one from 3.4 to 3.6.
    if (exitTime > 1)
    {
        if (!(previousTime < exitTime && time >= exitTime))
            return false;
        overshoot = time - exitTime;
        return true;
    }
    const float fp = FractionOfOne(previousTime);
    const float fc = FractionOfOne(time);
    float a = fp, b = fc;
    // The step crossed a cycle's end, so the interval is laid out twice, around 0 and around 1.
    // With fp 0.9 and fc 0.1, exit time 0.05 lies in (-0.1, 0.1] with overshoot 0.05, and 0.95
    // lies in (0.9, 1.1] with overshoot 0.15. Without a crossing the two tests below are the same.
    if (fp > fc)
    {
        a = fp - 1;
        b = fc + 1;
    }
    if (a < exitTime && exitTime <= fc)
    {
        overshoot = fc - exitTime;
        return true;
    }
    if (fp < exitTime && exitTime <= b)
    {
        overshoot = b - exitTime;
        return true;
    }
    return false;
}

TransitionResult EvaluateTransition(const TransitionConstant& transition, const ConditionInput& input,
                                    float previousTime, float time)
{
    TransitionResult result;
    if (transition.m_ConditionCount == 0)
        return result;
    for (std::uint32_t i = 0; i < transition.m_ConditionCount; ++i)
    {
        const ConditionConstant& condition = *transition.m_ConditionConstantArray[i];
        const bool holds = condition.m_ConditionMode == kConditionExitTime
                               ? ExitTimeHolds(condition.m_ExitTime, previousTime, time, result.overshoot)
                               : ParameterConditionHolds(condition, input);
        // The overshoot of an exit time already met is kept even though the transition fails.
        if (!holds)
            return TransitionResult{false, result.overshoot};
    }
    result.pass = true;
    return result;
}

std::int32_t FindStateIndex(const StateMachineConstant& constant, std::uint32_t id)
{
    for (std::uint32_t s = 0; s < constant.m_StateCount; ++s)
    {
        const StateConstant& state = *constant.m_StateConstantArray[s];
        // Both IDs are tested state by state, so an earlier name match wins over a later path
        // match.
        if (state.m_PathID == id || state.m_NameID == id)
            return std::int32_t(s);
    }
    return -1;
}
} // namespace dozivar::StateMachine
