#pragma once
// The targets of the current or next render pass. Sets are compared byte
// for byte, so every set starts zero-filled.
#include <cstdint>
#include <cstring>

struct MetalRenderSurface;

struct MetalRenderTargetSet
{
    static constexpr int kMaxColors = 4;

    MetalRenderSurface* colors[kMaxColors] = {}; // entries past the count null
    MetalRenderSurface* depth = nullptr;
    int32_t colorCount = 0;
    int32_t mipLevel = 0;
    int32_t face = 0; // cube face or slice, 0..5
    int32_t unused = 0; // keeps the record free of padding for the byte compare
};

inline bool operator==(const MetalRenderTargetSet& a, const MetalRenderTargetSet& b)
{
    return std::memcmp(&a, &b, sizeof(MetalRenderTargetSet)) == 0;
}

// A set of `count` colours (clamped to 0..4), the depth, the mip level and
// the face clamped to 0..5.
MetalRenderTargetSet MakeMetalRenderTargetSet(int count, MetalRenderSurface* const* colors, MetalRenderSurface* depth,
                                              int mipLevel, int face);
