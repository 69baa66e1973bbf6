/*
 * Packs the caller's targets into a fixed-size record, clamping count and face; the mip level
 * passes unchanged.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderTargetSet.h"

#include <algorithm>

MetalRenderTargetSet MakeMetalRenderTargetSet(int count, MetalRenderSurface* const* colors, MetalRenderSurface* depth,
                                              int mipLevel, int face)
{
    MetalRenderTargetSet set;
    set.colorCount = std::clamp(count, 0, MetalRenderTargetSet::kMaxColors);
    // A null array still counts its colours, each as a null surface.
    for (int i = 0; i < set.colorCount; ++i)
        set.colors[i] = colors ? colors[i] : nullptr;
    set.depth = depth;
    set.mipLevel = mipLevel;
    set.face = std::clamp(face, 0, 5);
    return set;
}
