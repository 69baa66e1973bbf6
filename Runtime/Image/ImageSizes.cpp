/*
 * Works out how many mip levels a texture has and how many bytes its levels take in a given
 * format. The functions build on one another: a full chain gets its level count from the largest
 * side, and a chain adds up the image size of each level. They work on numbers alone and touch no
 * pixels.
 */
#include "Runtime/Image/ImageSizes.h"

#include "Runtime/Image/TextureFormat.h"

#include <algorithm>
#include <bit>

bool IsReadableImageFormat(int format)
{
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGR24) || format == kTexFormatRGBA4444 ||
           format == kTexFormatBGRA32 || format == kTexFormatRGBAHalf;
}

int CalculateMipMapCount3D(int width, int height, int depth)
{
    const uint32_t largest = std::max({uint32_t(width), uint32_t(height), uint32_t(depth)});
    // This is the position of the highest set bit, as each level halves the side and rounds down:
    // 256 gives 9 levels and 100 gives 7.
    return largest == 0 ? 0 : 32 - std::countl_zero(largest);
}

int CalculateImageSize(int w, int h, int format)
{
    // Sides round up to whole 4x4 blocks: 5x5 needs 2 * 2 = 4 blocks, which is 32 bytes in DXT1.
    const int blocks = ((w + 3) / 4) * ((h + 3) / 4);
    switch (format)
    {
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: return blocks * 16;
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4: return blocks * 8;
    // PVRTC sides have a lower limit, so a 4x4 level still takes 16 * 2 * 8 / 8 = 32 bytes.
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: return (std::max(w, 16) * 2 * std::max(h, 8) + 7) / 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return (std::max(w, 8) * 4 * std::max(h, 8) + 7) / 8;
    case kTexFormatETC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1: return (std::max(w, 4) * 4 * std::max(h, 4) + 7) / 8;
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8: return (std::max(w, 4) * 8 * std::max(h, 4) + 7) / 8;
    case kTexFormatATF_RGB_DXT1:
    case kTexFormatATF_RGBA_JPG:
    case kTexFormatATF_RGB_JPG: return 0;
    default: break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        static constexpr int kBlockSides[6] = {4, 5, 6, 8, 10, 12};
        // The block sides repeat after six formats. A 10x10 image in 6x6 blocks takes 2 * 2 * 16 =
        // 64 bytes.
        const int n = kBlockSides[(format - kTexFormatASTC_RGB_4x4) % 6];
        return ((w + n - 1) / n) * ((h + n - 1) / n) * 16;
    }
    return h * w * GetBytesFromTextureFormat(format);
}

int CalculateDeviceImageSize(int width, int height, int format)
{
    // These 24-bit formats are counted at 4 bytes per pixel, so 10x10 takes 400 bytes and not 300.
    if (format == kTexFormatRGB24 || format == kTexFormatBGR24)
        format = kTexFormatARGB32;
    return CalculateImageSize(width, height, format);
}

int CalculateMipChainSize(int width, int height, int format, int mipCount)
{
    if (width == 0 || height == 0 || mipCount <= 0)
        return 0;
    int total = 0;
    // Shifting an int by 32 or more is undefined, hence the second limit. Sides stop at 1, so 8x2
    // is followed by 4x1, 2x1 and 1x1.
    for (int i = 0; i < mipCount && i < 32; ++i)
        total += CalculateImageSize(std::max(width >> i, 1), std::max(height >> i, 1), format);
    return total;
}

int CalculateFullMipChainSize(int width, int height, int format)
{
    return CalculateMipChainSize(width, height, format, CalculateMipMapCount3D(width, height, 1));
}

