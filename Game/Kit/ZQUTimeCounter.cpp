/*
 * Keeps a countdown as a target moment plus a counting flag, both written through to the
 * preferences under two keys, so a counter built later with the same key carries on. StartCounter
 * and StopCounter change the members first and then the stored copies; the queries read the
 * members and the clock alone. The time left is derived as target minus now on each call, so
 * nothing has to tick.
 */
#include "Game/Kit/ZQUTimeCounter.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Platform/ScriptRuntime/New.h"

Ref<ZQUTimeCounter> ZQUTimeCounter::New(Ref<System::String> key)
{
    Ref<ZQUTimeCounter> counter = MakeRef<ZQUTimeCounter>();
    counter->_key = key;
    counter->_isCountingKey = KitText::Join(key, "_IS_COUNTING");
    // A flag that was never stored reads as 0, so a new key starts out not counting.
    counter->_isCounting = ZQUPlayerPrefsWrapperSc::GetValue(counter->_isCountingKey, 0) == 1;
    if (!ZQUPlayerPrefsWrapperSc::HasKey(key))
        counter->_targetDelayedTime = System::DateTime::Now();
    // For a new key the present moment goes through text and back, but it is not stored until
    // StartCounter.
    counter->_targetDelayedTime = System::DateTime::Parse(
        ZQUPlayerPrefsWrapperSc::GetValue(key, counter->_targetDelayedTime.ToString()));
    return counter;
}

void ZQUTimeCounter::StartCounter(double delayInSec)
{
    _targetDelayedTime = System::DateTime::Now().AddSeconds(delayInSec);
    ZQUPlayerPrefsWrapperSc::SetValue(_key, _targetDelayedTime.ToString());
    _isCounting = true;
    ZQUPlayerPrefsWrapperSc::SetValue(_isCountingKey, 1);
}

void ZQUTimeCounter::StopCounter()
{
    // The target and its stored text stay, so DelayLeftSec goes on running down after a stop.
    _isCounting = false;
    ZQUPlayerPrefsWrapperSc::SetValue(_isCountingKey, 0);
}

System::TimeSpan ZQUTimeCounter::DelayLeftTimeSpan() const { return _targetDelayedTime - System::DateTime::Now(); }

double ZQUTimeCounter::DelayLeftSec() const
{
    const double seconds = DelayLeftTimeSpan().TotalSeconds();
    return seconds > 0 ? seconds : 0;
}

// Stays true once the target has passed, until a stop or a new start; a stopped counter is not
// completed even with 0 seconds left.
bool ZQUTimeCounter::IsCompleted() const { return _isCounting && !(DelayLeftSec() > 0); }

void ZQUTimeCounter::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUTimeCounter>& b)
{
    using C = ZQUTimeCounter;
    b.Name("", "ZQUTimeCounter")
        .Field("_targetDelayedTime", &C::_targetDelayedTime, ScriptRuntime::kFieldPrivate)
        .Field("_key", &C::_key, ScriptRuntime::kFieldPrivate)
        .Field("_isCountingKey", &C::_isCountingKey, ScriptRuntime::kFieldPrivate)
        .Field("_isCounting", &C::_isCounting, ScriptRuntime::kFieldPrivate)
        .Method<&C::StartCounter>("StartCounter")
        .Method<&C::StopCounter>("StopCounter")
        .Method<&C::DelayLeftTimeSpan>("DelayLeftTimeSpan")
        .Method<&C::DelayLeftSec>("DelayLeftSec")
        .Method<&C::IsCompleted>("IsCompleted")
        .Method<&C::IsCounting>("IsCounting");
}
