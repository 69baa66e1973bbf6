/*
 * Uploads 2D and cube textures under OpenGL ES 2.0 and reads the active render target back into an
 * image. Each upload builds a LevelSource, which settles once per call whether pixels go to GL
 * unchanged, converted or decoded on the CPU. Whole-texture uploads pass their levels to
 * UploadLevelFrom, which converts large levels in bands and sends the rest in one piece. The
 * format table is keyed by engine format number and feeds the choice, the GL calls and the
 * readback alike. Whole-texture uploads drop the old memory record at the start and add the new
 * one after the last level.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GLES/TextureUploadCommonGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// One row of the format table. linear and sRGB hold GL formats, with -1 where there is none, so
// callers test for values below 1. type is -1 in rows that do not go through glTexImage2D as they
// are, and fallback is the engine format to convert or decode to.
struct TextureFormatInfoGLES2
{
    int linear;
    int sRGB;
    int type;
    int fallback;
};

// Uncompressed rows with a GL format but no sRGB variant repeat the linear one, so an sRGB request
// still uploads them. The PVRTC, ETC1 and ATC rows give -1 instead, which makes UploadLevel return
// false for sRGB blocks.
TextureFormatInfoGLES2 FormatInfoGLES20(int format)
{
    constexpr int U8 = GL_UNSIGNED_BYTE, S4444 = GL_UNSIGNED_SHORT_4_4_4_4;
    switch (format)
    {
    case 1: return {GL_ALPHA, GL_ALPHA, U8, 4};
    case 2: return {GL_RGBA, GL_RGBA, S4444, 4};
    case 3: return {GL_RGB, GL_SRGB_EXT, U8, 4};
    case 4: return {GL_RGBA, GL_SRGB_ALPHA_EXT, U8, 4};
    // 6 holds four 32-bit floats A, R, G, B: GL would read them as RGBA halves,
    // so it is converted.
    case 7: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 4};
    case 8: return {-1, -1, -1, 3};
    case 9: return {-1, -1, -1, 1};
    case 10: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, -1, 4};
    case 11: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, -1, 4};
    case 12: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, -1, 4};
    case 13: return {GL_RGBA, GL_RGBA, S4444, 4};
    case 14: return {GL_BGRA_EXT, GL_BGRA_EXT, U8, 4};
    case 30: return {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, -1, -1, 4};
    case 31: return {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, -1, -1, 4};
    case 32: return {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, -1, -1, 4};
    case 33: return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, -1, -1, 4};
    case 34: return {GL_ETC1_RGB8_OES, -1, -1, 4};
    case 35: return {GL_ATC_RGB_AMD, -1, -1, 4};
    case 36: return {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, -1, -1, 4};
    // Catches formats without a row: 5 is converted to 4, while 38 to 59 count as compressed below
    // and are decoded to 4.
    default: return {-1, -1, -1, 4};
    }
}

bool IsCompressedGLES2(int format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

int InternalFormat(int format, int glFormat)
{
    // OpenGL ES 2.0 wants the internal format equal to the pixel format, so one value serves as
    // both except for BGRA32, which is stored as RGBA.
    return format == kTexFormatBGRA32 ? GL_RGBA : glFormat;
}

void ReportUnsupported(int format)
{
    char message[64];
    std::snprintf(message, sizeof(message), "Format not supported: %u!", static_cast<unsigned>(format));
    ErrorString(message);
}

// What one call needs to bring a level of `format` into `uploadFormat`.
struct LevelSource
{
    int format;
    int uploadFormat;
    // Describes the data handed to GL, so it is false when the CPU decodes first.
    bool compressed;
    bool decompress;
    ScratchBufferGLES buffer;

    // The pixels to hand to GL for the w x h level at src.
    const uint8_t* Prepare(const uint8_t* src, int w, int h)
    {
        if (decompress)
        {
            // A block covers 4x4 pixels, so small levels get at least that much room: a 2x1 level
            // is decoded into 4x4.
            const int pw = std::max(w, 4), ph = std::max(h, 4);
            uint8_t* out = buffer.Get(CalculateImageSize(pw, ph, uploadFormat));
            // The buffer may still hold an earlier level, so a failed decode is replaced by zeros.
            if (!DecompressTextureGLES(format, w, h, src, pw, ph, out))
                std::memset(out, 0, CalculateImageSize(pw, ph, uploadFormat));
            return out;
        }
        if (uploadFormat != format && src)
        {
            uint8_t* out = buffer.Get(CalculateImageSize(w, h, uploadFormat));
            ConvertImageGLES(src, w, h, format, out, uploadFormat);
            return out;
        }
        return src;
    }
};

// glTexImage2D or glCompressedTexImage2D of one level; false on a format
// with no GL entry.
bool UploadLevel(const LevelSource& source, GLenum target, int level, int w, int h, bool sRGB, const uint8_t* pixels)
{
    if (source.compressed)
    {
        int glFormat = -1, byteSize = 0;
        GetCompressedFormatGLES2(source.uploadFormat, sRGB, w, h, glFormat, byteSize);
        if (glFormat < 1)
            return false;
        gGL->CompressedTexImage2D(target, level, glFormat, w, h, 0, byteSize, pixels);
        return true;
    }
    const TextureFormatInfoGLES2 info = FormatInfoGLES20(source.uploadFormat);
    const int glFormat = sRGB ? info.sRGB : info.linear;
    if (glFormat < 1)
        return false;
    gGL->TexImage2D(target, level, InternalFormat(source.uploadFormat, glFormat), w, h, 0, glFormat, info.type,
                    pixels);
    return true;
}

// Converted levels larger than this go up in bands of rows: each band is
// converted into a buffer that stays in the cache and handed to GL from
// there, so the conversion and GL's copy read the source's memory once.
constexpr int kUploadBandBytes = 1 << 20;

bool UploadsInBands(const LevelSource& source, int w, int h)
{
    // Only converted levels qualify, because compressed blocks span several rows and cannot be cut
    // at any row. The limit is exclusive: a 512x512 RGBA32 result is exactly 1,048,576 bytes and
    // still goes up whole.
    return !source.compressed && !source.decompress && source.uploadFormat != source.format &&
           CalculateImageSize(w, h, source.uploadFormat) > kUploadBandBytes;
}

// The level is defined without pixels, then each band of converted rows is
// written with glTexSubImage2D: the texture holds the bytes one converted
// image would have given it.
bool UploadLevelInBands(LevelSource& source, GLenum target, int level, int w, int h, bool sRGB, const uint8_t* src)
{
    // glTexSubImage2D needs storage to write into, so this call must come first. It also rejects
    // formats without a GL entry, so the lookup below needs no check of its own.
    if (!UploadLevel(source, target, level, w, h, sRGB, nullptr))
        return false;
    const TextureFormatInfoGLES2 info = FormatInfoGLES20(source.uploadFormat);
    const int glFormat = sRGB ? info.sRGB : info.linear;
    const int sourceRow = GetRowBytesFromWidthAndFormat(w, source.format);
    // At 2048 RGBA32 pixels a row takes 8192 bytes, so a band holds 128 rows and a 2048-row level
    // takes 16 bands. The minimum of 1 keeps the loop moving when one row exceeds the band size.
    const int rows = std::max(1, kUploadBandBytes / GetRowBytesFromWidthAndFormat(w, source.uploadFormat));
    uint8_t* band = source.buffer.Get(CalculateImageSize(w, std::min(rows, h), source.uploadFormat));
    for (int y = 0; y < h; y += rows)
    {
        const int count = std::min(rows, h - y);
        ConvertImageGLES(src + static_cast<ptrdiff_t>(y) * sourceRow, w, count, source.format, band, source.uploadFormat);
        gGL->TexSubImage2D(target, level, 0, y, w, count, glFormat, info.type, band);
    }
    return true;
}

// Brings the w x h level at src (null: no pixels) into GL.
bool UploadLevelFrom(LevelSource& source, GLenum target, int level, int w, int h, bool sRGB, const uint8_t* src)
{
    if (src && UploadsInBands(source, w, h))
        return UploadLevelInBands(source, target, level, w, h, sRGB, src);
    return UploadLevel(source, target, level, w, h, sRGB, source.Prepare(src, w, h));
}

LevelSource MakeLevelSource(int format)
{
    LevelSource source{format, 0, false, false, {}};
    source.uploadFormat = ChooseUploadFormatGLES2(format, source.compressed, source.decompress);
    return source;
}
} // namespace

int ChooseUploadFormatGLES2(int format, bool& compressed, bool& decompress)
{
    compressed = IsCompressedGLES2(format);
    decompress = false;
    const TextureFormatInfoGLES2 info = FormatInfoGLES20(format);
    // Both are needed: the table entry says how GL names the format, the capability whether this
    // GPU takes it.
    if (info.linear >= 1 && IsTextureFormatSupportedGLES(format))
        return format;
    const int result = info.fallback > 0 ? info.fallback : kTexFormatRGBA32;
    if (!compressed)
        return result;
    // The flags now describe decoded pixels. For 10 on a GPU without it, the result is 4 with
    // compressed false and decompress true.
    compressed = false;
    decompress = true;
    const char* family = nullptr;
    if (format >= 30 && format <= 33)
        family = "PVRTC";
    else if (format >= 10 && format <= 12)
        family = "DXT";
    else if (format == 34)
        family = "ETC";
    else if (format == 35 || format == 36)
        family = "ATC";
    if (family)
        LogPrintf("WARNING: %s texture format is not supported, decompressing texture\n", family);
    return result;
}

void GetCompressedFormatGLES2(int format, bool sRGB, int width, int height, int& glFormat, int& byteSize)
{
    const TextureFormatInfoGLES2 info = FormatInfoGLES20(format);
    glFormat = sRGB ? info.sRGB : info.linear;
    // Partial blocks count as whole ones: 5x5 pixels need 2x2 blocks, 32 bytes at 8 per block or
    // 64 at 16.
    const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
    switch (format)
    {
    case 10: case 34: case 35: byteSize = blocks * 8; break;
    case 11: case 12: case 36: byteSize = blocks * 16; break;
    // PVRTC stores small levels at a minimum size, 16x8 pixels at 2 bits and 8x8 at 4 bits. A 4x4
    // level therefore takes 32 bytes in either, and GL rejects any other size.
    case 30: case 31: byteSize = (std::max(width, 16) * 2 * std::max(height, 8) + 7) / 8; break;
    case 32: case 33: byteSize = (std::max(width, 8) * 4 * std::max(height, 8) + 7) / 8; break;
    default: break;
    }
}

void UploadTexture2DGLES2(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                          int mipCount, int skippedLevels, int colorSpace)
{
    if (dimension != 2)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Incorrect texture dimension! (dimension = %d)", dimension);
        ErrorString(message);
        return;
    }
    LevelSource source = MakeLevelSource(format);
    BeginTextureUploadGLES(device, texture, 2, true);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Clamped so that the last level is kept: with 4 levels, a request to skip 10 skips 3. With no
    // levels it becomes 0 and the loop does not run.
    const int skip = std::max(0, std::min(mipCount - 1, skippedLevels));
    if (caps.hasMipMaxLevel)
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, std::max(mipCount - 1, 0));
    size_t bytes = 0;
    const bool sRGB = IsSRGBColorSpaceGLES(colorSpace);
    int w = width, h = height, oversize = 0;
    for (int m = 0; m < mipCount; ++m)
    {
        // Levels above the GPU's limit are left out and the rest move up. With a limit of 4096 and
        // nothing skipped, an 8192x8192 level 0 raises oversize to 1, and level 1 becomes GL level
        // 1 - 0 - 1 = 0.
        const bool tooLarge = w > caps.maxTextureSize || h > caps.maxTextureSize;
        oversize += (m >= skip && tooLarge) ? 1 : 0;
        if (m >= skip && !tooLarge && data)
        {
            if (!UploadLevelFrom(source, GL_TEXTURE_2D, m - skip - oversize, w, h, sRGB, data))
            {
                ReportUnsupported(source.uploadFormat);
                return;
            }
        }
        // Measured in the source format, because data must step over each level as stored, also
        // those that were not uploaded.
        const int levelBytes = CalculateImageSize(w, h, format);
        bytes += levelBytes;
        if (data)
            data += levelBytes;
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    RegisterTextureMemoryGLES(texture, bytes);
}

void UploadTextureSubData2DGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                 int height, int format, int colorSpace)
{
    LevelSource source = MakeLevelSource(format);
    // Only textures that already have a name are written to. Going on would let
    // BeginTextureUploadGLES create one with no storage for the rectangle.
    if (!TextureIDMap::Query(texture))
        return;
    if (source.compressed || source.decompress)
    {
        // Compressed rectangles have no path here.
        ReportUnsupported(format);
        return;
    }
    BeginTextureUploadGLES(device, texture, 2, false);
    gGL->ActiveTexture(GL_TEXTURE0);
    const uint8_t* pixels = source.Prepare(data, width, height);
    const TextureFormatInfoGLES2 info = FormatInfoGLES20(source.uploadFormat);
    const int glFormat = IsSRGBColorSpaceGLES(colorSpace) ? info.sRGB : info.linear;
    if (glFormat < 1)
    {
        ReportUnsupported(source.uploadFormat);
        return;
    }
    gGL->TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, glFormat, info.type, pixels);
}

void UploadTextureCubeGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int bytesPerFace, int faceSize, int format,
                            int mipCount, int colorSpace)
{
    LevelSource source = MakeLevelSource(format);
    BeginTextureUploadGLES(device, texture, 4, true);
    const bool sRGB = IsSRGBColorSpaceGLES(colorSpace);
    size_t bytes = 0;
    for (int face = 0; face < 6; ++face)
    {
        // Each face starts from data again, so the mip steps of the face before do not matter and
        // bytesPerFace may exceed the size of a chain.
        const uint8_t* src = data ? data + static_cast<ptrdiff_t>(face) * bytesPerFace : nullptr;
        int s = faceSize;
        for (int m = 0; m < mipCount; ++m)
        {
            if (src)
            {
                if (!UploadLevelFrom(source, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, m, s, s, sRGB, src))
                {
                    ReportUnsupported(source.uploadFormat);
                    return;
                }
            }
            const int levelBytes = CalculateImageSize(s, s, format);
            bytes += levelBytes;
            if (src)
                src += levelBytes;
            s = std::max(s / 2, 1);
        }
    }
    RegisterTextureMemoryGLES(texture, bytes);
}

bool ReadbackImageGLES2(GfxDevice& device, RenderSurfacesGLES20& surfaces, ImageReference& image, int left, int bottom,
                        int width, int height, int destX, int destY)
{
    const int format = image.GetFormat();
    // Format 5 is accepted though the table has no row for it: it does not match the direct read
    // and is blitted from RGBA.
    if (format != 1 && format != 3 && format != 4 && format != 5 && format != 7)
        return false;
    BindPendingRenderTargetsGLES(surfaces, device);
    // Multisampled targets cannot be read directly and have no resolved copy here.
    if (ActiveTargetIsMultisampledGLES(surfaces))
        return false;
    gGL->PixelStorei(GL_PACK_ALIGNMENT, 1);
    uint8_t* dest = image.GetRowPtr(destY) + destX * GetBytesFromTextureFormat(format);
    GLint readFormat = 0, readType = 0;
    gGL->GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gGL->GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    const TextureFormatInfoGLES2 info = FormatInfoGLES20(format);
    // glReadPixels writes rows back to back here, so a rectangle narrower than the image would
    // land on the wrong pixels. It goes through the temporary buffer instead.
    if (info.linear == readFormat && info.type == readType && width == image.GetWidth())
    {
        gGL->ReadPixels(left, bottom, width, height, info.linear, info.type, dest);
        return true;
    }
    std::unique_ptr<uint8_t[]> rgba(new uint8_t[static_cast<size_t>(width) * height * 4]);
    // RGBA with unsigned bytes is the pair OpenGL ES 2.0 accepts besides the one it reports above.
    gGL->ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.get());
    const ImageReference source(width, height, width * 4, kTexFormatRGBA32, rgba.get());
    // Wraps only the target rectangle, with the whole image's row size, so the pixels beside it
    // stay untouched.
    ImageReference(width, height, image.GetRowBytes(), format, dest).BlitImage(source);
    return true;
}
