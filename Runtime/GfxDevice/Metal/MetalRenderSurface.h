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
