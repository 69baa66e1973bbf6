#pragma once
// Texture formats: the pixel layout of texture data, and the per-pixel byte
// counts of the uncompressed ones. 10-12, 30-36 and 38-59 are compressed.
enum TextureFormat : int
{
    kTexFormatNone = 0,
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6, // four floats A, R, G, B
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,     // bytes B, G, R
    kTexFormatAlphaLum16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRGBAHalf = 17, // four halves R, G, B, A
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatATF_RGB_DXT1 = 38,
    kTexFormatATF_RGBA_JPG = 39,
    kTexFormatATF_RGB_JPG = 40,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGB_12x12 = 53,
    kTexFormatASTC_RGBA_4x4 = 54,
    kTexFormatASTC_RGBA_12x12 = 59,
    kTexFormatCount = 60,
};

// Extra bytes allocated behind every image block (the largest pixel).
constexpr int kImageDataSlack = 16;

// Bytes per pixel; 0 for compressed formats and numbers outside 0-59.
int GetBytesFromTextureFormat(int format);
int GetRowBytesFromWidthAndFormat(int width, int format);
