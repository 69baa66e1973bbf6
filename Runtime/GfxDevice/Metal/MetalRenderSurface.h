#pragma once
// The Metal device's render surface: the engine's surface record plus the
// textures a pass draws into and the hints that pick its load and store
// actions.
#include "Runtime/GfxDevice/RenderSurface.h"

class MTLTexture;

struct MetalRenderSurface : RenderSurfaceBase
{
    enum LoadHint : uint8_t
    {
        kLoadHintNone = 0,
        kLoadHintDiscard = 2, // the old contents may be discarded
    };
    enum StoreHint : uint8_t
    {
        kStoreHintNone = 0,
        kStoreHintDontStore = 1, // the contents need not be kept
    };

    uint8_t loadHint = kLoadHintNone;
    uint8_t storeHint = kStoreHintNone;
    uint8_t ownedElsewhere = 0; // the shell's back-buffer surfaces
    MTLTexture* texture = nullptr;
    // Colour: the single-sample resolve target when samples > 1. Depth: the
    // stencil texture.
    MTLTexture* secondTexture = nullptr;
};

// Copies a record, retaining its two textures and releasing the ones it held.
void AssignMetalRenderSurface(MetalRenderSurface& destination, const MetalRenderSurface& source);
// Releases both textures and clears the record.
void ClearMetalRenderSurface(MetalRenderSurface& surface);

// What callers give for a new surface.
struct MetalSurfaceDescription
{
    int width = 0;
    int height = 0;
    int samples = 1;
    bool ownedElsewhere = false;
};

// Records come from the engine's memory (graphics label), zero-filled.
// A colour surface by the render-texture format (its sRGB form with flag
// 0x04); samples of 2 and more get a single-sample resolve texture. Without
// a pixel format the surface has no texture.
MetalRenderSurface* CreateMetalRenderColorSurface(int format, TextureID texture, int dimension, uint32_t flags,
                                                  const MetalSurfaceDescription& description);
// Depth format 0 has no texture; 2 also gets a stencil texture.
MetalRenderSurface* CreateMetalRenderDepthSurface(int depthFormat, TextureID texture, int dimension, uint32_t flags,
                                                  const MetalSurfaceDescription& description);
// Drops the texture ID's entry, releases both textures, frees the record.
void DeleteMetalRenderSurface(MetalRenderSurface* surface);
// Fills a record (a new one for null); flag 0x40 makes a wrapper of a texture
// owned elsewhere, which keeps no texture ID.
MetalRenderSurface* InitMetalRenderSurface(MetalRenderSurface* surface, bool isColor, TextureID texture,
                                           uint32_t flags, const MetalSurfaceDescription& description);
MetalRenderSurface* CreateMetalRenderSurface(bool isColor, const MetalSurfaceDescription& description);
// Frees the record only.
void DestroyMetalRenderSurface(MetalRenderSurface* surface);
// The surface's texture ID, or a new ID for a texture without a surface (0
// without either); the ID then shows the texture.
TextureID RegisterExternalMetalTexture(MetalRenderSurface* surface, MTLTexture* texture);
bool IsMetalSurfaceExternal(const MetalRenderSurface& surface);
// The Metal pixel formats of render-texture formats 0..20 (0: none).
uint32_t GetMetalRenderTexturePixelFormat(int format, bool sRGB);
