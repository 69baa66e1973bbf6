#pragma once
// The plain record every render surface of every device begins with; the
// device interface's render-surface handles point to it.
#include "Runtime/GfxDevice/TextureIDMap.h"

#include <cstdint>

struct RenderSurfaceBase
{
    enum Flags : uint32_t
    {
        kMipmapped = 0x02,
        kSRGB = 0x04,
        kShadowCompare = 0x08,
        kNoStorage = 0x40,
        kAutoMips = 0x80,
    };

    TextureID textureID = 0; // 0: renderbuffer only
    int width = 0;
    int height = 0;
    int samples = 1;
    uint32_t flags = 0;
    uint8_t isColor = 0;
    uint8_t isBackBuffer = 0;
    uint8_t discardPending = 0;
    uint8_t clearPending = 0;
};
