/*
 * Moves pixels by one of three routes that BlitPixels chooses: a plain row copy when neither
 * format nor size needs work, BlitFloatPixels when either format is not an integer one, and
 * otherwise a PixelConverter whose row function runs once per destination row. Rescaling walks the
 * source in 16.16 fixed-point steps. BlitPixelsAt cuts both images down to their overlap and hands
 * the two views to BlitPixels. Flipping and clearing work in place on a single image.
 */
#include "Runtime/Image/ImageBlitter.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Image/FloatImageConversion.h"
#include "Runtime/Image/PixelConverter.h"

#include <algorithm>
#include <cstring>

// Starts half a step in, so each sample falls in the middle of the source span its destination
// pixel covers. For s = 4 and d = 2 the step is 131072 and the start 65536, which picks source
// pixels 1 and 3. d must not be zero.
BlitStep NearestBlitStep(int s, int d)
{
    BlitStep r;
    r.step = (int64_t(s) << 16) / d;
    r.start = int64_t(uint64_t(r.step) / 2);
    return r;
}

// When shrinking, the start is moved back by half a source pixel because the fraction blends a
// pixel with its next neighbour: s = 4, d = 2 samples at 0.5 and 2.5. Otherwise the first and last
// pixels of both sides line up: s = 2, d = 3 gives a step of 32768 and samples at 0, 0.5 and 1.
BlitStep BilinearBlitStep(int s, int d)
{
    BlitStep r;
    if (d < s)
    {
        r.step = (int64_t(s) << 16) / d;
        r.start = int64_t(uint64_t(r.step) / 2) - 32768;
    }
    else
    {
        // With d = 1 this branch has s of at most 1, so the substitute divisor only avoids a
        // division by zero.
        r.step = ((int64_t(s) << 16) - 65536) / (d == 1 ? 1 : d - 1);
        r.start = 0;
    }
    return r;
}

namespace
{
void CopyRows(const PixelImage& dst, const PixelImage& src)
{
    const int rows = std::min(dst.height, src.height);
    // Both images must share a format, since one byte count serves both. Rows are copied singly
    // because their strides may differ.
    const size_t bytes = size_t(std::min(dst.width, src.width)) * size_t(dst.format.BytesPerPixel());
    for (int y = 0; y < rows; ++y)
        std::memcpy(dst.Row(y), src.Row(y), bytes);
}

void RunUnscaled(const PixelConverter& converter, const PixelImage& dst, const PixelImage& src)
{
    BlitRow row;
    row.count = std::min(dst.width, src.width);
    const int rows = std::min(dst.height, src.height);
    for (int y = 0; y < rows; ++y)
    {
        row.dst = dst.Row(y);
        row.src = src.Row(y);
        converter.rowFunction(converter, row);
    }
}

void RunScaled(const PixelConverter& converter, const PixelImage& dst, const PixelImage& src)
{
    const bool bilinear = (converter.kind & kConvertBilinear) != 0;
    const BlitStep sx = bilinear ? BilinearBlitStep(src.width, dst.width) : NearestBlitStep(src.width, dst.width);
    const BlitStep sy = bilinear ? BilinearBlitStep(src.height, dst.height) : NearestBlitStep(src.height, dst.height);
    BlitRow row;
    row.count = dst.width;
    row.x = sx.start;
    row.xStep = sx.step;
    for (int r = 0; r < dst.height; ++r)
    {
        const int64_t y = sy.start + int64_t(r) * sy.step;
        const int y0 = int(std::min<int64_t>(y >> 16, src.height - 1));
        row.src = src.Row(y0);
        // The last source row has no successor and is blended with itself, so nothing below the
        // image is read.
        row.srcNext = y0 + 1 < src.height ? src.Row(y0 + 1) : row.src;
        row.yFraction = uint32_t(y & 0xFFFF);
        row.dst = dst.Row(r);
        converter.rowFunction(converter, row);
    }
}
} // namespace

void BlitPixels(const PixelImage& dst, const PixelImage& src, int mode)
{
    GetLuminanceWeights();
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const bool sameFormat = dst.format == src.format;
    const bool sizesDiffer = dst.width != src.width || dst.height != src.height;
    uint32_t kind = sameFormat ? 0u : uint32_t(kConvertFormat);
    if (sizesDiffer && mode == kBlitBilinear)
        kind |= kConvertScale | kConvertBilinear;
    if (sizesDiffer && mode == kBlitScale)
        kind |= kConvertScale;

    // Also reached with kBlitCopy when the sizes differ but the formats match; CopyRows then takes
    // just the common part.
    if (kind == 0)
    {
        CopyRows(dst, src);
        return;
    }
    if (!dst.format.Has(kPixelFormatInteger) || !src.format.Has(kPixelFormatInteger))
    {
        BlitFloatPixels(dst, src, mode);
        return;
    }
    // A blit that converts the format loses bilinear filtering but keeps kConvertScale, so it is
    // resized by nearest neighbour.
    if (!sameFormat)
        kind &= ~uint32_t(kConvertBilinear);
    PixelConverter converter;
    converter.Setup(dst.format, src.format, kind);
    if (converter.rowFunction == nullptr)
        return;
    if (converter.kind & kConvertScale)
        RunScaled(converter, dst, src);
    else
        RunUnscaled(converter, dst, src);
}

