/*
 * Makes, copies and frees the records that tie an engine render surface to its Metal textures.
 * Both create functions follow one path: a record is filled, its first texture is made from a
 * descriptor, and that descriptor is copied and adjusted when a second texture is needed. Surfaces
 * flagged as wrappers leave this path as soon as the record is filled. A record holds a reference
 * to each of its textures, so copying retains and clearing releases. The device comes from the
 * shared frame state; without one the record is still made, but with no textures.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"

#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"
#include "Runtime/Image/ImageSizes.h"

#include <algorithm>

void AssignMetalRenderSurface(MetalRenderSurface& destination, const MetalRenderSurface& source)
{
    if (&destination == &source)
        return;
    // Both new references are taken before the old ones are dropped. If the two records share a
    // texture, releasing first could free it while it is still needed.
    MTLTexture* texture = MetalRetain(source.texture);
    MTLTexture* second = MetalRetain(source.secondTexture);
    MetalRelease(destination.texture);
    MetalRelease(destination.secondTexture);
    // The plain copy brings over the remaining fields, such as the texture ID, flags and hints.
    destination = source;
    destination.texture = texture;
    destination.secondTexture = second;
}

void ClearMetalRenderSurface(MetalRenderSurface& surface)
{
    MetalRelease(surface.texture);
    MetalRelease(surface.secondTexture);
    // The reset leaves both pointers null, so a later clear or assignment does not release the
    // same textures twice.
    surface = MetalRenderSurface();
}

namespace
{
// The engine's no-storage flag, read here as a surface whose texture is supplied from elsewhere.
constexpr uint32_t kSurfaceWrapsTexture = RenderSurfaceBase::kNoStorage;
// Indexed by format, then by sRGB (0 off, 1 on). Format 0 gives 80 or 81, format 4 gives 40 either
// way, and a row of zeros means no pixel format. The row count must agree with the range check in
// GetMetalRenderTexturePixelFormat.
constexpr uint32_t kMetalRenderTextureFormats[21][2] = {
    {80, 81}, {0, 0},    {115, 115}, {0, 0},     {40, 40},   {42, 42},   {41, 41},
    {70, 71}, {90, 90},  {92, 92},   {0, 0},     {125, 125}, {105, 105}, {65, 65},
    {55, 55}, {25, 25},  {10, 11},   {123, 123}, {103, 103}, {53, 53},   {80, 81},
};
// The one dimension value that changes the texture type. Any other gives a 2D texture,
// multisampled when the surface has more than one sample.
constexpr int kMetalSurfaceCubeDimension = 4;

MetalRenderSurface* NewMetalSurfaceRecord()
{
    // The label must match the one DestroyMetalRenderSurface passes when it frees the record.
    return new (kMemGfxDevice, true, alignof(MetalRenderSurface), __FILE__, __LINE__) MetalRenderSurface();
}

// Every field but the two textures back to zero.
void ClearMetalSurfaceFields(MetalRenderSurface& surface)
{
    MTLTexture* texture = surface.texture;
    MTLTexture* second = surface.secondTexture;
    surface = MetalRenderSurface();
    surface.texture = texture;
    surface.secondTexture = second;
}

// Makes the surface's texture and answers its descriptor (count 1) for the
// second texture's copy.
MTLTextureDescriptor* CreateMetalSurfaceTexture(MetalRenderSurface& surface, int dimension, uint32_t pixelFormat)
{
    // The descriptor goes back to the caller even when no texture could be made, and the caller
    // has to release it.
    auto* descriptor = NewMetalObject<MTLTextureDescriptor>(kMetalClassTextureDescriptor);
    MTLDevice* device = GetMetalFrameState().device;
    if (!descriptor || !device)
        return descriptor;
    const NSUInteger type = dimension == kMetalSurfaceCubeDimension ? MTLTextureTypeCube
                            : surface.samples > 1       ? MTLTextureType2DMultisample
                                                        : MTLTextureType2D;
    descriptor->setTextureType(type);
    descriptor->setWidth(NSUInteger(surface.width));
    descriptor->setHeight(NSUInteger(surface.height));
    descriptor->setDepth(1);
    descriptor->setPixelFormat(pixelFormat);
    descriptor->setArrayLength(1);
    descriptor->setMipmapLevelCount((surface.flags & RenderSurfaceBase::kMipmapped)
                                        ? NSUInteger(CalculateMipMapCount3D(surface.width, surface.height, 1))
                                        : 1);
    descriptor->setSampleCount(NSUInteger(std::min(surface.samples, 4)));
    MetalRelease(surface.texture);
    surface.texture = device->newTextureWithDescriptor(descriptor);
    // BindMetalTexture finds textures by ID, so the new one is entered under the surface's ID. The
    // compare flag set on that entry becomes part of the sampler key, which makes the sampler
    // cache choose a less-or-equal compare sampler.
    if (surface.textureID && surface.texture)
    {
        SetMetalTextureForTextureID(surface.textureID, surface.texture);
        // Shadow maps are read with depth comparison.
        if (!surface.isColor && (surface.flags & RenderSurfaceBase::kShadowCompare))
            if (MetalTextureEntry* entry = FindMetalTextureEntry(surface.textureID))
                entry->sampler.flags |= kMetalSamplerCompareDepth;
    }
    return descriptor;
}

// The second texture from a copy of the descriptor the caller adjusts.
template <class Adjust>
void CreateMetalSecondTexture(MetalRenderSurface& surface, const MTLTextureDescriptor& descriptor, Adjust adjust)
{
    MTLDevice* device = GetMetalFrameState().device;
    // Adjusting a copy leaves the caller's descriptor as it was. Size and mip count carry over
    // unless the adjustment changes them.
    auto* copy = static_cast<MTLTextureDescriptor*>(descriptor.copy());
    adjust(*copy);
    // The old pointer is overwritten without a release, so callers release and null secondTexture
    // first.
    surface.secondTexture = device ? device->newTextureWithDescriptor(copy) : nullptr;
    MetalRelease(copy);
}
} // namespace

uint32_t GetMetalRenderTexturePixelFormat(int format, bool sRGB)
{
    // Formats outside the table answer 0, the same as a format without a Metal equivalent.
    if (format < 0 || format > 20)
        return 0;
    return kMetalRenderTextureFormats[format][sRGB ? 1 : 0];
}

MetalRenderSurface* InitMetalRenderSurface(MetalRenderSurface* surface, bool isColor, TextureID texture,
                                           uint32_t flags, const MetalSurfaceDescription& description)
{
    if (!surface)
        surface = NewMetalSurfaceRecord();
    if (!surface)
        return nullptr;
    // Textures already in a record that was passed in survive the refill, so their references are
    // not lost.
    ClearMetalSurfaceFields(*surface);
    surface->isColor = isColor ? 1 : 0;
    surface->width = description.width;
    surface->height = description.height;
    surface->ownedElsewhere = description.ownedElsewhere ? 1 : 0;
    // A wrapper keeps this flag alone: flags of 0x44 are stored as 0x40. The texture ID stays 0
    // and the sample count is 1, whatever the description says.
    if (flags & kSurfaceWrapsTexture)
    {
        surface->samples = 1;
        surface->flags = kSurfaceWrapsTexture;
        return surface;
    }
    surface->flags = flags;
    surface->textureID = texture;
    // A count of 0 becomes 1 and a count of 8 becomes 4.
    surface->samples = std::clamp(description.samples, 1, 4);
    return surface;
}

MetalRenderSurface* CreateMetalRenderColorSurface(int format, TextureID texture, int dimension, uint32_t flags,
                                                  const MetalSurfaceDescription& description)
{
    const uint32_t pixelFormat = GetMetalRenderTexturePixelFormat(format, (flags & RenderSurfaceBase::kSRGB) != 0);
    MetalRenderSurface* surface = InitMetalRenderSurface(nullptr, true, texture, flags, description);
    // A wrapper is returned without textures.
    if (!surface || (surface->flags & kSurfaceWrapsTexture))
        return surface;
    MTLTextureDescriptor* descriptor = CreateMetalSurfaceTexture(*surface, dimension, pixelFormat);
    MetalRelease(surface->secondTexture);
    surface->secondTexture = nullptr;
    // A multisampled surface needs a single-sample texture to resolve into. With 4 samples the
    // first texture has a sample count of 4, and the second has the same size and format with a
    // count of 1.
    if (descriptor && surface->samples >= 2)
        CreateMetalSecondTexture(*surface, *descriptor, [](MTLTextureDescriptor& copy) {
            copy.setSampleCount(1);
            copy.setTextureType(MTLTextureType2D);
        });
    MetalRelease(descriptor);
    return surface;
}

MetalRenderSurface* CreateMetalRenderDepthSurface(int depthFormat, TextureID texture, int dimension, uint32_t flags,
                                                  const MetalSurfaceDescription& description)
{
    // Every depth format but 0 uses the same 32-bit float format; format 2 differs only by its
    // extra stencil texture.
    const uint32_t pixelFormat = depthFormat == 0 ? 0 : uint32_t(MTLPixelFormatDepth32Float);
    MetalRenderSurface* surface = InitMetalRenderSurface(nullptr, false, texture, flags, description);
    if (!surface || (surface->flags & kSurfaceWrapsTexture))
        return surface;
    MTLTextureDescriptor* descriptor = CreateMetalSurfaceTexture(*surface, dimension, pixelFormat);
    MetalRelease(surface->secondTexture);
    surface->secondTexture = nullptr;
    // Stencil lives in a texture of its own, with the size, type and sample count of the depth
    // texture.
    if (descriptor && depthFormat == 2)
        CreateMetalSecondTexture(*surface, *descriptor,
                                 [](MTLTextureDescriptor& copy) { copy.setPixelFormat(MTLPixelFormatStencil8); });
    MetalRelease(descriptor);
    return surface;
}

void DeleteMetalRenderSurface(MetalRenderSurface* surface)
{
    if (!surface)
        return;
    // The ID's entry goes first, because clearing the record also zeroes the ID that is needed
    // here.
    ReleaseMetalTextureForTextureID(surface->textureID);
    ClearMetalRenderSurface(*surface);
    DestroyMetalRenderSurface(surface);
}

MetalRenderSurface* CreateMetalRenderSurface(bool isColor, const MetalSurfaceDescription& description)
{
    // The wrapper flag means that no texture is made and that the description's sample count is
    // ignored.
    return InitMetalRenderSurface(nullptr, isColor, 0, kSurfaceWrapsTexture, description);
}

// Textures still held by the record are not released, so it has to be cleared first, as
// DeleteMetalRenderSurface does.
void DestroyMetalRenderSurface(MetalRenderSurface* surface) { DeleteWithLabel(surface, kMemGfxDevice); }

TextureID RegisterExternalMetalTexture(MetalRenderSurface* surface, MTLTexture* texture)
{
    TextureID id = 0;
    // A surface's own ID wins even when it is 0. In that case no new ID is made, nothing is
    // entered and the answer is 0.
    if (surface)
        id = surface->textureID;
    else if (texture)
        if (GfxDevice* device = GetRealGfxDevice())
            id = device->CreateTextureID();
    if (id)
        SetMetalTextureForTextureID(id, texture);
    return id;
}

bool IsMetalSurfaceExternal(const MetalRenderSurface& surface) { return (surface.flags & kSurfaceWrapsTexture) != 0; }
