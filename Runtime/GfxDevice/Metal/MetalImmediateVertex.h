#pragma once
// One immediate-mode vertex as the dynamic buffer draws it: position,
// normal, colour bytes (red first) and three coordinates for each of four
// texture units.
#include "Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h"

#include <cstdint>

struct MetalImmediateVertex
{
    static constexpr int kTexCoordUnits = 4;

    float position[3] = {};
    float normal[3] = {};
    uint8_t color[4] = {};
    float texCoords[kTexCoordUnits][3] = {};
};
static_assert(sizeof(MetalImmediateVertex) == kMetalImmediateVertexStride);

// A colour channel as a byte: 255 above 1, else rounded from max(c, 0).
uint8_t MetalImmediateColorByte(float channel);
