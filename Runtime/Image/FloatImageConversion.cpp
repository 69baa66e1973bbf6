/*
 * Converts images between byte and floating-point formats and scales float images with a bilinear
 * filter. BlitFloatPixels is the dispatcher: it looks at the kinds of both formats, the sizes and
 * the mode, then calls a converter, the scaler, or both with a temporary image between them. The
 * converters work on the region common to both images and find channels through the format masks.
 * Byte formats outside a short list take a detour through BGRA32.
 */
#include "Runtime/Image/FloatImageConversion.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Image/ImageBlitter.h"
#include "Runtime/Image/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";
constexpr const char* kDifferentFormats = "Bilinear floating-point blitter is not supported for different pixel formats";
constexpr float kByteToFloat = 1.0f / 255.0f;

bool IsFloatKind(const PixelFormat& f) { return f.Has(kPixelFormatFloat) || f.Has(kPixelFormatHalf); }

// True for the four formats whose channels are whole bytes that the loops here address directly.
bool IsByteFormat(const PixelFormat& f)
{
    constexpr PixelFormat formats[] = {TextureFormatToPixelFormat(kTexFormatBGRA32), TextureFormatToPixelFormat(kTexFormatARGB32),
                                       TextureFormatToPixelFormat(kTexFormatBGR24), TextureFormatToPixelFormat(kTexFormatRGB24)};
    return std::find(std::begin(formats), std::end(formats), f) != std::end(formats);
}

PixelFormat BGRA32() { return TextureFormatToPixelFormat(kTexFormatBGRA32); }

// Channel masks in the order red, green, blue, alpha.
void Masks(const PixelFormat& f, uint32_t (&m)[4])
{
    m[0] = f.redMask, m[1] = f.greenMask, m[2] = f.blueMask, m[3] = f.alphaMask;
}

// Element sizes and pixel steps of a float or half image.
struct FloatLayout
{
    // Selects 16-bit elements; otherwise they are 32-bit floats.
    bool half;
    int elementBytes;
    int pixelStep;
    int element[4]; // element index of r, g, b, a; -1 for an empty mask
};

FloatLayout LayoutOf(const PixelImage& image)
{
    FloatLayout l;
    l.half = image.format.Has(kPixelFormatHalf);
    l.elementBytes = l.half ? 2 : 4;
    // The step is rounded down to whole elements. An image of zero width gets step 0 instead of a
    // division by zero.
    l.pixelStep = image.width > 0 ? (image.rowBytes / image.width) / l.elementBytes * l.elementBytes : 0;
    uint32_t m[4];
    Masks(image.format, m);
    // In these formats a mask bit stands for an element, not for a bit of the pixel: mask 4 means
    // element 2.
    for (int c = 0; c < 4; ++c)
        l.element[c] = m[c] ? MaskTopBit(m[c]) : -1;
    return l;
}

// Returns one element as a float, whatever its stored size. Copying with memcpy asks for no
// alignment of the pixel pointer.
float ReadElement(const FloatLayout& l, const uint8_t* pixel, int element)
{
    if (l.half)
    {
        uint16_t h;
        std::memcpy(&h, pixel + element * 2, 2);
        return HalfToFloat(h);
    }
    float f;
    std::memcpy(&f, pixel + element * 4, 4);
    return f;
}

void WriteElement(const FloatLayout& l, uint8_t* pixel, int element, float v)
{
    if (l.half)
    {
        const uint16_t h = FloatToHalf(v);
        std::memcpy(pixel + element * 2, &h, 2);
    }
    else
        std::memcpy(pixel + element * 4, &v, 4);
}

// Byte offsets of r, g, b, a in a byte-format pixel; -1 for an empty mask.
void ByteOffsets(const PixelFormat& f, int (&offset)[4])
{
    uint32_t m[4];
    Masks(f, m);
    for (int c = 0; c < 4; ++c)
        offset[c] = m[c] ? MaskTopBit(m[c]) / 8 : -1;
}
} // namespace

