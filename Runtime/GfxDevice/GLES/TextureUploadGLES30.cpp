/*
 * Uploads 2D, cube and 3D textures under OpenGL ES 3.0, and replaces rectangles of 2D ones. Each
 * call builds an UploadPlan from the format table, which settles whether data goes to GL as it is,
 * converted, as compressed blocks or decoded on the CPU. The 2D and cube calls share UploadLevels,
 * which walks one mip chain and returns the bytes it counts, while the 3D call has its own loops
 * over levels and slices. A whole-texture upload that runs to its end then sets the highest mip
 * level and replaces the memory record under the texture ID.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/GLES/TextureUploadCommonGLES.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The way a format reaches GL. kConverted goes through ConvertImageGLES into another format first;
// kCompressed is sent as blocks or, when the GPU lacks the format, decoded to RGBA32; kNoEntry
// makes an upload stop with an error.
enum UploadKind
{
    kNoEntry = 0,
    kNative = 1,
    kConverted = 2,
    kCompressed = 3,
};

// The GL fields are zero in kConverted rows, and convertTo is set only there. Whoever converts
// must look up the row of convertTo for the GL values, so convertTo has to name a kNative format.
struct TextureFormatInfoGLES3
{
    int kind;
    GLenum internalFormat;
    GLenum sRGBInternalFormat; // 0: the linear one
    GLenum format;
    GLenum type;
    int convertTo;
};

TextureFormatInfoGLES3 FormatInfoGLES30(int format)
{
    constexpr GLenum U8 = GL_UNSIGNED_BYTE, S4444 = GL_UNSIGNED_SHORT_4_4_4_4;
    auto compressed = [](GLenum internal, GLenum sRGB = 0) {
        return TextureFormatInfoGLES3{kCompressed, internal, sRGB, 0, 0, 0};
    };
    static const GLenum kASTC[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR,  GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                                    GL_COMPRESSED_RGBA_ASTC_6x6_KHR,  GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                                    GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
    switch (format)
    {
    case 1: return {kNative, GL_ALPHA, 0, GL_ALPHA, U8, 0};
    // GL's 4-4-4-4 layout is RGBA: ARGB4444 is reordered on the CPU.
    case 2: return {kConverted, 0, 0, 0, 0, kTexFormatRGBA4444};
    case 3: return {kNative, GL_RGB8, GL_SRGB8, GL_RGB, U8, 0};
    case 4: return {kNative, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, U8, 0};
    case 5: return {kConverted, 0, 0, 0, 0, kTexFormatRGBA32};
    // 6 holds four 32-bit floats A, R, G, B: it goes to GL as RGBA halves.
    case 6: return {kConverted, 0, 0, 0, 0, kTexFormatRGBAHalf};
    case kTexFormatRGBAHalf: return {kNative, GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT, 0};
    case 7: return {kNative, GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    case 8: return {kConverted, 0, 0, 0, 0, kTexFormatRGB24};
    case 9: return {kNative, GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, U8, 0};
    case 10: return compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT);
    case 11: return compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT);
    case 12: return compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT);
    case 13: return {kNative, GL_RGBA4, 0, GL_RGBA, S4444, 0};
    case 30: return compressed(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG);
    case 31: return compressed(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG);
    case 32: return compressed(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
    case 33: return compressed(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG);
    // ETC2 decoders read ETC1 data, so 34 shares the GL format of 45.
    case 34: return compressed(GL_COMPRESSED_RGB8_ETC2);
    case 35: return compressed(GL_ATC_RGB_AMD);
    case 36: return compressed(GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD);
    case 37: return {kNative, GL_BGRA_EXT, 0, GL_BGRA_EXT, U8, 0};
    case 41: return compressed(GL_COMPRESSED_R11_EAC);
    case 42: return compressed(GL_COMPRESSED_SIGNED_R11_EAC);
    case 43: return compressed(GL_COMPRESSED_RG11_EAC);
    case 44: return compressed(GL_COMPRESSED_SIGNED_RG11_EAC);
    case 45: return compressed(GL_COMPRESSED_RGB8_ETC2);
    case 46: return compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2);
    case 47: return compressed(GL_COMPRESSED_RGBA8_ETC2_EAC);
    default:
        // 48 to 53 and 54 to 59 run through the same six block sizes: 50 and 56 both give index 2,
        // the 6x6 blocks.
        if (format >= 48 && format <= 59)
            return compressed(kASTC[(format - 48) % 6]);
        return {kNoEntry, 0, 0, 0, 0, 0};
    }
}

const char* CompressedFamily(int format)
{
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format == 34)
        return "ETC1";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 41 && format <= 44)
        return "EAC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    return "UNKNOWN";
}

GLenum InternalFormat(const TextureFormatInfoGLES3& info, bool sRGB)
{
    // A format without an sRGB twin keeps its linear one: RGB565 requested as sRGB stays
    // GL_RGB565.
    return sRGB && info.sRGBInternalFormat ? info.sRGBInternalFormat : info.internalFormat;
}

// Adds 3 and clears the two low bits: 5 becomes 8, 8 stays 8 and 0 stays 0.
int RoundUp4(int value) { return (value + 3) & ~3; }

// How one upload call brings format to GL, with its console messages.
struct UploadPlan
{
    int format;
    TextureFormatInfoGLES3 info;
    // kind stays kCompressed when this is set, so a branch that sends blocks must rule this flag
    // out first.
    bool decompress = false;

    // Logs while deciding, so one upload call gives one warning for all its levels and faces.
    explicit UploadPlan(int textureFormat) : format(textureFormat), info(FormatInfoGLES30(textureFormat))
    {
        if (info.kind == kCompressed && !IsTextureFormatSupportedGLES(format))
        {
            decompress = true;
            LogPrintf("WARNING: %s compressed texture format not supported, decompressing!\n",
                      CompressedFamily(format));
        }
        else if (info.kind == kConverted)
            LogPrintf("WARNING: no native support for texture format %d, converting to %d!\n", format,
                      info.convertTo);
    }

    // False, with the error logged, for formats with no path at all.
    bool Usable() const
    {
        if (info.kind != kNoEntry)
            return true;
        char message[64];
        std::snprintf(message, sizeof(message), "Format not supported: %u!", static_cast<unsigned>(format));
        ErrorString(message);
        return false;
    }
};

// Uploads levels of a w x h image on target; returns the bytes it counts.
size_t UploadLevels(const UploadPlan& plan, GLenum target, bool sRGB, int width, int height, int levels,
                    const uint8_t* data)
{
    const int format = plan.format;
    size_t bytes = 0;
    ScratchBufferGLES buffer;
    // Converted rows carry no GL values of their own, so format 6 takes its internal format,
    // format and type from the RGBAHalf row.
    const TextureFormatInfoGLES3 to = plan.info.kind == kConverted ? FormatInfoGLES30(plan.info.convertTo) : plan.info;
    if (plan.decompress)
    {
        // Sized once for the largest level and reached with Get(0) afterwards. For a 10x6 image
        // that is 12x8 pixels or 384 bytes; the next level, 5x3, needs 8x4 or 128. The zeros keep
        // uninitialised memory out of GL if the first level cannot be decoded.
        const size_t size = CalculateImageSize(RoundUp4(width), RoundUp4(height), kTexFormatRGBA32);
        std::memset(buffer.Get(int(size)), 0, size);
    }
    else if (plan.info.kind == kConverted)
    {
        const size_t size = CalculateImageSize(width, height, plan.info.convertTo);
        std::memset(buffer.Get(int(size)), 0, size);
    }
    int w = width, h = height;
    for (int level = 0; level < levels; ++level)
    {
        const int levelBytes = CalculateImageSize(w, h, format);
        if (plan.decompress)
        {
            uint8_t* pixels = buffer.Get(0);
            if (!DecompressTextureGLES(format, w, h, data, RoundUp4(w), RoundUp4(h), pixels))
            {
                char message[48];
                std::snprintf(message, sizeof(message), "Decompressing level %d failed!", level);
                ErrorString(message);
            }
            gGL->TexImage2D(target, level, sRGB ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels);
            // Counts the decoded pixels and not the source: an 8x8 DXT1 level is 32 bytes in data
            // but adds 256.
            bytes += CalculateImageSize(RoundUp4(w), RoundUp4(h), kTexFormatRGBA32);
        }
        else if (plan.info.kind == kCompressed)
        {
            gGL->CompressedTexImage2D(target, level, InternalFormat(plan.info, sRGB), w, h, 0, levelBytes, data);
            bytes += levelBytes;
        }
        else if (plan.info.kind == kConverted)
        {
            uint8_t* pixels = buffer.Get(0);
            ConvertImageGLES(data, w, h, format, pixels, plan.info.convertTo);
            gGL->TexImage2D(target, level, InternalFormat(to, sRGB), w, h, 0, to.format, to.type, pixels);
            bytes += size_t(h) * GetRowBytesFromWidthAndFormat(w, plan.info.convertTo);
        }
        else
        {
            gGL->TexImage2D(target, level, InternalFormat(plan.info, sRGB), w, h, 0, plan.info.format,
                            plan.info.type, data);
            bytes += levelBytes;
        }
        // Steps by the source size whichever branch ran, since data holds the chain in its own
        // format.
        data += levelBytes;
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    return bytes;
}
} // namespace

void UploadTexture2DGLES3(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width,
                          int height, int format, int mipCount, int skippedLevels, int colorSpace)
{
    const UploadPlan plan(format);
    // Nothing is changed without a usable format and pixels: the texture is neither named nor
    // bound, and its memory record stays.
    if (!plan.Usable() || !data)
        return;
    BeginTextureUploadGLES(device, texture, dimension, false);
    // Never a negative level count: at least the last level is uploaded.
    const int skip = std::max(0, std::min(skippedLevels, mipCount - 1));
    for (int m = 0; m < skip; ++m)
        data += CalculateImageSize(std::max(width >> m, 1), std::max(height >> m, 1), format);
    // The first uploaded level becomes GL level 0. For a 16x4 image with 5 levels and 2 skipped,
    // the base is 4x1 and 3 levels remain: 4x1, 2x1 and 1x1.
    const int baseWidth = std::max(width >> std::min(skip, 31), 1);
    const int baseHeight = std::max(height >> std::min(skip, 31), 1);
    const int levels = std::max(mipCount - skip, 0);
    const size_t bytes =
        UploadLevels(plan, GL_TEXTURE_2D, IsSRGBColorSpaceGLES(colorSpace), baseWidth, baseHeight, levels, data);
    // GL expects a chain down to 1x1 by default. A shorter one would leave the texture incomplete
    // under mipmap filtering, so the limit is set to the last level given, 2 for 3 levels.
    gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(levels - 1, 0));
    // The old record goes only once the new size is known, right before its replacement is added.
    UnregisterExternalGfxAllocation(texture);
    RegisterTextureMemoryGLES(texture, bytes);
}

void UploadTextureSubData2DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                 int width, int height, int format)
{
    const UploadPlan plan(format);
    if (!plan.Usable())
        return;
    BeginTextureUploadGLES(device, texture, 2, false);
    if (plan.info.kind == kCompressed && !plan.decompress)
    {
        // Position and size are passed on unchecked. For formats in 4x4 blocks, such as ETC2, GL
        // accepts only offsets that are multiples of 4.
        gGL->CompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, plan.info.internalFormat,
                                     CalculateImageSize(width, height, format), data);
        return;
    }
    ScratchBufferGLES buffer;
    if (plan.decompress)
    {
        const int size = CalculateImageSize(RoundUp4(width), RoundUp4(height), kTexFormatRGBA32);
        uint8_t* pixels = buffer.Get(size);
        // The rectangle is written even after a failed decode, so the buffer must not hold
        // uninitialised memory.
        std::memset(pixels, 0, size);
        if (!DecompressTextureGLES(format, width, height, data, RoundUp4(width), RoundUp4(height), pixels))
            ErrorString("Decompressing texture data failed!");
        gGL->TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    else if (plan.info.kind == kConverted)
    {
        const TextureFormatInfoGLES3 to = FormatInfoGLES30(plan.info.convertTo);
        uint8_t* pixels = buffer.Get(CalculateImageSize(width, height, plan.info.convertTo));
        ConvertImageGLES(data, width, height, format, pixels, plan.info.convertTo);
        gGL->TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, to.format, to.type, pixels);
    }
    else
        gGL->TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, plan.info.format, plan.info.type, data);
}

void UploadTextureCubeGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int bytesPerFace, int faceSize,
                            int format, int mipCount, int colorSpace)
{
    const UploadPlan plan(format);
    if (!plan.Usable() || !data)
        return;
    BeginTextureUploadGLES(device, texture, 4, false);
    size_t bytes = 0;
    const bool sRGB = IsSRGBColorSpaceGLES(colorSpace);
    // UploadLevels advances its own copy of data, so this loop steps from face to face by
    // bytesPerFace. The six GL face targets are consecutive, starting at positive X.
    for (int face = 0; face < 6; ++face, data += bytesPerFace)
        bytes += UploadLevels(plan, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, sRGB, faceSize, faceSize,
                              std::max(mipCount, 0), data);
    gGL->TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    UnregisterExternalGfxAllocation(texture);
    RegisterTextureMemoryGLES(texture, bytes);
}

void UploadTexture3DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int width, int height, int depth,
                          int format, int mipCount)
{
    const UploadPlan plan(format);
    // 3D uploads neither send compressed blocks nor decode them, so these formats are turned away
    // even when the GPU takes them in 2D.
    if (plan.info.kind == kCompressed)
    {
        ErrorString("Compressed 3D textures are not supported!");
        return;
    }
    if (!plan.Usable() || !data)
        return;
    BeginTextureUploadGLES(device, texture, 3, false);
    size_t bytes = 0;
    int w = width, h = height, d = depth;
    if (plan.info.kind == kConverted)
    {
        const int to = plan.info.convertTo;
        const TextureFormatInfoGLES3 toInfo = FormatInfoGLES30(to);
        ScratchBufferGLES buffer;
        const size_t size = size_t(height) * depth * GetRowBytesFromWidthAndFormat(width, to);
        std::memset(buffer.Get(int(size)), 0, size);
        for (int level = 0; level < mipCount; ++level)
        {
            // Source and result slices differ in size: a 4x4 slice of format 6 takes 256 bytes,
            // its RGBAHalf form 128.
            const size_t sourceSlice = size_t(h) * GetRowBytesFromWidthAndFormat(w, format);
            const size_t destSlice = size_t(h) * GetRowBytesFromWidthAndFormat(w, to);
            uint8_t* pixels = buffer.Get(0);
            // ConvertImageGLES handles one flat image, so a volume is converted slice by slice and
            // then sent to GL in one call.
            for (int z = 0; z < d; ++z)
                ConvertImageGLES(data + z * sourceSlice, w, h, format, pixels + z * destSlice, to);
            gGL->TexImage3D(GL_TEXTURE_3D, level, toInfo.internalFormat, w, h, d, 0, toInfo.format, toInfo.type,
                            pixels);
            bytes += destSlice * d;
            data += sourceSlice * d;
            // Depth halves along with the other sides: 8x4x2 is followed by 4x2x1 and 2x1x1.
            w = std::max(w / 2, 1), h = std::max(h / 2, 1), d = std::max(d / 2, 1);
        }
    }
    else
        for (int level = 0; level < mipCount; ++level)
        {
            // The cast comes first so that the product is formed in size_t: 1024x1024x512 RGBA32
            // pixels take 2,147,483,648 bytes, one more than a 32-bit int holds.
            const size_t levelBytes = size_t(GetRowBytesFromWidthAndFormat(w, format)) * h * d;
            gGL->TexImage3D(GL_TEXTURE_3D, level, plan.info.internalFormat, w, h, d, 0, plan.info.format,
                            plan.info.type, data);
            data += levelBytes;
            bytes += levelBytes;
            w = std::max(w / 2, 1), h = std::max(h / 2, 1), d = std::max(d / 2, 1);
        }
    gGL->TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    UnregisterExternalGfxAllocation(texture);
    RegisterTextureMemoryGLES(texture, bytes);
}
