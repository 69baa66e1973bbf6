#pragma once
// The image blitter: copies pixels between PixelImages, converting the
// format and rescaling on the way; plus a clipped blit to a position, a
// vertical flip and a clear. No locks, no state between calls.
#include "Runtime/Image/PixelImage.h"

enum BlitMode
{
    kBlitCopy = 0,     // no rescaling: the overlapping top-left part
    kBlitScale = 1,    // nearest-neighbour rescaling to the destination size
    kBlitBilinear = 2, // bilinear rescaling (between equal integer formats)
};

struct IntRect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const IntRect&) const = default;
};

void BlitPixels(const PixelImage& dst, const PixelImage& src, int mode);
// Copies src with its top-left corner at (x, y) of dst, clipped to dst.
void BlitPixelsAt(const PixelImage& dst, int x, int y, const PixelImage& src);
bool IntersectRect(IntRect& out, const IntRect& a, const IntRect& b);
void FlipPixelImageY(const PixelImage& image);

enum ClearFlags
{
    kClearColor = 1,
    kClearAlpha = 2,
};
// color is 0xAARRGGBB; flags select the colour channels and/or alpha.
void ClearPixelImage(const PixelImage& image, uint32_t color, int flags);

// 16.16 source stepping along one axis, from the source size s to the
// destination size d. Computed in 64 bits, so sides of 32768 and more scale.
struct BlitStep
{
    int64_t start = 0;
    int64_t step = 0;
};
BlitStep NearestBlitStep(int s, int d);
BlitStep BilinearBlitStep(int s, int d);
