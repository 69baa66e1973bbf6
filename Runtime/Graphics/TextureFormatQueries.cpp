#include "Runtime/Graphics/TextureFormatQueries.h"

#include "Runtime/Image/TextureFormat.h"

namespace
{
bool IsFourByFourBlockFormat(int format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatETC_RGB4 && format <= kTexFormatATC_RGBA8) ||
           (format >= kTexFormatEAC_R && format <= kTexFormatETC2_RGBA8);
}
} // namespace

bool IsValidTextureFormat(int format)
{
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGRA32) || format == kTexFormatRGBAHalf ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATC_RGBA8) ||
           (format >= kTexFormatATF_RGB_DXT1 && format <= kTexFormatASTC_RGBA_12x12);
}

bool IsCompressedTextureFormat(int format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATC_RGBA8) ||
           (format >= kTexFormatATF_RGB_DXT1 && format <= kTexFormatASTC_RGBA_12x12);
}

int GetTextureFormatBlockSize(int format) { return IsFourByFourBlockFormat(format) ? 4 : 1; }

int GetMinimumTextureMipSizeForFormat(int format)
{
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}
