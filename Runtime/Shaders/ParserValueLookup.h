#pragma once
// Shader settings resolved against a property sheet: a literal as it is, a
// named value through the float (or vector) lookup with its fallbacks.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Shaders/ParserValue.h"

#include <climits>
#include <cmath>

namespace ZudadoDor
{
class PropertySheet;

// The property halves; literals are answered inline below.
float LookupParserValueProperty(const ParserValue& value, const PropertySheet* sheet);
Vector4f LookupParserVectorProperty(const ParserVector& value, const PropertySheet* sheet);

inline float ResolveParserValue(const ParserValue& value, const PropertySheet* sheet)
{
    return value.name.IsValid() ? LookupParserValueProperty(value, sheet) : value.value;
}

inline Vector4f ResolveParserVector(const ParserVector& value, const PropertySheet* sheet)
{
    if (value.name.IsValid())
        return LookupParserVectorProperty(value, sheet);
    return {ResolveParserValue(value.x, sheet), ResolveParserValue(value.y, sheet), ResolveParserValue(value.z, sheet),
            ResolveParserValue(value.w, sheet)};
}

inline ColorRGBAf ResolveParserColor(const ParserVector& value, const PropertySheet* sheet)
{
    const Vector4f v = ResolveParserVector(value, sheet);
    return {v.x, v.y, v.z, v.w};
}

// A property value as an integer setting: NaN counts as 0, and the value is
// clamped into [low, high] before it is truncated toward zero, so that no
// float outside the integer range is ever converted.
inline int ClampToInt(float value, int low = INT_MIN, int high = INT_MAX)
{
    if (std::isnan(value))
        value = 0;
    if (value <= static_cast<float>(low))
        return low;
    if (value >= static_cast<float>(high))
        return high;
    return static_cast<int>(value);
}
} // namespace ZudadoDor
