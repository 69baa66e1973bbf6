#pragma once
// PVRTC decoding, 2 and 4 bits per pixel, into RGBA32 pixels. Blocks are 8
// bytes (a 32-bit modulation word, then a 32-bit colour word holding colour
// B high and colour A low, bit 0 the modulation mode), covering 8 x 4 or
// 4 x 4 pixels, on a grid of at least 2 x 2 blocks in twiddled order. Each
// pixel blends colours A and B, each interpolated bilinearly between the
// four blocks whose centres surround it.
#include <cstdint>

// Block index of block (x, y) on a grid of gridWidth x gridHeight blocks:
// the bits of y and x interleaved (y lowest) up to the smaller side, the
// larger side's remaining bits above.
uint32_t PVRTCTwiddle(uint32_t gridWidth, uint32_t gridHeight, uint32_t x, uint32_t y);

// Sides must be powers of two (false, nothing written, otherwise); pixel
// (x, y) goes to dest + (y x destRowPixels + x) x 4.
bool DecompressPVRTC(uint8_t* dest, const uint8_t* source, int width, int height, int destRowPixels, bool twoBitsPerPixel);
