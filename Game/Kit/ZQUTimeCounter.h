#pragma once
// ZQUTimeCounter: a countdown that survives restarts. The target moment is
// kept as text under the caller's key (whole seconds), and whether it is
// counting under key + "_IS_COUNTING" (1 or 0).
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class ZQUTimeCounter : public System::Object
{
public:
    // Reads the stored target back; a stored text that does not parse
    // raises FormatException.
    static Ref<ZQUTimeCounter> New(Ref<System::String> key);

    void StartCounter(double delayInSec);
    void StopCounter();
    // Target minus now; negative once the target has passed.
    System::TimeSpan DelayLeftTimeSpan() const;
    // The span's seconds, or 0 when they are not above 0.
    double DelayLeftSec() const;
    bool IsCompleted() const;
    bool IsCounting() const { return _isCounting; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUTimeCounter>& b);

private:
    System::DateTime _targetDelayedTime;
    Ref<System::String> _key;
    Ref<System::String> _isCountingKey;
    bool _isCounting = false;
};
