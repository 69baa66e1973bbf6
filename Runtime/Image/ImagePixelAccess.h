#pragma once
// Pixel reads and writes on raw texture data (first row, width, height,
// TextureFormat) for scripts: one pixel, a bilinear sample, or a rectangle.
// DXT data is read by decoding its 4x4 blocks. Refused requests are logged
// and never touch memory outside the image.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

// The pixel at (x, y), clamped to the edge or repeated; white for a refused format.
void GetImagePixel(ColorRGBA32& out, const uint8_t* data, int width, int height, int format, bool clamp, int x,
                   int y);
// The bilinear sample at (u x width, v x height); (1, 1, 1, 1) for a refused format.
void GetImagePixelBilinear(ColorRGBAf& out, const uint8_t* data, int width, int height, int format, bool clamp,
                           float u, float v);
// The w x h rectangle at (x, y), row after row, into out (w x h colours).
bool GetImagePixels(const uint8_t* data, int width, int height, int format, int x, int y, int w, int h,
                    ColorRGBAf* out);
// Writes the w x h rectangle at (x, y) from colors (at least w x h of them).
bool SetImagePixels(uint8_t* data, int width, int height, int format, int x, int y, int w, int h, int colorCount,
                    const ColorRGBAf* colors);
