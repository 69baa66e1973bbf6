/*
 * Turns a list of lights into the numbers forward light selection reads, and keeps the last result
 * per thread. KeptLightConstants::For falls back to Refresh when the lights, their number or the
 * light change count differ; Refresh notes the new state and has PrepareForwardLightConstants
 * refill everything. Light i lands in group i / 4, lane i % 4, and in shading[i], so readers can
 * go from a slot to both.
 */
#include "Runtime/Effects/ForwardLightConstants.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightChangeCount.h"

#include <cstring>
#include <limits>

namespace
{
void SetLane(float4& v, int lane, float value) { v[lane] = value; }
void SetLane(int4& v, int lane, bool on) { v[lane] = on ? -1 : 0; }

void FillLane(LightGroup& group, int lane, const Light& light)
{
    const ColorRGBAf& c = light.GetColor();
    float importance = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    const bool directional = light.GetType() == kLightDirectional;
    // A white light of intensity 1 has importance 0.3 + 0.59 + 0.11 = 1; shadowed and directional,
    // it ranks at 16.
    if (directional && light.GetShadows().m_Type != 0)
        importance *= 16.0f;
    const Vector3f& position = light.GetWorldPosition();
    SetLane(group.x, lane, position.x);
    SetLane(group.y, lane, position.y);
    SetLane(group.z, lane, position.z);
    SetLane(group.baseImportance, lane, importance);
    SetLane(group.attenuation, lane, LightQuadraticAttenuation(light.GetRange()));
    SetLane(group.rangeSquared, lane, light.GetRange() * light.GetRange());
    const int mode = light.GetRenderMode();
    const bool biased = mode == kLightRenderModeImportant || mode == kLightRenderModeNotImportant;
    // Automatic lights get -1000 here too, so the value counts only where `biased` is set.
    SetLane(group.bias, lane, mode == kLightRenderModeImportant ? 1000.0f : -1000.0f);
    SetLane(group.biased, lane, biased);
    SetLane(group.directional, lane, directional);
    SetLane(group.valid, lane, true);
}

// Padding lanes rank below every light: importance -inf, nothing else applies.
LightGroup EmptyGroup()
{
    LightGroup group;
    std::memset(&group, 0, sizeof(group));
    const float lowest = -std::numeric_limits<float>::infinity();
    group.baseImportance = float4{lowest, lowest, lowest, lowest};
    group.attenuation = float4{0, 0, 0, 0};
    return group;
}

} // namespace

LightShading LightShadingOf(const Light& light)
{
    const ColorRGBAf& color = light.GetPremultipliedColor();
    LightShading shading;
    // The three vectors spell rgb four times over, matching SH floats stored as rgb triples.
    shading.channels[0] = float4{color.r, color.g, color.b, color.r};
    shading.channels[1] = float4{color.g, color.b, color.r, color.g};
    shading.channels[2] = float4{color.b, color.r, color.g, color.b};
    shading.directional = light.GetType() == kLightDirectional;
    return shading;
}

void PrepareForwardLightConstants(const Light* const* lights, int count, ForwardLightConstants& out)
{
    out.count = count;
    out.anyDirectional = out.anyBias = false;
    // Rounds up: 5 lights take (5 + 3) / 4 = 2 groups, the second keeping three padding lanes.
    // Assigning afresh also clears lanes left by an earlier list.
    out.groups.assign(std::size_t((count + kLightGroupWidth - 1) / kLightGroupWidth), EmptyGroup());
    out.shading.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
    {
        const Light* light = lights[i];
        RUVOV_ASSERT(light != nullptr);
        LightGroup& group = out.groups[std::size_t(i / kLightGroupWidth)];
        const int lane = i % kLightGroupWidth;
        FillLane(group, lane, *light);
        out.anyDirectional |= group.directional[lane] != 0;
        out.anyBias |= group.biased[lane] != 0;
        out.shading[std::size_t(i)] = LightShadingOf(*light);
    }
}

const ForwardLightConstants& KeptLightConstants::Refresh(const ActiveLight* const* records, int count)
{
    // Taken before the lights are read, so a change counted meanwhile makes the next For rebuild.
    m_ChangeCount = GetLightChangeCount();
    if (m_Lights.size() < std::size_t(count))
        m_Lights.resize(std::size_t(count), nullptr);
    for (int i = 0; i < count; ++i)
        m_Lights[std::size_t(i)] = records[i]->light;
    PrepareForwardLightConstants(m_Lights.data(), count, m_Constants);
    return m_Constants;
}

KeptLightConstants& GetKeptLightConstants()
{
    // One per thread, so no lock is needed; the thread's next Refresh overwrites what it returned.
    thread_local KeptLightConstants kept;
    return kept;
}
