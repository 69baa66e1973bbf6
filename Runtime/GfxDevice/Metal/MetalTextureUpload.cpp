/*
 * Makes a Metal texture the first time pixels arrive for an ID and copies the pixels in, level by
 * level. The full uploads share one path: the format table gives the pixel format and the layout
 * to upload, EnsureMetalTexture finds or creates the texture, and UploadMetalTextureLevel converts
 * and writes each image while its caller steps through tightly packed source levels. An ID that
 * already has an entry keeps its texture, whatever size or format the new upload names. Sub-image
 * uploads skip the table and the conversion.
 */
#include "Runtime/GfxDevice/Metal/MetalTextureUpload.h"

#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"

#include <algorithm>
#include <memory>

namespace
{
// When uploadFormat equals textureFormat the bytes go to Metal unchanged. Equal pixelFormat and
// sRGBPixelFormat mean the row has no sRGB variant, so asking for sRGB gives the plain format.
struct MetalFormatRow
{
    int textureFormat;
    uint32_t pixelFormat;
    uint32_t sRGBPixelFormat;
    int uploadFormat;
};

// RGB24 has no 3-byte counterpart here: it is widened to RGBA32 under 70, or 71 for sRGB.
constexpr MetalFormatRow kMetalFormatRows[] = {
    {kTexFormatAlpha8, 1, 1, kTexFormatAlpha8},
    {kTexFormatARGB4444, 42, 42, kTexFormatRGBA4444},
    {kTexFormatRGBA4444, 42, 42, kTexFormatRGBA4444},
    {kTexFormatRGB24, 70, 71, kTexFormatRGBA32},
    {kTexFormatARGB32, 70, 71, kTexFormatRGBA32},
    {kTexFormatBGR24, 70, 71, kTexFormatRGBA32},
    {kTexFormatRGBA32, 70, 71, kTexFormatRGBA32},
    {kTexFormatARGBFloat, 125, 125, kTexFormatARGBFloat},
    {kTexFormatRGB565, 40, 40, kTexFormatRGB565},
    {kTexFormatAlphaLum16, 20, 20, kTexFormatAlphaLum16},
    {kTexFormatBGRA32, 80, 81, kTexFormatBGRA32},
    {kTexFormatRGBAHalf, 115, 115, kTexFormatRGBAHalf},
    {kTexFormatPVRTC_RGB2, 160, 161, kTexFormatPVRTC_RGB2},
    {kTexFormatPVRTC_RGBA2, 164, 165, kTexFormatPVRTC_RGBA2},
    {kTexFormatPVRTC_RGB4, 162, 163, kTexFormatPVRTC_RGB4},
    {kTexFormatPVRTC_RGBA4, 166, 167, kTexFormatPVRTC_RGBA4},
    {kTexFormatEAC_R, 170, 170, kTexFormatEAC_R},
    {kTexFormatEAC_R_SIGNED, 172, 172, kTexFormatEAC_R_SIGNED},
    {kTexFormatEAC_RG, 174, 174, kTexFormatEAC_RG},
    {kTexFormatEAC_RG_SIGNED, 176, 176, kTexFormatEAC_RG_SIGNED},
    {kTexFormatETC2_RGB, 180, 181, kTexFormatETC2_RGB},
    {kTexFormatETC2_RGBA1, 182, 183, kTexFormatETC2_RGBA1},
    {kTexFormatETC2_RGBA8, 178, 179, kTexFormatETC2_RGBA8},
};

bool IsPVRTCFormat(int format) { return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4; }

// The smallest mip edge a cube face of the format keeps: 16 for PVRTC, 4 for
// the 4x4-block formats Metal takes (EAC, ETC2), else 1.
int MetalCubeMinimumMipSize(int format)
{
    if (IsPVRTCFormat(format))
        return 16;
    return format >= kTexFormatEAC_R && format <= kTexFormatETC2_RGBA8 ? 4 : 1;
}

// The floor of 1 lets a narrow image run out its chain: 8x2 goes 4x1, 2x1, 1x1.
int HalvedEdge(int edge) { return std::max(edge >> 1, 1); }

// The device's size of the top level: RGB24 and BGR24 are kept as 4 bytes a
// pixel.
size_t MetalTopLevelBytes(int width, int height, int format, int levels)
{
    const int deviceFormat = format == kTexFormatRGB24 || format == kTexFormatBGR24 ? kTexFormatARGB32 : format;
    // A full mip chain adds about a third, so 1.33 estimates it for the memory record; the texture
    // itself is not sized by this. A 256x256 RGB24 texture with mips counts 262144 * 1.33, cut to
    // 348651 bytes.
    const double scale = levels > 1 ? 1.33 : 1.0;
    return size_t(scale * double(CalculateImageSize(width, height, deviceFormat)));
}

// The ID's texture, made from the descriptor when the ID has none yet; the
// new texture's size is recorded under the ID.
MTLTexture* EnsureMetalTexture(TextureID texture, NSUInteger type, int width, int height, int depth,
                               uint32_t pixelFormat, int levels, size_t bytes)
{
    if (const MetalTextureEntry* entry = FindMetalTextureEntry(texture))
        return entry->texture;
    MTLTextureDescriptor* descriptor = NewMetalObject<MTLTextureDescriptor>(kMetalClassTextureDescriptor);
    MTLDevice* device = GetMetalFrameState().device;
    MTLTexture* created = nullptr;
    if (descriptor && device)
    {
        descriptor->setTextureType(type);
        descriptor->setWidth(NSUInteger(width));
        descriptor->setHeight(NSUInteger(height));
        descriptor->setDepth(NSUInteger(depth));
        descriptor->setPixelFormat(pixelFormat);
        descriptor->setArrayLength(1);
        descriptor->setMipmapLevelCount(NSUInteger(levels));
        created = device->newTextureWithDescriptor(descriptor);
    }
    MetalRelease(descriptor);
    SetMetalTextureForTextureID(texture, created);
    // The entry has retained the texture, so the reference from creation is given up.
    MetalRelease(created);
    // The ID is the key under which ReleaseMetalTextureForTextureID later drops this record.
    RegisterExternalGfxAllocation(static_cast<uint32_t>(texture), bytes,
                                  reinterpret_cast<const void*>(static_cast<intptr_t>(texture)), __FILE__, __LINE__);
    return created;
}
} // namespace

