#pragma once
// What forward light selection needs of each light that does not depend on
// the renderer, worked out once per light set and laid out four lights to a
// group so a renderer's importances are computed four at a time.
#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Effects/LightChangeCount.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kLightGroupWidth = 4;

// Four lights, one lane each; lanes past the set's end are padding.
struct LightGroup
{
    float4 x, y, z;         // world position
    float4 baseImportance;  // intensity x luminance, x16 for a shadowed directional light
    float4 attenuation;     // 25 / range^2: importance x 1 / (1 + d^2 x this)
    float4 rangeSquared;
    float4 bias;            // +1000 important, -1000 not important
    int4 biased;            // all ones where the bias applies
    int4 directional;       // all ones for a directional light: no attenuation
    int4 valid;             // all ones for a light, zero for padding
};

// One light's share of the spherical-harmonics terms.
struct LightShading
{
    float4 channels[3]; // premultiplied colour as rgbr, gbrg, brgb
    bool directional;
};

struct ForwardLightConstants
{
    int count = 0;
    bool anyDirectional = false;
    bool anyBias = false;
    std::vector<LightGroup> groups;     // (count + 3) / 4
    std::vector<LightShading> shading;  // count
};

// The constants a thread keeps for the light set it saw last.
class KeptLightConstants
{
public:
    // The lights they were worked out for, padded with nulls to at least
    // `count` entries, so a caller can compare its lights as it reads them.
    const Light* const* LightsToCompare(int count)
    {
        if (m_Lights.size() < std::size_t(count))
            m_Lights.resize(std::size_t(count), nullptr);
        return m_Lights.data();
    }
    // The constants of the lights of `records[0..count)`, in that order:
    // the kept ones when `sameLights` (records[i]->light equals
    // LightsToCompare()[i] for every i < count) and the light change count
    // stands, else worked out afresh. They last until the next call.
    const ForwardLightConstants& For(const ActiveLight* const* records, int count, bool sameLights)
    {
        if (sameLights && m_Constants.count == count && m_ChangeCount == GetLightChangeCount())
            return m_Constants;
        return Refresh(records, count);
    }

private:
    const ForwardLightConstants& Refresh(const ActiveLight* const* records, int count);

    std::uint64_t m_ChangeCount = 0;
    std::vector<const Light*> m_Lights;
    ForwardLightConstants m_Constants;
};

// This thread's.
KeptLightConstants& GetKeptLightConstants();
// Fills `out` afresh for `lights[0..count)`.
void PrepareForwardLightConstants(const Light* const* lights, int count, ForwardLightConstants& out);
LightShading LightShadingOf(const Light& light);
