/*
 * Turns the lights chosen for a renderer into built-in shader constants, keywords and
 * fixed-function light slots. The forward base pass writes the harmonics, then up to four vertex
 * lights, then the main light; each additional light gets its own set-up, which shares the matrix,
 * keyword and colour step with the main light. All of it is device or global state that lasts
 * beyond the draw, so unused slots and keywords are reset explicitly.
 */
#include "Runtime/Effects/LightShaderConstants.h"

#include "Runtime/Effects/Light.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indices come from the names at compile time: every lit draw sets these.
void SetLightVector(GfxDevice& device, int index, const Vector4f& value)
{
    device.GetBuiltinParamValues().SetVectorParam(index, value);
}

// Does not write the light's position or direction; both callers set "_WorldSpaceLightPos0"
// themselves beforehand.
void SetupLightPass(GfxDevice& device, const Light& light, float scale)
{
    Matrix4x4f textureMatrix;
    const Matrix4x4f worldToLight = light.GetWorldToLightMatrix();
    light.ComputeLightTextureMatrix(worldToLight, textureMatrix);
    device.GetBuiltinParamValues().SetMatrixParam(BuiltinMatrixParamIndex("_LightMatrix0"), textureMatrix);
    light.ApplyLightKeyword();
    light.ApplyLightColorAndCookie(scale);
}
} // namespace

void SetSHShaderParams(GfxDevice& device, const float sh[kSHCoefficientFloats])
{
    static const float sqrtPi = std::sqrt(3.1415927f);
    // The basis functions' constant factors are folded in here: k0 is about 0.282 and k1 about
    // 0.326.
    const float k0 = 1.0f / (2.0f * sqrtPi), k1 = std::sqrt(3.0f) / (3.0f * sqrtPi),
                k2 = std::sqrt(15.0f) / (8.0f * sqrtPi), k3 = std::sqrt(5.0f) / (16.0f * sqrtPi),
                k4 = std::sqrt(15.0f) / (16.0f * sqrtPi);
    // Coefficients are interleaved by colour channel: green of coefficient 2 is sh[7].
    auto at = [sh](int i, int c) { return sh[3 * i + c]; };
    static constexpr int kA[3] = {BuiltinVectorParamIndex("ruvov_SHAr"), BuiltinVectorParamIndex("ruvov_SHAg"),
                                  BuiltinVectorParamIndex("ruvov_SHAb")};
    static constexpr int kB[3] = {BuiltinVectorParamIndex("ruvov_SHBr"), BuiltinVectorParamIndex("ruvov_SHBg"),
                                  BuiltinVectorParamIndex("ruvov_SHBb")};
    for (int c = 0; c < 3; ++c)
    {
        // Coefficient 6 belongs to the 3z^2 - 1 term, so it is split: the -1 goes into the
        // constant part here, the 3z^2 into the third component below.
        SetLightVector(device, kA[c], {-k1 * at(3, c), -k1 * at(1, c), k1 * at(2, c), k0 * at(0, c) - k3 * at(6, c)});
        SetLightVector(device, kB[c], {k2 * at(4, c), -k2 * at(5, c), 3 * k3 * at(6, c), -k2 * at(7, c)});
    }
    SetLightVector(device, BuiltinVectorParamIndex("ruvov_SHC"), {k4 * at(8, 0), k4 * at(8, 1), k4 * at(8, 2), 1});
}

void SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block)
{
    SetSHShaderParams(device, block.sh);
    // The block lists additional lights first and vertex lights after them; with two additional
    // lights the first vertex light is entry 2.
    const ActiveLight* const* vertexLights = block.GetLights() + block.numAddLights;
    const int count = std::min(block.numVertexLights, 4);
    // Slots without a light keep attenuation 1 and a black colour.
    float x[4] = {}, y[4] = {}, z[4] = {}, atten[4] = {1, 1, 1, 1};
    Vector4f colors[4] = {};
    for (int i = 0; i < count; ++i)
    {
        const Light& light = *vertexLights[i]->light;
        float scale = 2.0f; // the intensity is in the premultiplied colour
        // An addLightFade of 0.25 scales the first vertex light to 1.5. At exactly 1 the factor
        // would be zero, so the fade is skipped. A lone light gets vertexLightFade only in that
        // case, as the branches exclude each other.
        if (i == 0 && block.addLightFade != 1.0f)
            scale *= 1.0f - block.addLightFade;
        else if (i == count - 1)
            scale *= block.vertexLightFade;
        const ColorRGBAf& c = light.GetPremultipliedColor();
        colors[i] = {c.r * scale, c.g * scale, c.b * scale, c.a * scale};
        atten[i] = LightQuadraticAttenuation(light.GetRange());
        const Vector3f p = light.GetWorldPosition();
        x[i] = p.x;
        y[i] = p.y;
        z[i] = p.z;
    }
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    if (count > 0)
    {
        SetLightVector(device, BuiltinVectorParamIndex("ruvov_4LightPosX0"), {x[0], x[1], x[2], x[3]});
        SetLightVector(device, BuiltinVectorParamIndex("ruvov_4LightPosY0"), {y[0], y[1], y[2], y[3]});
        SetLightVector(device, BuiltinVectorParamIndex("ruvov_4LightPosZ0"), {z[0], z[1], z[2], z[3]});
        SetLightVector(device, BuiltinVectorParamIndex("ruvov_4LightAtten0"), {atten[0], atten[1], atten[2], atten[3]});
        constexpr int kColor0 = BuiltinVectorParamIndex("ruvov_LightColor0");
        static_assert(BuiltinVectorParamIndex("ruvov_LightColor3") == kColor0 + 3);
        // All four colours are written even for fewer lights, so none from an earlier draw
        // remains.
        for (int i = 0; i < 4; ++i)
            SetLightVector(device, kColor0 + i, colors[i]);
        keywords.Enable(kShaderKeywordVertexLightOn);
    }
    else
        keywords.Disable(kShaderKeywordVertexLightOn);

    // Only the colour is cleared; the direction, light matrix and light keyword keep their earlier
    // values.
    if (block.mainLight == nullptr)
    {
        SetLightVector(device, BuiltinVectorParamIndex("_LightColor0"), {0, 0, 0, 0});
        return;
    }
    const Light& main = *block.mainLight->light;
    // Local -z points from the light back towards its source, and w = 0 marks the vector as a
    // direction. Additional point and spot lights store a position with w = 1.
    const Vector3f d = main.TransformDirection(Vector3f(0, 0, -1));
    SetLightVector(device, BuiltinVectorParamIndex("_WorldSpaceLightPos0"), {d.x, d.y, d.z, 0});
    SetupLightPass(device, main, 1.0f);
}

void SetupForwardAddLight(GfxDevice& device, const ActiveLight& record, float fade)
{
    const Light& light = *record.light;
    if (light.GetType() == kLightDirectional)
    {
        const Vector3f d = light.TransformDirection(Vector3f(0, 0, -1));
        SetLightVector(device, BuiltinVectorParamIndex("_WorldSpaceLightPos0"), {d.x, d.y, d.z, 0});
    }
    else
    {
        const Vector3f p = light.GetWorldPosition();
        SetLightVector(device, BuiltinVectorParamIndex("_WorldSpaceLightPos0"), {p.x, p.y, p.z, 1});
    }
    SetupLightPass(device, light, fade);
}

void SetupVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights)
{
    // Entries past the device's limit are dropped from the end of the list, so order decides which
    // lights survive.
    const int n = std::min(count, GetGraphicsCaps().maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->light->ApplyVertexLight(i, lights[i]->fade);
    device.DisableLights(n);
}
