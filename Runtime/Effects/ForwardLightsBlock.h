#pragma once
// How one visible renderer is lit in the forward loop: its main directional
// light, its additional per-pixel lights, up to four vertex lights and the
// rest folded into spherical harmonics with the ambient. Blocks are appended
// to the camera's byte buffer; pointers to the records follow each block.
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <utility>
#include <vector>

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

// What the lights are measured against.
struct LitRenderer
{
    Vector3f worldCenter{0, 0, 0};
    Vector3f localExtents{0, 0, 0};
    float invScale = 1.0f;
    std::uint32_t layerMask = 0xFFFFFFFFu;
};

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

using LightImportance = std::pair<int, float>;

void SortLightsByImportance(const int* indices, int count, const ActiveLights& lights, const Vector3f& center,
                            std::vector<LightImportance>& out);
// Appends one block; returns its offset in `out`.
std::size_t BuildForwardLightsBlock(std::vector<std::uint8_t>& out, const int* indices, int count,
                                    const ActiveLights& lights, const LitRenderer& renderer,
                                    const ForwardLightsOptions& options);
void AddLightToSH(const LitRenderer& renderer, const ActiveLight& light, float weight, float sh[kSHCoefficientFloats]);
inline const ForwardLightsBlock& ForwardLightsBlockAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(bytes.data() + offset);
}