MetalTextureFormat GetMetalTextureFormat(int textureFormat, bool sRGB)
{
    for (const MetalFormatRow& row : kMetalFormatRows)
        if (row.textureFormat == textureFormat)
            return {sRGB ? row.sRGBPixelFormat : row.pixelFormat, row.uploadFormat};
    // An unlisted format names itself as upload format, so its data is not converted.
    return {0, textureFormat};
}

void UploadMetalTextureLevel(const uint8_t* data, int format, int width, int height, MTLTexture* texture,
                             int uploadFormat, int level, int slice, int z)
{
    if (!texture)
        return;
    int rowBytes = CalculateImageSize(width, 1, format);
    int imageBytes = CalculateImageSize(width, height, format);
    std::unique_ptr<uint8_t[]> converted;
    if (uploadFormat != format)
    {
        const int convertedBytes = CalculateImageSize(width, height, uploadFormat);
        // The blit writes every byte: no zero fill first.
        converted = std::make_unique_for_overwrite<uint8_t[]>(size_t(std::max(convertedBytes, 1)));
        const ImageReference from(width, height, rowBytes, format, const_cast<uint8_t*>(data));
        const ImageReference to(width, height, CalculateImageSize(width, 1, uploadFormat), uploadFormat,
                                converted.get());
        to.BlitImage(from);
        // From here the level is described by the converted copy, which lives until the function
        // returns. A 4x4 RGB24 level, for example, goes on as 16 bytes a row and 64 in all.
        data = converted.get();
        rowBytes = CalculateImageSize(width, 1, uploadFormat);
        imageBytes = convertedBytes;
    }
    // Metal requires both strides to be 0 for PVRTC data.
    if (IsPVRTCFormat(uploadFormat))
        rowBytes = imageBytes = 0;
    const MTLRegion region{{0, 0, NSUInteger(z)}, {NSUInteger(width), NSUInteger(height), 1}};
    texture->replaceRegion(region, NSUInteger(level), NSUInteger(slice), data, NSUInteger(rowBytes),
                           NSUInteger(imageBytes));
}

