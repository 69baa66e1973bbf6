#pragma once
// Questions the texture classes ask of a TextureFormat beyond its byte size:
// validity, compression, block size and the smallest mip level it stores.

// Image blocks are allocated this many bytes larger than their pixels.
constexpr int GetMaxBytesPerPixel() { return 16; }

// 1-14, 17, 30-36 and 38-59.
bool IsValidTextureFormat(int format);
// 10-12, 30-36 and 38-59.
bool IsCompressedTextureFormat(int format);
// 4 for the 4x4-block formats (DXT, ETC1, ATC, EAC, ETC2); 1 otherwise.
int GetTextureFormatBlockSize(int format);
// 16 for PVRTC 2 bpp, 8 for PVRTC 4 bpp, 4 for the 4x4-block formats, else 1.
int GetMinimumTextureMipSizeForFormat(int format);
