#pragma once
// Takes sample buffers one after another and keeps the texture of the
// latest one alive (and its image, for copies to memory).
#include "Classes/CVTextureCache.h"

struct CMVideoSampling
{
    std::unique_ptr<CVTextureCache> cvTextureCache;
    std::unique_ptr<CVTexture> cvTextureCacheTexture; // of the latest image
    PixelBufferRef cvImageBuffer;                      // the latest image
    unsigned glTex[2] = {0, 0};                        // an upload path without the cache; unused
};

// Clears the record and makes its cache.
void CMVideoSamplingInit(CMVideoSampling& sampling);
void CMVideoSamplingRelease(CMVideoSampling& sampling);
// The sample's texture handle (0 when none was made); width and height
// become the image's size. On OpenGL ES the texture samples bilinearly and
// clamps at its edges.
std::uintptr_t CMVideoSamplingTakeFrame(CMVideoSampling& sampling, const SampleBuffer& sample, int& width, int& height);
std::uintptr_t CMVideoSamplingCurrentTexture(const CMVideoSampling& sampling);
