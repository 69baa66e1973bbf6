/*
 * Computes the stencil values that decide which pixels a light's passes may touch. One side builds
 * the code of a drawn item from its lightmap, probe and shadow state; the other gives a light the
 * reference and read mask pairs that select such codes. Both share a layer table, which must be
 * built before lookups, since a default one maps each layer to bit 0.
 */
#include "Runtime/Camera/RenderLoops/PrePassStencil.h"

void BuildLightLayerStencilTable(LightLayerStencilTable& table, std::uint32_t mask)
{
    table.mask = mask;
    table.count = 0;
    int nextBit = 3;
    for (int layer = 0; layer < 32; ++layer)
    {
        table.stencilBit[layer] = -1;
        if ((mask & (1u << layer)) == 0)
            continue;
        ++table.count;
        // Mask 0x106 holds layers 1, 2 and 8, which get bits 3, 2 and 1. After bit 0 is handed out
        // nextBit is -1, so a fifth layer is counted but keeps -1.
        if (nextBit >= 0)
            table.stencilBit[layer] = std::int8_t(nextBit--);
    }
}

std::uint32_t ExcludedLightLayers(const std::uint32_t* cullingMasks, int count)
{
    if (count <= 0)
        return 0;
    std::uint32_t all = 0xFFFFFFFFu;
    // A zero mask is skipped because it would turn the AND into 0 and report all 32 layers as
    // excluded. Masks 0xFFFFFFFE and 0xFFFFFFFB leave 0xFFFFFFFA, so the result is 0x5, layers 0
    // and 2.
    for (int i = 0; i < count; ++i)
        if (cullingMasks[i] != 0)
            all &= cullingMasks[i];
    return ~all;
}

int LayerStencilBits(const LightLayerStencilTable& table, int layer)
{
    if (layer < 0 || layer >= 32 || table.stencilBit[layer] < 0)
        return 0;
    return 1 << table.stencilBit[layer];
}

int LightExcludedLayerBits(const LightLayerStencilTable& table, std::uint32_t cullingMask)
{
    if (cullingMask == 0xFFFFFFFFu)
        return 0;
    int bits = 0;
    // An excluded layer that got no stencil bit adds nothing here, so the result can't express
    // that exclusion.
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0)
            bits |= LayerStencilBits(table, layer);
    return bits;
}

int PrePassBaseStencil(const PrePassStencilInput& input)
{
    int base = kPrePassStencilDrawn | kPrePassStencilRealtimeLit;
    if (input.probesCountAsLightmaps && !input.intermediateRenderer && input.useLightProbes)
        base = kPrePassStencilDrawn;
    // A lightmapped item beyond the shadow range ends as 0x80 | 0x20 = 0xA0. Without passes
    // neither flag is looked at.
    if (input.subShaderHasPasses)
    {
        if (input.lightmapped)
            base = kPrePassStencilDrawn;
        if (!input.inShadowRange)
            base |= kPrePassStencilBeyondShadows;
    }
    return base;
}

LightStencilPasses LightStencilPassesFor(int lightmappingMode, bool dualLightmaps)
{
    constexpr int kRealtimeOnly = 0, kAuto = 1;
    constexpr int kLitRealtime = kPrePassStencilDrawn | kPrePassStencilRealtimeLit;
    LightStencilPasses passes;
    if (lightmappingMode == kRealtimeOnly)
        return passes;
    if (lightmappingMode == kAuto && !dualLightmaps)
    {
        passes.reference[0] = passes.readMask[0] = kLitRealtime;
        return passes;
    }
    // Once for the realtime-lit pixels, once for the lightmapped ones within the shadow range.
    passes.count = 2;
    // The two tests never accept the same pixel, so none is lit twice: 0xC0 and 0xE0 pass the
    // first, 0x80 only the second, and 0xA0 fails both because the second mask, 0xE0, includes the
    // shadow bit.
    passes.reference[0] = kLitRealtime;
    passes.readMask[0] = kLitRealtime;
    passes.reference[1] = kPrePassStencilDrawn;
    passes.readMask[1] = kLitRealtime | kPrePassStencilBeyondShadows;
    return passes;
}
