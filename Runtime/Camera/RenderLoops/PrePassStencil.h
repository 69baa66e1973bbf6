#pragma once
// The stencil codes of the light pre-pass. The base pass writes a code per
// pixel; each light's passes test it so that a light lights only pixels it
// may: 0x80 drawn by the pre-pass, 0x40 neither lightmapped nor probe-lit,
// 0x20 wholly beyond the shadow range, 0x10 the light-volume test's scratch
// bit (never written by the base pass), bits 3-0 up to four light layers.
#include <cstdint>

constexpr int kPrePassStencilDrawn = 0x80;
constexpr int kPrePassStencilRealtimeLit = 0x40;
constexpr int kPrePassStencilBeyondShadows = 0x20;
constexpr int kPrePassStencilVolumeScratch = 0x10;
constexpr int kPrePassBaseWriteMask = 0xEF;

// Walking the layers upward, the first four layers of the mask get stencil
// bits 3, 2, 1 and 0; every other layer -1. The count counts all set bits.
struct LightLayerStencilTable
{
    std::uint32_t mask = 0;
    std::int8_t stencilBit[32] = {};
    int count = 0;
};
void BuildLightLayerStencilTable(LightLayerStencilTable& table, std::uint32_t mask);
// The layers some registered light excludes: the complement of the AND of
// the lights' non-zero culling masks; 0 when no light is registered.
std::uint32_t ExcludedLightLayers(const std::uint32_t* cullingMasks, int count);
// The stencil bit of a renderer layer (0 when the layer has none).
int LayerStencilBits(const LightLayerStencilTable& table, int layer);
// The bits of the layers a light's culling mask excludes.
int LightExcludedLayerBits(const LightLayerStencilTable& table, std::uint32_t cullingMask);

// What the base pass knows of an item for its code.
struct PrePassStencilInput
{
    bool subShaderHasPasses = true;
    bool lightmapped = false;
    bool probesCountAsLightmaps = false; // probes exist and the lightmaps are not dual
    bool intermediateRenderer = false;
    bool useLightProbes = false;
    bool inShadowRange = true;
};
// The code before the layer bit.
int PrePassBaseStencil(const PrePassStencilInput& input);

// The passes of one light by its effective lightmapping mode: references
// and read masks (before the layer bits).
struct LightStencilPasses
{
    int count = 1;
    int reference[2] = {kPrePassStencilDrawn, 0};
    int readMask[2] = {kPrePassStencilDrawn, 0};
};
LightStencilPasses LightStencilPassesFor(int lightmappingMode, bool dualLightmaps);
