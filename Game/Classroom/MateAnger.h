#pragma once
// MateAnger: one classmate's record on an anger meter: the progress of the
// chunk being copied and the anger value, both 0 to 1.
#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/Registration.h"

class MateAnger : public System::Object
{
public:
    float _angerValue = 0;
    float _copyValue = 0;

    // Grows by the frame's time / duration while in 0..1; a duration of 0 fills at once.
    float AccumulateCopy(float duration);
    // Grows by angerPace x the frame's time while in 0..1.
    float AccumulateAnger(float angerPace);
    void ResetCopyValue() { _copyValue = 0; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MateAnger>& b);
};
