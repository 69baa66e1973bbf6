#pragma once
// The device's sampler states, one per sampler key, made on first use and
// kept until the cache is cleared; and the binding of a texture ID's texture
// with its sampler to a shader stage.
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"

#include <cstring>
#include <map>

class MTLSamplerState;

struct MetalSamplerKeyLess
{
    bool operator()(const MetalSamplerKey& a, const MetalSamplerKey& b) const
    {
        return std::memcmp(&a, &b, sizeof(MetalSamplerKey)) < 0;
    }
};
using MetalSamplerCache = std::map<MetalSamplerKey, MTLSamplerState*, MetalSamplerKeyLess>;

// The state for the key; made ("Sampler_flt%i_wrap%i", anisotropy at most
// 16) when the cache has none. Nil when the device cannot make one.
MTLSamplerState* GetMetalSamplerState(MetalSamplerCache& cache, const MetalSamplerKey& key);
void ClearMetalSamplerCache(MetalSamplerCache& cache);
// Binds the ID's texture and sampler on the open render encoder for stage 1
// (vertex) or 2 (fragment). False only when the ID has no entry.
bool BindMetalTexture(MetalSamplerCache& cache, int stage, int textureIndex, int samplerIndex, TextureID texture);
