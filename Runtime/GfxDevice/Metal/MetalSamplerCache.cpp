/*
 * Turns sampler keys into Metal sampler states and binds them together with their textures. A bind
 * looks up the texture ID's entry, takes the sampler for the key stored there, and sets both on
 * the frame's render encoder. The cache owns one reference to each state, which
 * ClearMetalSamplerCache gives up.
 */
#include "Runtime/GfxDevice/Metal/MetalSamplerCache.h"

#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <algorithm>

namespace
{
// Both tables are indexed by filter: 0 is nearest throughout, 1 is linear within the nearest mip
// level, and 2 also blends between mip levels.
constexpr NSUInteger kMetalMinMagFilters[3] = {MTLSamplerMinMagFilterNearest, MTLSamplerMinMagFilterLinear,
                                               MTLSamplerMinMagFilterLinear};
constexpr NSUInteger kMetalMipFilters[3] = {MTLSamplerMipFilterNearest, MTLSamplerMipFilterNearest,
                                            MTLSamplerMipFilterLinear};

MTLSamplerDescriptor* NewMetalSamplerDescriptor(const MetalSamplerKey& key)
{
    auto* descriptor = NewMetalObject<MTLSamplerDescriptor>(kMetalClassSamplerDescriptor);
    if (!descriptor)
        return nullptr;
    // Larger filter values act as 2, which keeps the index inside the three-entry tables.
    const int filter = std::min<int>(key.filter, 2);
    descriptor->setMinFilter(kMetalMinMagFilters[filter]);
    descriptor->setMagFilter(kMetalMinMagFilters[filter]);
    descriptor->setMipFilter(kMetalMipFilters[filter]);
    // Zero leaves the descriptor's default, and a value of 32 is lowered to 16.
    if (key.anisotropy != 0)
        descriptor->setMaxAnisotropy(std::min<NSUInteger>(key.anisotropy, 16));
    // One mode serves all three axes: wrap 0 repeats, any other value clamps to the edge.
    const NSUInteger address = key.wrap == 0 ? MTLSamplerAddressModeRepeat : MTLSamplerAddressModeClampToEdge;
    descriptor->setRAddressMode(address);
    descriptor->setTAddressMode(address);
    descriptor->setSAddressMode(address);
    if (key.flags & kMetalSamplerCompareDepth)
        descriptor->setCompareFunction(MTLCompareFunctionLessEqual);
    descriptor->setLabel(Format("Sampler_flt%i_wrap%i", int(key.filter), int(key.wrap)));
    return descriptor;
}
} // namespace

MTLSamplerState* GetMetalSamplerState(MetalSamplerCache& cache, const MetalSamplerKey& key)
{
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    MTLDevice* device = GetMetalFrameState().device;
    MTLSamplerDescriptor* descriptor = NewMetalSamplerDescriptor(key);
    MTLSamplerState* state = device && descriptor ? device->newSamplerStateWithDescriptor(descriptor) : nullptr;
    MetalRelease(descriptor);
    // A failed creation is not remembered, so the next request for the key tries again.
    if (state)
        cache.emplace(key, state);
    return state;
}

void ClearMetalSamplerCache(MetalSamplerCache& cache)
{
    for (auto& [key, state] : cache)
        MetalRelease(state);
    cache.clear();
}

bool BindMetalTexture(MetalSamplerCache& cache, int stage, int textureIndex, int samplerIndex, TextureID texture)
{
    const MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (!entry)
        return false;
    // The sampler is looked up before the encoder check, so a bind outside a pass can still fill
    // the cache.
    MTLSamplerState* sampler = GetMetalSamplerState(cache, entry->sampler);
    MTLRenderCommandEncoder* encoder = GetMetalFrameState().renderEncoder;
    // Without an encoder nothing is bound, yet the answer is true because the ID does have an
    // entry.
    if (!encoder)
        return true;
    if (stage == kShaderFragment)
    {
        encoder->setFragmentTexture(entry->texture, NSUInteger(textureIndex));
        encoder->setFragmentSamplerState(sampler, NSUInteger(samplerIndex));
    }
    else if (stage == kShaderVertex)
    {
        encoder->setVertexTexture(entry->texture, NSUInteger(textureIndex));
        encoder->setVertexSamplerState(sampler, NSUInteger(samplerIndex));
    }
    return true;
}
