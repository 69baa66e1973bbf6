#pragma once
// System.Random: the runtime's subtractive pseudo-random generator (55
// words, lags 21). The same seed gives the same sequence; the parameterless
// constructor seeds from the calendar clock's milliseconds (CalendarClock.h),
// so a run on the player's settable clock repeats. Bounds that break the
// rules raise ArgumentOutOfRangeException.
#include <array>
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace System
{
class Random : public Object
{
public:
    Random();
    explicit Random(int32_t seed);
    static Ref<Random> New() { return MakeRef<Random>(); }
    static Ref<Random> New(int32_t seed) { return MakeRef<Random>(seed); }

    // 0 to Int32.MaxValue - 1.
    int32_t Next();
    // 0 to maxValue - 1 (0 when maxValue is 0); a negative maxValue raises.
    int32_t Next(int32_t maxValue);
    // minValue to maxValue - 1 (minValue when equal); minValue > maxValue raises.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // 0 (inclusive) to 1 (exclusive).
    double NextDouble() { return Sample(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Random>& b);

private:
    int32_t InternalSample();
    double Sample() { return InternalSample() * (1.0 / kMBig); }
    double SampleForLargeRange();

    static constexpr int32_t kMBig = 2147483647;
    static constexpr int32_t kMSeed = 161803398;
    std::array<int32_t, 56> m_SeedArray{};
    int32_t m_Next = 0;
    int32_t m_NextP = 21;
};
} // namespace System
