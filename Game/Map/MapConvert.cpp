/*
 * Turns a boxed configuration value into a 32-bit whole number by testing it for one boxed type
 * after another and converting the first that matches. A whole or fractional number must pass a
 * range test before it is narrowed.
 */
#include "Game/Map/MapConvert.h"

#include <cmath>

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"

namespace BrenvikRuvov::Map::MapConvert
{
namespace
{
int32_t CheckedWhole(double value)
{
    // Written as a negated "inside" test so that NaN, which fails both comparisons, raises too.
    // The bounds follow the rounding: -2147483648.5 rounds to the even -2147483648 and fits, while
    // 2147483647.5 would round up to 2147483648.
    if (!(value >= -2147483648.5 && value < 2147483647.5))
        ScriptRuntime::Raise<System::OverflowException>("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(std::nearbyint(value));
}
} // namespace

int32_t ToInt32(System::Object* value)
{
    if (!value)
        return 0;
    if (const int64_t* whole = ScriptRuntime::Unbox<int64_t>(value))
    {
        if (*whole < INT32_MIN || *whole > INT32_MAX)
            ScriptRuntime::Raise<System::OverflowException>("Value was either too large or too small for an Int32.");
        return static_cast<int32_t>(*whole);
    }
    if (const int32_t* small = ScriptRuntime::Unbox<int32_t>(value))
        return *small;
    if (const double* real = ScriptRuntime::Unbox<double>(value))
        return CheckedWhole(*real);
    if (const bool* flag = ScriptRuntime::Unbox<bool>(value))
        return *flag ? 1 : 0;
    if (auto* text = dynamic_cast<System::String*>(value))
        return System::Int32::Parse(text);
    ScriptRuntime::Raise<System::InvalidCastException>("Object must implement IConvertible.");
}
} // namespace BrenvikRuvov::Map::MapConvert
