#include "Runtime/Camera/RenderLoops/CameraDepthTextures.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/RenderLoops/ReplacementRendering.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
constexpr int kPrePassPath = 2;
constexpr int kDepthColorFormat = 1;
constexpr int kARGB32ColorFormat = 0;
constexpr int kPointFilter = 0;
constexpr int kLinearReadWrite = 1;

struct DepthTextureKind
{
    const char* shaderName;
    ColorRGBAf clearColor;
    int colorFormat;
    const char* propertyName;
    bool normals;
};

Shader* FindSupportedShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

void RenderDepthTexture(Camera& camera, VisibleSet& visible, const DepthTextureKind& kind)
{
    Shader* shader = FindSupportedShader(kind.shaderName);
    GfxDevice* device = GetGfxDevice();
    if (shader == nullptr || device == nullptr)
        return;
    RenderTexture*& slot = camera.DepthTextureSlot(kind.normals);
    if (slot != nullptr)
        GetRenderBufferManager().ReleaseTempBuffer(slot);
    slot = GetRenderBufferManager().GetTempBuffer(-1, -1, 1, kind.colorFormat, 0, kLinearReadWrite, 1);
    if (slot == nullptr)
        return;
    slot->SetFilterMode(kPointFilter);
    RenderTexture::SetActive(slot, 0, -1);
    GraphicsHelper::Clear(7, kind.clearColor, 1.0f, 0);
    camera.SetupRender(0);
    RenderNodesWithShader(visible, *shader, "RenderType");
    device->SetNormalizationBackface(0, false);
    ZudadoDor::GetGlobalPropertySheet()->SetTexture(FastPropertyName(kind.propertyName), slot);
}
} // namespace

void RenderCameraDepthTextures(Camera& camera, VisibleSet& visible)
{
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    keywords.Disable(kShaderKeywordSoftParticlesOn);
    const QualitySettings* quality = TryGetQualitySettings();
    const bool softParticles = quality != nullptr && quality->GetCurrent().softParticles;
    const int path = camera.GetRenderingPath();
    if (softParticles && path == kPrePassPath)
        keywords.Enable(kShaderKeywordSoftParticlesOn);

    const GraphicsCaps& caps = GetGraphicsCaps();
    bool depth = (camera.GetDepthTextureMode() & 1) != 0;
    bool normals = (camera.GetDepthTextureMode() & 2) != 0;
    if (path == kPrePassPath)
    {
        // The pre-pass loop makes both itself, unless depth cannot be sampled.
        depth = !caps.hasNativeDepthTexture;
        normals = false;
    }
    if (!depth && !normals)
        return;
    if (!caps.hasRenderToTexture || caps.shaderCaps < 20 || !caps.hasRenderToDepthTexture)
        return;
    if (depth && softParticles)
        keywords.Enable(kShaderKeywordSoftParticlesOn);
    if (!camera.IsValidToRender())
        return;
    if (depth)
        RenderDepthTexture(camera, visible,
                           {"Hidden/Camera-DepthTexture", ColorRGBAf{1, 1, 1, 1}, kDepthColorFormat, "_CameraDepthTexture", false});
    if (normals)
        RenderDepthTexture(camera, visible,
                           {"Hidden/Camera-DepthNormalTexture", ColorRGBAf{0.5f, 0.5f, 1, 1}, kARGB32ColorFormat,
                            "_CameraDepthNormalsTexture", true});
    GfxDevice* device = GetGfxDevice();
    const int renderer = device != nullptr ? device->GetRenderer() : 0;
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Alt || renderer == kGfxRendererOpenGLES30)
        RenderTexture::SetActive(camera.GetCurrentTargetTexture(), 0, -1);
}
