#pragma once
// Building a visible renderer's forward light block: the lights sorted by
// importance, the main light, pixel and vertex lights, and the rest folded
// into spherical harmonics.
#include "Runtime/Camera/ForwardLightsBlock.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <utility>

class VisibleSet;

// What the lights are measured against.
struct LitRenderer
{
    Vector3f worldCenter{0, 0, 0};
    Vector3f localExtents{0, 0, 0};
    float invScale = 1.0f;
    std::uint32_t layerMask = 0xFFFFFFFFu;
};

using LightImportance = std::pair<int, float>;

void SortLightsByImportance(const int* indices, int count, const ActiveLights& lights, const Vector3f& center,
                            LightImportance* out);
// Appends one block; returns its offset in `out`.
std::size_t BuildForwardLightsBlock(ForwardLightsBytes& out, const int* indices, int count,
                                    const ActiveLights& lights, const LitRenderer& renderer,
                                    const ForwardLightsOptions& options);
// The block of visible renderer `rendererIndex` of the set: its light range,
// its bounds and layer, and its light probes where it uses them.
std::size_t BuildForwardLightsBlockForRenderer(ForwardLightsBytes& out, const VisibleSet& visible,
                                               int rendererIndex, ForwardLightsOptions options);
void AddLightToSH(const LitRenderer& renderer, const ActiveLight& light, float weight, float sh[kSHCoefficientFloats]);
