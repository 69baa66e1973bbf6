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

float ResolveParserValue(const ParserValue& value, const PropertySheet* sheet);
Vector4f ResolveParserVector(const ParserVector& value, const PropertySheet* sheet);
ColorRGBAf ResolveParserColor(const ParserVector& value, const PropertySheet* sheet);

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
