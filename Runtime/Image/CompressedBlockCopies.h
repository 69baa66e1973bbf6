#pragma once
// Copies of block-compressed images into larger storage (atlases, padded
// uploads). Rows of 4 x 4 blocks, (width + 3) / 4 blocks a row.
#include <cstdint>

// Copies the source block rows to the start of the destination's rows; with
// zero, the rest of each row and the rows below are cleared.
void PadCompressedImage(int format, const uint8_t* source, int width, int height, uint8_t* dest, int destWidth,
                        int destHeight, bool zero);
// Writes each 8-byte DXT1 block as a 16-byte DXT5 block with opaque alpha.
void ExpandDXT1ToDXT5(const uint8_t* source, int width, int height, uint8_t* dest, int destWidth);
