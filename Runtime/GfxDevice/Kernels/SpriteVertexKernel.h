#pragma once
// The sprite vertex kernel of the plain layout, inline for batch loops:
// 20-byte sprite vertices (position, uv) written as position, packed colour,
// uv (24 bytes each).
#include "Runtime/GfxDevice/Kernels/Float4.h"

#include <bit>
#include <cstdint>
#include <cstring>

// The transformed point's unused lane carries the colour, so position and
// colour leave in one 16-byte store. Answers the end of what was written.
inline uint8_t* WriteSpritePositionColourUV(const uint8_t* source, uint32_t count, const Columns4& m, uint32_t color,
                                            uint8_t* out)
{
    constexpr size_t kSpriteVertexSize = 20;
    const int4 keepPosition = {-1, -1, -1, 0};
    const int4 colourLane = {0, 0, 0, std::bit_cast<int32_t>(color)};
    for (uint32_t v = 0; v < count; ++v, source += kSpriteVertexSize, out += 24)
    {
        const float4 transformed = m.TransformPoint(reinterpret_cast<const float*>(source));
        const int4 positionAndColour = (std::bit_cast<int4>(transformed) & keepPosition) | colourLane;
        std::memcpy(out, &positionAndColour, 16);
        std::memcpy(out + 16, source + 12, 8);
    }
    return out;
}
