#pragma once
// A simple 4-bits-a-pixel PVRTC encoder: each 4 x 4 block stores the darkest
// and brightest colours of its pixels (opaque 5-5-5 forms when every pixel
// is opaque, translucent ones otherwise) and, per pixel, the nearest of the
// four standard blends between them. Blocks sit in twiddled order on a grid
// of at least 2 x 2 blocks, so a level smaller than 8 x 8 is encoded from its
// pixels repeated to 8 x 8.
#include <cstddef>
#include <cstdint>

namespace ProceduralTextureKit
{
// Block index of block (x, y) on a gridWidth x gridHeight grid (power-of-two sides).
std::uint32_t PvrtcBlockIndex(std::uint32_t gridWidth, std::uint32_t gridHeight, std::uint32_t x, std::uint32_t y);

// Bytes a level takes: max(width, 8) x max(height, 8) / 2.
std::size_t PvrtcLevelBytes(int width, int height);

// Encodes width x height RGBA8 pixels (power-of-two sides) into PvrtcLevelBytes bytes.
void EncodePvrtc4(const std::uint8_t* rgba, int width, int height, std::uint8_t* destination);
} // namespace ProceduralTextureKit