// out is written only when the result is true. Rectangles that merely touch do not intersect. For
// a = {0, 0, 8, 8} and b = {-2, 3, 4, 10} the result is {0, 3, 2, 5}.
bool IntersectRect(IntRect& out, const IntRect& a, const IntRect& b)
{
    if (b.x >= a.x + a.width || b.y >= a.y + a.height || b.x + b.width - 1 < a.x || b.y + b.height - 1 < a.y)
        return false;
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(b.x + b.width - 1, a.x + a.width - 1);
    const int bottom = std::min(b.y + b.height - 1, a.y + a.height - 1);
    // Catches an empty rectangle lying inside the other: width 0 at x = 3 gives right = 2 and left
    // = 3.
    if (right < left || bottom < top)
        return false;
    out = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

void BlitPixelsAt(const PixelImage& dst, int x, int y, const PixelImage& src)
{
    IntRect overlap;
    if (!IntersectRect(overlap, {0, 0, dst.width, dst.height}, {x, y, src.width, src.height}))
        return;
    if (dst.pixels == nullptr || src.pixels == nullptr)
        return;
    // The views share the images' memory and strides and have equal sizes, so no scaling follows.
    // With x = -2 the overlap starts at destination column 0 and source column 2.
    const PixelImage dstView(overlap.width, overlap.height, dst.rowBytes, dst.format,
                             dst.Row(overlap.y) + ptrdiff_t(overlap.x) * dst.format.BytesPerPixel());
    const PixelImage srcView(overlap.width, overlap.height, src.rowBytes, src.format,
                             src.Row(overlap.y - y) + ptrdiff_t(overlap.x - x) * src.format.BytesPerPixel());
    BlitPixels(dstView, srcView, kBlitCopy);
}

void FlipPixelImageY(const PixelImage& image)
{
    if (image.IsEmpty())
        return;
    const PixelFormat& f = image.format;
    const int bpp = f.BytesPerPixel();
    const bool flippable = f.Has(kPixelFormatHalf) || f.Has(kPixelFormatFloat) ||
                           (f.Has(kPixelFormatInteger) && bpp >= 1 && bpp <= 4);
    if (!flippable)
        return;
    const size_t bytes = size_t(image.width) * size_t(bpp);
    // Swaps rows from the outside in; the middle row of an odd height stays put, and bytes beyond
    // the pixels of a row are not moved.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.Row(top), image.Row(top) + bytes, image.Row(bottom));
}

namespace
{
// The colour channel at colourTop (a byte ending there) moved to the image mask.
uint32_t MoveColorChannel(uint32_t color, int colorTop, uint32_t imageMask)
{
    if (imageMask == 0)
        return 0;
    const uint32_t byte = color & (0xFFu << (colorTop - 7));
    // Lines up the top bits, so a narrower channel loses its low bits. Red 0xFF0000 for mask
    // 0xF800 has d = -8, becomes 0xFF00 and is masked to 0xF800.
    const int d = int(MaskTopBit(imageMask)) - colorTop;
    const uint32_t shifted = d > 0 ? byte << d : byte >> -d;
    return imageMask & shifted;
}

template <int B>
void FillPixels(const PixelImage& image, uint32_t value, uint32_t writeMask)
{
    const uint32_t bits = value & writeMask;
    for (int y = 0; y < image.height; ++y)
    {
        uint8_t* p = image.Row(y);
        // Each pixel is read back first so that channels outside writeMask keep their contents.
        for (int x = 0; x < image.width; ++x, p += B)
            StorePixel<B>(p, bits | (LoadPixel<B>(p) & ~writeMask));
    }
}
} // namespace

void ClearPixelImage(const PixelImage& image, uint32_t color, int flags)
{
    const PixelFormat& f = image.format;
    if (!f.Has(kPixelFormatInteger))
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    if (image.IsEmpty())
        return;
    uint32_t value = 0, writeMask = 0;
    if (f.Has(kPixelFormatLuminance))
    {
        const uint32_t l = Luminance8(GetLuminanceWeights(), color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
        // The blue mask holds the luminance in these formats. The 8-bit value is scaled to the
        // mask's top bit: n = 16 shifts it left by 8, n = 4 shifts it right by 4.
        if (f.blueMask != 0)
        {
            const int n = MaskTopBit(f.blueMask) + 1;
            value |= f.blueMask & (n > 8 ? l << (n - 8) : l >> (8 - n));
        }
        if (f.alphaMask != 0)
        {
            const int m = MaskTopBit(f.alphaMask) + 1;
            // Alpha starts in the top byte and moves down to the mask: for 0xFF00, m is 16 and
            // 0xFF000000 becomes 0xFF00.
            value |= f.alphaMask & ((color & 0xFF000000u) >> (32 - m));
        }
        writeMask = ((flags & kClearColor) ? f.blueMask : 0) | ((flags & kClearAlpha) ? f.alphaMask : 0);
    }
    else
    {
        value = MoveColorChannel(color, 23, f.redMask) | MoveColorChannel(color, 15, f.greenMask) |
                MoveColorChannel(color, 7, f.blueMask) | MoveColorChannel(color, 31, f.alphaMask);
        writeMask = ((flags & kClearColor) ? f.redMask | f.greenMask | f.blueMask : 0) |
                    ((flags & kClearAlpha) ? f.alphaMask : 0);
    }
    switch (f.BytesPerPixel())
    {
    case 1: FillPixels<1>(image, value, writeMask); break;
    case 2: FillPixels<2>(image, value, writeMask); break;
    case 3: FillPixels<3>(image, value, writeMask); break;
    case 4: FillPixels<4>(image, value, writeMask); break;
    default: break;
    }
}
