#pragma once
// Blits: mip-map generation and copies between colour textures of one
// pixel format.
#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/MetalTypes.h"

class MTLTexture;

class MTLBlitCommandEncoder : public MTLObject
{
public:
    MTLBlitCommandEncoder() : MTLObject("MTLBlitCommandEncoder") {}
    // Fills every level below the first from the first.
    void generateMipmapsForTexture(MTLTexture* texture);
    void copyFromTexture(MTLTexture* source, NSUInteger sourceSlice, NSUInteger sourceLevel, MTLOrigin sourceOrigin,
                         MTLSize sourceSize, MTLTexture* destination, NSUInteger destinationSlice,
                         NSUInteger destinationLevel, MTLOrigin destinationOrigin);
    void endEncoding();

private:
    bool m_Ended = false;
};
