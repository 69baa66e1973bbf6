#pragma once
// The test pattern the host's cameras show: frame `index`'s pixel at (x, y)
// as BGRA bytes, so a reader can check what a frame carried.
#include <cstdint>

namespace SyntheticCamera
{
std::uint32_t PatternPixel(int index, int x, int y);
} // namespace SyntheticCamera
