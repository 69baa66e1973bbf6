/*
 * Sets the global shader keywords by which receivers pick their shadow code, and derives from
 * device limits and quality settings whether shadows and soft shadows are possible. It also
 * computes the numbers by which shadows fade out near the edge of their range. Missing quality
 * settings count as no soft shadows and a distance of 0.
 */
#include "Runtime/Camera/ShadowKeywords.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kSpotLightType = 0, kDirectionalLightType = 1, kPointLightType = 2;
constexpr int kSoftShadows = 2;

void Switch(ShaderKeywordSet& keywords, int keyword, bool on)
{
    if (on)
        keywords.Enable(keyword);
    else
        keywords.Disable(keyword);
}

const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr ? &quality->GetCurrent() : nullptr;
}
} // namespace

void SetNoShadowKeywords()
{
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    keywords.Enable(kShaderKeywordShadowsOff);
    // Relies on the six keywords having consecutive values from Depth to Native, with Off outside
    // that run; otherwise the one just enabled would be cleared again.
    for (int keyword = kShaderKeywordShadowsDepth; keyword <= kShaderKeywordShadowsNative; ++keyword)
        keywords.Disable(keyword);
}

// Leaves exactly one of Screen, Cube and Depth on. Every call writes all seven keywords, so
// nothing of the previous light's choice remains.
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed)
{
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const QualitySetting* quality = CurrentQuality();
    keywords.Disable(kShaderKeywordShadowsOff);
    // Cleared up front because the point light branch does not set it.
    keywords.Disable(kShaderKeywordShadowsNative);
    Switch(keywords, kShaderKeywordShadowsSoft, shadowType == kSoftShadows && softAllowed);
    Switch(keywords, kShaderKeywordShadowsSplitSpheres, lightType == kDirectionalLightType && shadowType != 0 &&
                                                            quality != nullptr && quality->shadowProjection == 1);
    if (screenSpace)
    {
        keywords.Enable(kShaderKeywordShadowsScreen);
        keywords.Disable(kShaderKeywordShadowsDepth);
        keywords.Disable(kShaderKeywordShadowsCube);
        Switch(keywords, kShaderKeywordShadowsNative, caps.hasNativeShadowMap && !caps.hasShadowCollectorPass);
    }
    else if (lightType == kPointLightType)
    {
        keywords.Enable(kShaderKeywordShadowsCube);
        keywords.Disable(kShaderKeywordShadowsDepth);
        keywords.Disable(kShaderKeywordShadowsScreen);
    }
    else
    {
        keywords.Enable(kShaderKeywordShadowsDepth);
        keywords.Disable(kShaderKeywordShadowsScreen);
        keywords.Disable(kShaderKeywordShadowsCube);
        Switch(keywords, kShaderKeywordShadowsNative,
               caps.hasNativeShadowMap && !(lightType == kSpotLightType && !caps.hasShadowsOnSpotLights));
    }
}

bool IsShadowingSupported()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasShadows && caps.shaderCaps >= 20 && caps.hasRenderToTexture && caps.hasRenderToDepthTexture &&
           caps.hasRenderToCubemap && caps.npotRenderTextures != kNPOTNone;
}

bool AreSoftShadowsAllowed()
{
    const QualitySetting* quality = CurrentQuality();
    return !GetGraphicsCaps().disableSoftShadows && quality != nullptr && quality->shadows >= 2 &&
           quality->shadowDistance > 0.0f;
}

int ComputeShadowFadeParams(Camera& camera, float shadowStrength, Vector4f& data, Vector4f& fadeCenterAndType)
{
    const QualitySettings* quality = TryGetQualitySettings();
    const float shadowDistance = quality != nullptr ? quality->GetCurrentShadowDistance() : 0.0f;
    const float range = std::min(camera.GetFar(), shadowDistance);
    // Centre and radius are preset because CalculateShadowFadeSphere leaves them alone with close
    // fit; the fade is then centred on the camera.
    Vector3f centre = camera.GetPosition();
    float radius = range;
    const int type = CalculateShadowFadeSphere(camera, centre, radius) ? 1 : 0;
    data.x = 1.0f - shadowStrength;
    if (radius > 0.0f)
    {
        data.y = camera.GetFar() / range;
        // distance x z + w runs from 0 to 1 over the last fifth of the range. With close fit and
        // range 150, z is 1/30 and w is -4: 0 at 120, 1 at 150.
        data.z = 1.0f / (0.2f * range);
        data.w = -(radius - 0.2f * range) * data.z;
    }
    else
    {
        // An empty range would divide by zero above. Scale 0 with offset 1 gives a full fade at
        // every distance.
        data.y = std::numeric_limits<float>::infinity();
        data.z = 0.0f;
        data.w = 1.0f;
    }
    fadeCenterAndType = Vector4f(centre.x, centre.y, centre.z, float(type));
    return type;
}
