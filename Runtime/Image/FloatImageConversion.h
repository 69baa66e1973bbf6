#pragma once
// The blitter's path for images with 32-bit float or 16-bit half channels:
// conversion to and from 8-bit-per-channel byte formats, between float and
// half, and bilinear rescaling of 128-bit float images. Other integer
// formats go through a BGRA32 temporary.
#include "Runtime/Image/PixelImage.h"

void BlitFloatPixels(const PixelImage& dst, const PixelImage& src, int mode);
void ConvertBytesToFloat(const PixelImage& dst, const PixelImage& src);
void ConvertFloatToBytes(const PixelImage& dst, const PixelImage& src);
void ConvertFloatToFloat(const PixelImage& dst, const PixelImage& src);
void ScaleFloatBilinear(const PixelImage& dst, const PixelImage& src);
