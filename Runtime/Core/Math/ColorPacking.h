#pragma once
// Float colours packed into 8-bit channels: each channel is clamped to [0, 1]
// and rounded to the nearest step; NaN packs to 0, never to an undefined byte.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

inline std::uint8_t PackColorChannel(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return std::uint8_t(value * 255.0f + 0.5f);
}

inline ColorRGBA32 PackColor(float r, float g, float b, float a)
{
    return {PackColorChannel(r), PackColorChannel(g), PackColorChannel(b), PackColorChannel(a)};
}

inline ColorRGBA32 PackColor(const ColorRGBAf& color) { return PackColor(color.r, color.g, color.b, color.a); }