// Writes each channel as byte / 255. Channels that dst lacks are skipped, and those that src lacks
// are read as 255, which gives 1.
void ConvertBytesToFloat(const PixelImage& dst, const PixelImage& src)
{
    // Other formats are first copied to BGRA32. That is on the list, so the call below does not
    // recurse again.
    if (!IsByteFormat(src.format))
    {
        PixelImage temp(src.width, src.height, BGRA32());
        if (temp.IsEmpty())
            return;
        BlitPixels(temp, src, kBlitCopy);
        ConvertBytesToFloat(dst, temp);
        return;
    }
    int offset[4];
    ByteOffsets(src.format, offset);
    const FloatLayout out = LayoutOf(dst);
    const int srcStep = src.format.BytesPerPixel();
    const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* s = src.Row(y);
        uint8_t* d = dst.Row(y);
        for (int x = 0; x < w; ++x, s += srcStep, d += out.pixelStep)
            for (int c = 0; c < 4; ++c)
                if (out.element[c] >= 0)
                    WriteElement(out, d, out.element[c], float(offset[c] >= 0 ? s[offset[c]] : 255) * kByteToFloat);
    }
}

// The reverse direction: each channel is read as a float and packed by PackColorChannel. A channel
// missing in src is written as 255.
void ConvertFloatToBytes(const PixelImage& dst, const PixelImage& src)
{
    const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
    if (!IsByteFormat(dst.format))
    {
        // Only the common region is converted, so the temporary is that
        // size and the pixels of dst outside it keep their values.
        PixelImage temp(w, h, BGRA32());
        if (temp.IsEmpty())
            return;
        // The temporary is in a listed format, so this inner call takes the direct path; the blit
        // then brings the pixels into the format of dst.
        ConvertFloatToBytes(temp, src);
        BlitPixels(dst.View(), temp, kBlitCopy);
        return;
    }
    const FloatLayout in = LayoutOf(src);
    int offset[4];
    ByteOffsets(dst.format, offset);
    const int dstStep = dst.format.BytesPerPixel();
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* s = src.Row(y);
        uint8_t* d = dst.Row(y);
        for (int x = 0; x < w; ++x, s += in.pixelStep, d += dstStep)
            for (int c = 0; c < 4; ++c)
                if (offset[c] >= 0)
                    d[offset[c]] = in.element[c] >= 0 ? PackColorChannel(ReadElement(in, s, in.element[c])) : 255;
    }
}

// Converts between float and half layouts, channel by channel, so images with different channel
// orders or counts can be mixed.
void ConvertFloatToFloat(const PixelImage& dst, const PixelImage& src)
{
    const FloatLayout in = LayoutOf(src), out = LayoutOf(dst);
    const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* s = src.Row(y);
        uint8_t* d = dst.Row(y);
        for (int x = 0; x < w; ++x, s += in.pixelStep, d += out.pixelStep)
            for (int c = 0; c < 4; ++c)
            {
                // A channel that dst does not have is dropped.
                if (out.element[c] < 0)
                    continue;
                uint8_t* to = d + out.element[c] * out.elementBytes;
                // A channel that src does not have becomes 1, as in the byte conversions.
                if (in.element[c] < 0)
                    WriteElement(out, d, out.element[c], 1.0f);
                else if (in.half == out.half) // same element size: the bits unchanged
                    std::memcpy(to, s + in.element[c] * in.elementBytes, size_t(in.elementBytes));
                else
                    WriteElement(out, d, out.element[c], ReadElement(in, s, in.element[c]));
            }
    }
}

