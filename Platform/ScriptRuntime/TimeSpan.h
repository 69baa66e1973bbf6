#pragma once
// System.TimeSpan: a signed length of time in ticks (100-nanosecond units).
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"

namespace System
{
struct TimeSpan
{
    static constexpr int64_t kTicksPerSecond = 10000000;

    int64_t _ticks = 0;

    // Rounded to whole milliseconds, as the runtime's FromSeconds rounds;
    // OverflowException outside the tick range.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromTicks(int64_t ticks) { return {ticks}; }

    int64_t Ticks() const { return _ticks; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a._ticks + b._ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a._ticks - b._ticks}; }
    friend bool operator==(TimeSpan a, TimeSpan b) { return a._ticks == b._ticks; }
    friend auto operator<=>(TimeSpan a, TimeSpan b) { return a._ticks <=> b._ticks; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TimeSpan>& builder);
};
} // namespace System
