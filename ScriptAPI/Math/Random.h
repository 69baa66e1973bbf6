#pragma once
// DivivUvozev.Random: draws from the engine's one shared generator, which
// every draw advances, whoever draws.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace RandomCalls
{
inline InternalCall<float(float, float)> range{"DivivUvozev.Random::Range(System.Single,System.Single)"};
inline InternalCall<int32_t(int32_t, int32_t)> rangeInt{"DivivUvozev.Random::RandomRangeInt(System.Int32,System.Int32)"};
} // namespace RandomCalls

class Random : public System::Object
{
public:
    static void set_seed(int32_t value);
    // From min to max, both included; min above max is allowed.
    static float Range(float min, float max) { return RandomCalls::range(min, max); }
    // From min up to, not including, max (down to, when min is above max);
    // min itself, without a draw, when the two are equal.
    static int32_t Range(int32_t min, int32_t max) { return RandomCalls::rangeInt(min, max); }
    static int32_t RandomRangeInt(int32_t min, int32_t max) { return RandomCalls::rangeInt(min, max); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Random>& b);
};
} // namespace DivivUvozev