void UploadMetalTexture2D(TextureID texture, const uint8_t* data, int width, int height, int format, int mipCount,
                          int colorSpace)
{
    if (width <= 0 || height <= 0)
        return;
    const MetalTextureFormat metal = GetMetalTextureFormat(format, colorSpace == 1);
    MTLTexture* target = EnsureMetalTexture(texture, MTLTextureType2D, width, height, 1, metal.pixelFormat, mipCount,
                                            MetalTopLevelBytes(width, height, format, mipCount));
    const MetalGLScope chain; // one context switch for all the levels
    for (int level = 0; level < mipCount; ++level)
    {
        UploadMetalTextureLevel(data, format, width, height, target, metal.uploadFormat, level, 0, 0);
        // Steps by the source format's size, since the conversion works on a copy and `data` still
        // walks the caller's bytes: three RGBA32 levels from 4x4 start at 0, 64 and 80.
        data += CalculateImageSize(width, height, format);
        width = HalvedEdge(width);
        height = HalvedEdge(height);
    }
}

void UploadMetalTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size, int format,
                            int mipCount, int colorSpace)
{
    const int minimum = MetalCubeMinimumMipSize(format);
    // This counts the chain from the minimum edge down to 1, the minimum included, hence the + 1
    // below. A 64-pixel PVRTC cube with 7 mips has minimum 16 and 5 such levels, so 3 are kept:
    // 64, 32 and 16. A chain shorter than that count keeps just its top level.
    const int unstoredLevels = CalculateMipMapCount3D(minimum, minimum, 1);
    const int levels = mipCount < unstoredLevels ? 1 : mipCount - unstoredLevels + 1;
    const MetalTextureFormat metal = GetMetalTextureFormat(format, colorSpace == 1);
    MTLTexture* target = EnsureMetalTexture(texture, MTLTextureTypeCube, size, size, 1, metal.pixelFormat, levels,
                                            6 * MetalTopLevelBytes(size, size, format, levels));
    const MetalGLScope chain; // one context switch for all the faces and levels
    for (int face = 0; face < 6; ++face)
    {
        // Each face starts at its own multiple of faceDataSize, so the small levels left out do
        // not shift the next one. The cast comes first so that the product is not computed in int.
        const uint8_t* source = data + ptrdiff_t(face) * faceDataSize;
        int edge = size;
        for (int level = 0; level < levels; ++level)
        {
            UploadMetalTextureLevel(source, format, edge, edge, target, metal.uploadFormat, level, face, 0);
            source += CalculateImageSize(edge, edge, format);
            edge = HalvedEdge(edge);
        }
    }
}

void UploadMetalTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth, int format,
                          int mipCount)
{
    const MetalTextureFormat metal = GetMetalTextureFormat(format, false);
    // The clamp on depth keeps a negative value from turning into a huge size_t.
    MTLTexture* target =
        EnsureMetalTexture(texture, MTLTextureType3D, width, height, depth, metal.pixelFormat, mipCount,
                           size_t(std::max(depth, 0)) * MetalTopLevelBytes(width, height, format, mipCount));
    const MetalGLScope chain; // one context switch for all the slices and levels
    for (int level = 0; level < mipCount; ++level)
    {
        // All slices of a level come before the next level, and depth halves with the edges: 8x8x4
        // is 4 slices of 8x8, 2 of 4x4, 1 of 2x2 and 1 of 1x1.
        for (int z = 0; z < depth; ++z)
        {
            UploadMetalTextureLevel(data, format, width, height, target, metal.uploadFormat, level, 0, z);
            data += CalculateImageSize(width, height, format);
        }
        width = HalvedEdge(width);
        height = HalvedEdge(height);
        depth = HalvedEdge(depth);
    }
}

void UploadMetalTextureSubData2D(TextureID texture, const uint8_t* data, int, int x, int y, int width, int height,
                                 int format, int)
{
    MTLTexture* target = GetMetalTextureForTextureID(texture);
    if (!FindMetalTextureEntry(texture) || !target)
        return;
    // No conversion happens here, so the bytes must already be in the layout the texture stores.
    const MTLRegion region{{NSUInteger(x), NSUInteger(y), 0}, {NSUInteger(width), NSUInteger(height), 1}};
    target->replaceRegion(region, 0, data, NSUInteger(GetRowBytesFromWidthAndFormat(width, format)));
}
