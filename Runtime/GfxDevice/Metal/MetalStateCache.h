#pragma once
// The Metal device's render-state objects and the Metal states baked from
// them. One object per distinct description, kept for the device's life,
// so selecting state compares pointers; pipeline and depth-stencil states
// are made once per key (a pipeline Metal rejects is remembered as nil).
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

#include <array>
#include <map>

class MTLDepthStencilState;
class MTLDevice;
class MTLRenderPipelineState;

class MetalStateCache
{
public:
    MetalStateCache() = default;
    ~MetalStateCache() { Clear(); }
    MetalStateCache(const MetalStateCache&) = delete;
    MetalStateCache& operator=(const MetalStateCache&) = delete;

    DeviceBlendState* GetBlendState(const BlendStateDesc& desc);
    DeviceDepthState* GetDepthState(const DepthStateDesc& desc);
    DeviceStencilState* GetStencilState(const StencilStateDesc& desc);
    DeviceRasterState* GetRasterState(const RasterStateDesc& desc);

    // `colorCount`: colour attachments of the current targets.
    MTLRenderPipelineState* GetPipelineState(MTLDevice* device, const MetalPipelineKey& key, int colorCount);
    // `currentFaceRule`: stencil faces as given; else they swap while the
    // projection is inverted.
    MTLDepthStencilState* GetDepthStencilState(MTLDevice* device, const MetalDepthStencilKey& key,
                                               bool currentFaceRule);

    size_t GetPipelineCount() const { return m_Pipelines.size(); }
    size_t GetDepthStencilCount() const { return m_DepthStencils.size(); }
    size_t GetBlendStateCount() const { return m_Blend.size(); }
    // Releases every Metal state and forgets every object.
    void Clear();

private:
    template <class Desc>
    using DescBytes = std::array<uint8_t, sizeof(Desc)>;

    std::map<DescBytes<BlendStateDesc>, DeviceBlendState> m_Blend;
    std::map<DescBytes<DepthStateDesc>, DeviceDepthState> m_Depth;
    std::map<DescBytes<StencilStateDesc>, DeviceStencilState> m_Stencil;
    std::map<DescBytes<RasterStateDesc>, DeviceRasterState> m_Raster;
    std::map<MetalPipelineKey, MTLRenderPipelineState*, MetalKeyBytesLess> m_Pipelines;
    // The last pipeline answered, with its key: most draws repeat it.
    const MetalPipelineKey* m_LastPipelineKey = nullptr; // points into m_Pipelines
    MTLRenderPipelineState* m_LastPipeline = nullptr;
    std::map<MetalDepthStencilKey, MTLDepthStencilState*, MetalKeyBytesLess> m_DepthStencils;
};

// Blending stays off only for (one, zero, one, zero, add, add, all channels):
// any other write mask needs blending on to be applied.
bool IsMetalBlendPassThrough(const BlendStateDesc& desc);