// Scales src to the whole of dst. Both images must share one 16-byte float format; otherwise an
// error is logged and dst is left unchanged.
void ScaleFloatBilinear(const PixelImage& dst, const PixelImage& src)
{
    if (!(dst.format == src.format))
    {
        ErrorString(kDifferentFormats);
        return;
    }
    // The loop copies 16 bytes, four floats, for each pixel, so narrower formats and halves must
    // not reach it.
    if (src.format.BytesPerPixel() != 16 || !src.format.Has(kPixelFormatFloat))
    {
        ErrorString(kOnlyRGBAFloat);
        return;
    }
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    // Start and step are fixed-point source positions with 16 fraction bits.
    const BlitStep sx = BilinearBlitStep(src.width, dst.width);
    const BlitStep sy = BilinearBlitStep(src.height, dst.height);
    const FloatLayout inLayout = LayoutOf(src), outLayout = LayoutOf(dst);
    const int step = inLayout.pixelStep, outStep = outLayout.pixelStep;
    for (int r = 0; r < dst.height; ++r)
    {
        const int64_t y = sy.start + int64_t(r) * sy.step;
        // Limited to the last row; for that row row1 is row0 again, so nothing below the image is
        // read.
        const int y0 = int(std::min<int64_t>(y >> 16, src.height - 1));
        const float fy = float(uint32_t(y & 0xFFFF)) * (1.0f / 65536.0f);
        const uint8_t* row0 = src.Row(y0);
        const uint8_t* row1 = y0 + 1 < src.height ? src.Row(y0 + 1) : row0;
        uint8_t* out = dst.Row(r);
        for (int i = 0; i < dst.width; ++i, out += outStep)
        {
            const int64_t p = sx.start + int64_t(i) * sx.step;
            const int64_t x0 = std::min<int64_t>(p >> 16, src.width - 1);
            // The last column is likewise blended with itself.
            const int64_t x1 = x0 + 1 < src.width ? x0 + 1 : x0;
            // Position 0x18000 lies halfway between pixels 1 and 2: x0 is 1 and fx is 0.5.
            const float fx = float(uint32_t(p & 0xFFFF)) * (1.0f / 65536.0f);
            float a[4], b[4], c[4], d[4], result[4];
            std::memcpy(a, row0 + x0 * step, 16);
            std::memcpy(b, row0 + x1 * step, 16);
            std::memcpy(c, row1 + x0 * step, 16);
            std::memcpy(d, row1 + x1 * step, 16);
            // The four floats are filtered in memory order. Which one is red does not matter,
            // because both formats are the same.
            for (int k = 0; k < 4; ++k)
            {
                const float top = a[k] * (1.0f - fx) + b[k] * fx;
                const float bottom = c[k] * (1.0f - fx) + d[k] * fx;
                result[k] = (1.0f - fy) * top + fy * bottom;
            }
            std::memcpy(out, result, 16);
        }
    }
}

// Chooses the route for a pair of images of which at least one is float or half. Pairs of two byte
// images are ignored without an error.
void BlitFloatPixels(const PixelImage& dst, const PixelImage& src, int mode)
{
    const bool srcFloat = IsFloatKind(src.format), dstFloat = IsFloatKind(dst.format);
    const bool srcInteger = src.format.Has(kPixelFormatInteger), dstInteger = dst.format.Has(kPixelFormatInteger);
    if (!(srcFloat || srcInteger) || !(dstFloat || dstInteger) || (srcInteger && dstInteger))
        return; // a descriptor no path converts
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    // Images of different size are scaled only in the two scaling modes; in any other mode just
    // the common region is converted.
    const bool scale = (dst.width != src.width || dst.height != src.height) && (mode == kBlitScale || mode == kBlitBilinear);
    const bool dstHalf = dst.format.Has(kPixelFormatHalf), srcHalf = src.format.Has(kPixelFormatHalf);

    if (srcInteger)
    {
        if (!scale)
            return ConvertBytesToFloat(dst, src);
        // The scaler would reject a half image, so the error is raised before a temporary is made.
        if (dstHalf)
            return ErrorString(kOnlyRGBAFloat);
        // The scaler needs equal formats, so src is first converted at its own size to the format
        // of dst.
        PixelImage temp(src.width, src.height, dst.format);
        if (temp.IsEmpty())
            return;
        ConvertBytesToFloat(temp, src);
        return ScaleFloatBilinear(dst, temp);
    }
    if (dstInteger)
    {
        if (!scale)
            return ConvertFloatToBytes(dst, src);
        if (srcHalf)
            return ErrorString(kOnlyRGBAFloat);
        // Here scaling goes first, in the format of src and at the size of dst, so the filter
        // works on floats and packing to bytes comes last.
        PixelImage temp(dst.width, dst.height, src.format);
        if (temp.IsEmpty())
            return;
        ScaleFloatBilinear(temp, src);
        return ConvertFloatToBytes(dst, temp);
    }
    if (!scale)
        return ConvertFloatToFloat(dst, src);
    // Differing float layouts also go this way; the scaler reports them itself.
    if (!srcHalf && !dstHalf)
        return ScaleFloatBilinear(dst, src);
    // Only scaling with a half image gets here. Two equal half formats get the message about
    // unsupported formats, any other mix the one about different formats.
    ErrorString(srcHalf && dstHalf && dst.format == src.format ? kOnlyRGBAFloat : kDifferentFormats);
}
