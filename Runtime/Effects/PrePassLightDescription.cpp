/*
 * Answers the light pre-pass loop's questions about lights and probes through a table of function
 * pointers, so the loop needs no knowledge of the classes behind it. One entry copies a light's
 * values into a plain record, one applies its keyword, one combines culling masks, and two report
 * on and sample the scene's probes.
 */
#include "Runtime/Effects/PrePassLightDescription.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/RenderLoops/PrePassLightSource.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightManager.h"
#include "Runtime/Effects/LightProbes.h"
#include "Runtime/Renderers/Renderer.h"

namespace
{
// Returns false and leaves out untouched when the record has no light.
bool DescribePrePassLight(const ActiveLight& record, PrePassLight& out)
{
    const Light* light = record.light;
    if (light == nullptr)
        return false;
    out.type = light->GetType();
    out.color = light->GetColor();
    out.intensity = light->GetIntensity();
    out.range = light->GetRange();
    out.cookieSize = light->GetCookieSize();
    out.cookie = light->GetCookie();
    out.cullingMask = light->GetCullingMask();
    out.lightmappingMode = light->GetLightmappingModeForRender();
    out.shadowType = light->GetShadows().m_Type;
    out.shadowStrength = light->GetShadows().m_Strength;
    out.shadowSoftness = light->GetShadows().m_Softness;
    out.shadowSoftnessFade = light->GetShadows().m_SoftnessFade;
    out.worldToLight = light->GetWorldToLightMatrix();
    Ruvov::GameObject* gameObject = light->GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    out.localToWorldNoScale = transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
    out.spotCotangent = light->GetSpotCotangent();
    return true;
}

void ApplyPrePassLightKeyword(const ActiveLight& record)
{
    if (record.light != nullptr)
        record.light->ApplyLightKeyword();
}

// Intersects the masks: 0xFF and 0x0F give 0x0F. A zero mask is skipped, as it would wipe out the
// result, but still sets any. Without lights the mask stays all ones.
std::uint32_t RegisteredLightsCullingMask(bool& any)
{
    any = false;
    std::uint32_t mask = 0xFFFFFFFFu;
    if (const LightManager* manager = GetLightManagerIfExists())
        manager->ForEachLight([&](const Light& light) {
            any = true;
            if (light.GetCullingMask() != 0)
                mask &= light.GetCullingMask();
        });
    return mask;
}

bool SceneHasLightProbes()
{
    const LightProbes* probes = GetSceneLightProbes();
    return probes != nullptr && !probes->IsEmpty();
}

bool SamplePrePassLightProbes(BaseRenderer& base, const Vector3f& center, float sh[27])
{
    const LightProbes* probes = GetSceneLightProbes();
    // The intermediate type must be ruled out before the cast to Renderer below.
    if (probes == nullptr || probes->IsEmpty() || base.GetRendererType() == kRendererIntermediate)
        return false;
    auto& renderer = static_cast<Renderer&>(base);
    if (!renderer.GetUseLightProbes())
        return false;
    // An invalid index makes the sampler start from the renderer's cached cell. True is returned
    // even outside the cells, with sh all zero.
    int cell = -1;
    float weights[4], t = 0;
    probes->SampleAtPosition(renderer.GetLightProbeInterpolationPosition(center), &renderer, sh, cell, weights, t);
    return true;
}
} // namespace

const PrePassLightSource& GetLightPrePassSource()
{
    // The order must match the member order of PrePassLightSource.
    static const PrePassLightSource kSource{&DescribePrePassLight, &ApplyPrePassLightKeyword,
                                            &RegisteredLightsCullingMask, &SceneHasLightProbes,
                                            &SamplePrePassLightProbes};
    return kSource;
}
