/*
 * Publishes cascade data to the device's built-in shader parameters and softens a collected shadow
 * texture with an eight-tap full-screen blur. The two jobs are independent, and both do nothing
 * without a graphics device. The blur picks one of two lazily created materials, scales the tap
 * offsets to the window and texture, and draws a quad from the collected texture into a temporary
 * buffer. The materials are shared between calls, so each run rewrites their offsets and source
 * texture before setting the pass.
 */
#include "Runtime/Camera/RenderLoops/ScreenSpaceShadows.h"

#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>

const float kShadowBlurKernel[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f}, {0.940856f, 0.726248f},  {0.599230f, -0.8810998f},
    {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f}, {0.954100f, -0.130284f}, {-0.455428f, 0.317178f},
};

namespace
{
constexpr int kBlurImmediateQuads = 2;
constexpr std::uint32_t kBlurTargetFlags = 12;

// Null until the first successful creation. This file owns both materials, and
// DestroyShadowBlurMaterials is where they end.
Ruvov::Material* gShadowBlur = nullptr;
Ruvov::Material* gShadowBlurRotated = nullptr;

// Returns the cached material or tries to create it. The slot stays null when the shader is not
// found, so a later call searches again.
Ruvov::Material* BlurMaterial(Ruvov::Material*& slot, const char* shaderName)
{
    if (slot != nullptr)
        return slot;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader != nullptr)
        slot = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
    return slot;
}

// A name that is not a built-in vector parameter is ignored without an error.
void SetSplitVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    int index = 0;
    if (FindBuiltinVectorParamIndex(name, &index))
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}
} // namespace

void SetShadowSplitParams(const Matrix4x4f worldToShadow[4], const float splitDistances[5],
                          const Vector4f splitSpheres[4])
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    static const char* const kMatrices[3] = {"_World2Shadow1", "_World2Shadow2", "_World2Shadow3"};
    for (int i = 0; i < 3; ++i)
    {
        int index = 0;
        // Slot i takes matrix i + 1, since worldToShadow[0] is not published here.
        if (GetBuiltinMatrixParamIndex(kMatrices[i], &index))
            values.SetMatrixParam(index, worldToShadow[i + 1]);
    }
    // Five boundaries describe four cascades, so near and far are the same array shifted by one.
    // Boundaries 0.3, 10, 25, 50, 100 give near (0.3, 10, 25, 50) and far (10, 25, 50, 100).
    SetSplitVector(*device, "_LightSplitsNear",
                   {splitDistances[0], splitDistances[1], splitDistances[2], splitDistances[3]});
    SetSplitVector(*device, "_LightSplitsFar",
                   {splitDistances[1], splitDistances[2], splitDistances[3], splitDistances[4]});
    static const char* const kSpheres[4] = {"ruvov_ShadowSplitSpheres0", "ruvov_ShadowSplitSpheres1",
                                            "ruvov_ShadowSplitSpheres2", "ruvov_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
        SetSplitVector(*device, kSpheres[i], splitSpheres[i]);
    SetSplitVector(*device, "ruvov_ShadowSplitSqRadii",
                   {splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w});
}

float ShadowBlurScreenScale(float windowWidth, float windowHeight)
{
    // The factors are 1/640 and 1/480. A window of 800 x 600 gives 1.25 * 1.25 = 1.5625, 1280 x
    // 720 gives 3 and is capped at 2, and 320 x 240 gives 0.25 and is raised to 1.
    const float area = (windowWidth * 0.0015625f) * windowHeight * 0.0020833334f;
    return area < 1.0f ? 1.0f : std::min(2.0f, area);
}

// The result tells the caller which texture it now holds: on each early return the collected one
// is handed back unreleased, otherwise it has gone back to the pool and must not be used again.
// The value of far is a divisor and must not be zero.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* collected, int /*shadowType*/, float far, float softness,
                                      float softnessFade)
{
    GfxDevice* device = GetGfxDevice();
    if (collected == nullptr || device == nullptr)
        return collected;
    Ruvov::Material* rotated = BlurMaterial(gShadowBlurRotated, "Hidden/Shadow-ScreenBlurRotated");
    Ruvov::Material* material = nullptr;
    // The rotated blur is preferred where its shader is supported, with softness cut to 0.8 of the
    // request. The plain material is not even created in that case.
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported())
    {
        material = rotated;
        softness *= 0.8f;
    }
    else
        material = BlurMaterial(gShadowBlur, "Hidden/Shadow-ScreenBlur");
    if (material == nullptr)
        return collected;

    // Names are interned per call: the name table can be rebuilt between runs.
    if (ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet())
        sheet->SetVector(FastPropertyName("ruvov_ShadowBlurParams"), Vector4f(0.2f / far, 4.0f * softnessFade / far, 0, 0));
    collected->SetFilterMode(kTexFilterNearest);
    RenderTexture* target =
        GetRenderBufferManager().GetTempBuffer(-1, -1, 0, kRTFormatARGB32, 0, kRTReadWriteLinear, 1);
    if (target == nullptr)
        return collected;
    RenderTexture::SetActive(target, 0, -1, kBlurTargetFlags);
    // Wireframe would draw the quad as lines only, so it is turned off for the blur and put back
    // before returning.
    const bool wireframe = device->GetWireframe();
    device->SetWireframe(false);

    const Rectf& window = GetRenderManager().GetWindowRect();
    const float scale = ShadowBlurScreenScale(window.width, window.height);
    // Offsets are in texture coordinates. With the plain blur, softness 1, scale 2 and a texel of
    // 1/1280, tap 0 lands 0.957152 * 2, or about 1.91 texels, away in negative x.
    const float sx = softness * scale * collected->GetTexelSizeX();
    const float sy = softness * scale * collected->GetTexelSizeY();
    {
        DeviceMVPMatricesState savedMatrices(*device);
        device->Clear(kGfxClearColor, ColorRGBAf{1, 0, 1, 0}, 1.0f, 0);
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, *device);
        static const char* const kOffsetNames[8] = {"_BlurOffsets0", "_BlurOffsets1", "_BlurOffsets2",
                                                     "_BlurOffsets3", "_BlurOffsets4", "_BlurOffsets5",
                                                     "_BlurOffsets6", "_BlurOffsets7"};
        for (int i = 0; i < 8; ++i)
            material->SetColor(FastPropertyName(kOffsetNames[i]),
                               ColorRGBAf{kShadowBlurKernel[i][0] * sx, kShadowBlurKernel[i][1] * sy, 0, 0});
        material->SetTexture(FastPropertyName("_MainTex"), collected);
        // If the pass cannot be set, the target keeps its clear colour and is still returned in
        // place of the collected texture.
        if (material->SetPass(0) != nullptr)
        {
            device->ImmediateBegin(kBlurImmediateQuads);
            // The unit corners serve as both positions and texture coordinates.
            static const float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& corner : kCorners)
            {
                device->ImmediateTexCoord(0, corner[0], corner[1], 0);
                device->ImmediateVertex(corner[0], corner[1], 0);
            }
            device->ImmediateEnd();
        }
    }
    // Released only after the quad is issued, because the draw reads from it.
    GetRenderBufferManager().ReleaseTempBuffer(collected);
    device->SetWireframe(wireframe);
    return target;
}

void DestroyShadowBlurMaterials()
{
    for (Ruvov::Material** slot : {&gShadowBlur, &gShadowBlurRotated})
    {
        // Clearing the slot lets BlurMaterial create a new material later instead of returning a
        // destroyed one.
        if (*slot != nullptr)
            DestroySingleObject(*slot);
        *slot = nullptr;
    }
}
