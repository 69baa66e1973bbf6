#pragma once
// DivivUvozev.Color and Color32: laid out as ColorRGBAf and ColorRGBA32.
#include <cstdint>

namespace DivivUvozev
{
struct Color { float r = 0, g = 0, b = 0, a = 0; };
struct Color32 { uint8_t r = 0, g = 0, b = 0, a = 0; };
} // namespace DivivUvozev
