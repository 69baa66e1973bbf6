/*
 * Reads and writes pixels of raw texture data as colours: one pixel, a bilinear sample or a
 * rectangle. VisitFormat matches the runtime format against a list and runs the code compiled for
 * that format, in which ReadPixel or WritePixel handles the byte layout. DXT data takes another
 * way and is decoded in 4x4 blocks before the wanted pixels are picked out. Single reads and
 * samples bring outside coordinates back into the image, whereas rectangles that do not fit are
 * refused. No state is kept between calls.
 */
#include "Runtime/Image/ImagePixelAccess.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Image/TextureFormat.h"

#include <algorithm>
#include <cmath>

namespace
{
const char kReadFormatMessage[] = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
const char kWriteFormatMessage[] = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char kPositiveSizeMessage[] = "Width and height must be positive";
// A decoded strip takes 64 bytes per 4x4 block (16 pixels of 4 bytes), so this holds 31 blocks, or
// 124 pixels across. Wider strips go to the heap.
constexpr int kStackDecodeBytes = 1984;

bool IsDXT(int format) { return format >= kTexFormatDXT1 && format <= kTexFormatDXT5; }
bool IsBlockFormat(int format) { return IsDXT(format) || (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatASTC_RGBA_12x12 && format != 37); }
int DXTBlockBytes(int format) { return format == kTexFormatDXT1 ? 8 : 16; }
// Rounds up, as a partly used block is stored whole: a width of 5 gives 2 blocks.
int BlocksPerRow(int width) { return (width + 3) / 4; }

// Brings a coordinate into 0 to size - 1, by clamping to the nearer edge or by repeating the
// image. With a size of 4, -5 becomes 0 when clamped and 3 when repeated, and 6 becomes 3 or 2. A
// size of 0 or less gives 0, which also keeps the division below from dividing by zero.
int AddressCoordinate(int c, int size, bool clamp)
{
    if (c >= 0 && c < size)
        return c;
    if (clamp)
        return (c < 0 || size <= 0) ? 0 : size - 1;
    if (size <= 0)
        return 0;
    // A negative value is moved up by enough whole sizes to become positive, since % would keep
    // the sign: -5 with size 4 gets (1 + 1) * 4 added, giving 3. In 64 bits this cannot overflow
    // near the lowest int.
    int64_t wide = c;
    if (wide < 0)
        wide += (1 - wide / size) * size;
    return int(wide % size);
}

// One reader per format: the 8-bit (r, g, b, a) of the pixel at p.
template<int Format> ColorRGBA32 ReadPixel(const uint8_t* p);
template<> ColorRGBA32 ReadPixel<kTexFormatAlpha8>(const uint8_t* p) { return {255, 255, 255, p[0]}; }
template<> ColorRGBA32 ReadPixel<kTexFormatRGB24>(const uint8_t* p) { return {p[0], p[1], p[2], 255}; }
template<> ColorRGBA32 ReadPixel<kTexFormatRGBA32>(const uint8_t* p) { return {p[0], p[1], p[2], p[3]}; }
template<> ColorRGBA32 ReadPixel<kTexFormatARGB32>(const uint8_t* p) { return {p[1], p[2], p[3], p[0]}; }
template<> ColorRGBA32 ReadPixel<kTexFormatBGRA32>(const uint8_t* p) { return {p[2], p[1], p[0], p[3]}; }
// The value is stored low byte first. Copying a channel's top bits into the low bits left free by
// the shift spreads it over the full range: red 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 =
// 132, where a plain shift would stop at 248.
template<> ColorRGBA32 ReadPixel<kTexFormatRGB565>(const uint8_t* p)
{
    const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
    const unsigned r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    return {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255};
}
// Multiplying by 17 repeats the 4 bits in both halves of the byte, so 15 becomes 255 and 8 becomes
// 136.
template<> ColorRGBA32 ReadPixel<kTexFormatARGB4444>(const uint8_t* p)
{
    const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
    return {uint8_t(((v >> 8) & 15) * 17), uint8_t(((v >> 4) & 15) * 17), uint8_t((v & 15) * 17),
            uint8_t((v >> 12) * 17)};
}
template<> ColorRGBA32 ReadPixel<kTexFormatRGBA4444>(const uint8_t* p)
{
    const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
    return {uint8_t((v >> 12) * 17), uint8_t(((v >> 8) & 15) * 17), uint8_t(((v >> 4) & 15) * 17),
            uint8_t((v & 15) * 17)};
}

ColorRGBAf ToFloat(ColorRGBA32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Rows are taken to follow each other at the pitch GetRowBytesFromWidthAndFormat gives, so data
// with another pitch would be read in the wrong place. x and y must already be inside the image.
template<int Format> const uint8_t* PixelAddress(const uint8_t* data, int width, int x, int y)
{
    return data + ptrdiff_t(y) * GetRowBytesFromWidthAndFormat(width, Format) + ptrdiff_t(x) * GetBytesFromTextureFormat(Format);
}

// Calls visit.template operator()<Format>() for an uncompressed format of the
// list; false for any other.
template<int... Formats, class Visit> bool VisitFormat(int format, Visit&& visit)
{
    // The fold tries the formats in order and || stops at the first match; the comma turns the
    // void call into true. A format added to a caller's list also needs its ReadPixel or
    // WritePixel specialisation, because the general templates have no definition.
    return ((format == Formats ? (visit.template operator()<Formats>(), true) : false) || ...);
}

// Finds the block, decodes all 16 of its pixels and returns one. For x 5, y 6 and a width of 10 a
// row has 3 blocks, so the block index is 1 * 3 + 1 = 4 and the pixel index 2 * 4 + 1 = 9.
// GetImagePixel has already brought x and y into the image.
ColorRGBA32 ReadDXTPixel(const uint8_t* data, int width, int format, int x, int y)
{
    const uint8_t* block = data + (ptrdiff_t(y / 4) * BlocksPerRow(width) + x / 4) * DXTBlockBytes(format);
    ColorRGBA32 decoded[16];
    if (!DecompressNativeTextureFormat(format, 4, 4, block, 4, 4, decoded))
        return {255, 255, 255, 255};
    return decoded[(y % 4) * 4 + x % 4];
}

bool ReadsUncompressedForSinglePixel(int format, const uint8_t* p, ColorRGBA32& out)
{
    return VisitFormat<kTexFormatAlpha8, kTexFormatARGB4444, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32,
                       kTexFormatRGB565, kTexFormatRGBA4444, kTexFormatBGRA32>(
        format, [&]<int F>() { out = ReadPixel<F>(p); });
}

// Rounds to the nearest step: 0.5 gives 128 for a scale of 255 and 16 for a scale of 31. Values
// above 1, infinity included, are caught first, so the conversion to a byte stays in range.
uint8_t ToByte(float c, float scale)
{
    if (c > 1.0f)
        return uint8_t(scale);
    return uint8_t(std::fmax(c, 0.0f) * scale + 0.5f); // fmax turns a NaN into 0
}

template<int Format> void WritePixel(uint8_t* p, const ColorRGBAf& c);
template<> void WritePixel<kTexFormatAlpha8>(uint8_t* p, const ColorRGBAf& c) { p[0] = ToByte(c.a, 255); }
template<> void WritePixel<kTexFormatRGB24>(uint8_t* p, const ColorRGBAf& c)
{
    p[0] = ToByte(c.r, 255);
    p[1] = ToByte(c.g, 255);
    p[2] = ToByte(c.b, 255);
}
template<> void WritePixel<kTexFormatRGBA32>(uint8_t* p, const ColorRGBAf& c)
{
    p[0] = ToByte(c.r, 255);
    p[1] = ToByte(c.g, 255);
    p[2] = ToByte(c.b, 255);
    p[3] = ToByte(c.a, 255);
}
template<> void WritePixel<kTexFormatARGB32>(uint8_t* p, const ColorRGBAf& c)
{
    p[0] = ToByte(c.a, 255);
    p[1] = ToByte(c.r, 255);
    p[2] = ToByte(c.g, 255);
    p[3] = ToByte(c.b, 255);
}
// ToByte scales each channel straight to its 5 or 6 bits. The colour (1, 0.5, 0) gives 31, 32 and
// 0, which pack to 0xFC00 and are stored as 0x00, 0xFC.
template<> void WritePixel<kTexFormatRGB565>(uint8_t* p, const ColorRGBAf& c)
{
    const unsigned v = unsigned(ToByte(c.r, 31)) << 11 | unsigned(ToByte(c.g, 63)) << 5 | ToByte(c.b, 31);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

bool CheckRectangle(int width, int height, int x, int y, int w, int h)
{
    if (w < 1 || h < 1)
    {
        ErrorString(kPositiveSizeMessage);
        return false;
    }
    // Each failing test replaces the message, so a rectangle that fails several is logged once,
    // with the last one.
    std::string message;
    if (x < 0)
        message = Format("Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        message = Format("Texture rectangle is out of bounds (%d < 0)", y);
    // Adding in 64 bits keeps a huge x or w from wrapping round to a small sum that would pass.
    if (int64_t(x) + w > width)
        message = Format("Texture rectangle is out of bounds (%d + %d > %d)", x, w, width);
    if (int64_t(y) + h > height)
        message = Format("Texture rectangle is out of bounds (%d + %d > %d)", y, h, height);
    if (message.empty())
        return true;
    ErrorString(message);
    return false;
}

// Temporary memory freed on every way out; no block for 0 bytes.
struct TemporaryBlock
{
    uint8_t* data = nullptr;
    explicit TemporaryBlock(size_t bytes)
    {
        if (bytes)
            data = static_cast<uint8_t*>(MallocInternal(bytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    }
    ~TemporaryBlock() { FreeInternal(data, kMemTempAlloc); }
    TemporaryBlock(const TemporaryBlock&) = delete;
    TemporaryBlock& operator=(const TemporaryBlock&) = delete;
};

// Decodes the block rows that hold the rectangle, one row at a time, into
// one temporary buffer and copies the wanted pixels out.
bool GetDXTPixels(const uint8_t* data, int width, int format, int x, int y, int w, int h, ColorRGBAf* out)
{
    // The strip covers whole blocks, so it may start left of x and end right of x + w. For x 3 and
    // w 3, pixels 3 to 5 touch blocks 0 and 1: blockCount is (3 + 3 + 3) / 4 - 0 = 2 and the strip
    // is 8 pixels wide. The rectangle must have passed CheckRectangle.
    const int firstBlockX = x / 4;
    const int blockCount = (x + w + 3) / 4 - firstBlockX;
    const int stripWidth = blockCount * 4;
    const size_t stripBytes = size_t(stripWidth) * 4 * 4;
    alignas(16) uint8_t stackBuffer[kStackDecodeBytes];
    const bool onStack = stripBytes <= sizeof(stackBuffer);
    TemporaryBlock heapBuffer(onStack ? 0 : stripBytes);
    uint8_t* strip = onStack ? stackBuffer : heapBuffer.data;
    if (strip == nullptr)
        return false;
    const int blockBytes = DXTBlockBytes(format);
    for (int blockY = y / 4; blockY <= (y + h - 1) / 4; ++blockY)
    {
        const uint8_t* source = data + (ptrdiff_t(blockY) * BlocksPerRow(width) + firstBlockX) * blockBytes;
        // Decodes part of one block row as if it were an image of its own, 4 pixels high. On
        // failure, rows from earlier strips are already in out.
        if (!DecompressNativeTextureFormat(format, stripWidth, 4, source, stripWidth, 4, strip))
            return false;
        // Keeps to the wanted rows of this strip: with y 3 and h 2, the first strip supplies row 3
        // and the second row 4.
        for (int row = std::max(y, blockY * 4); row < std::min(y + h, blockY * 4 + 4); ++row)
        {
            const uint8_t* pixel = strip + (size_t(row - blockY * 4) * stripWidth + (x - firstBlockX * 4)) * 4;
            ColorRGBAf* dest = out + ptrdiff_t(row - y) * w;
            for (int i = 0; i < w; ++i, pixel += 4)
                dest[i] = ToFloat({pixel[0], pixel[1], pixel[2], pixel[3]});
        }
    }
    return true;
}
} // namespace

void GetImagePixel(ColorRGBA32& out, const uint8_t* data, int width, int height, int format, bool clamp, int x, int y)
{
    x = AddressCoordinate(x, width, clamp);
    y = AddressCoordinate(y, height, clamp);
    if (IsDXT(format))
    {
        out = ReadDXTPixel(data, width, format, x, y);
        return;
    }
    const uint8_t* p = data + ptrdiff_t(y) * GetRowBytesFromWidthAndFormat(width, format) +
                       ptrdiff_t(x) * GetBytesFromTextureFormat(format);
    if (!ReadsUncompressedForSinglePixel(format, p, out))
    {
        ErrorString(kReadFormatMessage);
        out = {255, 255, 255, 255};
    }
}

// Texels sit at whole numbers, with no half-pixel shift: u 0.6 at a width of 4 gives 2.4, so
// columns 2 and 3 are blended with weights 0.6 and 0.4. The four taps are read first, in a way
// that depends on the format, and blended at the end.
void GetImagePixelBilinear(ColorRGBAf& out, const uint8_t* data, int width, int height, int format, bool clamp,
                           float u, float v)
{
    const float fx = u * float(width);
    const float fy = v * float(height);
    // Far-off (or non-finite) coordinates address like any distant texel.
    const float floorX = std::fmin(std::fmax(std::floor(fx), -1073741824.0f), 1073741824.0f);
    const float floorY = std::fmin(std::fmax(std::floor(fy), -1073741824.0f), 1073741824.0f);
    // The limits of 2^30 on both sides keep this conversion defined and leave room for the + 1 of
    // the neighbouring tap.
    const int x0 = int(floorX);
    const int y0 = int(floorY);
    // An infinite or NaN coordinate has no usable fraction, and the subtraction would carry it
    // into the colour, so its weight is 0.
    const float tx = std::isfinite(fx) ? fx - floorX : 0.0f;
    const float ty = std::isfinite(fy) ? fy - floorY : 0.0f;
    ColorRGBAf taps[4];
    bool read = true;
    if (IsDXT(format))
    {
        // When all four taps lie inside the image, one 2x2 read fetches them together. Otherwise
        // GetImagePixels would refuse the rectangle, so each tap goes through GetImagePixel, which
        // clamps or repeats it.
        if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height)
            read = GetImagePixels(data, width, height, format, x0, y0, 2, 2, taps);
        else
            for (int i = 0; i < 4; ++i)
            {
                ColorRGBA32 tap;
                GetImagePixel(tap, data, width, height, format, clamp, x0 + (i & 1), y0 + (i >> 1));
                taps[i] = ToFloat(tap);
            }
    }
    else
    {
        read = VisitFormat<kTexFormatAlpha8, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatBGRA32>(
            format, [&]<int F>() {
                // Bit 0 of i picks the column and bit 1 the row, so taps 0 and 1 are from row y0
                // and taps 2 and 3 from the next. mix relies on this order.
                for (int i = 0; i < 4; ++i)
                {
                    const int x = AddressCoordinate(x0 + (i & 1), width, clamp);
                    const int y = AddressCoordinate(y0 + (i >> 1), height, clamp);
                    taps[i] = ToFloat(ReadPixel<F>(PixelAddress<F>(data, width, x, y)));
                }
            });
        if (!read)
            ErrorString(kReadFormatMessage);
    }
    if (!read)
    {
        out = {1, 1, 1, 1};
        return;
    }
    // Blends along x within both rows, then along y between them. With taps 0, 1, 1, 1, tx 0.25
    // and ty 0.5, the rows give 0.25 and 1 and the result is 0.625.
    auto mix = [&](float ColorRGBAf::*channel) {
        return (taps[0].*channel * (1 - tx) + taps[1].*channel * tx) * (1 - ty) +
               (taps[2].*channel * (1 - tx) + taps[3].*channel * tx) * ty;
    };
    out = {mix(&ColorRGBAf::r), mix(&ColorRGBAf::g), mix(&ColorRGBAf::b), mix(&ColorRGBAf::a)};
}

bool GetImagePixels(const uint8_t* data, int width, int height, int format, int x, int y, int w, int h,
                    ColorRGBAf* out)
{
    // Has to come first, as neither path below tests the bounds again.
    if (!CheckRectangle(width, height, x, y, w, h))
        return false;
    if (IsDXT(format))
        return GetDXTPixels(data, width, format, x, y, w, h, out);
    const bool read = VisitFormat<kTexFormatAlpha8, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32,
                                  kTexFormatRGB565, kTexFormatBGRA32>(format, [&]<int F>() {
        for (int row = 0; row < h; ++row)
        {
            const uint8_t* p = PixelAddress<F>(data, width, x, y + row);
            // out is packed w colours to a row, while p is placed by the pitch of the whole image.
            ColorRGBAf* dest = out + ptrdiff_t(row) * w;
            for (int i = 0; i < w; ++i, p += GetBytesFromTextureFormat(F))
                dest[i] = ToFloat(ReadPixel<F>(p));
        }
    });
    if (!read)
        ErrorString(kReadFormatMessage);
    return read;
}

bool SetImagePixels(uint8_t* data, int width, int height, int format, int x, int y, int w, int h, int colorCount,
                    const ColorRGBAf* colors)
{
    // The checks come before the first write, so a refused call leaves data unchanged. Their order
    // decides which message is logged when several would apply.
    if (IsBlockFormat(format))
    {
        ErrorString(kWriteFormatMessage);
        return false;
    }
    if (w < 1 || h < 1)
    {
        ErrorString(kPositiveSizeMessage);
        return false;
    }
    // The product is formed in 64 bits because a w and h of 65536 each would wrap to 0 in 32 bits,
    // and then any count would pass.
    if (int64_t(colorCount) < int64_t(w) * h)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    if (x < 0 || y < 0 || int64_t(x) + w > width || int64_t(y) + h > height)
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    // BGRA32 can be read but is not in this list, so writing it is refused with
    // kWriteFormatMessage.
    const bool written = VisitFormat<kTexFormatAlpha8, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32,
                                     kTexFormatRGB565>(format, [&]<int F>() {
        for (int row = 0; row < h; ++row)
        {
            // PixelAddress takes and returns const pointers; the cast gives back the write access
            // that data already has.
            uint8_t* p = const_cast<uint8_t*>(PixelAddress<F>(data, width, x, y + row));
            const ColorRGBAf* source = colors + ptrdiff_t(row) * w;
            for (int i = 0; i < w; ++i, p += GetBytesFromTextureFormat(F))
                WritePixel<F>(p, source[i]);
        }
    });
    if (!written)
        ErrorString(kWriteFormatMessage);
    return written;
}
