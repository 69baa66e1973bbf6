#pragma once
// How one visible renderer is lit in the forward loop: its main directional
// light, its additional per-pixel lights, up to four vertex lights and the
// rest folded into spherical harmonics with the ambient. Blocks are appended
// to the camera's byte buffer; pointers to the records follow each block.
// The light module builds them; the render loops read them.
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/ForwardLightsBytes.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstddef>
#include <cstdint>

constexpr int kSHCoefficientFloats = 27; // 9 coefficients x 3 channels, coefficient-major

struct ForwardLightsBlock
{
    float sh[kSHCoefficientFloats];
    const ActiveLight* mainLight;
    std::int32_t numAddLights;
    std::int32_t numVertexLights;
    float addLightFade;
    float vertexLightFade;

    // The additional pixel lights, then the vertex lights.
    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
};
static_assert(sizeof(ForwardLightsBlock) % alignof(const ActiveLight*) == 0);

struct ForwardLightsOptions
{
    bool lightmapped = false;
    bool dualLightmaps = false;
    bool vertexLit = false;
    int pixelLightCount = 4;
    bool noAddLights = false;
    ColorRGBAf ambient{0, 0, 0, 0};
    int maxVertexLitLights = 8; // the device's fixed-function light count
    // Probe coefficients to add, null when the renderer uses none.
    const float* probeSH = nullptr;
    bool probesUsed = false;
};

inline const ForwardLightsBlock& ForwardLightsBlockAt(const ForwardLightsBytes& bytes, std::size_t offset)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(bytes.data() + offset);
}
