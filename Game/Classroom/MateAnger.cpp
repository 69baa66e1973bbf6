/*
 * Moves two meters, a copy progress and an anger value, forward by one frame per call and clamps
 * both to 0..1. A full meter stays at 1 until something sets it back; ResetCopyValue does so for
 * the copy progress only.
 */
#include "Game/Classroom/MateAnger.h"

#include <algorithm>

#include "ScriptAPI/Core/Time.h"

namespace
{
bool InUnitRange(float value) { return value >= 0 && value <= 1; }
} // namespace

float MateAnger::AccumulateCopy(float duration)
{
    // Taken first so that the division below never sees a zero duration. With a duration of 2, a
    // frame of 0.02 s adds 0.01.
    if (duration == 0)
        _copyValue = 1;
    else if (InUnitRange(_copyValue))
        _copyValue += DivivUvozev::Time::deltaTime() / duration;
    _copyValue = std::clamp(_copyValue, 0.0f, 1.0f);
    return _copyValue;
}

float MateAnger::AccumulateAnger(float angerPace)
{
    if (InUnitRange(_angerValue))
        _angerValue += angerPace * DivivUvozev::Time::deltaTime();
    _angerValue = std::clamp(_angerValue, 0.0f, 1.0f);
    return _angerValue;
}

void MateAnger::DescribeScriptClass(ScriptRuntime::ClassBuilder<MateAnger>& b)
{
    b.Name("", "MateAnger")
        .Field("_angerValue", &MateAnger::_angerValue, ScriptRuntime::kFieldPrivate)
        .Field("_copyValue", &MateAnger::_copyValue, ScriptRuntime::kFieldPrivate)
        .Method<&MateAnger::AccumulateCopy>("AccumulateCopy")
        .Method<&MateAnger::AccumulateAnger>("AccumulateAnger")
        .Method<&MateAnger::ResetCopyValue>("ResetCopyValue");
}
