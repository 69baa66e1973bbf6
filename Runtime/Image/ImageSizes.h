#pragma once
// Size rules of texture data: mip counts and the bytes of one image of any
// TextureFormat, alone or with its mip chain.
#include <cstdint>

// Formats an ImageReference can hold pixels of: 1-8, 13, 14 and 17.
bool IsReadableImageFormat(int format);

int CalculateMipMapCount3D(int width, int height, int depth);
int CalculateImageSize(int width, int height, int format);
// RGB24 and BGR24 sized as 4 bytes a pixel, as back ends store them.
int CalculateDeviceImageSize(int width, int height, int format);
int CalculateMipChainSize(int width, int height, int format, int mipCount);
int CalculateFullMipChainSize(int width, int height, int format);
