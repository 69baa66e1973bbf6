#pragma once
// Rendering of linked outputs: generators fill 8-bit RGBA rows, a shuffle
// composes an output's channels from them, levels below the first are 2 x 2
// box averages, and PVRTC outputs are encoded level by level.
#include "Platform/ProceduralTextureKit/Graph.h"

#include <cstdint>

namespace ProceduralTextureKit
{
// What a generator reads besides its record.
struct GeneratorInputs
{
    std::uint8_t color[4];          // colorA, or the colour input's value
    std::uint32_t seed;
    const std::uint8_t* image;      // RGBA8 at the render size, or null (transparent black)
};

// The hash whose low byte blends a noise cell from colorA to colorB.
std::uint32_t NoiseCellHash(std::uint32_t seed, std::uint32_t x, std::uint32_t y);

// Fills width x height RGBA8 pixels, row 0 first.
void RenderGenerator(const GeneratorRecord& generator, const GeneratorInputs& inputs, int width, int height,
                     std::uint8_t* pixels);

// One output channel from a source channel value, through the shuffle's range.
std::uint8_t ShuffleValue(std::uint8_t source, const ShuffleChannel& channel, bool rangesUsed);

// The mip levels a setting gives at a size: 0 the full chain, else at most that many.
int MipLevelCount(int width, int height, unsigned mipmaps);
// Bytes of one level of a format.
std::size_t LevelBytes(int width, int height, unsigned format);
std::size_t ChainBytes(int width, int height, unsigned format, int levels);

// The next level's pixels from this level's (each side halved, at least 1).
void DownsampleLevel(const std::uint8_t* source, int width, int height, std::uint8_t* destination);
} // namespace ProceduralTextureKit
