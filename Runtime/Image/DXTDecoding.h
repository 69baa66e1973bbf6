#pragma once
// S3TC (DXT1, DXT3, DXT5) block decoding into RGBA32 pixels. Endpoints are
// widened to 8 bits by bit replication, then interpolated with 8-bit weights
// (a + (b - a) x w / 256, rounded down; w = 85 and 170 for the thirds,
// (i x 255) / 7 or / 5 for alpha) and the half as (a + b + 1) / 2, as Mesa's
// software decoder does. DXT1 is opaque: the three-colour mode's fourth
// colour is black.
// Sources are rows of 4 x 4 blocks; block pixels outside the destination of
// destWidth x destHeight pixels are not written, nor the blocks from number
// sourceBlocks on.
#include <climits>
#include <cstdint>

// One block into 16 RGBA pixels, row by row.
void DecodeDXT1Block(const uint8_t* block, uint8_t* rgba);
void DecodeDXT3Block(const uint8_t* block, uint8_t* rgba);
void DecodeDXT5Block(const uint8_t* block, uint8_t* rgba);

void DecompressDXT1(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks = INT_MAX);
void DecompressDXT3(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks = INT_MAX);
void DecompressDXT5(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks = INT_MAX);
