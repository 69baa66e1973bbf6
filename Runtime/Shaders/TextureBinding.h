#pragma once
// One fixed-function texture stage of a pass ("SetTexture"): the texture
// property it shows first, then what the device's combiner builder reads
// (matrix property, colour and alpha combiner words, constant colour).
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParserValue.h"

#include <cstdint>

namespace ZudadoDor
{
struct TextureBinding
{
    FastPropertyName texture;
    FastPropertyName matrix;
    uint32_t colorCombiner = 0x01010000; // texture
    uint32_t alphaCombiner = 0x01050004; // texture alpha
    ParserVector constantColor;
    bool hasConstantColor = false;
};
} // namespace ZudadoDor
