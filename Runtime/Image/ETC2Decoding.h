#pragma once
// ETC2 block decoding (RGB8, RGB8 with punch-through alpha, RGBA8 with EAC
// alpha) into RGBA32 pixels. Sources are rows of 4 x 4 blocks; the
// destination has destWidth x destHeight pixels, and block pixels outside it
// are not written; blocks from number sourceBlocks on (beyond the source's
// end) are not decoded.
#include <climits>
#include <cstdint>

// Decodes one 64-bit colour block: rgb gets 16 pixels of 3 bytes, row by row;
// alpha (optional) 16 bytes. With punchThrough the differential bit is the
// opaque bit and transparent pixels become (0, 0, 0) with alpha 0.
void DecodeETC2Block(uint64_t block, uint8_t* rgb, uint8_t* alpha, bool punchThrough);
// One 64-bit EAC block of 8-bit values (the alpha of RGBA8), row by row.
void DecodeEACAlphaBlock(uint64_t block, uint8_t* alpha);

void DecompressETC2RGB(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks = INT_MAX);
void DecompressETC2RGBA1(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks = INT_MAX);
void DecompressETC2RGBA8(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks = INT_MAX);
