/*
 * Converts seconds to ticks with a range check and registers the type with the script runtime.
 */
#include "Platform/ScriptRuntime/TimeSpan.h"
#include <cmath>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System
{
TimeSpan TimeSpan::FromSeconds(double seconds)
{
    // Rounding comes before scaling, so the result is a multiple of 10000 ticks: 1.2346 seconds
    // gives 1235 milliseconds and 12350000 ticks.
    const double ticks = std::round(seconds * 1000.0) * 10000.0;
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (!(std::fabs(ticks) < 9223372036854775808.0))
        ScriptRuntime::Raise<OverflowException>("TimeSpan overflowed because the duration is too long.");
    // The test above is negated so that NaN, for which the comparison is false, also raises
    // instead of reaching this cast.
    return {static_cast<int64_t>(ticks)};
}

void TimeSpan::DescribeScriptClass(ScriptRuntime::ClassBuilder<TimeSpan>& builder)
{
    builder.Name("System", "TimeSpan")
        .Flags(ScriptRuntime::kClassSerializable | ScriptRuntime::kClassSealed)
        .Field("_ticks", &TimeSpan::_ticks, ScriptRuntime::kFieldPrivate)
        .Method<&TimeSpan::FromSeconds>("FromSeconds")
        .Method<&TimeSpan::Ticks>("get_Ticks")
        .Method<&TimeSpan::TotalSeconds>("get_TotalSeconds");
}
} // namespace System
