#pragma once
// Blits: mip-map generation.
#include "Platform/Metal/MetalObject.h"

class MTLTexture;

class MTLBlitCommandEncoder : public MTLObject
{
public:
    MTLBlitCommandEncoder() : MTLObject("MTLBlitCommandEncoder") {}
    // Fills every level below the first from the first.
    void generateMipmapsForTexture(MTLTexture* texture);
    void endEncoding();

private:
    bool m_Ended = false;
};
