// The Metal device's texture operations over the texture entries, the
// sampler cache and the uploads.
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalTextureUpload.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <algorithm>

namespace
{
// The 1x1 texture that stands for one no level of which fits.
const uint8_t kMetalTooLargeTexel[4] = {0xFF, 0x80, 0x80, 0xFF};

// The shift is held to 31, since shifting a 32-bit int further is undefined. An edge of 100 is 12
// at level 3 and stays at 1 from level 6 on.
int MipEdge(int edge, int level) { return std::max(edge >> std::min(level, 31), 1); }
} // namespace

// Binds only when the unit's texture changes. The dimension and mip bias arguments are not used.
void GfxDeviceMetal::SetTexture(int stage, int unit, int sampler, TextureID texture, int, float)
{
    if (stage < 0 || stage >= kShaderTypeCount || unit < 0 || unit >= kTextureUnitsPerStage)
        return;
    TextureID& bound = m_BoundTextures[stage][unit];
    if (bound == texture)
        return;
    // Recorded only after a successful bind, so a failed one is tried again on the next call.
    if (BindMetalTexture(m_Samplers, stage, unit, sampler, texture))
        bound = texture;
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, int, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                                      int)
{
    SetMetalSamplerParams(texture, filter, wrap, anisoLevel, hasMipMaps);
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name)
{
    if (MTLTexture* metal = GetMetalTextureForTextureID(texture))
        metal->setLabel(name ? name : "");
}

// Chooses the first mip level to upload from the requested skip and the device's size limit, then
// passes on the rest of the chain.
void GfxDeviceMetal::UploadTexture2D(TextureID texture, int, const uint8_t* data, int, int width, int height,
                                     int format, int mipCount, uint32_t, int skipMipLevels, int, int colorSpace)
{
    // At least one level is always left: a skip of 5 with 3 levels becomes 2.
    int skip = std::max(0, std::min(skipMipLevels, mipCount - 1));
    // Steps back until both edges are at least 8: 64 by 64 with a skip of 4 would start at 4 by 4,
    // so it starts at level 3 with 8 by 8.
    while (skip > 0 && (MipEdge(width, skip) < 8 || MipEdge(height, skip) < 8))
        --skip;
    const int maxSize = GetGraphicsCaps().maxTextureSize;
    auto tooLarge = [&](int level) { return MipEdge(width, level) > maxSize || MipEdge(height, level) > maxSize; };
    // The size limit comes second and overrules the step above: at a limit of 2048, a 4096 edge
    // forces a skip of 1 even if none was asked for.
    while (tooLarge(skip) && skip < mipCount - 1)
        ++skip;
    // Even the last level is too large, so a single texel is uploaded in place of the image.
    if (tooLarge(skip))
    {
        UploadMetalTexture2D(texture, kMetalTooLargeTexel, 1, 1, kTexFormatARGB32, 1, colorSpace);
        return;
    }
    // The levels lie one after another, largest first. Skipping one level of 256 by 256 at 4 bytes
    // a pixel moves data on by 262144 bytes.
    for (int level = 0; level < skip; ++level)
        data += CalculateImageSize(MipEdge(width, level), MipEdge(height, level), format);
    UploadMetalTexture2D(texture, data, MipEdge(width, skip), MipEdge(height, skip), format, mipCount - skip,
                         colorSpace);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                            int width, int height, int format, int colorSpace)
{
    UploadMetalTextureSubData2D(texture, data, mipLevel, x, y, width, height, format, colorSpace);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int, int faceDataSize, int size,
                                       int format, int mipCount, uint32_t, int colorSpace)
{
    UploadMetalTextureCube(texture, data, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* data, int, int width, int height, int depth,
                                     int format, int mipCount, uint32_t)
{
    UploadMetalTexture3D(texture, data, width, height, depth, format, mipCount);
}

void GfxDeviceMetal::DeleteTexture(TextureID texture) { ReleaseMetalTextureForTextureID(texture); }

// The returned handle stands for a new texture entry wrapping the native texture, not for the
// native texture itself; GetNativeTexturePointer goes the other way, from an ID to the Metal
// texture.
TextureHandle GfxDeviceMetal::CreateExternalTextureFromNative(TextureHandle nativeTexture)
{
    return reinterpret_cast<TextureHandle>(CreateMetalTextureEntry(reinterpret_cast<MTLTexture*>(nativeTexture)));
}

TextureHandle GfxDeviceMetal::GetNativeTexturePointer(TextureID texture)
{
    return reinterpret_cast<TextureHandle>(GetMetalTextureForTextureID(texture));
}

void GfxDeviceMetal::ReleaseNativeTextureForID(TextureID texture)
{
    // An ID without an entry is passed over.
    if (FindMetalTextureEntry(texture))
        ReleaseMetalTextureEntry(texture);
}
