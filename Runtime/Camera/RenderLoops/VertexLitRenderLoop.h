#pragma once
// The vertex-lit loop over one item list: each item's vertex-lit subshader
// for its lightmapped state, its Always, Vertex or lightmap passes, lit by up
// to eight fixed-function vertex lights; no shadows and no per-pixel lights.
// Sorted like the forward loop, except that static batch keys ascend and the
// shader is no key.
#include <cstdint>
#include <vector>

#include "Runtime/Camera/RenderLoops/RenderItem.h"

class LightmapSettings;
class RenderLoop;

// Bits 0-7 pass index, 16 first pass of the item, 17 the item renders two or more passes.
constexpr std::uint32_t kVertexLitFirstPassBit = 1u << 16;
constexpr std::uint32_t kVertexLitMultiPassBit = 1u << 17;

struct VertexLitPassEntry
{
    std::uint32_t itemIndex;
    std::uint32_t key;
};

// A lightmap index names a lightmap of the settings that has a texture.
bool IsVertexLitLightmapped(const LightmapSettings* settings, int lightmapIndex);
// Which light modes the loop draws, by the item's lightmapped state and the
// device's preference for RGBM lightmaps.
bool VertexLitRendersPass(int lightMode, bool lightmapped, bool preferRGBM);

// The entries for the items, unsorted; subShaders receives each item's subshader (-1: none).
void BuildVertexLitPassEntries(const std::vector<RenderItem>& items, std::vector<VertexLitPassEntry>& entries,
                               std::vector<int>& subShaders);
bool VertexLitOpaqueBefore(const RenderItem& a, const VertexLitPassEntry& ea, const RenderItem& b,
                           const VertexLitPassEntry& eb);
bool VertexLitTransparentBefore(const RenderItem& a, const VertexLitPassEntry& ea, const RenderItem& b,
                                const VertexLitPassEntry& eb);
void SortVertexLitPasses(const std::vector<RenderItem>& items, std::vector<VertexLitPassEntry>& entries, bool opaque);

namespace VertexLitLoop
{
void Run(RenderLoop& loop, std::vector<RenderItem>& items, bool opaque, bool linear, bool clearFirst);
}
